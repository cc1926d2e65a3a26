// The update check as the main window runs it, on a real installation against a real FTP
// server: the progress window, the dates written to PARAM, the closing message, and the
// warnings that let the program go on.
#include "atualizacao/telas/ExecucaoAtualizacao.h"
#include "atualizacao/tests/apoio/ReleaseTeste.h"
#include "atualizacao/VerificacaoAtualizacao.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

#include "shell/comum/Implantacao.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/VerificacaoVersao.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quiral::TipoCaixa;
using namespace atualizacao;

// Stages an installation where the two program dates are behind the release and the library and
// picture dates are level with it. Message boxes are answered by a script: a test queues the boxes
// it expects before calling verifica(), and TearDown fails if one of them never appeared.
class TelaAtualizaTeste : public testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    teste::ReleaseTeste release;

    void SetUp() override {
        release.escreve("Quiral", "#!/bin/sh\n");
        // The size is what the progress test expects as the bar's maximum.
        release.escreve("atualiza_quiral", std::string(300000, 'z'));
        release.escreve("libVeluneSkt.so", "biblioteca");
        release.escreve("Inicial.bmp", "BM");
        release.publica("2026-12-01 08:00:00");
        // The dates are set twice because they are read from two places: the check compares those
        // in the session's parameter row, while datas_param() reads the PARAM table. Both have to
        // tell the same story.
        amb.define_param("DT_APLICATIVO1", "2026-06-01");
        amb.define_param("DT_APLICATIVO2", "2026-06-01");
        amb.define_param("DT_DLL", "2026-12-01");
        amb.define_param("DT_IMAGEM", "2026-12-01");
        const auto d = [](int mes) { return db::Data{2026, mes, 1}; };
        amb.sessao.param.DT_APLICATIVO1 = d(6);
        amb.sessao.param.DT_APLICATIVO2 = d(6);
        amb.sessao.param.DT_DLL = d(12);
        amb.sessao.param.DT_IMAGEM = d(12);
    }
    void TearDown() override { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }

    void configura(const ServidorAtualizacao& s) {
        quiral::Implantacao implantacao(amb.pasta() / "Implantacao.ini");
        implantacao.grava(quiral::chaves::atualizacao_servidor, s.endereco);
        implantacao.grava(quiral::chaves::atualizacao_porta, std::to_string(s.porta));
        implantacao.grava(quiral::chaves::atualizacao_usuario, s.usuario);
        implantacao.grava(quiral::chaves::atualizacao_senha, s.senha);
        implantacao.grava(quiral::chaves::atualizacao_chave_publica, s.chave_publica);
    }
    // Reads through a connection of its own, so the answer comes from the database and not from
    // the session's copy. The four dates are joined without leading zeros, each followed by a
    // space, with "-" for a null: "2026-6-1 2026-6-1 2026-12-1 2026-12-1 " after SetUp.
    std::string datas_param() {
        db::Conexao outra;
        amb.conecta(outra);
        db::Comando c(outra.transacao(), "SELECT DT_APLICATIVO1, DT_APLICATIVO2, DT_DLL, DT_IMAGEM FROM PARAM");
        c.abre();
        c.proximo();
        std::string texto;
        for (const char* coluna : {"DT_APLICATIVO1", "DT_APLICATIVO2", "DT_DLL", "DT_IMAGEM"}) {
            const auto d = c.data(coluna);
            texto += d ? std::to_string(d->ano) + "-" + std::to_string(d->mes) + "-" + std::to_string(d->dia) + " " : "- ";
        }
        return texto;
    }
    // There is no main window in these tests, so the download window opens without a parent.
    bool verifica() { return Verifica_atualizacao(amb.contexto(), nullptr); }
};

TEST_F(TelaAtualizaTeste, BaixaComABarraGravaAsDatasEAvisaQueVaiFechar) {
    configura(release.servidor());
    // The bar as the window shows it: its maximum and the furthest position it reached.
    int maximo = 0, posicao = 0;
    QString titulo;
    bool no_topo = false;
    // verifica() does not return until the download is over, so the window can be observed only
    // from inside the event loop that runs meanwhile.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* barra = w->findChild<QProgressBar*>("pb_atualiza");
            // Other top-level windows have no such bar, and a hidden one would give values the
            // operator never saw.
            if (!barra || !w->isVisible()) continue;
            titulo = w->windowTitle();
            no_topo = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The furthest values are kept because the window resets the bar to 0 after each file,
            // and the 10-byte Quiral sets a far smaller maximum than the main program does.
            maximo = std::max(maximo, barra->maximum());
            posicao = std::max(posicao, barra->value());
        }
    });
    // An interval of 0 fires on each pass of the event loop, to catch positions that last only
    // briefly.
    vigia.start(0);
    roteiro->espera(TipoCaixa::Aviso, "Atualização", MSG_FINALIZA);
    EXPECT_TRUE(verifica());
    vigia.stop();

    EXPECT_EQ(titulo, "Atualizando versão...");
    EXPECT_TRUE(no_topo);
    // 300000 fits in an int, so the window counts it in plain bytes and not in kibibytes.
    EXPECT_EQ(maximo, 300000);
    EXPECT_GT(posicao, 0);
    EXPECT_TRUE(fs::exists(amb.pasta() / "Quiral"));
    EXPECT_TRUE(fs::exists(amb.pasta() / "atualiza_quiral"));
    EXPECT_FALSE(fs::exists(amb.pasta() / "libVeluneSkt.nll")) << "the library was current";
    // All four dates end on the published day, including the two that were already there.
    EXPECT_EQ(datas_param(), "2026-12-1 2026-12-1 2026-12-1 2026-12-1 ");
}

