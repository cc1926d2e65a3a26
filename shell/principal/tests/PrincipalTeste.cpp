// The main window against a real database: start-up, sign-on and logoff, menus, handlers,
// status bar, exit.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/principal/BarraStatus.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "seguranca/TF_ACESSO.h"
#include "shell/principal/TF_PRINCIPAL.h"
#include "shell/comum/ArquivoIni.h"
#include "shell/principal/tests/apoio/TelaConsultaFalsa.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/VerificacaoVersao.h"

using seguranca::TF_ACESSO;
using nucleo::ContextoTela;
using nucleo::TDM_global;
using nucleo::ExibicaoTela;
namespace RegistroTelas = nucleo::RegistroTelas;
using nucleo::Define_verificacao_versao;
namespace BarraStatus = principal::BarraStatus;
using principal::TF_PRINCIPAL;

using quiral::Botao;
using quiral::TipoCaixa;

namespace {

const QString ATENCAO = quiral::titulo_atencao;
const QString ERRO = quiral::titulo_erro_padrao;

// What the main window handed each consultation screen it created, in order.
std::vector<ContextoTela> contextos;

// A modal screen that runs a function when shown, then closes.
class DialogoFalso : public QDialog {
public:
    // Takes the action to run while the dialog counts as open, which lets a test change the
    // database in the middle of a menu entry. An empty function is allowed.
    DialogoFalso(QWidget* pai, std::function<void()> ao_abrir) : QDialog(pai), ao_abrir_(std::move(ao_abrir)) {}
    // Replaces the modal loop, so the call returns at once and nobody has to close a window. The
    // action runs before the return, so whatever the caller does after the dialog already sees its
    // changes.
    int exec() override {
        if (ao_abrir_) ao_abrir_();
        return QDialog::Rejected;
    }
private:
    std::function<void()> ao_abrir_;
};

// Fixture with a prepared environment, a message box script and, once created, the data module and
// the window. Members are destroyed in reverse order, so the window goes before the data module it
// refers to, and both go before the script and the environment.
class Principal : public ::testing::Test {
protected:
    // Prepares three operators: ADMIN, MARIA on profile 7 and JOSE on profile 8. The new profiles
    // get no grants here; tests add what they need. No window exists yet, so a test can still
    // change the ini file or the parameter row before start-up reads them.
    void SetUp() override {
        garante_aplicacao();
        amb.define_senha("ADMIN", "ADMIN1");
        amb.cria_perfil(7, "CAIXA");
        amb.cria_perfil(8, "GERENTE");
        amb.cria_usuario(20, 7, "MARIA", std::string("M1"));
        amb.cria_usuario(21, 8, "JOSE", std::string("J1"));
        // The four screen names share one fake, and its creator stores the context it receives.
        // Tests can then check what the window passed on without a real consultation screen.
        for (const char* instancia : {"F_CONSULTA", "F_CONSULTA2", "F_CONSULTA3", "F_CONSULTA4"})
            RegistroTelas::registra(instancia,
                                    {[](const ContextoTela& c, QWidget* pai) {
                                         contextos.push_back(c);
                                         return new TelaConsultaFalsa(pai);
                                     },
                                     ExibicaoTela::Filha});
        // The counter and the list outlive a single test, so leftovers would spoil the counts of
        // the next one.
        TelaConsultaFalsa::criadas = 0;
        contextos.clear();
    }
    // The window goes first, while the registry and the update check it may use still hold their
    // entries. The list also names screens that just some tests register; removing them here
    // covers a test that stopped early on a failed assertion.
    void TearDown() override {
        principal.reset();
        for (const char* instancia : {"F_CONSULTA", "F_CONSULTA2", "F_CONSULTA3", "F_CONSULTA4", "F_REGINCLUSAO",
                                      "F_CONFIG", "F_HISTORICO"})
            RegistroTelas::remove(instancia);
        // An installed check can capture a test's local variables by reference, so it must not
        // stay behind when the test ends.
        Define_verificacao_versao({});
    }

