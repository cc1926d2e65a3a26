// What the screens do with the bureau's answer: the display rule, statuses other than "00",
// the configured replacements and journal failures, driven through the single screen with
// scripted answers from the recording library.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/tests/apoio/EstadoTelaConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "consulta/telas/TF_CONSULTA.h"

#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/Win1252.h"

#include <QDir>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <functional>

using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;

namespace {

// The length of this text matters as well: the limit test subtracts it to land exactly on either
// side of the boundary.
const QString CABECALHO = QStringLiteral("<font face=\"verdana\" size=\"2\"> Usuário: MARIA OPERADORA  </font> <hr>");
const QString BANNER = QStringLiteral("Falha na conexão após requisição");

// Each test scripts one library answer, presses F1 and then compares four traces of it: the page
// on screen, the return code, the journal rows and the files kept in the Consulta folder.
class RespostaTelaTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    GravadorVelune gravador;

    // The members are built before this body runs, so the recorder already exists when the
    // environment is switched to it.
    RespostaTelaTeste() { amb.usa_gravador(); }

    // A Cartorial consultation of one CPF answered with `resposta` (UTF-8); `depois` scripts the
    // boxes expected after the question.
    QWidget* consulta(const QString& resposta, const std::function<void()>& depois = {}) {
        // The answer is given to the recorder in Windows-1252, so accented text takes the same
        // conversion on the screen as a real one.
        gravador.responde("ConsultaSocket", quiral::utf8_para_win1252(resposta.toStdString()));
        QWidget* tela = amb.abre_produto("5");
        digita_e_sai(tela, "dbe_cic", "52998224725");
        processa_eventos();
        roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
        // Boxes are expected in script order, so these go in after the question and before the key
        // that triggers them.
        if (depois) depois();
        QTest::keyClick(tela, Qt::Key_F1);
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        return tela;
    }
    QString pagina(QWidget* tela) { return filho<QTextBrowser>(tela, "wb_resultado")->toPlainText(); }
    // QDir counts "." and ".." among its entries, hence the 2 taken off.
    int paginas_guardadas() { return int(QDir(QString::fromStdString(amb.dir_trabalho() + "Consulta")).count()) - 2; }
};

}  // namespace

TEST_F(RespostaTelaTeste, LimiteDeDoisMilCaracteres) {
    for (int tamanho : {1999, 2000}) {
        const int antes = amb.conta_consultas();
        // The limit covers header and body but not the two status digits. The header has 69
        // characters, so bodies of 1930 and 1931 give totals of 1999 and 2000.
        const QString corpo(tamanho - CABECALHO.size(), QLatin1Char('x'));
        QWidget* tela = consulta("00" + corpo);
        const bool curta = tamanho < 2000;
        EXPECT_EQ(pagina(tela).contains(BANNER), curta) << tamanho;
        // A page that is too short loses its "00" and reports "XX", so it is neither journaled nor
        // kept.
        EXPECT_EQ(AmbienteConsulta::retorno(tela), curta ? "XX" : "00");
        EXPECT_EQ(amb.conta_consultas(), antes + (curta ? 0 : 1)) << tamanho;
    }
    // Both runs share one folder, and only the page of 2000 characters was saved there.
    EXPECT_EQ(paginas_guardadas(), 1);
}

TEST_F(RespostaTelaTeste, StatusDiferenteDe00MostradoSemJornal) {
    QWidget* tela = consulta(QStringLiteral("10<p>Operador não autorizado</p>"));
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Usuário: MARIA OPERADORA")));
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Operador não autorizado")));
    // This answer is far below 2000 characters too, yet no banner appears: the length rule applies
    // to status "00" only.
    EXPECT_FALSE(pagina(tela).contains(BANNER));
    EXPECT_EQ(AmbienteConsulta::retorno(tela), "10");
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_EQ(paginas_guardadas(), 0);
    // The page is still written to the temporary file, as that does not depend on journaling.
    EXPECT_TRUE(std::filesystem::exists(amb.dir_trabalho() + "consultatmp.htm"));
}

