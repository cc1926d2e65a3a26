# Process test of scripts/servidor: an installation migrated and consulted through a real
# Firebird server on a loopback port. Skipped (77) where the server program is not installed.
if(BUILD_TESTING AND TARGET quiralctl AND TARGET simulador)
  add_test(NAME servidor_firebird
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/testes/servidor.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR})
  set_tests_properties(servidor_firebird PROPERTIES
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    LABELS processo)
endif()
