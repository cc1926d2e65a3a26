// The single consultation screen driven by its controls, against the real simulator and the
// recording library.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/tests/apoio/EstadoTelaConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/CampoDocumento.h"
#include "consulta/telas/TF_CONSULTA.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>

using consulta::TF_CONSULTA;

using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using simulador::teste::ProcessoSimulador;

namespace {

// A CPF whose check digits hold. Weights 10 down to 2 over the first nine digits give 295, which
// leaves 9 modulo 11, and 11 - 9 = 2. Weights 11 down to 2 over ten digits give 347, which leaves
// 6, and 11 - 6 = 5. A replacement must also end in an odd digit, as the simulator test relies on
// that.
const char* const CPF = "52998224725";

// amb and roteiro are new for each test, so a test that opens several screens shares them between
// its own rounds only.
class TelaConsultaTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;

    // Queues the question and its answer before pressing F1, since the box is opened and answered
    // while keyClick is still running. sim = false answers no. A question that differs or doesn't
    // come up leaves the script unfulfilled and fails the test here.
    void consulta(QWidget* tela, const QString& pergunta, bool sim = true) {
        roteiro->espera_pergunta(pergunta, sim);
        QTest::keyClick(tela, Qt::Key_F1);
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    }
    // Gives the text as rendered, without markup, so these checks depend on what the operator
    // reads and not on the tags.
    QString pagina(QWidget* tela) { return filho<QTextBrowser>(tela, "wb_resultado")->toPlainText(); }
    bool existe(const std::string& arquivo) { return std::filesystem::exists(amb.dir_trabalho() + arquivo); }
};

// The 30 slots expected for a document consultation, from a sparse list.
std::vector<std::string> vagas(std::initializer_list<std::pair<int, std::string>> lista) {
    // Slots are numbered from 1 in the list and from 0 in the vector: {9, CPF} lands in s[8], the
    // same argument other tests read as argumentos[8]. Numbers must stay within 1 to 30, since
    // operator[] does no range check. Slots left out are expected as empty strings.
    std::vector<std::string> s(30);
    for (const auto& [n, v] : lista) s[n - 1] = v;
    return s;
}

}  // namespace

TEST_F(TelaConsultaTeste, CartorialNoSimuladorMostraEGuardaAConsulta) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* tela = amb.abre_produto("5");
    // Which edits show depends on the product: 5 has the phone but no plate, while product 8
    // further down takes both.
    EXPECT_TRUE(filho<QWidget>(tela, "dbe_telefone")->isVisibleTo(tela));
    EXPECT_FALSE(filho<QWidget>(tela, "dbe_placa")->isVisibleTo(tela));
    EXPECT_TRUE(filho<QPlainTextEdit>(tela, "me_descricao")->toPlainText().startsWith("\n- Grafias do documento"));

    digita_e_sai(tela, "dbe_cic", CPF);
    processa_eventos();
    consulta(tela, "Deseja realmente consultar CARTORIAL ?");

    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Usuário: MARIA OPERADORA")));
    // Once the page arrives, both the description and the waiting panel must have given way to it.
    EXPECT_FALSE(filho<QWidget>(tela, "pa_descricao")->isVisibleTo(tela));
    EXPECT_FALSE(filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela));
    EXPECT_TRUE(filho<QWidget>(tela, "sb_consulta")->isVisibleTo(tela));
    EXPECT_EQ(AmbienteConsulta::retorno(tela), "00");
    ASSERT_EQ(amb.conta_consultas(), 1);
    const int codigo = amb.ultimo_codigo();
    // The saved page is named after the journal row's code, which ties the row to its file and
    // keeps consultations from overwriting one another.
    const std::string arquivo = "Consulta/nc_" + std::to_string(codigo) + ".htm";
    EXPECT_EQ(amb.coluna(codigo, "RESULTADO_HTML"), amb.dir_trabalho() + arquivo);
    EXPECT_EQ(amb.coluna(codigo, "DOCUMENTO"), CPF);
    EXPECT_EQ(amb.coluna(codigo, "TIPO_CONSULTA"), "5");
    EXPECT_EQ(amb.coluna(codigo, "LOGIN"), AmbienteConsulta::OPERADOR);
    EXPECT_EQ(amb.coluna(codigo, "COD_USUARIO"), "1");
    // The simulator flags an odd last digit as a record found.
    EXPECT_EQ(amb.coluna(codigo, "RESULTADO"), "1");
    // The page is written twice, once under the row's code and once as consultatmp.htm. They are
    // compared byte for byte, so a conversion of encoding or line ends in just one of them would
    // show.
    QFile guardada(QString::fromStdString(amb.dir_trabalho() + arquivo));
    QFile atual(QString::fromStdString(amb.dir_trabalho() + "consultatmp.htm"));
    ASSERT_TRUE(guardada.open(QIODevice::ReadOnly));
    ASSERT_TRUE(atual.open(QIODevice::ReadOnly));
    const QByteArray bytes = guardada.readAll();
    EXPECT_EQ(bytes, atual.readAll());
    // \xe1 is the single byte for á in Latin-1 and Windows-1252; in UTF-8 it would take two bytes.
    // The r after it is no hexadecimal digit, so the escape ends there.
    EXPECT_TRUE(bytes.startsWith("<font face=\"verdana\" size=\"2\"> Usu\xe1rio: MARIA OPERADORA  </font> <hr>"));
    EXPECT_FALSE(bytes.contains("\n\n"));   // every line ends in CR LF
}

