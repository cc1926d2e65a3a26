/*
 * Drives the control panel as an operator would, with keys, clicks and typed text, and then looks
 * at what was left in the PARAM row, in the configuration file and in the row the application has
 * in use. The fixture opens the screen from its registry entry over a test installation. Tests set
 * columns before opening, because the screen shows the row as it stood then, and queue the
 * expected message boxes before the action that raises them. One test goes on from the panel to a
 * full consultation, to show that the saved folder works there.
 */
#include "config/TF_CONFIG.h"

#include "bureau/tests/apoio/ApoioBureau.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "seguranca/login/tests/apoio/AlteracaoPendente.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using config::TF_CONFIG;
using quiral::TipoCaixa;

class TelaConfigTeste : public testing::Test {
protected:
    quiral::bureau::teste::GravadorVelune gravador;
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    QPointer<TF_CONFIG> tela;

    // Runs before the members are destroyed, so the screen goes while the installation it was
    // opened on still exists.
    ~TelaConfigTeste() override { delete tela.data(); }

    // What the menu builds, shown without its modal loop so the test can drive it.
    TF_CONFIG* abre() {
        // Drops the screen left by an earlier call, so a test can change PARAM and open again to
        // see the new values.
        delete tela.data();
        const auto* fabrica = nucleo::RegistroTelas::procura("F_CONFIG");
        EXPECT_EQ(fabrica->exibicao, nucleo::ExibicaoTela::Modal);
        tela = static_cast<TF_CONFIG*>(fabrica->cria(amb.contexto(), nullptr));
        tela->show();
        return tela;
    }
    void tecla(Qt::Key k) {
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        // The key goes to the field that has the focus, so an edit still in progress is part of
        // what is tested; the window gets it if no field has the focus. The ASSERT above leaves
        // just this helper, not the calling test.
        QTest::keyClick(tela->focusWidget() ? tela->focusWidget() : tela.data(), k);
    }
    // click() does nothing on a disabled button, but works on one whose tab is not in front, so
    // tests need not change tabs first.
    void clica(const char* nome) { filho<QAbstractButton>(tela, nome)->click(); }
    bool habilitado(const char* grupo) { return filho<QGroupBox>(tela, grupo)->isEnabled(); }
    std::string param(const char* coluna) {
        db::Comando qr(amb.transacao(), std::string("SELECT ") + coluna + " FROM PARAM");
        qr.executa();
        // Null gets a text of its own, so it can be told from an empty column. Trailing blanks are
        // cut below, because fixed-width columns come back padded.
        std::string texto = qr.nulo(coluna) ? "<nulo>" : qr.texto(coluna);
        amb.transacao().commit_retaining();
        while (!texto.empty() && texto.back() == ' ') texto.pop_back();
        return texto;
    }
    QString ini_resolucao() { return quiral::ArquivoConfiguracao().Le_ini("Tela", "Resolucao"); }
    // The fixture's destructor does not call this, so a test that queues boxes must do so itself,
    // right after the action that should have used them up.
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
};

