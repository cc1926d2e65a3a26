# Writes quiralctl's manual page (roff) from the built program's own help: the list of commands
# and each command's usage. Run with -DQUIRALCTL=program -DSAIDA=file -DVERSAO=version.
function(roff texto saida)
  # Text shown as typed: backslashes doubled, a leading dot or quote escaped.
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${QUIRALCTL} --help OUTPUT_VARIABLE geral RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "quiralctl --help failed")
endif()
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]* " linhas "${geral}")
set(pagina ".TH QUIRALCTL 1 \"\" \"quiral ${VERSAO}\" \"Quiral\"\n")
string(APPEND pagina ".SH NOME\nquiralctl \\- administra uma instalação do Quiral\n")
string(APPEND pagina ".SH SINOPSE\n.B quiralctl\n.I comando\n[opções] [\\fB\\-\\-pasta\\fR \\fIDIR\\fR]\n")
roff("${geral}" geral_roff)
string(APPEND pagina ".SH DESCRIÇÃO\n.nf\n${geral_roff}.fi\n.SH COMANDOS\n")
foreach(linha IN LISTS linhas)
  string(STRIP "${linha}" comando)
  # One command still prints its usage on standard error.
  execute_process(COMMAND ${QUIRALCTL} ${comando} --help OUTPUT_VARIABLE ajuda ERROR_VARIABLE ajuda)
  roff("${ajuda}" ajuda_roff)
  string(APPEND pagina ".SS ${comando}\n.nf\n${ajuda_roff}.fi\n")
endforeach()
string(APPEND pagina ".SH AMBIENTE\n.TP\n.B QUIRAL_HOME\na pasta da instalação quando não há \\fB\\-\\-pasta\\fR.\n")
string(APPEND pagina ".SH \"CÓDIGOS DE SAÍDA\"\n0 sucesso, 1 falha, 2 uso incorreto.\n")
file(WRITE ${SAIDA} "${pagina}")