TEST_F(TelaConsultaTeste, ArgumentosPorProdutoEModoDeAcesso) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso {
        const char* produto;
        const char* pergunta;
        const char* conexao_tcp;
        std::vector<std::pair<const char*, const char*>> digitado;
        std::vector<std::string> esperados;
    };
    // Order matters: the checks after the loop look at the last row journaled, so Tele Confirma
    // has to remain the final case. The plate and state are typed as abc1234 and sp but expected
    // as ABC1234 and SP, because the screen turns them into capitals.
    const Caso casos[] = {
        {"8", "Deseja realmente consultar INFO AUTO ?", "1",
         {{"dbe_cic", CPF}, {"dbe_ddd", "11"}, {"dbe_telefone", "55551234"}, {"dbe_placa", "abc1234"}, {"dbe_uf", "sp"}},
         vagas({{1, "A"}, {2, "HTML"}, {4, "127.0.0.1"}, {5, "8085"}, {6, "8"}, {7, "INFO AUTO"}, {9, CPF}, {18, "1"},
                {20, "11"}, {21, "55551234"}, {22, "ABC1234"}, {26, "SP"}, {28, "0"}, {29, "11001"}, {30, "segredo"}})},
        {"4", "Deseja realmente consultar PENDÊNCIA FINANCEIRA ?", "1", {{"dbe_cic", CPF}},
         vagas({{1, "A"}, {2, "HTML"}, {4, "127.0.0.1"}, {5, "8085"}, {6, "4"}, {7, "PENDÊNCIA FINANCEIRA"}, {9, CPF},
                {18, "1"}, {28, "0"}, {29, "11001"}, {30, "segredo"}})},
        // Tele Confirma by phone alone, over dial-up.
        {"7", "Deseja realmente consultar TELE CONFIRMA ?", "0", {{"dbe_ddd", "21"}, {"dbe_telefone", "33334444"}},
         vagas({{1, "A"}, {2, "HTML"}, {4, "127.0.0.1"}, {5, "8085"}, {6, "7"}, {7, "TELE CONFIRMA"}, {18, "1"},
                {20, "21"}, {21, "33334444"}, {28, "0"}, {29, "11001"}, {30, "segredo"}})},
    };
    for (const auto& c : casos) {
        amb.define_param("CONEXAO_TCP", c.conexao_tcp);
        amb.define_param("PROVEDOR", "velune");
        // The recorder goes on accumulating from case to case, so the count taken here marks where
        // this case's calls begin.
        const size_t antes = gravador.chamadas().size();
        QWidget* tela = amb.abre_produto(c.produto);
        for (const auto& [edit, texto] : c.digitado) digita_e_sai(tela, edit, QString::fromUtf8(texto));
        processa_eventos();
        consulta(tela, QString::fromUtf8(c.pergunta));
        const auto chamadas = gravador.chamadas();
        std::vector<std::string> nomes;
        for (size_t i = antes; i < chamadas.size(); ++i) nomes.push_back(chamadas[i].nome);
        const bool discada = std::string(c.conexao_tcp) == "0";
        // Over dial-up the consultation must sit between connecting and disconnecting, in that
        // order. Over TCP it is the one call made.
        const std::vector<std::string> esperadas =
            discada ? std::vector<std::string>{"DialUPConectar", "ConsultaSocket", "DialUPDesconectar"}
                    : std::vector<std::string>{"ConsultaSocket"};
        EXPECT_EQ(nomes, esperadas) << c.produto;
        if (discada) {
            EXPECT_EQ(chamadas[antes].argumentos, std::vector<std::string>{"velune"});
        }
        // With dial-up the consultation is the second call of the case, after DialUPConectar,
        // hence the offset of 1. em_utf8 brings the arguments to the encoding of the literals,
        // needed for labels such as PENDÊNCIA FINANCEIRA.
        EXPECT_EQ(em_utf8(chamadas[antes + (discada ? 1 : 0)].argumentos), c.esperados) << c.produto;
        EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TIPO_CONSULTA"), c.produto);
    }
    // Tele Confirma without a document journals an empty DOCUMENTO.
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "DOCUMENTO"), "");
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TELEFONE"), "33334444");
}

