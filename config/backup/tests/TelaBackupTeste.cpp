// TF_BACKUP on a real installation: the questions and messages in order, the service's lines in
// the pane, the log list newest first, the chosen file, and a failing destination.
#include "config/backup/TF_BACKUP.h"
#include "config/backup/tests/apoio/RelogioAndando.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

#include "seguranca/TF_ACESSO.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "shell/principal/TF_PRINCIPAL.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using quiral::TipoCaixa;

// TearDown deletes the screen before the members go, so the screen is gone while the installation,
// the script and the clock it was opened with are still alive.
class TelaBackupTeste : public testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    // The first reading gives 09:05, the second 09:06, and so on, so two log rows written by one
    // run cannot share a time.
    RelogioAndando relogio{QDateTime(QDate(2026, 3, 7), QTime(9, 5))};
    // QPointer turns null if the screen deletes itself, which keeps the delete in TearDown
    // harmless.
    QPointer<backup::TF_BACKUP> tela;
    bool gravando = false;   // the script was replaced by a recorder

    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, where the screen
        // pointer is then null and deleting it does nothing.
        const auto* fabrica = nucleo::RegistroTelas::procura("F_BACKUP");
        ASSERT_NE(fabrica, nullptr);
        // The cast is unchecked: it relies on the "F_BACKUP" entry building a TF_BACKUP. The null
        // parent leaves the fixture as owner of the window.
        tela = static_cast<backup::TF_BACKUP*>(fabrica->cria({amb.dm(), nullptr, relogio, amb.sessao_compartilhada(), {}, {}}, nullptr));
        tela->show();
        tela->activateWindow();
        // Qt matches window shortcuts against the active window, so no test sends F1 or F2 before
        // this has succeeded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.data()));
    }
    void TearDown() override {
        delete tela.data();
        // Once a recorder has taken the script's place, boxes no longer reach the script, so what
        // it still has pending says nothing about the test.
        if (!gravando) {
            EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        }
    }
    // Creates the folder on every call and does not merely name it; an existing folder is left as
    // it is. A test that needs a missing folder must build the path from amb.pasta() itself.
    fs::path pasta(const std::string& nome) {
        fs::create_directories(amb.pasta() / nome);
        return amb.pasta() / nome;
    }
    QString status() const { return filho<QStatusBar>(tela, "stb_backup")->currentMessage(); }
    // The log list as "Situação/Usuário" lines, top to bottom.
    std::vector<QString> lista() const {
        // Reads the view's own model, so comparing the vector also checks the order of the rows.
        // Columns count from 0.
        const auto* modelo = filho<QTableView>(tela, "dbg_log")->model();
        std::vector<QString> linhas;
        for (int i = 0; i < modelo->rowCount(); ++i)
            linhas.push_back(modelo->index(i, 3).data().toString() + "/" + modelo->index(i, 4).data().toString());
        return linhas;
    }
    void escolhe(const QString& arquivo) {
        // The hook stands in for the file dialog. It captures the name by value because it stays
        // on the screen after this helper has returned.
        tela->escolhe_destino = [arquivo](QWidget*, const QString&) { return arquivo; };
        QTest::keyClick(tela, Qt::Key_F2);
    }
};

// First in this file: the file chosen lasts for the rest of the program.
TEST_F(TelaBackupTeste, DestinoPadraoEscolhidoOuMantido) {
    EXPECT_EQ(tela->windowTitle(), "Cópia de Segurança (Backup)");
    // The two parts are joined with nothing between them, so dir_trabalho() must already end in
    // its separator.
    EXPECT_EQ(status(), "Salvar em: " + QString::fromStdString(amb.dir_trabalho()) + "Backup/Dados.gbk");
    QString pasta_inicial;
    // Returning an empty name acts as a cancelled dialog: the folder offered is noted, and the
    // status bar must still show the default destination afterwards. The hook refers to a local
    // variable, and escolhe replaces it below.
    tela->escolhe_destino = [&](QWidget*, const QString& p) { pasta_inicial = p; return QString(); };
    QTest::keyClick(tela, Qt::Key_F2);
    EXPECT_EQ(pasta_inicial, QString::fromStdString(amb.dir_trabalho()));
    EXPECT_EQ(status(), "Salvar em: " + QString::fromStdString(amb.dir_trabalho()) + "Backup/Dados.gbk");
    escolhe("/tmp/outra.gbk");
    EXPECT_EQ(status(), "Salvar em: /tmp/outra.gbk");
}