TEST_F(RespostaTelaTeste, SubstituicoesDoArquivoDeConfiguracao) {
    amb.grava_ini("Procurar", "Expressao_1", "atenção !!!");
    // An empty replacement deletes the match. The lower-case search text must also find the
    // capitals, accented letters included.
    amb.grava_ini("Substituir", "Expressao_1", "");
    amb.grava_ini("Procurar", "Expressao_2", "velune");
    amb.grava_ini("Substituir", "Expressao_2", "Central");
    // An empty search text has to be skipped; "nunca" on the page would show that it had matched
    // something.
    amb.grava_ini("Procurar", "Expressao_3", "");
    amb.grava_ini("Substituir", "Expressao_3", "nunca");
    // The padding keeps the page above the 2000-character limit, so that it is displayed and
    // journaled normally.
    const QString enchimento(2100, QLatin1Char('.'));
    QWidget* tela = consulta(QStringLiteral("00<b>ATENÇÃO !!!</b> VELUNE e Velune") + enchimento);
    EXPECT_TRUE(pagina(tela).startsWith(QStringLiteral("Usuário: MARIA OPERADORA")));
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Central e Central")));
    EXPECT_FALSE(pagina(tela).contains(QStringLiteral("elune"), Qt::CaseInsensitive));
    EXPECT_FALSE(pagina(tela).contains(QStringLiteral("ATENÇÃO")));
    EXPECT_FALSE(pagina(tela).contains(QStringLiteral("nunca")));
    ASSERT_EQ(amb.conta_consultas(), 1);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "RESULTADO"), "0");
}

TEST_F(RespostaTelaTeste, SemPastaConsultaNenhumaLinhaFica) {
    std::filesystem::remove_all(amb.dir_trabalho() + "Consulta");
    // The file is named after the journal code, which is 1 for the first consultation in a fresh
    // database.
    const std::string arquivo = amb.dir_trabalho() + "Consulta/nc_1.htm";
    QWidget* tela = consulta("00" + QString(2100, QLatin1Char('x')), [&] {
        // Two boxes are expected in this order: the general notice first, then the cause with the
        // path and the system's message.
        roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação da consulta."));
        roteiro->espera(TipoCaixa::Erro, QStringLiteral("Não foi possível gravar o arquivo %1: No such file or directory")
                                             .arg(QString::fromStdString(arquivo)));
    });
    EXPECT_EQ(amb.conta_consultas(), 0);
    // The page stays on screen and the screen is usable again.
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Usuário: MARIA OPERADORA")));
    EXPECT_TRUE(filho<QWidget>(tela, "sb_consulta")->isVisibleTo(tela));
}

TEST_F(RespostaTelaTeste, PastaDeTrabalhoLongaDemaisParaOJornal) {
    // The fifty extra characters push the page's path beyond what the column accepts, while the
    // folder itself remains usable.
    const std::string longa = amb.dir_trabalho() + std::string(50, 'p') + "/";
    std::filesystem::create_directories(longa + "Consulta");
    // The session has to point to the long folder before consulta() opens the screen.
    amb.sessao.dir_trabalho = longa;
    // The engine's own words for the too-long RESULTADO_HTML, as the screen will show them.
    std::string erro_banco;
    try {
        db::Comando qr(amb.transacao(), "INSERT INTO CONSULTA (RESULTADO_HTML) VALUES (:R)");
        // The same path the screen will try to store is inserted here, so the expected text
        // matches whatever wording the engine uses.
        qr.define("R", longa + "Consulta/nc_1.htm");
        qr.executa();
    } catch (const db::ErroBanco& e) {
        erro_banco = e.what();
    }
    // An empty message means the path did fit, and the rest of the test would then prove nothing.
    ASSERT_FALSE(erro_banco.empty());
    consulta("00" + QString(2100, QLatin1Char('x')), [&] {
        roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação da consulta."));
        roteiro->espera(TipoCaixa::Erro, QString::fromStdString(erro_banco));
    });
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_FALSE(std::filesystem::is_empty(longa + "Consulta"));   // the page written before the insert stays
}