    // Creates the window without starting it, so a test can set the file dialog or the sign-on
    // before calling Inicia. Call it only while no window exists: dm is replaced first, and a
    // standing window would still refer to the old one.
    TF_PRINCIPAL& cria() {
        dm = std::make_unique<TDM_global>(amb.pasta().string());
        principal = std::make_unique<TF_PRINCIPAL>(*dm);
        return *principal;
    }
    // The next sign-on types these boxes in order ("" skips a box).
    void acesso(std::vector<std::pair<const char*, QString>> caixas) {
        // The boxes are captured by value because the function is stored in the window and runs
        // later, after acesso has returned.
        principal->executa_acesso = [caixas](TF_ACESSO& dialogo) {
            std::vector<std::function<void()>> passos;
            for (const auto& [caixa, texto] : caixas)
                passos.push_back([&dialogo, caixa, texto] { digita_e_sai(&dialogo, caixa, texto); });
            executa_dialogo(dialogo, passos);
        };
    }
    // Signs on with one name and password and returns what Inicia returns. An existing window is
    // kept, so a test may create one with its own clock first.
    bool entra(const QString& usuario, const QString& senha) {
        if (!principal) cria();
        acesso({{"ed_usuario", usuario}, {"ed_senha", senha}});
        return principal->Inicia();
    }
    QAction* acao(const char* nome) { return filho<QAction>(principal.get(), nome); }
    QString painel(int i) { return principal->painel(i)->text(); }
    int janelas() { return principal->mdi()->subWindowList().size(); }
    // Fails when a message box announced to the script has not appeared, and prints what is still
    // pending.
    void confere_roteiro() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }

    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    std::unique_ptr<TDM_global> dm;
    std::unique_ptr<TF_PRINCIPAL> principal;
};

// Follows a full start-up with the default settings: session, the six panels, then the state of
// the menus. ADMIN is expected as user 1 on profile 1.
TEST_F(Principal, InicioCompletoPreencheBarraDeStatusEMenus) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    confere_roteiro();
    EXPECT_EQ(principal->windowTitle(), "Quiral Brasil - Sistema Gestor de Crédito");
    ASSERT_TRUE(principal->sessao());
    EXPECT_EQ(principal->sessao()->operador.cod_usuario, 1);
    EXPECT_EQ(principal->sessao()->operador.cod_perfil, 1);
    EXPECT_EQ(principal->sessao()->pasta_instalacao, amb.pasta().string());
    // Signing on does not run the update check. That waits for the window to be activated, and
    // this window has not been shown yet.
    EXPECT_FALSE(principal->versao_verificada());
    EXPECT_EQ(painel(0), "   ADMIN");
    EXPECT_EQ(painel(1), "Versão 0309.01");
    EXPECT_EQ(painel(2), " TCP");
    EXPECT_EQ(painel(3), " A4");
    EXPECT_EQ(painel(4), BarraStatus::Data_longa(QDate::currentDate()));
    EXPECT_TRUE(QTime::fromString(painel(5), "HH:mm:ss").isValid());
    // Laid out on screen, every panel is at least its designed width and shows all of its text.
    principal->show();
    // Label sizes are settled by the layout once the window is shown, so pending events are
    // processed before measuring.
    QApplication::processEvents();
    for (int i = 0; i < 6; ++i) {
        const QLabel* p = principal->painel(i);
        EXPECT_GE(p->width(), BarraStatus::Paineis()[i].largura) << i;
        EXPECT_GE(p->contentsRect().width(), p->fontMetrics().horizontalAdvance(p->text()))
            << i << ": \"" << p->text().toStdString() << "\" is cut";
    }

    for (const char* nome : {"mi_consulta_1", "mi_consulta_7", "mi_lote_4", "mi_altsenha", "mi_logoff"})
        EXPECT_TRUE(acao(nome)->isEnabled()) << nome;
    // Hidden, so Qt keeps its action disabled; the entry itself is available.
    EXPECT_TRUE(principal->menu().disponivel(principal->menu().item("mi_consulta_8")));
    // SetUp registers just the consultation screens, so these entries stay disabled even for
    // ADMIN.
    for (const char* nome : {"mi_historico", "mi_backup", "mi_config", "mi_papel", "mi_atualizacao"})
        EXPECT_FALSE(acao(nome)->isEnabled()) << nome << ": its screen does not exist yet";
    EXPECT_FALSE(acao("mi_consulta_8")->isVisible());
    EXPECT_FALSE(acao("mn_registro")->isVisible());
    EXPECT_EQ(acao("mi_logoff")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(acao("mi_papel")->shortcut(), QKeySequence("Ctrl+P"));
}

// The date and the time come from the window's clock; past midnight the date turns by itself.
TEST_F(Principal, ADataDaBarraViraAMeiaNoite) {
    // The clock is a local variable and the window keeps a reference to it. The window therefore
    // has to be destroyed inside this test, before the clock leaves scope.
    quiral::RelogioFixo relogio(QDate(2024, 5, 20), QTime(23, 59, 58));
    dm = std::make_unique<TDM_global>(amb.pasta().string());
    principal = std::make_unique<TF_PRINCIPAL>(*dm, nullptr, relogio);
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    EXPECT_EQ(painel(BarraStatus::DATA), "segunda-feira, 20 de maio de 2024");

    // Moves the clock three seconds, from 23:59:58 to 00:00:01 of the next day. Nothing tells the
    // window; its own timer has to notice.
    relogio.define(QDateTime(QDate(2024, 5, 21), QTime(0, 0, 1)));
    const QString amanha = BarraStatus::Data_longa(QDate(2024, 5, 21));
    // qWaitFor keeps the event loop running so the timer can fire, and returns as soon as the text
    // changes or after ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return painel(BarraStatus::DATA) == amanha; }, 10000))
        << painel(BarraStatus::DATA).toStdString();
    EXPECT_EQ(amanha, "terça-feira, 21 de maio de 2024");
    EXPECT_EQ(painel(BarraStatus::HORA), BarraStatus::Hora(QTime(0, 0, 1)));
    principal.reset();   // before its clock goes
}