TEST_F(TelaBackupTeste, BackupPerguntaCopiaMostraAsLinhasELista) {
    const QString arquivo = QString::fromStdString((pasta("copias") / "Dados.gbk").string());
    // The choice outlives the screen that made it, so the test sets its own file and does not
    // inherit one from an earlier test.
    escolhe(arquivo);
    // The answer No comes first: F1 must then leave no file behind, and the list checked after the
    // second run shows that the refusal added no row either.
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", false);
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_FALSE(fs::exists(arquivo.toStdString()));

    // Expected boxes are queued before the key press, because they are answered while the key is
    // being handled.
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", true)
        .espera(TipoCaixa::Aviso, quiral::titulo_atencao, "Cópia de segurança concluída.");
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_TRUE(fs::exists(arquivo.toStdString()));
    // An empty pane already counts one block, so this asks for at least four lines.
    EXPECT_GT(filho<QPlainTextEdit>(tela, "mm_servico")->blockCount(), 3);
    EXPECT_EQ(lista(), (std::vector<QString>{"Concluído com sucesso/ADMIN"}));
    // The application's own connection must be usable once the backup is over.
    EXPECT_TRUE(amb.dm().IB_sorvaneconsulta.conectada());
}

TEST_F(TelaBackupTeste, MultiploSoNosDestinosDefinidosListaMaisNovoPrimeiro) {
    // Destinations 2 and 4 are set while 1 and 3 stay empty, which shows that a gap does not end
    // the run.
    amb.grava_ini("Backup", "Caminho_2", pasta("d2").string());
    amb.grava_ini("Backup", "Caminho_4", pasta("d4").string());
    // The question lists four numbered places, and an undefined one keeps its number with nothing
    // after the dash. The lines are separated by \r, not \n.
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança múltipla em:\r\r1 - \r2 - " +
                                 QString::fromStdString(pasta("d2").string()) + "\r3 - \r4 - " +
                                 QString::fromStdString(pasta("d4").string()) + "\r",
                             true)
        .espera(TipoCaixa::Aviso, quiral::titulo_atencao, "Cópia de segurança concluída.");
    filho<QPushButton>(tela, "sb_multiplo")->click();
    // Destination 2 is copied before 4 and so gets the earlier clock reading; newest first puts 4
    // on top.
    EXPECT_EQ(lista(), (std::vector<QString>{"Local 4 - Realizado./ADMIN", "Local 2 - Realizado./ADMIN"}));
    // Counts the entries in the folder: one run leaves exactly one file there.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta("d2")), {}), 1);
    // The pane holds the last destination's lines only.
    EXPECT_NE(filho<QPlainTextEdit>(tela, "mm_servico")->toPlainText().indexOf("d4"), -1);
    EXPECT_EQ(filho<QPlainTextEdit>(tela, "mm_servico")->toPlainText().indexOf("d2"), -1);
}

// Answers every question with Yes and keeps every box: the engine words its failure in one or
// two lines depending on when its output is read, so the last box is checked by its start.
class Gravador : public quiral::Mensagem {
public:
    // Stores a copy of the box, so its type, title and text can still be compared after the screen
    // has finished with it.
    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        caixas.push_back(caixa);
        return caixa.tipo == TipoCaixa::Pergunta ? quiral::Botao::Sim : quiral::Botao::Ok;
    }
    std::vector<quiral::Caixa> caixas;
};

