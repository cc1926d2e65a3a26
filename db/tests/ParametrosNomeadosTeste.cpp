/*
 * Runs SQL texts through converte_parametros and compares both results: the statement with its
 * :NAME marks turned into "?", and the list of names taken out.
 */
#include "db/ParametrosNomeados.h"

#include <gtest/gtest.h>

namespace db {
namespace {

struct Caso {
    const char* sql;
    const char* esperado;
    // One entry for each "?", in order, in upper case and with repetitions kept: ":v" and ":V"
    // give V twice.
    std::vector<std::string> nomes;
};

class ConverteParametros : public ::testing::TestWithParam<Caso> {};

TEST_P(ConverteParametros, TrocaSoOsNomesForaDeTextosEComentarios) {
    auto r = converte_parametros(GetParam().sql);
    EXPECT_EQ(r.sql, GetParam().esperado);
    EXPECT_EQ(r.nomes, GetParam().nomes);
}

// A doubled quote does not close a text, and an unclosed one runs to the end, so the last case
// yields no names.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConverteParametros,
    ::testing::Values(
        Caso{"SELECT * FROM USUARIO WHERE NOME = :LOGIN", "SELECT * FROM USUARIO WHERE NOME = ?", {"LOGIN"}},
        Caso{"UPDATE T SET A = :v, B = :V WHERE C = :cod_1", "UPDATE T SET A = ?, B = ? WHERE C = ?",
             {"V", "V", "COD_1"}},
        Caso{"SELECT ':X', 'it''s :Y' FROM T WHERE A=:Z", "SELECT ':X', 'it''s :Y' FROM T WHERE A=?", {"Z"}},
        Caso{"SELECT \"A:B\" FROM T -- :NAO\nWHERE A = :SIM /* :NEM */",
             "SELECT \"A:B\" FROM T -- :NAO\nWHERE A = ? /* :NEM */", {"SIM"}},
        Caso{"SELECT CAST('10:30' AS TIME) FROM RDB$DATABASE", "SELECT CAST('10:30' AS TIME) FROM RDB$DATABASE", {}},
        Caso{"INSERT INTO T VALUES (:A,:B)", "INSERT INTO T VALUES (?,?)", {"A", "B"}},
        Caso{"SELECT 'aberto :X", "SELECT 'aberto :X", {}}));

}  // namespace
}  // namespace db
