// The cheque and PEFIN exclusion screens and their lists, driven by their controls against the
// recording library and the real simulator, each with a fresh database.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "registro/telas/tests/apoio/DuranteAChamada.h"

#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"
#include "registro/RespostaRegistro.h"
#include "registro/telas/ChamadaRegistro.h"
#include "registro/telas/exclusao/SelecaoRegistro.h"
#include "registro/telas/exclusao/TelaExclusao.h"

#include "bureau/LigacaoVelune.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace registro;
using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using quiral::bureau::teste::VariavelAmbiente;
using registro::teste::DuranteAChamada;
using simulador::teste::ProcessoSimulador;

namespace {

// A person's document has 11 digits and a company's 14; the PEFIN screen demands a birth date with
// the first and accepts none with the second.
const QString CPF = "52998224725";
const QString CNPJ = "11444777000161";
// The clock is fixed at this day, so a cancelled row is expected to carry 15/03/2027.
const QDate HOJE(2027, 3, 15);
const QString ATENCAO = QStringLiteral("Atenção");
const QString TRANSACAO = QStringLiteral("Transação");

// The fields of a screen, by edit name.
using Campos = std::vector<std::pair<const char*, QString>>;

// Holds the database, the script of expected message boxes and at most one open screen. The
// destructor's body deletes the screen before the members are destroyed, so the screen never
// outlives the environment it was created from.
class TelaExclusaoTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    // Becomes null by itself when the screen is freed on closing, which lets a test check that it
    // has gone and makes the later delete a no-op.
    QPointer<QWidget> tela;

    TelaExclusaoTeste() {
        amb.relogio.define(QDateTime(HOJE, QTime(10, 0)));
        // The 7 at the end of "C 15/03/2027 7", the user who excluded the row.
        amb.sessao.operador.cod_usuario = 7;
    }
    ~TelaExclusaoTeste() override { delete tela.data(); }

    // Opens a screen by its registered name, replacing the one before it. The name must be
    // registered, as the result of procura is used without a check. The window is made active so
    // that the F1 and F2 key presses reach its shortcuts.
    TelaExclusao& abre(const char* instancia) {
        delete tela.data();
        tela = nucleo::RegistroTelas::procura(instancia)->cria(amb.contexto(), nullptr);
        tela->show();
        QApplication::setActiveWindow(tela);
        processa_eventos();
        return *qobject_cast<TelaExclusao*>(tela.data());
    }
    void preenche(const Campos& campos) {
        for (const auto& [nome, texto] : campos) digita_e_sai(tela, nome, texto);
    }
    QString texto(const char* nome) { return filho<QLineEdit>(tela, nome)->text(); }
    // F1, then every box the script announced must have come.
    void confirma() {
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    }

    // Inserts an active cheque and returns its COD_REGISTRO. Apart from document and number the
    // rows are alike: 1.234,56 in value and due 40 days before HOJE, on 03/02/2027.
    int cheque(const QString& cic, const QString& numero) {
        InclusaoCheque r = Nova_inclusao_cheque(HOJE);
        r.CIC = cic;
        r.NOME = "EMITENTE";
        r.BANCO = "341";
        r.AGENCIA = "0123";
        r.CHEQUE = numero;
        r.VR_CHEQUE = db::Centavos{123456};
        r.DT_VENCIMENTO = HOJE.addDays(-40);
        return Grava_inclusao(amb.transacao(), Linha_inclusao_cheque(r, 1));
    }
    // Inserts an active PEFIN debt and returns its COD_REGISTRO. Pass nullopt as the birth date
    // for a company.
    int pefin(const QString& cic, const QString& nome, std::optional<QDate> nascimento) {
        InclusaoPefin r = Nova_inclusao_pefin(HOJE);
        r.CIC = cic;
        r.NOME = nome;
        r.DT_NASCIMENTO = nascimento;
        r.CONTRATO = "CT-9";
        r.VALOR = db::Centavos{5000};
        return Grava_inclusao(amb.transacao(), Linha_inclusao_pefin(r, 1));
    }
    // "K" while active; "C <exclusion date> <user>" once cancelled.
    std::string situacao(int codigo) {
        db::Comando qr(amb.transacao(),
                       "SELECT STATUS, DT_EXCLUSAO, COD_USUARIO_EXCLUSAO FROM REGISTRO WHERE COD_REGISTRO = :C");
        qr.define("C", int32_t{codigo});
        qr.abre();
        // A missing row gives a text that matches no expected state, so the failure message shows
        // what happened.
        if (!qr.proximo()) return "<sem linha>";
        std::string s = qr.texto("STATUS");
        // Date and user are added only when an exclusion date exists. Comparing with plain "K"
        // therefore also proves that no exclusion date was written.
        if (const auto d = qr.data("DT_EXCLUSAO"))
            s += " " + QDate(d->ano, d->mes, d->dia).toString("dd/MM/yyyy").toStdString() + " " +
                 std::to_string(qr.inteiro("COD_USUARIO_EXCLUSAO"));
        return s;
    }
    QString arquivo_recuperacao() const {
        return QString::fromStdString(Arquivo_recuperacao(amb.pasta()).string());
    }
    // Wraps a call's own arguments in those shared by the cancellations: host and port before,
    // operator and password after. Three values in the middle make seven in all.
    static std::vector<std::string> esperados(const std::vector<std::string>& meio) {
        std::vector<std::string> a{"127.0.0.1", "8085"};
        a.insert(a.end(), meio.begin(), meio.end());
        a.insert(a.end(), {"11001", "segredo"});
        return a;
    }
};

