/*
 * Runs the splitter over a table of scripts, one named test per row. The whole vector is compared,
 * so the order of statements, their inner line breaks and the dropping of blank ones all count.
 */
#include "db/esquema/ScriptSql.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nome;
    const char* script;
    std::vector<std::string> esperado;
};

// gtest finds this overload by the argument's type and prints the case name when a test fails,
// instead of the bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }

class SeparaComandos : public testing::TestWithParam<Caso> {};

TEST_P(SeparaComandos, DivideNoPontoEVirgulaDoFimDaLinha) {
    EXPECT_EQ(esquema::separa_comandos(GetParam().script), GetParam().esperado);
}

// The names feed the test names, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, SeparaComandos, testing::Values(
    Caso{"vazio", "", {}},
    Caso{"so_comentarios", "-- a\n  -- b;\n\n", {}},
    Caso{"um_por_linha", "CREATE GENERATOR A;\nCREATE GENERATOR B;\n",
         {"CREATE GENERATOR A", "CREATE GENERATOR B"}},
    Caso{"varias_linhas", "CREATE TABLE T (\n  A INTEGER,\n  B DATE\n);\n",
         {"CREATE TABLE T (\n  A INTEGER,\n  B DATE\n)"}},
    Caso{"ponto_e_virgula_no_meio_da_linha", "INSERT INTO T VALUES ('a;b');\n",
         {"INSERT INTO T VALUES ('a;b')"}},
    Caso{"ultimo_sem_ponto_e_virgula", "DELETE FROM A;\nDELETE FROM B\n",
         {"DELETE FROM A", "DELETE FROM B"}},
    Caso{"comentario_entre_linhas", "SELECT 1\n-- meio\nFROM RDB$DATABASE;  \n",
         {"SELECT 1\nFROM RDB$DATABASE"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace
