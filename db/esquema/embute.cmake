# Writes a C++ source holding an SQL script as a string (run with -DENTRADA -DSAIDA -DFUNCAO).
file(READ ${ENTRADA} conteudo)
file(WRITE ${SAIDA}.tmp
  "// Generated from ${ENTRADA}; edit the .sql file.\n"
  "#include <string_view>\n"
  "namespace esquema {\n"
  "std::string_view ${FUNCAO}() {\n"
  "    static constexpr std::string_view texto = R\"sql(${conteudo})sql\";\n"
  "    return texto;\n"
  "}\n"
  "}  // namespace esquema\n")
file(COPY_FILE ${SAIDA}.tmp ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.tmp)