TEST_F(Principal, TelaRegistradaDepoisHabilitaSuaEntrada) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    EXPECT_FALSE(acao("mi_historico")->isEnabled());
    // Registering after sign-on must enable the entry at once, with no new sign-on or call to
    // Habilita_menus.
    RegistroTelas::registra("F_HISTORICO", {[](const ContextoTela&, QWidget* pai) { return new QWidget(pai); }, ExibicaoTela::Filha});
    EXPECT_TRUE(acao("mi_historico")->isEnabled());
}

// Three unknown names use up the attempts. Each gives its own error, then comes the refusal, and
// start-up returns false.
TEST_F(Principal, AcessoRecusadoEncerraOPrograma) {
    cria();
    acesso({{"ed_usuario", "X"}, {"ed_usuario", "Y"}, {"ed_usuario", "Z"}});
    for (int i = 0; i < 3; ++i) roteiro->espera(TipoCaixa::Erro, ERRO, "Usuário não cadastrado.");
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Acesso negado.");
    EXPECT_FALSE(principal->Inicia());
    EXPECT_TRUE(principal->encerrado());
    // The version flag is set although nobody signed on, so it cannot be read as a sign of a
    // successful start. The null session and encerrado tell that.
    EXPECT_TRUE(principal->versao_verificada());
    EXPECT_FALSE(principal->sessao());
    // The user panel shows the last name typed, even though it was refused.
    EXPECT_EQ(painel(0), "   Z");
    confere_roteiro();
}

TEST_F(Principal, BancoInacessivelAvisaEEncerraSemPedirAcesso) {
    // Points the stored address at a folder that does not exist. A filled-in address is tried as
    // it stands, so the operator is not asked for a file.
    amb.grava_ini("Servidor", "Endereco", (amb.pasta() / "nao-existe").string());
    cria();
    bool pediu_acesso = false;
    principal->executa_acesso = [&](TF_ACESSO&) { pediu_acesso = true; };
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Não foi possível estabelecer conexão com o servidor.");
    EXPECT_FALSE(principal->Inicia());
    // The connection comes before the sign-on, so a failure there must end start-up without
    // opening the sign-on dialog.
    EXPECT_FALSE(pediu_acesso);
    EXPECT_TRUE(principal->encerrado());
    confere_roteiro();
}

TEST_F(Principal, SemEnderecoOOperadorEscolheOArquivoDoBanco) {
    amb.grava_ini("Servidor", "Endereco", "");
    cria();
    int perguntas = 0;
    principal->escolhe_banco = [&] {
        ++perguntas;
        return QString::fromStdString(amb.banco());
    };
    acesso({{"ed_usuario", "ADMIN"}, {"ed_senha", "ADMIN1"}});
    ASSERT_TRUE(principal->Inicia());
    EXPECT_EQ(perguntas, 1);
    // The operator picks a file but the ini keeps its folder; the database name opened is then
    // that folder's file.
    EXPECT_EQ(principal->Le_ini("Servidor", "Endereco").toStdString(), amb.pasta().string());
    EXPECT_EQ(dm->IB_sorvaneconsulta.nome(), amb.banco());
}

TEST_F(Principal, ArquivoQueNaoEODadosGdbEAvisadoEPerguntadoDeNovo) {
    amb.grava_ini("Servidor", "Endereco", "");
    // The copy has the same content under another name, which shows that the file is judged by its
    // name.
    std::filesystem::copy_file(amb.banco(), amb.pasta() / "Copia.gdb");
    cria();
    // The list also counts the questions: each one takes an entry, so an empty list at the end
    // means exactly two were asked.
    QStringList escolhas{QString::fromStdString((amb.pasta() / "Copia.gdb").string()),
                         QString::fromStdString(amb.banco())};
    principal->escolhe_banco = [&] { return escolhas.takeFirst(); };
    roteiro->espera(TipoCaixa::Aviso, ATENCAO,
                    "O arquivo Copia.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb.");
    acesso({{"ed_usuario", "ADMIN"}, {"ed_senha", "ADMIN1"}});
    ASSERT_TRUE(principal->Inicia());
    EXPECT_TRUE(escolhas.isEmpty()) << "asked again after the wrong file";
    EXPECT_EQ(principal->Le_ini("Servidor", "Endereco").toStdString(), amb.pasta().string());
    EXPECT_EQ(dm->IB_sorvaneconsulta.nome(), amb.banco());
    confere_roteiro();
}