// One active cheque: marked without the list, the document cleared; F2 closes the screen.
TEST_F(TelaExclusaoTeste, ChequeUnicoEMarcadoSemLista) {
    GravadorVelune gravador;
    amb.usa_gravador();
    const int alvo = cheque(CPF, "1");
    const int outro = cheque(CNPJ, "2");
    // Same document as the target but another kind of registration, while the row before it has
    // the same kind and another document. Both must stay active, which shows that the lookup goes
    // by document and by kind.
    const int pefin_mesmo_documento = pefin(CPF, "EMITENTE", QDate(1980, 1, 1));
    TelaExclusao& t = abre("F_REGEXCLUSAO");
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Registro de Exclusão de Cheque"));
    EXPECT_EQ(filho<QAbstractButton>(tela, "sb_confirma")->text(), "Consulta");
    EXPECT_EQ(filho<QAbstractButton>(tela, "sb_confirma")->toolTip(), "Exclui registro de cheque");
    // Stands in for the real list and fails the test if it is called, since a single copy must be
    // picked without asking.
    t.mostra_lista = [](const std::vector<RegistroAtivo>&) -> std::optional<int> {
        ADD_FAILURE() << "list shown for one record";
        return std::nullopt;
    };

    preenche({{"dbe_cic", CPF}});
    // The script is written before F1 is pressed because the boxes appear, and are answered,
    // inside confirma().
    roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_CHEQUE, true);
    roteiro->espera(TipoCaixa::Aviso, ATENCAO, SUCESSO_EXCLUSAO);
    confirma();

    const auto chamadas = gravador.chamadas();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].nome, "CancelamentoCheque");
    EXPECT_EQ(em_utf8(chamadas[0].argumentos), esperados({CPF.toStdString(), "", ""}));
    EXPECT_EQ(situacao(alvo), "C 15/03/2027 7");
    EXPECT_EQ(situacao(outro), "K");
    EXPECT_EQ(situacao(pefin_mesmo_documento), "K");
    EXPECT_EQ(texto("dbe_cic"), "");

    QTest::keyClick(tela, Qt::Key_F2);
    processa_eventos();
    // Freeing on close is a deferred delete, which processing events at this level does not carry
    // out; without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

