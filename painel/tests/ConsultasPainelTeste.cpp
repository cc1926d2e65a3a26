// The panel's figures against a real migrated database: rows on days inside and just outside
// the period, both results (and a missing one), several logins.
#include "painel/ConsultasPainel.h"

#include "launcher/ResumoConsultas.h"
#include "relatorios/tests/apoio/BancoBordero.h"

#include <gtest/gtest.h>

namespace painel {
namespace {

using relatorios::teste::BancoBordero;
using relatorios::teste::consulta_documento;

class ConsultasPainelTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // {day of March 2027, result, login}; 9 and 13 lie just outside the period 10..12.
        const struct {
            int dia;
            const char* resultado;
            const char* login;
        } linhas[] = {
            {9, "1", "OUTRO"},  {10, "0", "ANA"}, {10, "0", "ANA"},  {10, "1", "BIA"}, {10, "", "CAIO"},
            {12, "1", "BIA"},   {12, "1", "BIA"}, {12, "0", "ANA"},  {12, "0", "DUDA"}, {13, "0", "OUTRO"},
        };
        // The first rows were journaled before the daily counts existed (counted when the step
        // creates them), the others after (counted by the trigger).
        int hora = 8;
        for (const auto& l : linhas) {
            if (hora == 13) migracao::cria_resumo_consultas(banco.transacao());
            banco.grava(consulta_documento(1 + hora % 8, {2027, 3, l.dia}, {hora++ % 24, 0, 0, 0}, "11144477735",
                                           l.resultado, l.login));
        }
    }

    BancoBordero banco;
    const QDate inicio{2027, 3, 10}, fim{2027, 3, 12};
};

TEST_F(ConsultasPainelTeste, PorDiaCobreCadaDiaDoPeriodoComZeros) {
    ConsultasPainel painel(banco.transacao());
    EXPECT_EQ(painel.por_dia(inicio, fim), (std::vector<ConsultasDia>{{{2027, 3, 10}, 2, 2},
                                                                       {{2027, 3, 11}, 0, 0},
                                                                       {{2027, 3, 12}, 2, 2}}))
        << "a blank result counts as Com registro";
    EXPECT_EQ(painel.por_dia(QDate(2027, 3, 9), QDate(2027, 3, 9)),
              (std::vector<ConsultasDia>{{{2027, 3, 9}, 0, 1}}));
    EXPECT_TRUE(painel.por_dia(fim, inicio).empty()) << "start after end";
}

TEST_F(ConsultasPainelTeste, LoginsMaisAtivosPrimeiroEmpateEmOrdemDeLogin) {
    ConsultasPainel painel(banco.transacao());
    const struct {
        int quantos;
        std::vector<ConsultasLogin> esperado;
    } casos[] = {
        {2, {{"ANA", 3}, {"BIA", 3}}},
        {10, {{"ANA", 3}, {"BIA", 3}, {"CAIO", 1}, {"DUDA", 1}}},
        {0, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(painel.por_login(inicio, fim, c.quantos), c.esperado) << c.quantos;
}

TEST_F(ConsultasPainelTeste, TotaisEPercentualComRegistro) {
    ConsultasPainel painel(banco.transacao());
    const TotaisPainel t = painel.totais(inicio, fim);
    EXPECT_EQ(t, (TotaisPainel{8, 4}));
    EXPECT_DOUBLE_EQ(t.percentual_registro(), 50.0);
    EXPECT_EQ(painel.totais(QDate(2027, 3, 13), QDate(2027, 3, 20)), (TotaisPainel{1, 0}));
    EXPECT_DOUBLE_EQ(painel.totais(QDate(2027, 4, 1), QDate(2027, 4, 30)).percentual_registro(), 0.0);

    const ResumoPainel r = painel.resumo(inicio, fim, 1);
    EXPECT_EQ(r.totais, t);
    EXPECT_EQ(r.dias, painel.por_dia(inicio, fim));
    EXPECT_EQ(r.logins, (std::vector<ConsultasLogin>{{"ANA", 3}}));
}

}  // namespace
}  // namespace painel