TEST_F(Principal, ArquivoErradoEDepoisCanceladoNaoGravaNada) {
    amb.grava_ini("Servidor", "Endereco", "");
    cria();
    // The first choice names a file that is never created and is refused for its name; the empty
    // string that follows stands for cancel.
    QStringList escolhas{QString::fromStdString((amb.pasta() / "outro.gdb").string()), QString()};
    principal->escolhe_banco = [&] { return escolhas.takeFirst(); };
    roteiro->espera(TipoCaixa::Aviso, ATENCAO,
                    "O arquivo outro.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb.");
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Não foi possível estabelecer conexão com o servidor.");
    EXPECT_FALSE(principal->Inicia());
    EXPECT_TRUE(escolhas.isEmpty());
    EXPECT_EQ(principal->Le_ini("Servidor", "Endereco"), "") << "no folder from which every start would fail";
    // After a cancel the connection is still tried, with Tabelas/Dados.gdb under the installation
    // folder. That file is missing here, hence the connection error.
    EXPECT_EQ(dm->IB_sorvaneconsulta.nome(), amb.pasta().string() + "/Tabelas/Dados.gdb");
    confere_roteiro();
}

// Cancelling at the first question ends like the previous test but without the warning about the
// file, and the stored address stays empty.
TEST_F(Principal, EscolhaCanceladaTentaONomePadrao) {
    amb.grava_ini("Servidor", "Endereco", "");
    cria();
    principal->escolhe_banco = [] { return QString(); };
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Não foi possível estabelecer conexão com o servidor.");
    EXPECT_FALSE(principal->Inicia());
    EXPECT_EQ(dm->IB_sorvaneconsulta.nome(), amb.pasta().string() + "/Tabelas/Dados.gdb");
    EXPECT_EQ(principal->Le_ini("Servidor", "Endereco"), "");
    confere_roteiro();
}

TEST_F(Principal, PapelAusenteEAvisadoNoAcesso) {
    amb.grava_ini("Pagina", "Tamanho_papel", "");
    // A missing paper size is reported but does not stop the sign-on: Inicia still returns true
    // and the panel keeps just its leading space.
    roteiro->espera(TipoCaixa::Erro, "Erro ao acessar o arquivo de inicialização do sistema.");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    EXPECT_EQ(painel(3), " ");
    confere_roteiro();
}

// A resolution text as stored in the ini file, with the expected top-left corner of the picture,
// the system label and the contact label.
struct CasoResolucao {
    const char* valor;
    QPoint imagem, sistema, contato;
};

// Principal already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class PrincipalResolucao : public Principal, public ::testing::WithParamInterface<CasoResolucao> {};

TEST_P(PrincipalResolucao, SoOTextoExato1024x768MudaOsLugares) {
    // Written before the window is created, since the positions are set during start-up.
    amb.grava_ini("Tela", "Resolucao", GetParam().valor);
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    EXPECT_EQ(filho<QLabel>(principal.get(), "im_inicial")->pos(), GetParam().imagem);
    EXPECT_EQ(filho<QLabel>(principal.get(), "lb_sistema")->pos(), GetParam().sistema);
    EXPECT_EQ(filho<QLabel>(principal.get(), "lb_contato")->pos(), GetParam().contato);
}

// The exact text moves all three labels by 120 to the right and 80 down, for example the picture
// from (214, 72) to (334, 152). A capital X, another size or an empty value keeps the default
// places.
INSTANTIATE_TEST_SUITE_P(Valores, PrincipalResolucao,
                         ::testing::Values(CasoResolucao{"1024x768", {334, 152}, {277, 471}, {357, 503}},
                                           CasoResolucao{"1024X768", {214, 72}, {157, 391}, {237, 423}},
                                           CasoResolucao{"800x600", {214, 72}, {157, 391}, {237, 423}},
                                           CasoResolucao{"", {214, 72}, {157, 391}, {237, 423}}));

TEST_F(Principal, ContatoSoApareceComTexto) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    // isVisible is false for any child of a hidden window, so without this call the first check
    // would pass for the wrong reason.
    principal->show();
    auto* contato = filho<QLabel>(principal.get(), "lb_contato");
    EXPECT_FALSE(contato->isVisible()) << "an empty label takes no place on the background";
    principal->Define_contato(QStringLiteral("Suporte: (11) 4000-0000"));
    EXPECT_TRUE(contato->isVisible());
    EXPECT_EQ(contato->text(), "Suporte: (11) 4000-0000");
    principal->Define_contato(QString());
    EXPECT_FALSE(contato->isVisible());
}