// Three active cheques: the list opens on the first; leaving it stops before the bureau,
// choosing marks only the one chosen.
TEST_F(TelaExclusaoTeste, TresChequesPassamPelaLista) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso {
        QString cic;
        bool escolhe_segundo;
    };
    // Each pass has its own document. The first leaves its three cheques active, and they would
    // join the second pass's list if the document were the same.
    for (const Caso& c : {Caso{CPF, false}, Caso{CNPJ, true}}) {
        const std::vector<int> codigos{cheque(c.cic, "1"), cheque(c.cic, "2"), cheque(c.cic, "3")};
        // The recorder keeps the calls of both passes, so each pass compares against the count it
        // started with.
        const size_t antes = gravador.chamadas().size();
        abre("F_REGEXCLUSAO");
        preenche({{"dbe_cic", c.cic}});
        // Arranged before confirma(), because the list's exec() does not return until something
        // closes it.
        no_proximo_modal([&](QDialog* lista) {
            EXPECT_EQ(lista->objectName(), "F_SELCHEQUE");
            EXPECT_EQ(lista->windowTitle(), "Registro de Cheque");
            auto* grade = filho<QTableView>(lista, "dbg_registro");
            EXPECT_EQ(grade->model()->rowCount(), 3);
            EXPECT_EQ(grade->currentIndex().row(), 0);
            // Moves off the row the list opens on, so that confirming shows the highlighted row is
            // taken and not simply the first.
            if (c.escolhe_segundo) grade->selectRow(1);
            QApplication::setActiveWindow(lista);
            QTest::keyClick(lista, c.escolhe_segundo ? Qt::Key_F1 : Qt::Key_F2);
        });
        if (c.escolhe_segundo) {
            roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_CHEQUE, true);
            roteiro->espera(TipoCaixa::Aviso, ATENCAO, SUCESSO_EXCLUSAO);
        } else {
            // Leaving the list brings this error and no confirmation question, as the script would
            // otherwise have to announce one.
            roteiro->espera(TipoCaixa::Erro, "Quiral", NENHUM_CHEQUE);
        }
        confirma();

        EXPECT_EQ(gravador.chamadas().size(), antes + (c.escolhe_segundo ? 1 : 0));
        EXPECT_EQ(situacao(codigos[0]), "K");
        EXPECT_EQ(situacao(codigos[1]), c.escolhe_segundo ? "C 15/03/2027 7" : "K");
        EXPECT_EQ(situacao(codigos[2]), "K");
        // A list left without a choice keeps the document on the screen; a completed cancellation
        // clears it.
        EXPECT_EQ(texto("dbe_cic"), c.escolhe_segundo ? "" : c.cic);
    }
}

// Against the simulator: a document known only locally is refused (the row stays active, the
// document is cleared all the same); one registered only at the bureau is cancelled there.
TEST_F(TelaExclusaoTeste, ChequeNoSimulador) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    // Exists only in the local database; the simulator never hears of this cheque, so it will
    // refuse to cancel it.
    const int local = cheque(CPF, "1");
    InclusaoCheque remoto = Nova_inclusao_cheque(HOJE);
    remoto.CIC = CNPJ;
    remoto.NOME = "COMERCIO XYZ";
    remoto.BANCO = "341";
    remoto.AGENCIA = "0123";
    remoto.CHEQUE = "000451";
    remoto.VR_CHEQUE = db::Centavos{5000};
    remoto.DT_VENCIMENTO = HOJE.addDays(-40);
    const AcessoBureau acesso{amb.sessao.bureau.host, amb.sessao.bureau.porta, AmbienteConsulta::OPERADOR, "segredo"};
    // Registers the second cheque straight at the simulator, leaving no local row. The answer must
    // start with "000", the accepted code; anything else makes the rest of the test pointless,
    // hence ASSERT.
    ASSERT_TRUE(Chama_registro(*amb.dm().ligacao_bureau, "RegistroCheque", Argumentos_RegistroCheque(remoto, acesso))
                    .startsWith("000"));
    abre("F_REGEXCLUSAO");

    preenche({{"dbe_cic", CPF}});
    roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_CHEQUE, true);
    // The box joins the screen's own sentence and the bureau's text with a carriage return.
    roteiro->espera(TipoCaixa::Erro, TRANSACAO,
                    QStringLiteral("Não foi possível efetivar o registro de exclusão do cheque.\r"
                                   "Documento sem registro de cheque ativo"));
    confirma();
    EXPECT_EQ(situacao(local), "K");
    EXPECT_EQ(texto("dbe_cic"), "");

    preenche({{"dbe_cic", CNPJ}});
    roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_CHEQUE, true);
    // Having no local copy to mark does not change what the operator is told: the usual success
    // box appears and the document is cleared.
    roteiro->espera(TipoCaixa::Aviso, ATENCAO, SUCESSO_EXCLUSAO);
    confirma();
    EXPECT_EQ(situacao(local), "K");
    EXPECT_EQ(texto("dbe_cic"), "");
}

