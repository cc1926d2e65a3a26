include(${CMAKE_CURRENT_LIST_DIR}/Avisos.cmake)

# AddressSanitizer + UndefinedBehaviorSanitizer on every target (scripts/testa-sanitizadores).
option(QUIRAL_SANITIZADORES "build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# ThreadSanitizer on every target (scripts/testa-sanitizadores, the threaded paths only).
option(QUIRAL_SANITIZADOR_THREADS "build with ThreadSanitizer" OFF)
if(QUIRAL_SANITIZADORES AND QUIRAL_SANITIZADOR_THREADS)
  message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot share a build folder")
endif()
set(QUIRAL_AMBIENTE_TESTE "")
if(QUIRAL_SANITIZADOR_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized -Wno-tsan)
  endif()
  # Qt and the database engine are not instrumented: their own synchronisation is invisible to
  # the tool, so its reports about them are listed in the suppressions file.
  set(QUIRAL_AMBIENTE_TESTE
    "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp")
endif()
if(QUIRAL_SANITIZADORES)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # GCC's maybe-uninitialized analysis misfires on instrumented code (std::regex, std::function);
  # the normal build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # Through the emulator, so test discovery and the programs the tests start get them too.
  # Leak checking is off: LeakSanitizer's stop-the-world tracer crashes ("Tracer caught signal
  # 11") at the exit of processes that have run the embedded database engine's threads, which
  # fails a passing test for a fault of the runtime; memory errors and undefined behaviour are
  # what this run checks.
  set(QUIRAL_AMBIENTE_TESTE
    "ASAN_OPTIONS=detect_leaks=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# The sanitizer runs' sets (scripts/testa-sanitizadores): testes_sanitizados builds the test
# programs that make no window, testes_chamadas those of the screens that call the bureau,
# testes_telas those of every screen (offscreen), testes_threads those of the threaded paths
# (bureau worker, backup, update download); through their dependencies, what they start too.
add_custom_target(testes_sanitizados)
add_custom_target(testes_chamadas)
add_custom_target(testes_telas)
add_custom_target(testes_threads)

# quiral_test(NAME [SEM_JANELA] [CHAMADAS] [PROCESSO] [THREADS] SOURCES... LIBS ...) : one
# GoogleTest program, registered with ctest. Its tests carry one label, a single word (a list
# would be split on its way to the tests): "sanitizados" with SEM_JANELA, "chamadas" for screens
# that call the bureau (CHAMADAS), "telas" for other programs with windows, "processo" with
# PROCESSO (whole programs run as processes: too slow instrumented), each with "_threads"
# appended with THREADS.
# The environment goes through the emulator slot: gtest_discover_tests would split a
# list-valued ENVIRONMENT property apart.
function(quiral_test nome)
  cmake_parse_arguments(T "SEM_JANELA;CHAMADAS;PROCESSO;THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nome} ${T_SOURCES})
  target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set(ambiente env QT_QPA_PLATFORM=offscreen QUIRAL_BIN=${CMAKE_BINARY_DIR}/bin
      QUIRAL_SRC=${CMAKE_SOURCE_DIR} ${QUIRAL_AMBIENTE_TESTE})
  set_target_properties(${nome} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "${ambiente}")
  if(T_PROCESSO)
    set(rotulo processo)
  elseif(T_SEM_JANELA)
    add_dependencies(testes_sanitizados ${nome})
    set(rotulo sanitizados)
  elseif(T_CHAMADAS)
    add_dependencies(testes_chamadas ${nome})
    add_dependencies(testes_telas ${nome})
    set(rotulo chamadas)
  else()
    add_dependencies(testes_telas ${nome})
    set(rotulo telas)
  endif()
  if(T_THREADS)
    add_dependencies(testes_threads ${nome})
    string(APPEND rotulo _threads)
  endif()
  gtest_discover_tests(${nome} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${rotulo})
endfunction()
