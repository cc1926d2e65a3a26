#include "historico/EliminaHistorico.h"

#include "consulta/resposta/GravaConsulta.h"
#include "consulta/tests/apoio/BancoConsulta.h"
#include "shell/comum/Relogio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

using namespace historico;
using Linhas = std::vector<std::string>;

TEST(ComandoEliminacao, LinhasDoPeriodoProdutoEResultado) {
    FiltroEliminacao f{3, QDate(2024, 3, 1), QDate(2024, 3, 31), ResultadoFiltro::com_registro};
    EXPECT_EQ(Comando_eliminacao(f).linhas,
              (Linhas{"DELETE FROM CONSULTA", "WHERE DATA BETWEEN :DT_INICIAL AND :DT_FINAL", "AND TIPO_CONSULTA = 3",
                      "AND RESULTADO = '1'", "", "", ""}));
    EXPECT_EQ(Comando_arquivos_eliminacao(f).linhas,
              (Linhas{"SELECT RESULTADO_HTML FROM CONSULTA", "WHERE DATA BETWEEN :DT_INICIAL AND :DT_FINAL",
                      "AND TIPO_CONSULTA = 3", "AND RESULTADO = '1'", ""}));
    f = {0, f.inicio, f.fim, ResultadoFiltro::nada_consta};
    EXPECT_EQ(Comando_eliminacao(f).linhas[2], "");
    EXPECT_EQ(Comando_eliminacao(f).linhas[3], "AND RESULTADO = '0'");
    f.resultado = ResultadoFiltro::todos;
    EXPECT_EQ(Comando_arquivos_eliminacao(f).linhas[3], "");
}

// A journal written by the journal writer itself, each row with its page file.
class EliminaHistoricoTeste : public testing::Test {
protected:
    consulta::teste::BancoConsulta banco;

    // Journals one consultation of `produto` on `dia`; a page with the warning is a record ("1").
    std::string consulta(const QDate& dia, const char* produto, bool registro) {
        const quiral::RelogioFixo relogio(dia);
        const QString pagina = registro ? QStringLiteral("<p>ATENÇÃO !!!</p>") : QStringLiteral("<p>nada consta</p>");
        const int codigo = consulta::Grava_consulta(banco.transacao(), {banco.dir_trabalho(), produto, 1, "11001"},
                                                    consulta::JornalDocumento{"52998224725", "", "", "", ""}, pagina,
                                                    relogio);
        return consulta::Caminho_pagina_jornal(banco.dir_trabalho(), codigo);
    }
    std::set<std::string> restantes() {
        std::set<std::string> arquivos;
        db::Comando q(banco.transacao(), "SELECT RESULTADO_HTML FROM CONSULTA");
        q.abre();
        while (q.proximo()) arquivos.insert(q.texto("RESULTADO_HTML"));
        return arquivos;
    }
};

TEST_F(EliminaHistoricoTeste, SoAsLinhasDoFiltroESeusArquivos) {
    const QDate hoje(2024, 5, 20);
    const auto antiga = consulta(hoje.addMonths(-2), "2", true);
    const auto cheque_registro = consulta(hoje, "2", true);
    const auto cheque_nada = consulta(hoje, "2", false);
    const auto outro_produto = consulta(hoje, "5", true);
    const auto sem_arquivo = consulta(hoje.addDays(-1), "2", true);
    std::filesystem::remove(sem_arquivo);

    // "Com registro" of "Cheque + Confirmei" in a period ending today.
    const auto r = Elimina_historico(banco.transacao(), {2, hoje.addDays(-7), hoje, ResultadoFiltro::com_registro});
    EXPECT_EQ(r.linhas, 2u);
    EXPECT_EQ(r.arquivos, 1u);
    EXPECT_EQ(r.arquivos_mantidos, 1u) << "the missing page is passed over";
    EXPECT_EQ(restantes(), (std::set<std::string>{antiga, cheque_nada, outro_produto}));
    EXPECT_FALSE(std::filesystem::exists(cheque_registro));
    for (const auto& f : {antiga, cheque_nada, outro_produto}) EXPECT_TRUE(std::filesystem::exists(f)) << f;

    // An empty period and a start after the end remove nothing and still succeed.
    for (const FiltroEliminacao vazio : {FiltroEliminacao{0, QDate(2020, 1, 1), QDate(2020, 1, 31)},
                                         FiltroEliminacao{0, hoje, hoje.addMonths(-3)}})
        EXPECT_EQ(Elimina_historico(banco.transacao(), vazio).linhas, 0u);
    EXPECT_EQ(restantes().size(), 3u);

    // Everything of the period, equal dates included.
    EXPECT_EQ(Elimina_historico(banco.transacao(), {0, hoje, hoje}).linhas, 2u);
    EXPECT_EQ(restantes(), (std::set<std::string>{antiga}));
}