TEST_F(TelaBackupTeste, MultiploQueFalhaNoDestino2NaoTentaOsSeguintes) {
    // Built without pasta(), which would create the folder and make destination 2 succeed.
    const std::string inexistente = (amb.pasta() / "nao-ha").string();
    amb.grava_ini("Backup", "Caminho_2", inexistente);
    // Destination 3 is usable, so finding it empty at the end shows that the run stopped at 2 and
    // did not fail there as well.
    amb.grava_ini("Backup", "Caminho_3", pasta("d3").string());
    auto gravador = std::make_unique<Gravador>();
    // Taken before the recorder is handed over, because gravador is null after the move. The
    // object itself stays where it is, so the reference holds for as long as the recorder lives.
    const auto& caixas = gravador->caixas;
    quiral::Mensagem::instala(std::move(gravador));
    // Tells TearDown to leave the script unchecked.
    gravando = true;
    filho<QPushButton>(tela, "sb_multiplo")->click();

    // One box, in Portuguese, with the reason under the message.
    ASSERT_EQ(caixas.size(), 2u);
    // The position in the list is the destination number: the first and fourth are empty, the
    // second is the missing folder and the third is d3.
    EXPECT_EQ(caixas[0].texto, backup::Pergunta_multiplo({"", QString::fromStdString(inexistente),
                                                          QString::fromStdString(pasta("d3").string()), ""}));
    EXPECT_EQ(caixas[1].tipo, TipoCaixa::Erro);
    EXPECT_EQ(caixas[1].titulo, quiral::titulo_atencao);
    EXPECT_EQ(caixas[1].texto.toStdString(),
              "Problemas na realização da cópia de segurança no caminho 2.\rA pasta \"" + inexistente +
                  "\" não existe.");
    // The failed attempt is logged too, and there is no row for destination 3.
    EXPECT_EQ(lista(), (std::vector<QString>{"Local 2 - Não realizado./ADMIN"}));
    EXPECT_TRUE(fs::is_empty(pasta("d3")));
    // The buttons must come back after a failure, or the operator could not try again.
    EXPECT_TRUE(filho<QPushButton>(tela, "sb_backup")->isEnabled());
    EXPECT_TRUE(amb.dm().IB_sorvaneconsulta.conectada());
}

// The single backup into a folder that is not there: one box, in Portuguese.
TEST_F(TelaBackupTeste, PastaInexistenteDaUmaMensagemSo) {
    const std::string inexistente = (amb.pasta() / "nao-ha").string();
    escolhe(QString::fromStdString(inexistente + "/Dados.gbk"));
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", true)
        .espera(TipoCaixa::Erro, quiral::titulo_atencao,
                QString::fromStdString("Problemas na realização da cópia de segurança.\rA pasta \"" + inexistente +
                                       "\" não existe."));
    QTest::keyClick(tela, Qt::Key_F1);
    // A backup that was confirmed and then failed leaves a row, unlike one refused at the
    // question.
    EXPECT_EQ(lista(), (std::vector<QString>{"Não concluído/ADMIN"}));
    EXPECT_TRUE(filho<QPushButton>(tela, "sb_backup")->isEnabled());
}