TEST_F(TelaConsultaTeste, JuridicaNacionalSoAceitaCnpjESemTelefone) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("6");
    EXPECT_EQ(filho<QLabel>(tela, "lb_cic")->text(), "CNPJ");
    EXPECT_FALSE(filho<QWidget>(tela, "dbe_telefone")->isVisibleTo(tela));
    // The CPF is valid in itself and is refused because this product takes a CNPJ. The box comes
    // up on leaving the edit, and the focus is put back there.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Documento inválido."));
    digita_e_sai(tela, "dbe_cic", CPF);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, "dbe_cic"));
    // F1 stores the edited value first: the same refusal stops the run before the question.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Documento inválido."));
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_TRUE(gravador.chamadas().empty());
}

TEST_F(TelaConsultaTeste, VerificaCamposAntesDaPergunta) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("8");
    // A phone without its DDD, and no plate either, gives the screen two things to object to.
    digita_e_sai(tela, "dbe_telefone", "55551234");
    processa_eventos();
    // Each F1 stops at the first missing item and moves the focus to its edit: the DDD first, then
    // the plate once the DDD is in.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Informe o DDD do telefone."));
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, "dbe_ddd"));
    digita_e_sai(tela, "dbe_ddd", "11");
    processa_eventos();
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Informe a placa do veículo."));
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, "dbe_placa"));
    // Checked once at the end, this covers both boxes, and the empty recorder shows that neither
    // attempt got as far as the library.
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_TRUE(gravador.chamadas().empty());
}

