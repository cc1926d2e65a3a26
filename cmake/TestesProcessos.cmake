# Process tests of whole programs working together: several workstations running lots on one
# installation (embedded engine, then a server of our own when installed), and programs killed
# in the middle of a migration, a backup and a lot. Each script bounds every step in time.
if(BUILD_TESTING AND TARGET quiralctl AND TARGET simulador)
  add_test(NAME estacoes_simultaneas
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/testes/estacoes.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR})
  set_tests_properties(estacoes_simultaneas PROPERTIES
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    LABELS processo)
  if(TARGET quiral_lancador)
    add_test(NAME queda_processos
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/testes/queda.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR})
    set_tests_properties(queda_processos PROPERTIES
      TIMEOUT 300
      LABELS processo)
  endif()
  # The scheduled tasks the systemd user units run, with the built quiralctl.
  add_test(NAME tarefas_agendadas
           COMMAND env QUIRAL_BIN=${CMAKE_BINARY_DIR}/bin QUIRAL_SRC=${CMAKE_SOURCE_DIR}
                   bash ${CMAKE_CURRENT_LIST_DIR}/testes/tarefas.sh)
  set_tests_properties(tarefas_agendadas PROPERTIES
    TIMEOUT 300
    LABELS processo)
endif()
