/*
 * Checks the step that indexes the CONSULTA journal, first by itself on a migrated database and
 * then as part of the launcher's whole migration. Both tests collect the changes reported through
 * a callback and compare them, in order, with what the catalogue holds afterwards. The first
 * prepares a half-done database, so it covers creating, keeping and dropping an index in one run.
 */
#include "launcher/tests/apoio/BancoInstalado.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/Lancador.h"
#include "launcher/Migrador.h"
#include "db/esquema/tests/apoio/Catalogo.h"
#include "shell/comum/MensagemRoteiro.h"

#include <gtest/gtest.h>

namespace {

using lancador::teste::BancoInstalado;
using lancador::teste::InstalacaoTemporaria;
using Linhas = std::vector<std::string>;

// Name and columns as the catalogue reads them. The direction is not part of this text, so the
// descending ones are checked separately.
const std::map<std::string, std::string> indices_esperados{
    {"IX_CONSULTA_DATA_HORA", "CONSULTA (DATA, HORA)"},
    {"IX_CONSULTA_DOCUMENTO", "CONSULTA (DOCUMENTO)"},
    {"IX_CONSULTA_DOCUMENTO_DATA", "CONSULTA (DOCUMENTO, DATA, HORA)"},
    {"IX_CONSULTA_LOGIN_DATA", "CONSULTA (LOGIN, DATA, HORA)"},
};
// In order of creation, which differs from the alphabetical order of the map above.
const Linhas todos_criados{"IX_CONSULTA_DOCUMENTO", "IX_CONSULTA_DATA_HORA", "IX_CONSULTA_DOCUMENTO_DATA",
                           "IX_CONSULTA_LOGIN_DATA"};

std::map<std::string, std::string> indices_ix(db::Transacao& transacao) {
    std::map<std::string, std::string> ix;
    // The opening parenthesis in the prefix matters: an index on CONSULTA_DIA reads "CONSULTA_DIA
    // (" and is left out.
    for (const auto& [nome, definicao] : esquema::teste::le_catalogo(transacao).indices)
        if (nome.starts_with("IX_") && definicao.starts_with("CONSULTA (")) ix[nome] = definicao;   // the journal's
    return ix;
}

TEST(IndicesConsulta, CriaOsQueFaltamUmaVezSemMexerNaVersao) {
    quiral::RoteiroInstalado roteiro;   // no box expected
    BancoInstalado banco;
    migracao::Migrador(banco.transacao()).executa();
    const auto versao = banco.dt_versao();
    // Taken before the two indexes below are made by hand, as the baseline for the last check.
    const auto outros = esquema::teste::le_catalogo(banco.transacao()).indices;
    // One of them already there (a database where it was made by hand, or a run cut short),
    // and the login index an earlier version made.
    banco.executa("CREATE DESCENDING INDEX IX_CONSULTA_DATA_HORA ON CONSULTA (DATA, HORA)");
    banco.executa("CREATE INDEX IX_CONSULTA_LOGIN ON CONSULTA (LOGIN)");

    Linhas mudancas;
    const auto ouve = [&](const migracao::MudancaIndice& m) {
        mudancas.push_back((m.criado ? "+" : "-") + m.nome);
    };
    migracao::cria_indices_consulta(banco.transacao(), ouve);
    // IX_CONSULTA_DATA_HORA was already there, so it is not reported; the old login index is
    // dropped before the three missing ones are created.
    EXPECT_EQ(mudancas, (Linhas{"-IX_CONSULTA_LOGIN", "+IX_CONSULTA_DOCUMENTO", "+IX_CONSULTA_DOCUMENTO_DATA",
                                "+IX_CONSULTA_LOGIN_DATA"}));
    migracao::cria_indices_consulta(banco.transacao(), ouve);
    // Still the four changes of the first run: the second reported none.
    EXPECT_EQ(mudancas.size(), 4u);

    EXPECT_EQ(indices_ix(banco.transacao()), indices_esperados);   // none unique, each once
    // In Firebird an index type of 1 means descending; IX_CONSULTA_DOCUMENTO is ascending and so
    // absent from the list.
    EXPECT_EQ(banco.consulta("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_TYPE = 1\n"
                             "AND RDB$INDEX_NAME STARTING WITH 'IX_' ORDER BY 1"),
              (Linhas{"IX_CONSULTA_DATA_HORA", "IX_CONSULTA_DOCUMENTO_DATA", "IX_CONSULTA_LOGIN_DATA"}));
    // descending: newest first without a sort
    EXPECT_EQ(banco.dt_versao(), versao);
    // With the four journal indexes taken out, the rest must equal the baseline, which also proves
    // that IX_CONSULTA_LOGIN is gone.
    auto todos = esquema::teste::le_catalogo(banco.transacao()).indices;
    for (const auto& [nome, _] : indices_esperados) todos.erase(nome);
    EXPECT_EQ(todos, outros);
}

TEST(IndicesConsulta, LancadorCriaDepoisDosPassosDatados) {
    quiral::RoteiroInstalado roteiro;
    InstalacaoTemporaria inst;   // as installed: every dated step still to run
    lancador::Lancador l(inst.pasta());
    ASSERT_TRUE(l.conecta());
    Linhas ordem;
    l.migra([&](const migracao::Aplicado& a) { ordem.push_back(a.nome); },
            [&](const migracao::MudancaIndice& indice) { ordem.push_back(indice.nome); });
    // Fifteen dated steps and four indexes: positions 0 to 14 are the steps, 15 to 18 the indexes.
    ASSERT_EQ(ordem.size(), 19u);
    EXPECT_EQ(ordem.at(14), "15");
    EXPECT_EQ(Linhas(ordem.begin() + 15, ordem.end()), todos_criados);
    EXPECT_EQ(indices_ix(l.conexao().transacao()), indices_esperados);
    // Then the journal's daily counts (launcher/ResumoConsultas.h), trigger included.
    db::Comando gatilho(l.conexao().transacao(),
                        "SELECT COUNT(*) AS N FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CONSULTA_DIA_CONTA'");
    gatilho.executa();
    EXPECT_EQ(gatilho.inteiro("N"), 1);
    l.solta_banco();
}

}  // namespace