TEST_F(TelaConfigTeste, LoginDoBureauSoNasDuasFaixas) {
    struct Caso {
        const char* texto;
        const char* recusa;   // null: taken
    };
    // The accepted bands are 11000 to 15999 and 29000 to 29999, tried at both ends and one step
    // outside. The last three cases are not numbers at all ("11OO1" has two letters O) and get a
    // different message, which quotes the text.
    const Caso casos[] = {
        {"10999", "Usuário inválido."}, {"11000", nullptr}, {"15999", nullptr}, {"16000", "Usuário inválido."},
        {"28999", "Usuário inválido."}, {"29000", nullptr}, {"29999", nullptr}, {"30000", "Usuário inválido."},
        {"11OO1", "'11OO1' não é um valor inteiro válido."},
        {"  ", "'  ' não é um valor inteiro válido."},
        {"", "'' não é um valor inteiro válido."},
    };
    amb.define_param("USUARIO", "11001");
    abre();
    auto* usuario = filho<QLineEdit>(tela, "dbe_usuario");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // A refusal must leave the last accepted value in the edit: after "15999" is taken,
        // "16000" is refused and 15999 stays.
        const std::string antes = tela->edicao().param().USUARIO;
        // Queued before the field is left, because leaving it is what triggers the check.
        if (c.recusa) roteiro->espera(TipoCaixa::Erro, QString::fromUtf8(c.recusa));
        usuario->setFocus();
        // Erased with the keyboard, as an operator empties the box.
        usuario->selectAll();
        QTest::keyClick(usuario, Qt::Key_Backspace);
        QTest::keyClicks(usuario, QString::fromUtf8(c.texto));
        sai(usuario);
        cumprido();
        EXPECT_EQ(tela->edicao().param().USUARIO, c.recusa ? antes : c.texto);
        if (c.recusa) {
            // After a refusal the focus returns to the box, so the operator can correct it at
            // once.
            EXPECT_EQ(tela->focusWidget(), usuario);
        }
    }
    // Still refused when "Confirma" comes straight from the box, and nothing is written.
    usuario->setFocus();
    // Set without leaving the box, so the check has to come from F1 itself.
    usuario->setText("30000");
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Usuário inválido."));
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(tela->isVisible());
    // The logins accepted in the loop lived in the edit alone; the table still has the value set
    // before opening.
    EXPECT_EQ(param("USUARIO"), "11001");
}

TEST_F(TelaConfigTeste, ConfirmaGravaARowEAtualizaOsValoresEmUso) {
    // Starts as "F" so that the single click below turns it on.
    amb.define_param("EXIGE_USUARIO_SENHA", "F");
    abre();
    EXPECT_EQ(tela->windowTitle(), "Painel de Controle");
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_senha")->echoMode(), QLineEdit::Password);
    digita_e_sai(tela, "dbe_host", "10.1.2.3");
    digita_e_sai(tela, "dbe_porta", "9090");
    clica("rg_forma_acesso_1");
    digita_e_sai(tela, "dbe_usuario", "29001");
    digita_e_sai(tela, "dbe_senha", "segredo2");
    clica("dbc_exige_usuario_senha");
    clica("dbc_consulta_parametrizada");
    // Typed in Brazilian form, with a dot for thousands and a comma for decimals. Leaving the
    // field completes it to "1.234,50", and the column receives 1234.50.
    digita_e_sai(tela, "dbe_vr_limite_bacen", "1.234,5");
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_vr_limite_bacen")->text(), "1.234,50");
    auto* velocidade = filho<QComboBox>(tela, "dblc_velocidade");
    velocidade->setFocus();
    // Typing into the list picks the entry that begins with "96". What is stored is its position,
    // "5", not the speed.
    QTest::keyClicks(velocidade, "96");
    EXPECT_EQ(velocidade->currentText(), "9600");
    tecla(Qt::Key_F1);
    cumprido();

    EXPECT_EQ(tela->result(), QDialog::Accepted);
    EXPECT_EQ(param("VELOCIDADE"), "5");
    EXPECT_EQ(param("FORMA_ACESSO"), "1");
    EXPECT_EQ(param("EXIGE_USUARIO_SENHA"), "T");
    EXPECT_EQ(param("VR_LIMITE_BACEN"), "1234.50");
    // The row the main window opens its next screens with.
    ASSERT_TRUE(amb.dm().qr_param);
    // Confirming must refresh this row as well as the table, or screens opened next would work
    // with the old values.
    const db::Param& p = *amb.dm().qr_param;
    EXPECT_EQ(p.HOST, "10.1.2.3");
    EXPECT_EQ(p.PORTA, "9090");
    EXPECT_EQ(p.forma_acesso, db::FormaAcesso::X25);
    EXPECT_EQ(p.USUARIO, "29001");
    EXPECT_EQ(p.SENHA, "segredo2");
    EXPECT_TRUE(p.EXIGE_USUARIO_SENHA);
}