TEST_F(TelaConsultaTeste, NaoNaPerguntaMantemADescricaoEEnterConsultaNoTelefone) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("1");
    digita_e_sai(tela, "dbe_cic", CPF);
    processa_eventos();
    // Answering no must leave everything as it was: the description still showing, the focus on
    // the document and nothing sent.
    consulta(tela, "Deseja realmente consultar CCF Bacen ?", false);
    EXPECT_TRUE(filho<QWidget>(tela, "pa_descricao")->isVisibleTo(tela));
    EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, "dbe_cic"));
    EXPECT_TRUE(gravador.chamadas().empty());

    // Enter on the DDD edit moves on; on the phone edit, with a document, it consults.
    auto* ddd = filho<QLineEdit>(tela, "dbe_ddd");
    ddd->setFocus();
    QTest::keyClick(ddd, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, "dbe_telefone"));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CCF Bacen ?"), true);
    // The key goes to whichever widget has the focus, which the check above has shown to be the
    // phone edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_FALSE(filho<QWidget>(tela, "pa_descricao")->isVisibleTo(tela));

    // Nova empties the entry and blanks the browser.
    QTest::keyClick(tela, Qt::Key_F2);
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_cic")->text(), "");
    EXPECT_TRUE(filho<QTextBrowser>(tela, "wb_resultado")->toPlainText().isEmpty());
    // Clearing the edit isn't enough: a CIC left in the record could go out with the next
    // consultation.
    EXPECT_EQ(static_cast<TF_CONSULTA*>(tela)->tb_tmpconsulta().CIC, "");

    // Saída closes the window, which is destroyed.
    QPointer<QWidget> janela = tela;
    QTest::keyClick(tela, Qt::Key_F3);
    // Deferred deletions normally wait for the event loop, which isn't running at this point, so
    // they are delivered by hand. The QPointer turns null only when the window has really been
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(TelaConsultaTeste, PainelDeEsperaPelaResolucao) {
    // The setting is matched exactly, case included: 1024x768 puts the panel at 305,140, while
    // 1024X768 gets 153,84 just as 800x600 does.
    for (auto [resolucao, x, y] : {std::tuple{"1024x768", 305, 140}, {"1024X768", 153, 84}, {"800x600", 153, 84}}) {
        amb.grava_ini("Tela", "Resolucao", resolucao);
        QWidget* tela = amb.abre_produto("1");
        tela->resize(1000, 700);   // room for the designed place
        processa_eventos();
        EXPECT_EQ(filho<QWidget>(tela, "pa_espera")->pos(), QPoint(x, y)) << resolucao;
    }
}

TEST_F(TelaConsultaTeste, SemDireitoDeConsultaNadaESenviado) {
    GravadorVelune gravador;
    amb.usa_gravador();
    amb.cria_perfil(2, "CAIXA");
    amb.concede(2, "F_CONCENTRE", "F", "T");   // a row, but not the consult right
    for (int perfil : {3, 2}) {
        // The profile is changed before the screen is opened, so each round runs wholly under one
        // profile.
        amb.sessao.operador.cod_perfil = perfil;
        QWidget* tela = amb.abre_produto("5");
        digita_e_sai(tela, "dbe_cic", CPF);
        processa_eventos();
        // Profile 3 has no row at all: the gate says so; profile 2 passes the gate without the right.
        if (perfil == 3) roteiro->espera(TipoCaixa::Erro, QStringLiteral("Atenção"), QStringLiteral("Usuário sem permissão para acessar."));
        QTest::keyClick(tela, Qt::Key_F1);
        // For profile 2 nothing was queued, so this holds trivially. What shows that its F1 did
        // nothing is the hidden waiting panel and, after the loop, the empty recorder.
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        EXPECT_FALSE(filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela));
    }
    EXPECT_TRUE(gravador.chamadas().empty());
}

// A CPF/CNPJ pasted with its punctuation is stored, sent and journaled as its digits.
TEST_F(TelaConsultaTeste, DocumentoColadoComPontuacaoViraDigitos) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso { const char* colado; const char* digitos; const char* produto; const char* pergunta; };
    // One document of each kind, with valid check digits: the CPF goes from 14 characters to 11
    // digits and the CNPJ from 18 to 14. Each needs a product that accepts it, hence 1 and 6.
    const Caso casos[] = {
        {"529.982.247-25", "52998224725", "1", "Deseja realmente consultar CCF Bacen ?"},
        {"11.444.777/0001-61", "11444777000161", "6", "Deseja realmente consultar JURÍDICA NACIONAL ?"},
    };
    for (const auto& c : casos) {
        QWidget* tela = amb.abre_produto(c.produto);
        auto* cic = filho<QLineEdit>(tela, "dbe_cic");
        cic->setFocus();
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        // Pasting through the clipboard takes the path a user's Ctrl+V does. The punctuation has
        // to survive until the edit is left, and only then is the text reduced to digits.
        QTest::keyClick(cic, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(cic->text().toStdString(), c.colado);
        sai(cic);
        processa_eventos();
        EXPECT_EQ(cic->text().toStdString(), c.digitos);
        EXPECT_EQ(static_cast<TF_CONSULTA*>(tela)->tb_tmpconsulta().CIC.toStdString(), c.digitos);
        consulta(tela, QString::fromUtf8(c.pergunta));
        ASSERT_FALSE(gravador.chamadas().empty());
        // Index 8 is slot 9, the document.
        EXPECT_EQ(gravador.chamadas().back().argumentos[8], c.digitos);
        EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "DOCUMENTO"), c.digitos);
    }
}

