include(${CMAKE_CURRENT_LIST_DIR}/Avisos.cmake)

# quiral_test(NAME SOURCES... LIBS ...) : one GoogleTest program, registered with ctest.
# The environment goes through the emulator slot: gtest_discover_tests would split a
# list-valued ENVIRONMENT property apart.
function(quiral_test nome)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nome} ${T_SOURCES})
  target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${nome} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "env;QT_QPA_PLATFORM=offscreen;QUIRAL_BIN=${CMAKE_BINARY_DIR}/bin;QUIRAL_SRC=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${nome} DISCOVERY_TIMEOUT 60)
endfunction()