// A row journaled with a blank RESULTADO (CHAR(1)) is neither "Nada consta" nor "Com registro":
// each filter purges its own rows and fails on none.
TEST_F(EliminaHistoricoTeste, ResultadoEmBrancoNaoQuebraOFiltro) {
    const QDate hoje(2024, 5, 20);
    const struct {
        ResultadoFiltro resultado;
        std::size_t eliminadas;
        std::set<std::string> restantes_de;   // which of nada / registro / branco stay
    } casos[] = {
        {ResultadoFiltro::nada_consta, 1, {"registro", "branco"}},
        {ResultadoFiltro::com_registro, 1, {"nada", "branco"}},
        {ResultadoFiltro::todos, 3, {}},
    };
    for (const auto& caso : casos) {
        banco.executa("DELETE FROM CONSULTA");
        banco.transacao().commit_retaining();
        const std::map<std::string, std::string> paginas{
            {"nada", consulta(hoje, "5", false)}, {"registro", consulta(hoje, "5", true)}, {"branco", consulta(hoje, "5", true)}};
        db::Comando branco(banco.transacao(), "UPDATE CONSULTA SET RESULTADO = ' ' WHERE RESULTADO_HTML = :HTML");
        branco.define("HTML", paginas.at("branco"));
        branco.executa();
        banco.transacao().commit_retaining();

        ResultadoEliminacao r;
        ASSERT_NO_THROW(r = Elimina_historico(banco.transacao(), {0, hoje, hoje, caso.resultado})) << int(caso.resultado);
        EXPECT_EQ(r.linhas, caso.eliminadas) << int(caso.resultado);
        std::set<std::string> esperados;
        for (const auto& nome : caso.restantes_de) esperados.insert(paginas.at(nome));
        EXPECT_EQ(restantes(), esperados) << int(caso.resultado);
    }
}

// The commit fails (the database refuses a commit that leaves the journal empty): the rows are
// back as they were and not one page file is gone.
TEST_F(EliminaHistoricoTeste, CommitQueFalhaNaoApagaNenhumArquivo) {
    const QDate hoje(2024, 5, 20);
    const auto primeira = consulta(hoje, "5", false);
    const auto segunda = consulta(hoje, "5", true);
    banco.executa("CREATE EXCEPTION E_DIARIO_VAZIO 'diario vazio'");
    banco.executa("CREATE TRIGGER T_DIARIO_VAZIO ON TRANSACTION COMMIT AS BEGIN "
                  "IF (NOT EXISTS (SELECT 1 FROM CONSULTA)) THEN EXCEPTION E_DIARIO_VAZIO; END");

    EXPECT_THROW(Elimina_historico(banco.transacao(), {0, hoje, hoje}), ErroEliminacao);
    EXPECT_EQ(restantes(), (std::set<std::string>{primeira, segunda}));
    EXPECT_TRUE(std::filesystem::exists(primeira));
    EXPECT_TRUE(std::filesystem::exists(segunda));

    // A purge the database accepts goes through.
    const auto r = Elimina_historico(banco.transacao(), {0, hoje, hoje, ResultadoFiltro::com_registro});
    EXPECT_EQ(r.arquivos, 1u);
    EXPECT_EQ(restantes(), (std::set<std::string>{primeira}));
}

}  // namespace