TEST_F(TelaAtualizaTeste, NadaNovoNemServidorDefinidoPassamEmSilencio) {
    EXPECT_FALSE(verifica()) << "no update server in the deployment settings";
    configura(release.servidor());
    // With only a day recorded, 1 December covers the release published at 08:00 on it, so nothing
    // is newer. The session's copy is changed because that is the one compared.
    amb.sessao.param.DT_APLICATIVO1 = amb.sessao.param.DT_APLICATIVO2 = db::Data{2026, 12, 1};
    EXPECT_FALSE(verifica());
    // Returning false is not enough: the folder must also show that no program was fetched.
    EXPECT_FALSE(fs::exists(amb.pasta() / "atualiza_quiral"));
}

TEST_F(TelaAtualizaTeste, FalhasAvisamPelaEtapaEOProgramaSegue) {
    ServidorAtualizacao s = release.servidor();
    // Nothing listens on this port, so the check fails before it can log in.
    s.porta = teste::porta_fechada();
    configura(s);
    roteiro->espera(TipoCaixa::Alerta, "Notificação de Versão", Mensagem_etapa(Etapa::Conexao));
    EXPECT_FALSE(verifica());

    // Another workstation holds PARAM: the dates cannot be written and stay as they were.
    configura(release.servidor());
    db::Conexao outra;
    amb.conecta(outra);
    // The update changes no value but keeps the row locked until the rollback below, which is what
    // stops the check from writing its dates.
    db::Comando trava(outra.transacao(), "UPDATE PARAM SET DT_DLL = DT_DLL");
    trava.executa();
    const std::string antes = datas_param();
    // The boxes are queued in the order they must appear: the failure on PARAM, then the stage.
    roteiro->espera(TipoCaixa::Erro, "Estrutura", MSG_FALHA_PARAM)
        .espera(TipoCaixa::Alerta, "Notificação de Versão", Mensagem_etapa(Etapa::Atualizacao));
    EXPECT_FALSE(verifica());
    // Releases the row before the last reading, which must find the dates unchanged.
    outra.transacao().rollback();
    EXPECT_EQ(datas_param(), antes);
}

// A file that does not match what was signed: the operator is told the release was refused,
// and why; nothing is left to swap and the dates stay.
TEST_F(TelaAtualizaTeste, VersaoAdulteradaERecusadaEDitoPorque) {
    configura(release.servidor());
    // Still 300000 bytes, with only the last one different, so the size agrees and the digest has
    // to catch it. The release is not published again, which leaves the signed notification
    // describing the old bytes.
    release.escreve("atualiza_quiral", std::string(299999, 'z') + "!");
    const std::string antes = datas_param();
    roteiro->espera(TipoCaixa::Alerta, "Notificação de Versão",
                    "A atualização de versão foi recusada.\rO arquivo atualiza_quiral recebido não confere com o "
                    "tamanho e o resumo assinados na notificação: pode ter sido adulterado. Nenhum arquivo desta "
                    "versão foi instalado.");
    EXPECT_FALSE(verifica());
    // This file was intact; it goes because the release is refused as a whole.
    EXPECT_FALSE(fs::exists(amb.pasta() / "Quiral"));
    EXPECT_FALSE(fs::exists(amb.pasta() / "atualiza_quiral"));
    EXPECT_EQ(datas_param(), antes);
}

// The main window runs what is installed: this check, the one that downloads and asks to close.
TEST_F(TelaAtualizaTeste, AVerificacaoEstaInstaladaParaAJanelaPrincipal) {
    // Nothing in this test registers the check: the initializer in ExecucaoAtualizacao.cpp did so
    // at load time. The call below goes through the registered function instead of naming
    // Verifica_atualizacao.
    const auto& instalada = nucleo::Verificacao_versao();
    ASSERT_TRUE(static_cast<bool>(instalada));
    configura(release.servidor());
    roteiro->espera(TipoCaixa::Aviso, "Atualização", MSG_FINALIZA);
    EXPECT_TRUE(instalada(amb.contexto(), nullptr));
    EXPECT_TRUE(fs::exists(amb.pasta() / "atualiza_quiral"));
    EXPECT_EQ(datas_param(), "2026-12-1 2026-12-1 2026-12-1 2026-12-1 ");
}

// A server without a valid key says so, not that the notification is damaged, and fetches nothing.
TEST_F(TelaAtualizaTeste, ChaveAusenteOuInvalidaEDitaNaoConfigurada) {
    for (const std::string chave : {"", "chave-invalida"}) {
        // Address, port and login stay valid, so the key is the only reason left to stop.
        ServidorAtualizacao s = release.servidor();
        s.chave_publica = chave;
        configura(s);
        roteiro->espera(TipoCaixa::Alerta, "Notificação de Versão", MSG_CHAVE_NAO_CONFIGURADA);
        EXPECT_FALSE(verifica()) << chave;
        // The notification is the first file a check fetches, so its absence shows that the key
        // was judged before any transfer.
        EXPECT_FALSE(fs::exists(amb.pasta() / nome_notificacao)) << chave;
    }
}

}  // namespace
