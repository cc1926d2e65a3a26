/*
 * Turns the engine's system tables into plain strings that tests can compare with ==. Each section
 * of `le_catalogo` runs one query restricted to user objects and fills one member of `Catalogo`.
 * `linhas` is the general row reader: tests call it directly, and the catalogue uses it where a
 * single column is enough.
 */
#include "db/esquema/tests/apoio/Catalogo.h"

namespace esquema::teste {
namespace {

// Strips the blank padding of CHAR values, which the system tables' names also carry. For an
// all-blank text `fim` is npos and erasing from 0 leaves it empty.
std::string apara(std::string s) {
    const auto fim = s.find_last_not_of(' ');
    s.erase(fim == std::string::npos ? 0 : fim + 1);
    return s;
}

// Reads the row the cursor is on, so the query must supply the aliases TIPO, SUBTIPO, PRECISAO,
// ESCALA and TAMANHO.
std::string tipo(const db::Comando& c) {
    const auto num = [&](const char* campo) { return std::to_string(c.inteiro(campo)); };
    switch (c.inteiro("TIPO")) {
    case 7:  return "SMALLINT";
    case 8:  return "INTEGER";
    case 12: return "DATE";
    case 13: return "TIME";
    case 35: return "TIMESTAMP";
    case 14: return "CHAR(" + num("TAMANHO") + ")";
    case 37: return "VARCHAR(" + num("TAMANHO") + ")";
    // A 64-bit integer is a decimal when its subtype is 1 or 2. The engine stores the scale
    // negated: precision 15 with scale -2 gives "NUMERIC(15,2)".
    case 16:
        if (c.inteiro("SUBTIPO") == 1 || c.inteiro("SUBTIPO") == 2)
            return "NUMERIC(" + num("PRECISAO") + "," + std::to_string(-c.inteiro("ESCALA")) + ")";
        return "BIGINT";
    // A type not listed keeps its number, as in "TIPO261", so it still shows up in a comparison.
    default: return "TIPO" + num("TIPO");
    }
}

}  // namespace

std::vector<std::string> linhas(db::Transacao& transacao, const std::string& sql) {
    transacao.inicia_se_inativa();
    db::Comando c(transacao, sql);
    c.abre();
    std::vector<std::string> resultado;
    while (c.proximo()) {
        std::string linha;
        for (const auto& campo : c.campos()) {
            if (!linha.empty()) linha += '|';
            linha += c.nulo(campo) ? "<null>" : apara(c.texto(campo));
        }
        resultado.push_back(linha);
    }
    return resultado;
}

Catalogo le_catalogo(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    Catalogo cat;
    {
        // The type belongs to the field's source in RDB$FIELDS, hence the join. COALESCE makes a
        // null system flag count as a user object. Ordering by position keeps each table's columns
        // in declared order.
        db::Comando c(transacao,
            "SELECT RF.RDB$RELATION_NAME AS TABELA, RF.RDB$FIELD_NAME AS COLUNA,\n"
            "       F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUBTIPO,\n"
            "       F.RDB$FIELD_PRECISION AS PRECISAO, F.RDB$FIELD_SCALE AS ESCALA,\n"
            "       F.RDB$CHARACTER_LENGTH AS TAMANHO\n"
            "FROM RDB$RELATION_FIELDS RF\n"
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME\n"
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0\n"
            "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
        c.abre();
        while (c.proximo())
            cat.colunas[apara(c.texto("TABELA"))].push_back(apara(c.texto("COLUNA")) + " " + tipo(c));
    }
    {
        db::Comando c(transacao,
            "SELECT I.RDB$INDEX_NAME AS NOME, I.RDB$RELATION_NAME AS TABELA,\n"
            "       I.RDB$UNIQUE_FLAG AS UNICO, S.RDB$FIELD_NAME AS COLUNA\n"
            "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME\n"
            "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0\n"
            "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
        c.abre();
        // The query gives one row per index column, so rows are gathered by index name first. Two
        // rows for a unique index on T, with columns A and B, become "UNIQUE T (A, B)".
        std::map<std::string, std::pair<std::string, std::vector<std::string>>> partes;
        while (c.proximo()) {
            auto& [cabeca, colunas] = partes[apara(c.texto("NOME"))];
            cabeca = (c.inteiro("UNICO") == 1 ? "UNIQUE " : "") + apara(c.texto("TABELA"));
            colunas.push_back(apara(c.texto("COLUNA")));
        }
        for (const auto& [nome, parte] : partes) {
            std::string lista;
            for (const auto& col : parte.second) lista += (lista.empty() ? "" : ", ") + col;
            cat.indices[nome] = parte.first + " (" + lista + ")";
        }
    }
    for (const auto& g : linhas(transacao,
             "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        cat.geradores.insert(g);
    // Views share RDB$RELATIONS with tables; a non-null RDB$VIEW_BLR tells them apart.
    for (const auto& v : linhas(transacao,
             "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS\n"
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL"))
        cat.visoes.insert(v);
    cat.conjunto_caracteres = linhas(transacao, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").at(0);
    return cat;
}

}  // namespace esquema::teste