// PEFIN: the exact texts sent, a company found by the zero birth date, a differing name that
// finds nothing; the form is emptied on success.
TEST_F(TelaExclusaoTeste, PefinArgumentosEProcuraLocal) {
    GravadorVelune gravador;
    amb.usa_gravador();
    const int empresa = pefin(CNPJ, "COMERCIO XYZ", std::nullopt);
    const int pessoa = pefin(CPF, QStringLiteral("JOSÉ SOUZA"), QDate(1980, 7, 1));
    struct Caso {
        Campos campos;
        std::vector<std::string> meio;   // CIC, NOME, DT_NASCIMENTO as sent
        std::string empresa, pessoa;     // the rows afterwards
    };
    // The cases run in order on the same rows, so the company cancelled by the first is still "C"
    // in the second. A birth date left empty is sent as 30/12/1899, and 01071980 typed into the
    // mask is sent as 01/07/1980. The stored name is JOSÉ and the typed one JOSE: the bureau call
    // goes out and succeeds, but no local row matches and the person stays "K".
    const Caso casos[] = {
        {{{"dbe_cic", CNPJ}, {"dbe_nome", "COMERCIO XYZ"}},
         {CNPJ.toStdString(), "COMERCIO XYZ", "30/12/1899"}, "C 15/03/2027 7", "K"},
        {{{"dbe_cic", CPF}, {"dbe_nascimento", "01071980"}, {"dbe_nome", "JOSE SOUZA"}},
         {CPF.toStdString(), "JOSE SOUZA", "01/07/1980"}, "C 15/03/2027 7", "K"},
    };
    TelaExclusao& t = abre("F_REGEXCSCPC");
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Registro de Exclusão PEFIN"));
    EXPECT_EQ(filho<QAbstractButton>(tela, "sb_confirma")->toolTip(), "Exclui registro do devedor");
    t.mostra_lista = [](const std::vector<RegistroAtivo>&) -> std::optional<int> {
        ADD_FAILURE() << "list shown";
        return std::nullopt;
    };
    // Enter moves from the document to the birth date, following the form's field order.
    filho<QLineEdit>(tela, "dbe_cic")->setFocus();
    QTest::keyClick(filho<QLineEdit>(tela, "dbe_cic"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, "dbe_nascimento"));

    for (const Caso& c : casos) {
        preenche(c.campos);
        roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_PEFIN, true);
        roteiro->espera(TipoCaixa::Aviso, ATENCAO, SUCESSO_EXCLUSAO);
        confirma();
        // Stops the test here if nothing was recorded, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(gravador.chamadas().empty());
        EXPECT_EQ(gravador.chamadas().back().nome, "CancelamentoSPC");
        EXPECT_EQ(em_utf8(gravador.chamadas().back().argumentos), esperados(c.meio));
        EXPECT_EQ(situacao(empresa), c.empresa);
        EXPECT_EQ(situacao(pessoa), c.pessoa);
        // The joined text is empty only if both fields are.
        EXPECT_EQ(texto("dbe_cic") + texto("dbe_nome"), "");
        // A cleared date field keeps the separators of its mask.
        EXPECT_EQ(texto("dbe_nascimento"), "//");
    }
}

// PEFIN, two matches: an empty choice stops before the bureau; a refusal keeps the form and
// the rows.
TEST_F(TelaExclusaoTeste, PefinSemEscolhaOuRecusado) {
    GravadorVelune gravador;
    // The answer is a three-digit code followed by text. 301 is treated as a refusal, and only the
    // text after it reaches the message box.
    gravador.responde("CancelamentoSPC", "301Documento sem registro PEFIN ativo");
    amb.usa_gravador();
    // Two rows alike in document, name and missing birth date, so the lookup cannot settle on one
    // and must ask.
    const std::vector<int> codigos{pefin(CNPJ, "COMERCIO XYZ", std::nullopt), pefin(CNPJ, "COMERCIO XYZ", std::nullopt)};
    TelaExclusao& t = abre("F_REGEXCSCPC");
    std::optional<int> escolha;
    size_t mostradas = 0;
    // Captures by reference: changing escolha between the two confirms changes what the list
    // returns, and mostradas tells how many rows it was offered.
    t.mostra_lista = [&](const std::vector<RegistroAtivo>& ativos) {
        mostradas = ativos.size();
        return escolha;
    };
    const Campos campos{{"dbe_cic", CNPJ}, {"dbe_nome", "COMERCIO XYZ"}};

    // The form is filled once. The second confirm below works on the same fields, which also shows
    // that the abandoned first attempt did not empty them.
    preenche(campos);
    roteiro->espera(TipoCaixa::Erro, "Quiral", NENHUM_DEVEDOR);
    confirma();
    EXPECT_EQ(mostradas, 2u);
    EXPECT_TRUE(gravador.chamadas().empty());

    escolha = codigos[1];
    roteiro->espera_pergunta(PERGUNTA_EXCLUSAO_PEFIN, true);
    roteiro->espera(TipoCaixa::Erro, TRANSACAO,
                    QStringLiteral("Não foi possível efetivar o registro de exclusão.\rDocumento sem registro PEFIN ativo"));
    confirma();
    // One call in total: the abandoned attempt sent nothing and the refused one was sent once.
    EXPECT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_EQ(situacao(codigos[0]), "K");
    // Even the chosen row stays active, because a copy is marked only after the bureau accepts.
    EXPECT_EQ(situacao(codigos[1]), "K");
    EXPECT_EQ(texto("dbe_cic"), CNPJ);
    EXPECT_EQ(texto("dbe_nome"), "COMERCIO XYZ");
}