TEST_F(Principal, ImagemInicialDaPastaDeImagens) {
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    std::filesystem::create_directories(amb.pasta() / "Imagem");
    ASSERT_TRUE(figura.save(QString::fromStdString((amb.pasta() / "Imagem" / "Inicial.bmp").string()), "BMP"));
    // The picture is loaded during start-up, so the folder must be in the parameter row before
    // entra.
    amb.define_param("DIR_IMAGEM", amb.pasta().string() + "/Imagem/");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    const QPixmap p = filho<QLabel>(principal.get(), "im_inicial")->pixmap();
    EXPECT_EQ(p.size(), QSize(40, 30)) << "\"inicial.bmp\" found whatever its case";
}

TEST_F(Principal, SaidaRespondidaNaoContinuaRodando) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->show();
    roteiro->espera(TipoCaixa::Pergunta, "Saída", "Deseja realmente sair do sistema ?", Botao::Nao);
    // close returns false when the close event is refused. Answering no must leave the window
    // visible and the database connected.
    EXPECT_FALSE(principal->close());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(dm->IB_sorvaneconsulta.conectada());
    ASSERT_EQ(roteiro->caixas().size(), 1u);
    // The preset button is No, so pressing Enter by habit does not leave the program.
    EXPECT_EQ(roteiro->caixas()[0].padrao, Botao::Nao);

    roteiro->espera(TipoCaixa::Pergunta, "Saída", "Deseja realmente sair do sistema ?", Botao::Sim);
    // The menu entry leads to the same question as closing the window. Answering yes hides the
    // window; the object itself lives until the reset below.
    principal->dispara("mi_saida");
    EXPECT_FALSE(principal->isVisible());
    principal.reset();
    // The data module is still alive here because the fixture owns it apart from the window, so
    // the connection can be checked after the window is gone.
    EXPECT_FALSE(dm->IB_sorvaneconsulta.conectada()) << "destruction disconnects";
    confere_roteiro();
}

// Profile 7 is granted product 1 and profile 8 products 1, 6 and 7. Changing operator has to
// recompute the menus, enabling entries that the first sign-on had disabled.
TEST_F(Principal, LogoffComPerfilMaisRicoHabilitaMaisProdutos) {
    amb.concede(7, "F_CCFBACEN", "T");
    for (const char* tela : {"F_CCFBACEN", "F_JURIDICANAC", "F_TCONFIRMA"}) amb.concede(8, tela, "T");
    ASSERT_TRUE(entra("MARIA", "M1"));
    EXPECT_TRUE(acao("mi_consulta_1")->isEnabled());
    EXPECT_FALSE(acao("mi_consulta_6")->isEnabled());
    EXPECT_FALSE(acao("mi_lote_7")->isEnabled());

    // The window still holds MARIA's sign-on steps, so they are replaced before the logoff opens
    // the dialog again.
    acesso({{"ed_usuario", "JOSE"}, {"ed_senha", "J1"}});
    principal->dispara("mi_logoff");
    EXPECT_EQ(principal->sessao()->operador.cod_usuario, 21);
    EXPECT_EQ(painel(0), "   JOSE");
    for (const char* nome : {"mi_consulta_1", "mi_consulta_6", "mi_lote_6", "mi_consulta_7", "mi_lote_7"})
        EXPECT_TRUE(acao(nome)->isEnabled()) << nome;
    // Product 2 needs F_CHCONFIRMEI, which neither profile has, so a richer profile enables just
    // what it was granted.
    EXPECT_FALSE(acao("mi_consulta_2")->isEnabled());
    EXPECT_FALSE(principal->encerrado());
}

TEST_F(Principal, LogoffRecusadoEncerra) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    // The name is accepted once and the password fails three times, so the attempts are also used
    // up by passwords alone.
    acesso({{"ed_usuario", "ADMIN"}, {"ed_senha", "a"}, {"ed_senha", "b"}, {"ed_senha", "c"}});
    for (int i = 0; i < 3; ++i) roteiro->espera(TipoCaixa::Erro, ERRO, "Senha não confere.");
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Acesso negado.");
    principal->dispara("mi_logoff");
    // dispara returns nothing, so the refused logoff is seen through this flag.
    EXPECT_TRUE(principal->encerrado());
    confere_roteiro();
}