// An existing copy is replaced only when the operator says so; the copy is private (0600).
TEST_F(TelaBackupTeste, CopiaExistenteSoESubstituidaComConfirmacao) {
    const fs::path arquivo = pasta("copias") / "Dados.gbk";
    {
        // The temporary stream closes at the end of this statement, so the six bytes of "antiga"
        // are on disk before F1 is pressed.
        std::ofstream(arquivo) << "antiga";
    }
    escolhe(QString::fromStdString(arquivo.string()));
    const QString pergunta = backup::Pergunta_sobrescreve(QString::fromStdString(arquivo.string()));
    EXPECT_EQ(pergunta.toStdString(), "O arquivo \"" + arquivo.string() + "\" já existe. Deseja substituí-lo?");
    // The question about starting comes first and the one about replacing second; No to the second
    // ends the run without a closing message.
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", true).espera_pergunta(pergunta, false);
    QTest::keyClick(tela, Qt::Key_F1);
    // Six bytes is the size of the old text, so the file was neither truncated nor replaced.
    EXPECT_EQ(fs::file_size(arquivo), 6u) << "kept";
    EXPECT_TRUE(lista().empty());

    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", true)
        .espera_pergunta(pergunta, true)
        .espera(TipoCaixa::Aviso, quiral::titulo_atencao, "Cópia de segurança concluída.");
    QTest::keyClick(tela, Qt::Key_F1);
    // Anything larger than the old six bytes shows that the new copy took its place.
    EXPECT_GT(fs::file_size(arquivo), 6u);
    // The mask leaves just the read, write and execute bits of owner, group and others, so special
    // bits do not affect the comparison.
    EXPECT_EQ(fs::status(arquivo).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The service's lines are longer than the pane is wide: the pane shows their start.
TEST_F(TelaBackupTeste, LinhasDoServicoComecamAEsquerda) {
    // Narrowed so that the service's lines overflow; the events are then processed to let the new
    // width take effect before the backup writes.
    tela->resize(220, tela->height());
    processa_eventos();
    escolhe(QString::fromStdString((pasta("copias") / "Dados.gbk").string()));
    roteiro->espera_pergunta("Deseja realmente iniciar cópia de segurança.", true)
        .espera(TipoCaixa::Aviso, quiral::titulo_atencao, "Cópia de segurança concluída.");
    QTest::keyClick(tela, Qt::Key_F1);
    processa_eventos();
    const auto* barra = filho<QPlainTextEdit>(tela, "mm_servico")->horizontalScrollBar();
    // Guards the next check: if no line overflowed, the bar would stand at 0 whatever the screen
    // did.
    EXPECT_GT(barra->maximum(), 0) << "no line wider than the pane";
    EXPECT_EQ(barra->value(), 0);
}

TEST_F(TelaBackupTeste, MultiploSemCaminhoAvisaENaoRegistra) {
    // Even with no path defined the question is asked first; the answer Yes then leads to a
    // warning, not an error, and no log row.
    roteiro->espera_pergunta(backup::Pergunta_multiplo({}), true)
        .espera(TipoCaixa::Aviso, quiral::titulo_atencao, "Cópia de segurança não realizada. Nenhum caminho foi definido.");
    filho<QPushButton>(tela, "sb_multiplo")->click();
    EXPECT_TRUE(lista().empty());
}

// Opened from the main menu: a modal window of its own (nothing else reaches the database while
// a backup runs), and its Saída leaves nothing behind in the main window's MDI area.
TEST(TelaBackupNaPrincipal, ModalESaidaNaoDeixaMolduraVazia) {
    // This test does not use the fixture, and Qt needs the application object before any widget is
    // built.
    garante_aplicacao();
    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    amb.define_senha("ADMIN", "ADMIN1");
    nucleo::TDM_global dm(amb.pasta().string());
    principal::TF_PRINCIPAL janela(dm);
    // Replaces the way the login dialog is run: the steps type the user and then the password,
    // leaving each field as an operator would.
    janela.executa_acesso = [](seguranca::TF_ACESSO& dialogo) {
        executa_dialogo(dialogo, {[&] { digita_e_sai(&dialogo, "ed_usuario", "ADMIN"); },
                                  [&] { digita_e_sai(&dialogo, "ed_senha", "ADMIN1"); }});
    };
    ASSERT_TRUE(janela.Inicia());
    janela.show();

    bool visto = false, modal = false;
    // -1 is no possible count, so a callback that did not run cannot be taken for an empty MDI
    // area.
    int molduras_abertas = -1;
    QPointer<QWidget> aberta;
    // Queued before the menu item is triggered, because a modal screen holds that call until it
    // closes. The timer fires inside the screen's own event loop and inspects it from there.
    QTimer::singleShot(0, &janela, [&] {
        visto = true;
        aberta = QApplication::activeModalWidget();
        modal = qobject_cast<backup::TF_BACKUP*>(aberta.data()) != nullptr;
        molduras_abertas = int(janela.mdi()->subWindowList().size());
        // Closing the screen is what lets dispara return. If some other modal window is up, it is
        // closed as well, so the test fails on its checks and does not hang.
        if (modal) filho<QPushButton>(aberta, "sb_saida")->click();
        else if (aberta) aberta->close();
    });
    janela.dispara("mi_backup");
    // Covers the case where dispara returned before the timer fired: waits up to 50 times 10 ms,
    // about half a second.
    for (int i = 0; i < 50 && !visto; ++i) QTest::qWait(10);
    // Lets a deferred deletion of the screen take place before the pointer is tested for null.
    processa_eventos();

    ASSERT_TRUE(visto);
    EXPECT_TRUE(modal);
    EXPECT_EQ(molduras_abertas, 0);
    EXPECT_TRUE(aberta.isNull());   // Saída freed the screen
    EXPECT_TRUE(janela.mdi()->subWindowList().isEmpty());
    EXPECT_EQ(nucleo::RegistroTelas::procura("F_BACKUP")->exibicao, nucleo::ExibicaoTela::Modal);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}

}  // namespace