// Mobile numbers have nine digits: typed whole, sent whole, journaled whole.
TEST_F(TelaConsultaTeste, TelefoneDeNoveDigitos) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("7");
    digita_e_sai(tela, "dbe_ddd", "11");
    // Nine digits, one more than the phones used in the other tests; a limit of eight anywhere
    // along the way would cut the last one.
    digita_e_sai(tela, "dbe_telefone", "987654321");
    processa_eventos();
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_telefone")->text().toStdString(), "987654321");
    EXPECT_EQ(static_cast<TF_CONSULTA*>(tela)->tb_tmpconsulta().TELEFONE.toStdString(), "987654321");
    consulta(tela, "Deseja realmente consultar TELE CONFIRMA ?");
    ASSERT_EQ(gravador.chamadas().size(), 1u);
    // Index 20 is slot 21, the phone, right after the DDD in slot 20.
    EXPECT_EQ(gravador.chamadas()[0].argumentos[20], "987654321");
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TELEFONE"), "987654321");
}

// Each edit takes as many characters as its field of the entry record holds (a punctuated
// CPF/CNPJ as much as the field's 18), on both screens.
TEST_F(TelaConsultaTeste, CaixasAceitamOTamanhoDoCampo) {
    using C = consulta::CampoEntrada;
    const std::vector<std::pair<const char*, C>> documento = {
        {"dbe_cic", C::CIC}, {"dbe_ddd", C::DDD}, {"dbe_telefone", C::TELEFONE}, {"dbe_placa", C::PLACA},
        {"dbe_uf", C::UF}};
    std::vector<std::pair<const char*, C>> cheque = {
        {"dbe_codigo", C::CMC7}, {"dbe_comp", C::COMP}, {"dbe_banco", C::BANCO}, {"dbe_agencia", C::AGENCIA},
        {"dbe_conta_corrente", C::CONTA_CORRENTE}, {"dbe_numero", C::NUMERO}, {"dbe_digito", C::DIGITO}};
    // Adds the document, DDD and phone, the first three entries of documento, to the cheque
    // screen's list. The plate and state are left out, so anything reordered in documento changes
    // what is checked for product 2.
    cheque.insert(cheque.end(), documento.begin(), documento.begin() + 3);
    for (const auto& [produto, caixas] : {std::pair{"8", documento}, std::pair{"2", cheque}}) {
        QWidget* tela = amb.abre_produto(produto);
        for (const auto& [nome, campo] : caixas) {
            // The document edit's limit is kept by its validator, which cleans a paste first.
            const auto* edit = filho<QLineEdit>(tela, nome);
            // The cast gives null for an edit with no validator or one of another type, and
            // maxLength() is then the limit to compare.
            const auto* validador = dynamic_cast<const consulta::CampoDocumento*>(edit->validator());
            // A field with no size of its own yields -1, which no edit's limit equals, so it fails
            // here instead of passing unnoticed.
            EXPECT_EQ(validador ? validador->limite() : edit->maxLength(), consulta::Tamanho_campo(campo).value_or(-1))
                << nome;
        }
    }
    // The loop only shows that screens and record agree with each other. These two fix the actual
    // figures: 18 for 11.444.777/0001-61 with its punctuation, and 9 for a mobile number.
    EXPECT_EQ(consulta::Tamanho_campo(C::CIC), 18);
    EXPECT_EQ(consulta::Tamanho_campo(C::TELEFONE), 9);
}