TEST_F(Principal, ConsultaParametrizadaTrocaOsProdutosUmATres) {
    amb.define_param("CONSULTA_PARAMETRIZADA", "T");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    // These are name prefixes, not menus: "mi_lote" plus "_4" gives the entry mi_lote_4.
    for (const char* menu : {"mi_consulta", "mi_lote"}) {
        EXPECT_TRUE(acao((std::string(menu) + "_parametrizada").c_str())->isVisible());
        for (const char* p : {"_1", "_2", "_3"}) EXPECT_FALSE(acao((std::string(menu) + p).c_str())->isVisible());
        for (const char* p : {"_4", "_7"}) EXPECT_TRUE(acao((std::string(menu) + p).c_str())->isVisible());
    }
}

// The single parameterised consultation needs three screens. MARIA has the first two, so
// F_CHFINANCEIRA is refused and the entry ends with one message.
TEST_F(Principal, ParametrizadaSimplesParaNaPrimeiraRecusa) {
    amb.concede(7, "F_CCFBACEN", "T");
    amb.concede(7, "F_CHCONFIRMEI", "T");
    ASSERT_TRUE(entra("MARIA", "M1"));
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Usuário sem permissão para acessar.");
    principal->dispara("mi_consulta_parametrizada");
    confere_roteiro();
    EXPECT_EQ(roteiro->caixas().size(), 1u) << "one refusal only";
    EXPECT_EQ(janelas(), 0);
    // Counts fakes constructed, so a screen created and thrown away before being shown would be
    // noticed as well.
    EXPECT_EQ(TelaConsultaFalsa::criadas, 0);
    EXPECT_TRUE(contextos.empty());
}

TEST_F(Principal, LinhasSoComFRecusamOLoteParametrizadoEDesabilitamOProduto) {
    // The permission row exists but grants nothing. It must count as a refusal, both when the
    // menus are enabled and at the gate.
    amb.concede(7, "F_CHCONFIRMEI", "F", "F", "F", "F");
    ASSERT_TRUE(entra("MARIA", "M1"));
    EXPECT_FALSE(acao("mi_consulta_2")->isEnabled());
    EXPECT_FALSE(acao("mi_lote_2")->isEnabled());
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Usuário sem permissão para acessar.");
    // The batch variant depends on F_CHCONFIRMEI alone, so this single row decides it.
    principal->dispara("mi_lote_parametrizada");
    confere_roteiro();
    EXPECT_EQ(janelas(), 0);
}

// A menu entry, the product code the new screen must receive and the exact window title, padding
// included.
struct CasoHandler {
    const char* entrada;
    const char* produto;
    const char* titulo;
};

class PrincipalHandler : public Principal, public ::testing::WithParamInterface<CasoHandler> {};

TEST_P(PrincipalHandler, AbreUmaJanelaNovaComProdutoETituloExatos) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->dispara(GetParam().entrada);
    // Using the entry twice shows that an open consultation is not reused: two windows and two
    // contexts are expected.
    principal->dispara(GetParam().entrada);
    ASSERT_EQ(janelas(), 2) << "each use opens a new window";
    ASSERT_EQ(contextos.size(), 2u);
    EXPECT_EQ(contextos.back().produto, GetParam().produto) << "the screen gets its product with its context";
    // Subwindows are listed in creation order by default, so the last one belongs to the second
    // use and matches contextos.back().
    auto* tela = qobject_cast<TelaConsultaFalsa*>(principal->mdi()->subWindowList().back()->widget());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(GetParam().titulo));
    EXPECT_TRUE(contextos.back().direitos.consulta);
    // Without the credentials parameter the screen shares the window's own session object rather
    // than a copy.
    EXPECT_EQ(contextos.back().sessao, principal->sessao());
    confere_roteiro();
}

// Product 8 is hidden in the menu but still opens when dispatched by name. Both parameterised
// entries pass product "2" and differ in the spaces of their titles.
INSTANTIATE_TEST_SUITE_P(Entradas, PrincipalHandler,
                         ::testing::Values(CasoHandler{"mi_consulta_1", "1", "  CCF Bacen  "},
                                           CasoHandler{"mi_lote_2", "2", "  CH + CONFIRMEI  "},
                                           CasoHandler{"mi_consulta_4", "4", "  PENDÊNCIA FINANCEIRA  "},
                                           CasoHandler{"mi_lote_6", "6", "  JURÍDICA NACIONAL  "},
                                           CasoHandler{"mi_consulta_8", "8", "  INFO AUTO  "},
                                           CasoHandler{"mi_consulta_parametrizada", "2", "   PARAMETRIZADA  "},
                                           CasoHandler{"mi_lote_parametrizada", "2", "  PARAMETRIZADA  "}));

