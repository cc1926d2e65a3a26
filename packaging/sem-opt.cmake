# Run by cpack after it wrote the packages (CPACK_POST_BUILD_SCRIPTS): takes the entry for /opt
# itself out of each package's files, so that dpkg records only /opt/quiral as the package's and
# never removes an /opt the machine had before.
foreach(pacote IN LISTS CPACK_PACKAGE_FILES)
  if(NOT pacote MATCHES "\\.deb$")
    continue()
  endif()
  set(pasta ${pacote}.sem-opt)
  file(REMOVE_RECURSE ${pasta})
  file(MAKE_DIRECTORY ${pasta})
  execute_process(COMMAND ar x ${pacote} WORKING_DIRECTORY ${pasta} RESULT_VARIABLE r1)
  # Unpacked and packed again from the same list minus "./opt/" (tar --delete loses members).
  file(MAKE_DIRECTORY ${pasta}/arvore)
  execute_process(COMMAND tar -xzpf ../data.tar.gz WORKING_DIRECTORY ${pasta}/arvore RESULT_VARIABLE r2)
  execute_process(COMMAND tar -tzf data.tar.gz WORKING_DIRECTORY ${pasta} OUTPUT_VARIABLE membros RESULT_VARIABLE r3)
  string(REGEX REPLACE "(^|\n)\\./opt/\n" "\\1" membros "${membros}")
  file(WRITE ${pasta}/membros "${membros}")
  execute_process(COMMAND tar --no-recursion --owner=root:0 --group=root:0 --format=gnu
                          -czf ../data.tar.gz -T ../membros
                  WORKING_DIRECTORY ${pasta}/arvore RESULT_VARIABLE r4)
  execute_process(COMMAND ar rcD ${pacote}.novo debian-binary control.tar.gz data.tar.gz
                  WORKING_DIRECTORY ${pasta} RESULT_VARIABLE r5)
  foreach(r IN ITEMS r1 r2 r3 r4 r5)
    if(NOT ${r} EQUAL 0)
      message(FATAL_ERROR "sem-opt: could not rewrite ${pacote} (${r})")
    endif()
  endforeach()
  file(RENAME ${pacote}.novo ${pacote})
  file(REMOVE_RECURSE ${pasta})
endforeach()