// A refused form focuses its field and sends nothing.
TEST_F(TelaExclusaoTeste, RecusasFocamOCampo) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso {
        const char* instancia;
        Campos campos;
        QString mensagem;
        const char* foco;
    };
    // An empty cheque form, a person without a birth date, and a day that does not exist (31021980
    // reads as 31/02/1980). The last one shows the date being judged even where the document is a
    // company's, which may leave it out.
    const Caso casos[] = {
        {"F_REGEXCLUSAO", {}, QStringLiteral("Informe o CPF/CNPJ do emitente."), "dbe_cic"},
        {"F_REGEXCSCPC", {{"dbe_cic", CPF}, {"dbe_nome", "JOSE"}},
         QStringLiteral("Informe a data do nascimento do devedor."), "dbe_nascimento"},
        {"F_REGEXCSCPC", {{"dbe_cic", CNPJ}, {"dbe_nascimento", "31021980"}, {"dbe_nome", "X"}},
         QStringLiteral("'31/02/1980' não é uma data válida."), "dbe_nascimento"},
    };
    for (const Caso& c : casos) {
        abre(c.instancia);
        preenche(c.campos);
        roteiro->espera(TipoCaixa::Erro, "Quiral", c.mensagem);
        confirma();
        // Prepara first moves the focus to the confirm button, so finding it on the field proves
        // that the refusal put it there.
        EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, c.foco)) << c.foco;
    }
    // Checked once at the end, it covers all the cases: no refused form reached the bureau.
    EXPECT_TRUE(gravador.chamadas().empty());
}

// The bureau cancelled but the local mark fails: the row stays active and is noted in the
// recovery file, told once (then the database's error); the cheque screen keeps its document,
// the PEFIN one is emptied.
TEST_F(TelaExclusaoTeste, FalhaDaMarcaLocal) {
    GravadorVelune gravador;
    amb.usa_gravador();
    const int cheque_ = cheque(CPF, "1");
    const int pefin_ = pefin(CNPJ, "COMERCIO XYZ", std::nullopt);
    amb.executa("CREATE EXCEPTION E_REGISTRO 'registro bloqueado'");
    // Blocks updates only, so the rows can be read but the mark that cancels them fails after the
    // bureau has already accepted.
    amb.executa("CREATE TRIGGER T_REGISTRO FOR REGISTRO BEFORE UPDATE AS BEGIN EXCEPTION E_REGISTRO; END");
    // The connection is closed and opened again so that the screens work on one made after the
    // trigger exists.
    amb.dm().IB_sorvaneconsulta.desconecta();
    amb.conecta(amb.dm().IB_sorvaneconsulta);
    struct Caso {
        const char* instancia;
        QString pergunta;
        Campos campos;
        int codigo;
        QString cic_depois;
    };
    // The same failure ends differently on the two screens: the cheque's document stays for
    // checking, while the PEFIN form is emptied because the bureau did cancel.
    const Caso casos[] = {
        {"F_REGEXCLUSAO", PERGUNTA_EXCLUSAO_CHEQUE, {{"dbe_cic", CPF}}, cheque_, CPF},
        {"F_REGEXCSCPC", PERGUNTA_EXCLUSAO_PEFIN, {{"dbe_cic", CNPJ}, {"dbe_nome", "COMERCIO XYZ"}}, pefin_, ""},
    };
    for (const Caso& c : casos) {
        abre(c.instancia);
        preenche(c.campos);
        roteiro->espera_pergunta(c.pergunta, true);
        roteiro->espera(TipoCaixa::Erro, TRANSACAO,
                        Mensagem_exclusao_sem_marca(c.codigo, QStringLiteral("Os dados estão anotados em %1.")
                                                                  .arg(arquivo_recuperacao())));
        // The database's own error comes second and is compared whole, position included. Column
        // 63 is where EXCEPTION starts in the CREATE TRIGGER text above, so rewording that
        // statement changes the number expected here.
        roteiro->espera(TipoCaixa::Erro, "Quiral",
                        "exception 1\n-E_REGISTRO\n-registro bloqueado\n-At trigger 'T_REGISTRO' line: 1, col: 63");
        confirma();
        EXPECT_EQ(situacao(c.codigo), "K");
        EXPECT_EQ(texto("dbe_cic"), c.cic_depois);
    }
}