// The adjustment rules have their own tests; this one shows that opening from the menu applies
// them to the screen the window creates.
TEST_F(Principal, ProdutoSeisEscondeTelefoneEPlacaERotulaCNPJ) {
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->dispara("mi_consulta_6");
    ASSERT_EQ(janelas(), 1);
    auto* tela = qobject_cast<TelaConsultaFalsa*>(principal->mdi()->subWindowList()[0]->widget());
    ASSERT_NE(tela, nullptr);
    for (const char* nome : {"dbe_ddd", "lb_telefone", "be_placa", "dbe_uf"}) EXPECT_FALSE(tela->visivel(nome)) << nome;
    EXPECT_EQ(tela->texto("lb_cic"), "CNPJ");
}

TEST_F(Principal, LeitoraDoParamDecideOCampoCMC7) {
    // The reader setting comes from the parameter row, so it is written before start-up reads that
    // row.
    amb.define_param("UTILIZA_LEITORA", "T");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->dispara("mi_consulta_3");
    auto* tela = qobject_cast<TelaConsultaFalsa*>(principal->mdi()->subWindowList()[0]->widget());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->texto("lb_codigo"), "CMC7 (Leitura)");
    EXPECT_FALSE(tela->no_tab("dbe_cmc7_digitado"));
}

TEST_F(Principal, CredenciaisSaoPedidasAntesDoPortao) {
    amb.define_param("EXIGE_USUARIO_SENHA", "T");
    amb.concede(7, "F_CCFBACEN", "T");
    ASSERT_TRUE(entra("MARIA", "M1"));
    // Installed before dispara because the credentials dialog is modal and holds that call until
    // it closes. The steps run in sequence, since leaving one box must be handled before the next
    // is typed.
    no_proximo_modal([](QDialog* d) {
        em_sequencia({[d] { digita_e_sai(d, "dbe_usuario", "12345"); }, [d] { digita_e_sai(d, "dbe_senha", "s3"); }},
                     d);
    });
    // The refusal follows the completed dialog: credentials are asked for first and the permission
    // is checked afterwards.
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Usuário sem permissão para acessar.");
    principal->dispara("mi_consulta_8");   // not touched by the profile: enabled, then refused
    confere_roteiro();
    EXPECT_EQ(janelas(), 0);

    // Accepted credentials sign that screen's calls only; the session of the main window keeps
    // the row's operator.
    no_proximo_modal([](QDialog* d) {
        em_sequencia({[d] { digita_e_sai(d, "dbe_usuario", "12345"); }, [d] { digita_e_sai(d, "dbe_senha", "s3"); }},
                     d);
    });
    // MARIA holds F_CCFBACEN, so this time the gate lets her through. The dialog appears again:
    // credentials typed for the refused entry are not reused.
    principal->dispara("mi_consulta_1");
    ASSERT_EQ(contextos.size(), 1u);
    EXPECT_EQ(contextos.back().sessao->bureau.usuario, "12345");
    EXPECT_EQ(contextos.back().sessao->bureau.senha, "s3");
    // The credentials go into a session for that screen, leaving the shared one as it was.
    EXPECT_NE(principal->sessao()->bureau.usuario, "12345");
}

TEST_F(Principal, CredenciaisRecusadasTerminamOHandler) {
    amb.define_param("EXIGE_USUARIO_SENHA", "T");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    no_proximo_modal([](QDialog* d) {
        em_sequencia({[d] { digita_e_sai(d, "dbe_usuario", "10999"); }, [d] { digita_e_sai(d, "dbe_senha", "s"); }},
                     d);
    });
    // The dialog reports the refused user itself. Nothing follows it, neither a permission message
    // nor a window.
    roteiro->espera(TipoCaixa::Erro, ERRO, "Usuário inválido.");
    principal->dispara("mi_consulta_1");
    confere_roteiro();
    EXPECT_TRUE(contextos.empty()) << "the handler ended before creating the screen";
    EXPECT_EQ(janelas(), 0);
}

TEST_F(Principal, RegistroSoComTCPBandaLarga) {
    RegistroTelas::registra("F_REGINCLUSAO", {[](const ContextoTela& c, QWidget* pai) {
                                                  contextos.push_back(c);
                                                  return new QWidget(pai);
                                              },
                                              ExibicaoTela::Filha});
    // The second flag grants inclusion while consultation stays denied, which shows that a single
    // right is enough to pass the gate.
    amb.concede(1, "F_REGINCLUSAO", "F", "T");
    amb.define_param("CONEXAO_TCP", "0");
    // An installation with registrations contracted shows the menu and its two reports.
    quiral::grava_valor_ini(amb.pasta() / "Implantacao.ini", "Registro", "Habilitado", "S");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    for (const char* nome : {"mn_registro", "mi_rel_inclusao", "mi_rel_exclusao"}) EXPECT_TRUE(acao(nome)->isVisible()) << nome;
    // The entry is visible and the operator has the right, yet the connection type still stops it
    // with a message of its own.
    roteiro->espera(TipoCaixa::Erro, ERRO, "Disponível somente para conexão TCP/Banda larga");
    principal->dispara("mi_reg_cheque_inclusao");
    confere_roteiro();
    EXPECT_EQ(janelas(), 0);

    amb.define_param("CONEXAO_TCP", "1");
    // The window works from the parameter row it last read, so changing the table has no effect
    // until this call.
    principal->Rele_param();
    principal->dispara("mi_reg_cheque_inclusao");
    EXPECT_EQ(janelas(), 1);
    ASSERT_EQ(contextos.size(), 1u);
    EXPECT_TRUE(contextos.back().direitos.inclusao) << "the screen keeps the rights its gate granted";
    EXPECT_FALSE(contextos.back().direitos.consulta);
}

