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

const std::map<std::string, std::string> indices_esperados{
    {"IX_CONSULTA_DATA_HORA", "CONSULTA (DATA, HORA)"},
    {"IX_CONSULTA_DOCUMENTO", "CONSULTA (DOCUMENTO)"},
    {"IX_CONSULTA_LOGIN", "CONSULTA (LOGIN)"},
};

std::map<std::string, std::string> indices_ix(db::Transacao& transacao) {
    std::map<std::string, std::string> ix;
    for (const auto& [nome, definicao] : esquema::teste::le_catalogo(transacao).indices)
        if (nome.starts_with("IX_")) ix[nome] = definicao;
    return ix;
}

TEST(IndicesConsulta, CriaOsQueFaltamUmaVezSemMexerNaVersao) {
    quiral::RoteiroInstalado roteiro;   // no box expected
    BancoInstalado banco;
    migracao::Migrador(banco.transacao()).executa();
    const auto versao = banco.dt_versao();
    const auto outros = esquema::teste::le_catalogo(banco.transacao()).indices;
    // One of them already there (a database where it was made by hand, or a run cut short).
    banco.executa("CREATE INDEX IX_CONSULTA_LOGIN ON CONSULTA (LOGIN)");

    Linhas criados;
    const auto ouve = [&](const std::string& nome) { criados.push_back(nome); };
    migracao::cria_indices_consulta(banco.transacao(), ouve);
    EXPECT_EQ(criados, (Linhas{"IX_CONSULTA_DOCUMENTO", "IX_CONSULTA_DATA_HORA"}));
    migracao::cria_indices_consulta(banco.transacao(), ouve);
    EXPECT_EQ(criados.size(), 2u);

    EXPECT_EQ(indices_ix(banco.transacao()), indices_esperados);   // none unique, each once
    EXPECT_EQ(banco.consulta("SELECT RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONSULTA_DATA_HORA'"),
              Linhas{"1"});   // descending: newest first without a sort
    EXPECT_EQ(banco.dt_versao(), versao);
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
            [&](const std::string& indice) { ordem.push_back(indice); });
    ASSERT_EQ(ordem.size(), 18u);
    EXPECT_EQ(ordem.at(14), "15");
    EXPECT_EQ(Linhas(ordem.begin() + 15, ordem.end()),
              (Linhas{"IX_CONSULTA_DOCUMENTO", "IX_CONSULTA_DATA_HORA", "IX_CONSULTA_LOGIN"}));
    EXPECT_EQ(indices_ix(l.conexao().transacao()), indices_esperados);
    l.solta_banco();
}

}  // namespace