TEST_F(TelaConfigTeste, GruposSeguemConexaoEConsultaParametrizada) {
    struct Caso {
        const char *conexao, *parametrizada;
        bool provedor, limites;
    };
    // "0" enables the provider groups and "T" the limits group. An empty column enables neither,
    // the same as "1" and "F" would.
    const Caso casos[] = {{"0", "F", true, false}, {"1", "T", false, true}, {"", "", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.conexao) + "/" + c.parametrizada);
        amb.define_param("CONEXAO_TCP", c.conexao);
        amb.define_param("CONSULTA_PARAMETRIZADA", c.parametrizada);
        abre();
        EXPECT_EQ(habilitado("gb_provedor"), c.provedor);
        EXPECT_EQ(habilitado("gb_disponibilidade"), c.provedor);
        EXPECT_EQ(habilitado("gb_limites"), c.limites);
    }
    // The last case left the three groups disabled, so these clicks show that the groups follow
    // the choice at once, before anything is saved.
    clica("rg_conexao_tcp_0");
    EXPECT_TRUE(habilitado("gb_provedor"));
    clica("rg_conexao_tcp_1");
    EXPECT_FALSE(habilitado("gb_provedor"));
    EXPECT_FALSE(habilitado("gb_disponibilidade"));
    clica("dbc_consulta_parametrizada");
    EXPECT_TRUE(habilitado("gb_limites"));
}

TEST_F(TelaConfigTeste, ResolucaoGravadaEmQualquerFechamentoARowSoNoConfirma) {
    // Two ways out that do not confirm: the F2 key and closing the window.
    const std::function<void()> fechamentos[] = {
        [this] { tecla(Qt::Key_F2); },
        [this] { tela->close(); },
    };
    amb.define_param("HOST", "127.0.0.1");
    for (const auto& fecha : fechamentos) {
        // Reset in each round, so the second cannot pass on the value written by the first.
        amb.grava_ini("Tela", "Resolucao", "640x480");
        abre();
        EXPECT_TRUE(filho<QRadioButton>(tela, "rg_resolucao_0")->isChecked());
        clica("rg_resolucao_1");
        digita_e_sai(tela, "dbe_host", "10.9.9.9");
        fecha();
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(ini_resolucao(), "1024x768");
        // The host typed is dropped both from the table and from the row in use, although the
        // resolution chosen in the same visit was kept.
        EXPECT_EQ(param("HOST"), "127.0.0.1");
        EXPECT_EQ(amb.dm().qr_param->HOST, "127.0.0.1");
    }
    abre();
    EXPECT_TRUE(filho<QRadioButton>(tela, "rg_resolucao_1")->isChecked());
    // The first button writes "800x600", even though it is also the one shown checked for a stored
    // "640x480".
    clica("rg_resolucao_0");
    tecla(Qt::Key_F1);
    EXPECT_EQ(ini_resolucao(), "800x600");
}

TEST_F(TelaConfigTeste, DisponibilidadeListaAteALinhaVaziaEOCliqueDuploEscolhe) {
    amb.usa_gravador();
    amb.define_param("CONEXAO_TCP", "0");
    // The blank line in the answer ends the list, so "Provedor B" must not appear.
    gravador.responde("DialUPGetConexoes", "Provedor A\r\n\r\nProvedor B\r\n");
    abre();
    // The tab has to be in front for the list to be laid out, since the clicks below use the
    // position of its first item.
    filho<QTabWidget>(tela, "pc_config")->setCurrentWidget(filho(tela, "ts_tcpip"));
    auto* lista = filho<QListWidget>(tela, "lb_disponibilidade");
    // An entry put there beforehand; the count of 1 after the click shows that the list is emptied
    // before it is filled.
    lista->addItem("de antes");
    EXPECT_EQ(lista->toolTip(), "Clique duplo seleciona o provedor");
    clica("sb_disponibilidade");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "Provedor A");
    ASSERT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_EQ(gravador.chamadas()[0].nome, "DialUPGetConexoes");

    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QRect celula = lista->visualItemRect(lista->item(0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());   // a double click begins with a press
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_provedor")->text(), "Provedor A");
    tecla(Qt::Key_F1);
    EXPECT_EQ(param("PROVEDOR"), "Provedor A");
}