TEST_F(Principal, PainelDeControleRelêOParamMesmoSemPermissao) {
    // The creator captures the fixture so that the dialog can write new parameters while it is
    // open, as the real panel's operator would.
    RegistroTelas::registra("F_CONFIG", {[this](const ContextoTela&, QWidget* pai) {
                                             return new DialogoFalso(pai, [this] {
                                                 amb.define_param("CONSULTA_PARAMETRIZADA", "T");
                                                 amb.define_param("FORMA_ACESSO", "1");
                                             });
                                         },
                                         ExibicaoTela::Modal});
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    const QString antes = principal->painel(BarraStatus::ACESSO)->text();
    principal->dispara("mi_config");
    // The row is read after the dialog returns, so the new value is in the data module without a
    // sign-on.
    EXPECT_EQ(dm->qr_param->CONSULTA_PARAMETRIZADA, true);
    EXPECT_TRUE(principal->sessao()->param.CONSULTA_PARAMETRIZADA) << "screens opened from now on get the new row";
    // The access mode chosen in the panel shows in the status bar at once.
    EXPECT_EQ(principal->painel(BarraStatus::ACESSO)->text(), BarraStatus::Acesso(db::FormaAcesso::X25));
    EXPECT_NE(principal->painel(BarraStatus::ACESSO)->text(), antes);

    // Takes the permission away and changes the parameter back directly in the table. The entry is
    // refused, yet the new value must still arrive, because the row is read again either way.
    amb.executa("DELETE FROM TELAPERFIL WHERE TELA = 'F_CONFIG'");
    amb.define_param("CONSULTA_PARAMETRIZADA", "F");
    roteiro->espera(TipoCaixa::Erro, ATENCAO, "Usuário sem permissão para acessar.");
    principal->dispara("mi_config");
    EXPECT_EQ(dm->qr_param->CONSULTA_PARAMETRIZADA, false);
    confere_roteiro();
}

TEST_F(Principal, AtivacaoEmBandaLargaDisparaAVerificacaoDeVersaoUmaVez) {
    int verificacoes = 0;
    // The check counts its runs and sends a second activation from inside itself. Only a guard set
    // before the check starts can keep the count at 1.
    Define_verificacao_versao([&](const nucleo::ContextoTela&, QWidget*) {
        ++verificacoes;
        // The window activated again while the check waits: no second check.
        QEvent de_novo(QEvent::ActivationChange);
        QCoreApplication::sendEvent(principal.get(), &de_novo);
        return false;
    });
    amb.define_param("CONEXAO_TCP", "1");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->show();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    QEvent ativacao(QEvent::ActivationChange);
    // sendEvent delivers the event before returning, so the result can be checked on the next
    // line. If showing the window already triggered the check, this event must not run it again.
    QCoreApplication::sendEvent(principal.get(), &ativacao);
    EXPECT_EQ(verificacoes, 1);
    EXPECT_TRUE(principal->versao_verificada());
    QCoreApplication::sendEvent(principal.get(), &ativacao);
    EXPECT_EQ(verificacoes, 1) << "checked once a sign-on";
}

// Without broadband an activation leaves the flag unset, so the check remains due. Once the
// parameter row allows it, the next activation completes it within the same sign-on.
TEST_F(Principal, AtivacaoSemBandaLargaNaoVerifica) {
    amb.define_param("CONEXAO_TCP", "0");
    ASSERT_TRUE(entra("ADMIN", "ADMIN1"));
    principal->show();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    EXPECT_FALSE(principal->versao_verificada());
    amb.define_param("CONEXAO_TCP", "1");
    principal->Rele_param();
    QEvent ativacao(QEvent::ActivationChange);
    QCoreApplication::sendEvent(principal.get(), &ativacao);
    EXPECT_TRUE(principal->versao_verificada()) << "with no update check installed the trigger only marks it";
}

}  // namespace
