# Compiler warnings for the project's own code; included by the main build and by fuzz/.
# Third-party headers stay quiet because they arrive as system includes: Qt, GoogleTest and
# httplib through imported targets or /usr/include, Firebird's folder marked SYSTEM in db/.
# -Wold-style-cast is left out: Qt's macros and C APIs (Firebird, termios) make it mostly noise.
option(QUIRAL_AVISOS_COMO_ERROS "treat compiler warnings as errors (CI turns it on)" OFF)
set(QUIRAL_AVISOS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(QUIRAL_AVISOS_COMO_ERROS)
  list(APPEND QUIRAL_AVISOS -Werror)
endif()
# Directory-wide, so every target defined below (all of them ours) gets them; C++ only, the
# project has no C sources.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${QUIRAL_AVISOS}>")
