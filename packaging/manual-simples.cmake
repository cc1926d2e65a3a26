# Writes the manual page (roff) of a program with one usage text, from the built program's own
# --help. Run with -DPROGRAMA=program -DNOME=name -DRESUMO=summary -DSAIDA=file -DVERSAO=version.
execute_process(COMMAND ${PROGRAMA} --help OUTPUT_VARIABLE ajuda ERROR_VARIABLE ajuda)
string(REPLACE "\\" "\\e" ajuda "${ajuda}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" ajuda "${ajuda}")
string(TOUPPER "${NOME}" titulo)
file(WRITE ${SAIDA}
  ".TH ${titulo} 1 \"\" \"quiral ${VERSAO}\" \"Quiral\"\n"
  ".SH NOME\n${NOME} \\- ${RESUMO}\n"
  ".SH SINOPSE\n.nf\n${ajuda}.fi\n")