TEST_F(TelaConfigTeste, ProcurarPastaGravaAPastaDoArquivoEscolhido) {
    abre();
    // The hook stands in for the file dialog and returns a full file name; the panel must keep the
    // folder part, ending in "/".
    tela->escolhe_arquivo = [this](const QString&) { return QString::fromStdString((amb.pasta() / "imagens/logo.bmp").string()); };
    clica("sb_dir_imagem");
    const std::string esperada = (amb.pasta() / "imagens").string() + "/";
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_dir_imagem")->text().toStdString(), esperada);
    tela->escolhe_arquivo = [](const QString&) { return QString(); };   // the dialog cancelled
    clica("sb_dir_trabalho");
    tecla(Qt::Key_F1);
    EXPECT_EQ(param("DIR_IMAGEM"), esperada);
    // The cancelled dialog returned an empty name, which must leave the folder as it was and not
    // clear it.
    EXPECT_EQ(param("DIR_TRABALHO"), amb.pasta().string() + "/");
}

TEST_F(TelaConfigTeste, GravacaoConcorrenteAvisaLogoEATelaFica) {
    // Holds a change to the same row in progress, so the first F1 meets a conflict. Once that
    // change is undone, the second F1 must succeed with the host typed before, without typing it
    // again.
    AlteracaoPendente outra(amb, "UPDATE PARAM SET HOST = '1.1.1.1'");

    abre();
    digita_e_sai(tela, "dbe_host", "10.1.2.3");
    roteiro->espera(TipoCaixa::Erro, outra.conflito());
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(tela->isVisible());
    outra.desfaz();
    tecla(Qt::Key_F1);
    EXPECT_EQ(param("HOST"), "10.1.2.3");
}

}  // namespace

namespace {

// A folder typed without its "/" once made every consultation fail after the bureau answered,
// the page written beside the folder instead of in it, and the paid answer never journaled.
TEST_F(TelaConfigTeste, PastaDeTrabalhoSemBarraRecebeAPaginaDaConsulta) {
    const std::filesystem::path pasta = amb.pasta() / "qConsulta";
    // The page goes into this subfolder, so it is made ready before the consultation runs.
    std::filesystem::create_directories(pasta / "Consulta");
    abre();
    // The path ends in "qConsulta" with no separator; the panel has to add it before the row is
    // written.
    digita_e_sai(tela, "dbe_dir_trabalho", QString::fromStdString(pasta.string()));
    tecla(Qt::Key_F1);
    cumprido();
    ASSERT_EQ(tela->result(), QDialog::Accepted);
    const std::string com_barra = pasta.string() + "/";
    EXPECT_EQ(param("DIR_TRABALHO"), com_barra);
    // The session the main window opens its next screens with, from the row just written.
    const nucleo::Sessao nova = nucleo::Monta_sessao(amb.sessao.operador, *amb.dm().qr_param, amb.pasta().string());
    EXPECT_EQ(nova.dir_trabalho, com_barra);
    // The session in the test environment was made before the panel ran, so the new folder is
    // copied into it by hand.
    amb.sessao.dir_trabalho = nova.dir_trabalho;

    // After the panel, which loads the stored bureau address into the settings in use.
    simulador::teste::ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* consulta = amb.abre_produto("5");
    digita_e_sai(consulta, "dbe_cic", "52998224725");
    processa_eventos();
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    QTest::keyClick(consulta, Qt::Key_F1);
    cumprido();
    ASSERT_EQ(amb.conta_consultas(), 1);
    const int codigo = amb.ultimo_codigo();
    // With code 7, for example, this is the folder followed by "Consulta/nc_7.htm". Both the
    // stored path and the file on disk are checked, because a missing separator would put the page
    // beside the folder.
    const std::string pagina = com_barra + "Consulta/nc_" + std::to_string(codigo) + ".htm";
    EXPECT_EQ(amb.coluna(codigo, "RESULTADO_HTML"), pagina);
    EXPECT_TRUE(std::filesystem::exists(pagina));
}

// A folder stored without "/" by an older panel or by hand reads with it, in every reader.
TEST_F(TelaConfigTeste, PastaGuardadaSemBarraELidaComBarra) {
    amb.define_param("DIR_TRABALHO", "/srv/quiral");
    // The panel has not written anything at this point, so the "/" has to come from reading the
    // row.
    EXPECT_EQ(db::Le_param(amb.transacao()).DIR_TRABALHO, "/srv/quiral/");
    abre();
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_dir_trabalho")->text(), "/srv/quiral/");
}

}  // namespace
