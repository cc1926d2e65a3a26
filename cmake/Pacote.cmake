# Debian packages (scripts/pacote): "quiral" with the programs, the link library, the desktop entry
# and quiralctl on the PATH; "quiral-demo" with the bureau simulator.
#
# The programs live together in /opt/quiral: that folder is what `quiralctl instala` copies into
# each user's installation, and the link library is opened by its path beside them, so they
# stay one folder instead of being spread over /usr/bin and /usr/lib.

if(NOT (TARGET Zelvo AND TARGET quiral_lancador AND TARGET quiralctl AND TARGET VeluneSkt))
  return()
endif()

# `cmake --install` and cpack install what is built; they do not build the whole tree (tests
# included) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(QUIRAL_PASTA_PROGRAMAS opt/quiral)

# The package version: a base plus the number of commits, so every build of a newer tree
# upgrades the one before.
set(QUIRAL_VERSAO_BASE "1.0" CACHE STRING "base of the package version")
execute_process(COMMAND git rev-list --count HEAD
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE quiral_commits OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET RESULT_VARIABLE quiral_git)
if(NOT quiral_git EQUAL 0 OR quiral_commits STREQUAL "")
  set(quiral_commits 0)
endif()
set(QUIRAL_VERSAO_PACOTE "${QUIRAL_VERSAO_BASE}.${quiral_commits}")

# The built programs need only system libraries (the project's own libraries are linked in
# statically; the link library is opened by path), so no RPATH is installed.
install(TARGETS Zelvo quiral_lancador quiralctl
        RUNTIME DESTINATION ${QUIRAL_PASTA_PROGRAMAS} COMPONENT programas)
install(TARGETS VeluneSkt
        LIBRARY DESTINATION ${QUIRAL_PASTA_PROGRAMAS} COMPONENT programas)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/quiral-inicia ${CMAKE_SOURCE_DIR}/packaging/quiral-tarefa
        DESTINATION ${QUIRAL_PASTA_PROGRAMAS} COMPONENT programas)
# The scheduled tasks as systemd user units, off until a user enables them (README).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/systemd/
        DESTINATION usr/lib/systemd/user COMPONENT programas)
# The desktop start compares it with the copy in the user's installation to refresh its programs.
file(WRITE ${CMAKE_BINARY_DIR}/pacote/VERSAO "${QUIRAL_VERSAO_PACOTE}\n")
install(FILES ${CMAKE_BINARY_DIR}/pacote/VERSAO
        DESTINATION ${QUIRAL_PASTA_PROGRAMAS} COMPONENT programas)
# `quiralctl --version` tells the same.
set_source_files_properties(${CMAKE_SOURCE_DIR}/quiralctl/VersaoPrograma.cpp
                            DIRECTORY ${CMAKE_SOURCE_DIR}/quiralctl
                            PROPERTIES COMPILE_DEFINITIONS "QUIRAL_VERSAO=\"${QUIRAL_VERSAO_PACOTE}\"")

# quiralctl on the PATH; through the link it still finds the programs it copies (its real path).
file(CREATE_LINK /${QUIRAL_PASTA_PROGRAMAS}/quiralctl ${CMAKE_BINARY_DIR}/pacote/quiralctl SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/pacote/quiralctl DESTINATION usr/bin COMPONENT programas)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiral.desktop
        DESTINATION usr/share/applications COMPONENT programas)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiral.svg
        DESTINATION usr/share/icons/hicolor/scalable/apps COMPONENT programas)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiral.png
        DESTINATION usr/share/icons/hicolor/256x256/apps COMPONENT programas)

if(TARGET simulador)
  install(TARGETS simulador RUNTIME DESTINATION ${QUIRAL_PASTA_PROGRAMAS} COMPONENT demo)
  file(CREATE_LINK /${QUIRAL_PASTA_PROGRAMAS}/simulador ${CMAKE_BINARY_DIR}/pacote/quiral-simulador SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/pacote/quiral-simulador DESTINATION usr/bin COMPONENT demo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiral)
set(CPACK_PACKAGE_VENDOR "Quiral")
set(CPACK_PACKAGE_VERSION ${QUIRAL_VERSAO_PACOTE})
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programas)
if(TARGET simulador)
  list(APPEND CPACK_COMPONENTS_ALL demo)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipe Quiral <suporte@quiral.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies from the binaries themselves (dpkg-shlibdeps reads the local package
# database, no network).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_NAME quiral)
set(CPACK_COMPONENT_PROGRAMAS_DISPLAY_NAME "Quiral")
# Each description's first line is its package's summary.
set(CPACK_DEBIAN_PROGRAMAS_DESCRIPTION
    "Quiral, cliente de consulta de crédito\nCliente de consulta de crédito: Zelvo (consultas, lotes, histórico, cadastros, relatórios), o lançador Quiral, a biblioteca de ligação com o bureau e a ferramenta quiralctl.")
# Loaded at run time without being linked, so dpkg-shlibdeps cannot see them: the embedded
# database engine (a plugin of the client library), Qt's platform plugins (the windows) and
# Qt's own translations (its dialogs and buttons in Portuguese).
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_DEPENDS
    "firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_SUGGESTS "firebird3.0-server, quiral-demo")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME quiral-demo)
set(CPACK_COMPONENT_DEMO_DISPLAY_NAME "Quiral - simulador do bureau")
set(CPACK_DEBIAN_DEMO_DESCRIPTION
    "Quiral, simulador do bureau de crédito\nO bureau de crédito simulado (quiral-simulador) para demonstrações e testes do Quiral.")
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "quiral (= ${QUIRAL_VERSAO_PACOTE})")

include(CPack)

include(${CMAKE_CURRENT_LIST_DIR}/TestesPacote.cmake)
