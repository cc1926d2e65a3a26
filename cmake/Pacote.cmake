# Debian packages (scripts/pacote): "quiral" with the programs, the link library, the desktop entry,
# quiralctl on the PATH with its manual page and bash completion; "quiral-demo" with the bureau
# simulator.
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
set(QUIRAL_MANTENEDOR "Equipe Quiral <suporte@quiral.invalid>" CACHE STRING
    "maintainer of the Debian packages (name <address>)")

# The desktop start's only way to show why a first start failed: it has no terminal.
add_executable(quiral_aviso ${CMAKE_SOURCE_DIR}/packaging/aviso/main.cpp)
set_target_properties(quiral_aviso PROPERTIES OUTPUT_NAME quiral-aviso)
target_include_directories(quiral_aviso PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quiral_aviso PRIVATE quiral_comum_widgets Qt6::Widgets)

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
install(TARGETS Zelvo quiral_lancador quiralctl quiral_aviso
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

# Debian's documentation of each package: copyright, and a changelog naming the commit built.
execute_process(COMMAND git log -1 --format=%h%n%cD
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE quiral_commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REPLACE "\n" ";" quiral_commit "${quiral_commit}")
list(LENGTH quiral_commit quiral_commit_campos)
if(quiral_commit_campos EQUAL 2)
  list(GET quiral_commit 0 quiral_commit_hash)
  list(GET quiral_commit 1 quiral_commit_data)
else()
  set(quiral_commit_hash "unknown")
  set(quiral_commit_data "Thu, 01 Jan 2026 00:00:00 +0000")
endif()
function(quiral_documentacao pacote componente)
  set(pasta ${CMAKE_BINARY_DIR}/pacote/doc/${pacote})
  file(WRITE ${pasta}/changelog
       "${pacote} (${QUIRAL_VERSAO_PACOTE}) unstable; urgency=medium\n\n"
       "  * Built from commit ${quiral_commit_hash}.\n\n"
       " -- ${QUIRAL_MANTENEDOR}  ${quiral_commit_data}\n")
  execute_process(COMMAND gzip -9nf ${pasta}/changelog)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${pasta}/changelog.gz
          DESTINATION usr/share/doc/${pacote} COMPONENT ${componente})
endfunction()
quiral_documentacao(quiral programas)

# The manual page is made from the built quiralctl's own help, so it lists every command it has.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pacote/quiralctl.1.gz
                   COMMAND ${CMAKE_COMMAND} -DQUIRALCTL=$<TARGET_FILE:quiralctl>
                           -DSAIDA=${CMAKE_BINARY_DIR}/pacote/quiralctl.1 -DVERSAO=${QUIRAL_VERSAO_PACOTE}
                           -P ${CMAKE_SOURCE_DIR}/packaging/manual-quiralctl.cmake
                   COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/pacote/quiralctl.1
                   DEPENDS quiralctl ${CMAKE_SOURCE_DIR}/packaging/manual-quiralctl.cmake
                   VERBATIM)
add_custom_target(quiral_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/pacote/quiralctl.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/pacote/quiralctl.1.gz DESTINATION usr/share/man/man1 COMPONENT programas)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiralctl.bash-completion
        DESTINATION usr/share/bash-completion/completions RENAME quiralctl COMPONENT programas)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION usr/share/lintian/overrides RENAME quiral COMPONENT programas)

if(TARGET simulador)
  quiral_documentacao(quiral-demo demo)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pacote/quiral-simulador.1.gz
                     COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:simulador> -DNOME=quiral-simulador
                             "-DRESUMO=bureau de crédito simulado, para demonstrações e testes"
                             -DSAIDA=${CMAKE_BINARY_DIR}/pacote/quiral-simulador.1 -DVERSAO=${QUIRAL_VERSAO_PACOTE}
                             -P ${CMAKE_SOURCE_DIR}/packaging/manual-simples.cmake
                     COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/pacote/quiral-simulador.1
                     DEPENDS simulador ${CMAKE_SOURCE_DIR}/packaging/manual-simples.cmake
                     VERBATIM)
  add_custom_target(quiral_manual_simulador ALL DEPENDS ${CMAKE_BINARY_DIR}/pacote/quiral-simulador.1.gz)
  add_dependencies(quiral_manual quiral_manual_simulador)
  install(FILES ${CMAKE_BINARY_DIR}/pacote/quiral-simulador.1.gz DESTINATION usr/share/man/man1 COMPONENT demo)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides-demo
          DESTINATION usr/share/lintian/overrides RENAME quiral-demo COMPONENT demo)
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUIRAL_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies from the binaries themselves (dpkg-shlibdeps reads the local package
# database, no network).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_NAME quiral)
set(CPACK_COMPONENT_PROGRAMAS_DISPLAY_NAME "Quiral")
# Each description's first line is its package's summary.
# Debian wants them in English and within 80 columns.
set(CPACK_DEBIAN_PROGRAMAS_DESCRIPTION
    "credit consultation client for shops
Zelvo (consultations, lots, history, records, reports), the Quiral
launcher that migrates the database and applies updates, the link
library that talks to the credit bureau, and the quiralctl tool for
administrators. The interface is in Brazilian Portuguese.")
# Linked libraries (Qt, the Firebird client, libcurl, OpenSSL, libxlsxwriter4 for the
# spreadsheets) come from dpkg-shlibdeps with their versions; cmake/testes/pacote.sh checks them.
# Loaded at run time without being linked, so dpkg-shlibdeps cannot see them: the embedded
# database engine (a plugin of the client library), Qt's platform plugins (the windows) and
# Qt's own translations (its dialogs and buttons in Portuguese).
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_DEPENDS
    "firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_SUGGESTS "firebird3.0-server, quiral-demo")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME quiral-demo)
set(CPACK_COMPONENT_DEMO_DISPLAY_NAME "Quiral - simulador do bureau")
set(CPACK_DEBIAN_DEMO_DESCRIPTION
    "simulated credit bureau for Quiral demonstrations
The simulated credit bureau (quiral-simulador) that Quiral can consult
for demonstrations and tests, without a contract with a real bureau.")
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "quiral (= ${QUIRAL_VERSAO_PACOTE})")

# dpkg would otherwise record /opt as ours and remove it with the last package; the packages
# own /opt/quiral only, and the scripts make sure /opt exists before unpacking.
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/preinst)
set(CPACK_DEBIAN_DEMO_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/preinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/sem-opt.cmake)

include(CPack)

include(${CMAKE_CURRENT_LIST_DIR}/TestesPacote.cmake)
