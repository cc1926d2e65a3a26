include(${CMAKE_CURRENT_LIST_DIR}/Avisos.cmake)

# AddressSanitizer + UndefinedBehaviorSanitizer on every target (scripts/testa-sanitizadores).
option(QUIRAL_SANITIZADORES "build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(QUIRAL_AMBIENTE_TESTE "")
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

# Test programs that run without windows (no QApplication): the sanitizer run's set. The
# target testes_sem_janela builds them and, through their dependencies, what they start.
add_custom_target(testes_sem_janela)

# quiral_test(NAME [SEM_JANELA] SOURCES... LIBS ...) : one GoogleTest program, registered with
# ctest; SEM_JANELA labels its tests "sem_janela".
# The environment goes through the emulator slot: gtest_discover_tests would split a
# list-valued ENVIRONMENT property apart.
function(quiral_test nome)
  cmake_parse_arguments(T "SEM_JANELA" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nome} ${T_SOURCES})
  target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set(ambiente env QT_QPA_PLATFORM=offscreen QUIRAL_BIN=${CMAKE_BINARY_DIR}/bin
      QUIRAL_SRC=${CMAKE_SOURCE_DIR} ${QUIRAL_AMBIENTE_TESTE})
  set_target_properties(${nome} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "${ambiente}")
  set(propriedades "")
  if(T_SEM_JANELA)
    add_dependencies(testes_sem_janela ${nome})
    set(propriedades PROPERTIES LABELS sem_janela)
  endif()
  gtest_discover_tests(${nome} DISCOVERY_TIMEOUT 60 ${propriedades})
endfunction()