// Both lists: caption, hint, headings and the row's texts; the choice starts empty and is the
// highlighted row's code once confirmed.
TEST_F(TelaExclusaoTeste, ColunasDasListas) {
    // One record with every field used by either list filled in, so a column bound to the wrong
    // field shows up as a wrong text.
    RegistroAtivo r;
    r.COD_REGISTRO = 42;
    r.CIC = CPF;
    r.NOME = "FULANO";
    r.BANCO = "341";
    r.AGENCIA = "0123";
    r.CHEQUE = "000451";
    r.RG = "12345";
    r.NOME_MAE = "MARIA";
    r.NOME_PAI = "JOAO";
    r.CONTRATO = "CT-9";
    r.VR_CHEQUE = db::Centavos{123456};
    r.DT_VENCIMENTO = QDate(2027, 1, 29);
    r.DT_DENUNCIA = HOJE;
    r.DT_NASCIMENTO = QDate(1980, 7, 1);
    struct Caso {
        // A factory and not a dialog, so that each dialog is built inside the loop and freed at
        // the end of its pass.
        std::function<QDialog*()> cria;
        QString titulo, dica;
        QStringList cabecalhos, textos;
    };
    const Caso casos[] = {
        {[&] { return new TF_SELCHEQUE({r}); }, "Registro de Cheque", QStringLiteral("Confirma seleção do cheque"),
         {"CPF / CNPJ", "Nome", "Banco", QStringLiteral("Agência"), "Num.Cheque", "Vr.Cheque", "Vencimento", "Denuncia"},
         {CPF, "FULANO", "341", "0123", "000451", "1.234,56", "29/01/2027", "15/03/2027"}},
        {[&] { return new TF_SELSCPC({r}); }, "Registro no SCPC", QStringLiteral("Confirma seleção do devedor"),
         {"CPF / CNPJ", "Nome", "Valor", "Registro Geral", "Nascimento", QStringLiteral("Nome Mãe"), "Nome Pai",
          "Contrato", "Vencimento", QStringLiteral("Denúncia")},
         {CPF, "FULANO", "1.234,56", "12345", "01/07/1980", "MARIA", "JOAO", "CT-9", "29/01/2027", "15/03/2027"}},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> lista(c.cria());
        // The factory returns a plain QDialog, but both lists derive from SelecaoRegistro, which
        // is what makes this cast valid.
        auto* selecao = static_cast<SelecaoRegistro*>(lista.get());
        EXPECT_EQ(selecao->escolha(), std::nullopt);
        EXPECT_EQ(lista->windowTitle(), c.titulo);
        EXPECT_EQ(filho<QAbstractButton>(lista.get(), "sb_confirma")->toolTip(), c.dica);
        EXPECT_EQ(filho<QAbstractButton>(lista.get(), "sb_saida")->toolTip(), "Retorna");
        const auto* modelo = filho<QTableView>(lista.get(), "dbg_registro")->model();
        QStringList cabecalhos, textos;
        // Reads headings and cells through the model's public interface, in column order, so the
        // comparison also fixes the order of the columns.
        for (int i = 0; i < modelo->columnCount(); ++i) {
            cabecalhos << modelo->headerData(i, Qt::Horizontal).toString();
            textos << modelo->index(0, i).data().toString();
        }
        EXPECT_EQ(cabecalhos, c.cabecalhos);
        EXPECT_EQ(textos, c.textos);
        // Called without ever showing the dialog. It finds a row because the constructor already
        // made the first one current, and so the choice becomes 42.
        selecao->sb_confirmaClick();
        EXPECT_EQ(selecao->escolha(), 42) << "the choice is the dialog's own value";
    }
}

}  // namespace

