# The Debian packages built from this tree and read back: their files, links and dependencies;
# with QUIRAL_INSTALA_PACOTE=1 (as root) also installed, used to create and migrate an
# installation, and purged.
if(BUILD_TESTING)
  find_program(QUIRAL_DPKG_DEB dpkg-deb)
  if(QUIRAL_DPKG_DEB)
    add_test(NAME pacote_debian
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/testes/pacote.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
    set_tests_properties(pacote_debian PROPERTIES
      TIMEOUT 600
      SKIP_RETURN_CODE 77
      LABELS processo)
  endif()
endif()