namespace {

// Both screens as the tests below fill them, with the local copy each cancels.
struct Exclusao {
    const char* instancia;
    QString pergunta;
    Campos campos;
    QString cic;
    // Selects the kind of local row to insert and the type letter expected in the recovery file.
    bool pefin;
};
// Uses CPF and CNPJ, which are defined earlier in the same file and are therefore initialised
// before this table.
const Exclusao EXCLUSOES[] = {
    {"F_REGEXCLUSAO", PERGUNTA_EXCLUSAO_CHEQUE, {{"dbe_cic", CPF}}, CPF, false},
    {"F_REGEXCSCPC", PERGUNTA_EXCLUSAO_PEFIN, {{"dbe_cic", CNPJ}, {"dbe_nome", "COMERCIO XYZ"}}, CNPJ, true},
};

// A rule file for the simulator: every document given gets the fault.
std::string regras(const std::filesystem::path& pasta, const std::vector<QString>& documentos, const std::string& falha) {
    // Writes one rule per document, for instance "52998224725 atraso 1500", and returns the path
    // to hand to the simulator. The stream is closed when the function returns, so the file is
    // complete before the simulator starts.
    const auto arquivo = pasta / "regras.txt";
    std::ofstream saida(arquivo);
    for (const QString& d : documentos) saida << d.toStdString() << ' ' << falha << '\n';
    return arquivo.string();
}

}  // namespace

// Closing the screen while the bureau has the cancellation: the window stays, locked, says that
// it waits; a second F1 does nothing and asks nothing; the answer is handled (the copy marked)
// and told, and only then does the window close and go.
TEST_F(TelaExclusaoTeste, FecharDuranteAChamadaEsperaAResposta) {
    // The delayed answer leaves the call open long enough to close the window in the middle of it.
    ProcessoSimulador simulador({"--regras", regras(amb.pasta(), {CPF, CNPJ}, "atraso 1500")});
    amb.usa_simulador(simulador);
    const AcessoBureau acesso{amb.sessao.bureau.host, amb.sessao.bureau.porta, AmbienteConsulta::OPERADOR, "segredo"};
    // Both debts must first exist at the simulator, which refuses to cancel a document it has no
    // registration for.
    InclusaoCheque no_bureau = Nova_inclusao_cheque(HOJE);
    no_bureau.CIC = CPF;
    no_bureau.NOME = "EMITENTE";
    no_bureau.BANCO = "341";
    no_bureau.AGENCIA = "0123";
    no_bureau.CHEQUE = "1";
    no_bureau.VR_CHEQUE = db::Centavos{100};
    no_bureau.DT_VENCIMENTO = HOJE.addDays(-40);
    ASSERT_TRUE(Chama_registro(*amb.dm().ligacao_bureau, "RegistroCheque", Argumentos_RegistroCheque(no_bureau, acesso))
                    .startsWith("000"));
    InclusaoPefin devedor = Nova_inclusao_pefin(HOJE);
    devedor.CIC = CNPJ;
    devedor.NOME = "COMERCIO XYZ";
    devedor.CONTRATO = "CT-9";
    devedor.VALOR = db::Centavos{5000};
    devedor.DT_VENCIMENTO = HOJE.addDays(-40);
    ASSERT_TRUE(Chama_registro(*amb.dm().ligacao_bureau, "RegistroSPC", Argumentos_RegistroSPC(devedor, acesso))
                    .startsWith("000"));

    for (const Exclusao& c : EXCLUSOES) {
        SCOPED_TRACE(c.instancia);
        const int codigo = c.pefin ? pefin(c.cic, "COMERCIO XYZ", std::nullopt) : cheque(c.cic, "1");
        TelaExclusao& t = abre(c.instancia);
        preenche(c.campos);
        roteiro->espera_pergunta(c.pergunta, true);
        roteiro->espera(TipoCaixa::Aviso, ATENCAO, SUCESSO_EXCLUSAO);
        // The boxes of both passes add up, so the count is taken afresh: 0 + 1 in the first pass,
        // and 2 + 1 in the second, after the question and notice of the first.
        const size_t caixas = roteiro->caixas().size() + 1;   // the question
        // Prepared before confirma(), as its body runs while the call is out; executado()
        // afterwards proves that these checks really ran.
        DuranteAChamada durante([&] {
            EXPECT_FALSE(filho<QWidget>(tela, "dbe_cic")->isEnabled()) << "inputs locked during the call";
            EXPECT_FALSE(filho<QWidget>(tela, "sb_confirma")->isEnabled());
            tela->close();   // the window's close button
            processa_eventos();
            // A failed ASSERT leaves only this lambda, which still avoids touching a freed window
            // in the checks that follow.
            ASSERT_FALSE(tela.isNull()) << "freed under its call";
            EXPECT_TRUE(tela->isVisible());
            EXPECT_EQ(filho<QLabel>(tela, "lb_aguarda")->text(), AGUARDANDO_PARA_FECHAR);
            QTest::keyClick(tela, Qt::Key_F1);
            // Calls the handler directly, past the disabled button, so it is ChamadaRegistro that
            // must turn the second confirm away.
            t.sb_confirmaClick();   // even past the locked button: one confirm at a time
            EXPECT_EQ(roteiro->caixas().size(), caixas) << "nothing asked again";
        });
        confirma();
        EXPECT_TRUE(durante.executado());
        processa_eventos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tela.isNull()) << "closed once the answer was handled";
        // Closing early did not lose the result: the copy was marked as in an ordinary run.
        EXPECT_EQ(situacao(codigo), "C 15/03/2027 7");
    }
}

// No answer within the library's time-out while the window waits to close: the outcome is said
// to be unknown, the cancellation is noted in the installation's recovery file, the copy stays
// active, and the window closes.
TEST_F(TelaExclusaoTeste, SemRespostaAoFecharFicaAnotada) {
    // Shortens the library's time-out before the simulator starts and the calls are made, since
    // the "trava" rule leaves them unanswered.
    VariavelAmbiente prazo("VELUNE_TIMEOUT_RESPOSTA", "1");
    ProcessoSimulador simulador({"--regras", regras(amb.pasta(), {CPF, CNPJ}, "trava")});
    amb.usa_simulador(simulador);
    // Only the text is padded, not the code: its 35 characters become 45, which with "999" makes
    // an answer of 48.
    const QString resposta = "999" + QStringLiteral("Tempo esgotado aguardando o bureau.").leftJustified(45);
    const QString anotado = QStringLiteral("Os dados estão anotados em %1.").arg(arquivo_recuperacao());
    for (const Exclusao& c : EXCLUSOES) {
        SCOPED_TRACE(c.instancia);
        const int codigo = c.pefin ? pefin(c.cic, "COMERCIO XYZ", std::nullopt) : cheque(c.cic, "1");
        abre(c.instancia);
        preenche(c.campos);
        roteiro->espera_pergunta(c.pergunta, true);
        // The one box after the question; a success notice would not be in the script.
        roteiro->espera(TipoCaixa::Erro, TRANSACAO, Mensagem_incerta(true, resposta, anotado));
        DuranteAChamada durante([&] { tela->close(); });
        confirma();
        EXPECT_TRUE(durante.executado());
        processa_eventos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tela.isNull());
        // Nobody knows whether the bureau cancelled, so the copy is left active and the file below
        // holds what is needed to check.
        EXPECT_EQ(situacao(codigo), "K");

        std::ifstream arquivo(Arquivo_recuperacao(amb.pasta()));
        std::stringstream texto;
        texto << arquivo.rdbuf();
        // The type letter and the document must follow the section's heading directly, S for PEFIN
        // and C for a cheque.
        EXPECT_NE(texto.str().find(EXCLUSAO_INCERTA + "]\nTIPO_REGISTRO=" + (c.pefin ? "S" : "C") + "\nCIC=" +
                                   c.cic.toStdString()),
                  std::string::npos)
            << texto.str();
        // The line break at the end keeps code 1 from matching an entry for 12.
        EXPECT_NE(texto.str().find("COD_REGISTRO=" + std::to_string(codigo) + "\n"), std::string::npos);
    }
}
