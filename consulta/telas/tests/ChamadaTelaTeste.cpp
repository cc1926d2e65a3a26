// The call a consultation screen owns, on each of the four screens against the simulator's slow
// and hanging documents: closing the screen during the call, its keys pressed again, a second
// screen calling meanwhile, Esc in another window; and what each screen keeps of its own (its
// product), how a screen closes with a half-typed document, where the cursor goes on the cheque
// screens after Nova.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/TF_CONSULTA3.h"
#include "consulta/telas/TF_CONSULTA4.h"
#include "consulta/telas/TelaExecucao.h"

#include "bureau/ChamadaJanela.h"
#include "shell/comum/MensagemRoteiro.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <fstream>

using quiral::TipoCaixa;
using simulador::teste::ProcessoSimulador;

namespace {

const char* const DIGITADA = "341000110180001235600123456782";
// Another cheque (a lot takes a cheque once).
const char* const DIGITADA_OUTRO = "341000100180001245600123456782";
const char* const LENTO = "11111111111";    // answered 3 s late
const char* const TRAVADO = "22222222222";  // never answered
const QString EM_ANDAMENTO = QStringLiteral("Já existe uma chamada ao bureau em andamento.");

enum class Tipo { Documento, Cheque, LoteDocumentos, LoteCheques };

const char* nome(Tipo t) {
    switch (t) {
    case Tipo::Documento: return "documento";
    case Tipo::Cheque: return "cheque";
    case Tipo::LoteDocumentos: return "lote de documentos";
    case Tipo::LoteCheques: return "lote de cheques";
    }
    return "";
}

bool lote(Tipo t) { return t == Tipo::LoteDocumentos || t == Tipo::LoteCheques; }
bool cheque(Tipo t) { return t == Tipo::Cheque || t == Tipo::LoteCheques; }

class ChamadaTela : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;

    void TearDown() override { EXPECT_FALSE(quiral::bureau::ChamadaJanela::alguma_em_andamento()); }

    QWidget* abre(Tipo t) {
        const std::string produto = cheque(t) ? "2" : "5";
        return amb.abre(nucleo::Entrada_produto(*nucleo::Produto_por_codigo(produto), lote(t)));
    }
    static QString pergunta(Tipo t) {
        return cheque(t) ? QStringLiteral("Deseja realmente consultar CH + CONFIRMEI ?")
                         : QStringLiteral("Deseja realmente consultar CARTORIAL ?");
    }
    static Qt::Key tecla_consulta(Tipo t) { return lote(t) ? Qt::Key_F2 : Qt::Key_F1; }
    void digita(QWidget* tela, const char* caixa, const QString& texto) {
        digita_e_sai(tela, caixa, texto);
        processa_eventos();
    }
    // The screen's entry filled with `cic`; a lot takes it as its item.
    void preenche(QWidget* tela, Tipo t, const QString& cic) {
        digita(tela, "dbe_cic", cic);
        if (cheque(t)) {
            digita(tela, "dbe_cmc7_digitado", cheques_digitados_++ % 2 == 0 ? DIGITADA : DIGITADA_OUTRO);
            digita(tela, "dbe_valor", QStringLiteral("150,00"));
        }
        if (lote(t)) {
            QTest::keyClick(tela, Qt::Key_F1);
            processa_eventos();
        }
    }
    int cheques_digitados_ = 0;
    static bool esperando(QWidget* tela) { return filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela); }
    static bool em_execucao(QWidget* tela) { return static_cast<consulta::TelaExecucao*>(tela)->em_execucao(); }
    // Runs `acao` once the waiting panel of `tela` shows.
    void quando_esperando(QWidget* tela, std::function<void()> acao) {
        auto* vigia = new QTimer(tela);
        QObject::connect(vigia, &QTimer::timeout, tela, [=] {
            if (!esperando(tela)) return;
            vigia->stop();
            acao();
        });
        vigia->start(5);
    }
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
    static void espera_destruir(QPointer<QWidget>& tela) {
        for (int i = 0; i < 50 && tela; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            processa_eventos();
        }
    }
};

struct CasoFecha {
    Tipo tipo;
    const char* documento;
};

class FechaNaChamada : public ChamadaTela, public ::testing::WithParamInterface<CasoFecha> {};

// Closed during its call (its keys pressed again first): the screen lives until the call is
// over, asks nothing more, keeps nothing of the stopped consultation, and then closes.
TEST_P(FechaNaChamada, AJanelaSoFechaDepoisDaChamadaENadaEJornalizado) {
    const auto caso = GetParam();
    SCOPED_TRACE(nome(caso.tipo));
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QPointer<QWidget> tela = abre(caso.tipo);
    preenche(tela, caso.tipo, QString::fromLatin1(caso.documento));
    bool viva_depois_do_pedido = false, fora_de_vista = false;
    quando_esperando(tela, [&] {
        for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Return}) QTest::keyClick(tela, k);
        processa_eventos();
        EXPECT_FALSE(tela->close());
        viva_depois_do_pedido = !tela.isNull();
        fora_de_vista = !tela->isVisible();
    });
    roteiro->espera_pergunta(pergunta(caso.tipo), true);
    QTest::keyClick(tela, tecla_consulta(caso.tipo));
    EXPECT_TRUE(viva_depois_do_pedido);
    EXPECT_TRUE(fora_de_vista);
    espera_destruir(tela);
    EXPECT_TRUE(tela.isNull()) << "the screen closes once its call is over";
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, FechaNaChamada,
    ::testing::Values(CasoFecha{Tipo::Documento, LENTO}, CasoFecha{Tipo::Documento, TRAVADO},
                      CasoFecha{Tipo::Cheque, LENTO}, CasoFecha{Tipo::Cheque, TRAVADO},
                      CasoFecha{Tipo::LoteDocumentos, LENTO}, CasoFecha{Tipo::LoteDocumentos, TRAVADO},
                      CasoFecha{Tipo::LoteCheques, LENTO}, CasoFecha{Tipo::LoteCheques, TRAVADO}));

class SegundaTela : public ChamadaTela, public ::testing::WithParamInterface<Tipo> {};

// A second screen's call while the first hangs is refused before its question; Esc on the first
// (twice on a lot: stop after the item, then cut it) frees the line and the second then consults.
TEST_P(SegundaTela, ChamadaDeOutraTelaERecusadaAntesDaPergunta) {
    const Tipo tipo = GetParam();
    SCOPED_TRACE(nome(tipo));
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* primeira = abre(tipo);
    preenche(primeira, tipo, QString::fromLatin1(TRAVADO));
    QWidget* segunda = abre(Tipo::Documento);
    digita(segunda, "dbe_cic", QStringLiteral("98765432100"));
    QString aviso_apos_esc;
    quando_esperando(primeira, [&] {
        QApplication::setActiveWindow(segunda);
        QTest::keyClick(segunda, Qt::Key_F1);
        processa_eventos();
        QTest::keyClick(primeira, Qt::Key_Escape);
        if (lote(tipo)) {
            aviso_apos_esc = filho<QLabel>(primeira, "lb_aviso")->text();
            QTest::keyClick(primeira, Qt::Key_Escape);
        }
    });
    roteiro->espera_pergunta(pergunta(tipo), true);
    roteiro->espera(TipoCaixa::Erro, EM_ANDAMENTO);
    if (lote(tipo))
        roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote interrompida.\n0 de 1 consultas realizadas.\n"
                                                         "0 ocorrência(s) e 0 falha(s)\n"
                                                         "Consulta (F2) continua com as consultas que faltam."));
    QApplication::setActiveWindow(primeira);
    processa_eventos();
    QTest::keyClick(primeira, tecla_consulta(tipo));
    cumprido();
    EXPECT_FALSE(em_execucao(primeira));
    EXPECT_FALSE(esperando(primeira));
    EXPECT_EQ(amb.conta_consultas(), 0);
    if (lote(tipo)) {
        EXPECT_EQ(aviso_apos_esc, QStringLiteral("Interrupção pedida: o lote para após a consulta em andamento.\n"
                                                 "Esc de novo cancela a consulta em andamento."));
        EXPECT_EQ(static_cast<consulta::TelaLote*>(primeira)->lote().resultado(0), consulta::ResultadoItem::NaoConsultado)
            << "the cut item is still to be consulted";
    }

    QApplication::setActiveWindow(segunda);
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    QTest::keyClick(segunda, Qt::Key_F1);
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 1);
}

INSTANTIATE_TEST_SUITE_P(Telas, SegundaTela,
                         ::testing::Values(Tipo::Documento, Tipo::Cheque, Tipo::LoteDocumentos, Tipo::LoteCheques));

class OutraJanela : public ChamadaTela, public ::testing::WithParamInterface<Tipo> {};

// Esc in an unrelated dialog closes that dialog and leaves the running lot alone; the lot's
// waiting panel shows its count whole in a low page pane.
TEST_P(OutraJanela, EscNumDialogoNaoTocaOLote) {
    const Tipo tipo = GetParam();
    SCOPED_TRACE(nome(tipo));
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* tela = abre(tipo);
    preenche(tela, tipo, QString::fromLatin1(LENTO));
    preenche(tela, tipo, QStringLiteral("98765432100"));
    filho<QSplitter>(tela, "sp_lote")->setSizes({400, 100});
    processa_eventos();
    bool dialogo_fechou = false, contagem_inteira = false;
    QString progresso, aviso;
    quando_esperando(tela, [&] {
        QDialog dialogo;
        auto* campo = new QLineEdit(&dialogo);
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        campo->setFocus();
        processa_eventos();
        QTest::keyClick(campo, Qt::Key_Escape);
        dialogo_fechou = !dialogo.isVisible();
        aviso = filho<QLabel>(tela, "lb_aviso")->text();
        auto* area = filho<QWidget>(tela, "pa_pagina");
        auto* contagem = filho<QLabel>(tela, "lb_progresso");
        progresso = contagem->text();
        const QRect onde(contagem->mapTo(area, QPoint(0, 0)), contagem->size());
        contagem_inteira = contagem->isVisible() && area->rect().contains(onde) &&
                           contagem->height() >= contagem->sizeHint().height();
    });
    roteiro->espera_pergunta(pergunta(tipo), true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n1 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    EXPECT_TRUE(dialogo_fechou) << "the dialog keeps its Esc";
    EXPECT_EQ(aviso, QStringLiteral("Esc: interrompe o lote após a consulta em andamento."));
    EXPECT_EQ(progresso, QStringLiteral("1 de 2"));
    EXPECT_TRUE(contagem_inteira);
    EXPECT_EQ(amb.conta_consultas(), 2);
}

INSTANTIATE_TEST_SUITE_P(Lotes, OutraJanela, ::testing::Values(Tipo::LoteDocumentos, Tipo::LoteCheques));

// Each screen keeps the product it was opened for: a document lot for Jurídica Nacional opened
// before a Cartorial screen still takes only CNPJs and sends its items as product 6.
TEST_F(ChamadaTela, OLoteGuardaOProdutoComQueFoiAberto) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    auto* juridica = static_cast<consulta::TF_CONSULTA3*>(
        amb.abre(nucleo::Entrada_produto(*nucleo::Produto_por_codigo("6"), true)));
    amb.abre_produto("5");
    const std::string arquivo = amb.pasta().string() + "/LOTE.TXT";
    std::ofstream(arquivo, std::ios::binary) << "52998224725\r\n11222333000181\r\n";
    juridica->escolhe_arquivo = [&] { return QString::fromStdString(arquivo); };
    QApplication::setActiveWindow(juridica);
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    roteiro->espera(TipoCaixa::Alerta, QStringLiteral("Leitura"),
                    QStringLiteral("Linha 1: 52998224725 - Documento inválido. Não será incluído no lote."));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar JURÍDICA NACIONAL ?"), true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n1 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(juridica, Qt::Key_F4);
    cumprido();
    ASSERT_EQ(amb.conta_consultas(), 1);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TIPO_CONSULTA"), "6");
}

// Closing a screen in its frame with a half-typed document closes it and shows nothing.
TEST_F(ChamadaTela, FecharComDocumentoPelaMetadeNaoValida) {
    for (Tipo tipo : {Tipo::Documento, Tipo::Cheque, Tipo::LoteDocumentos, Tipo::LoteCheques}) {
        SCOPED_TRACE(nome(tipo));
        QMainWindow principal;
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.show();
        QPointer<QWidget> tela = abre(tipo);
        QPointer<QMdiSubWindow> moldura = area->addSubWindow(tela);
        moldura->setAttribute(Qt::WA_DeleteOnClose);
        moldura->show();
        QApplication::setActiveWindow(&principal);
        auto* cic = filho<QLineEdit>(tela, "dbe_cic");
        cic->setFocus();
        QTest::keyClicks(cic, QStringLiteral("123"));
        processa_eventos();
        ASSERT_TRUE(cic->hasFocus());
        moldura->close();
        espera_destruir(tela);
        EXPECT_TRUE(tela.isNull());
        EXPECT_TRUE(roteiro->caixas().empty()) << "no box over the main window";
    }
}

struct CasoFoco {
    Tipo tipo;
    bool leitora;
    const char* foco;
};

class FocoCheque : public ChamadaTela, public ::testing::WithParamInterface<CasoFoco> {};

// After Nova and after Inclui the cheque screens wait on the CMC-7 line (the reader's when it is
// on), where the next scanned cheque lands.
TEST_P(FocoCheque, NovaEIncluiVoltamALinhaCmc7) {
    const auto caso = GetParam();
    SCOPED_TRACE(nome(caso.tipo));
    amb.define_param("UTILIZA_LEITORA", caso.leitora ? "T" : "F");
    QWidget* tela = abre(caso.tipo);
    if (lote(caso.tipo) && !caso.leitora) {
        preenche(tela, caso.tipo, QStringLiteral("52998224725"));
        EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, caso.foco)) << "after Inclui";
    }
    digita(tela, "dbe_cic", QStringLiteral("52998224725"));
    if (lote(caso.tipo)) roteiro->espera_pergunta(QStringLiteral("Deseja realmente excluir o lote completamente ?"), true);
    QTest::keyClick(tela, lote(caso.tipo) ? Qt::Key_F3 : Qt::Key_F2);
    processa_eventos();
    cumprido();
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, caso.foco)) << "after Nova";
}

INSTANTIATE_TEST_SUITE_P(Telas, FocoCheque,
                         ::testing::Values(CasoFoco{Tipo::Cheque, true, "dbe_codigo"},
                                           CasoFoco{Tipo::Cheque, false, "dbe_cmc7_digitado"},
                                           CasoFoco{Tipo::LoteCheques, true, "dbe_codigo"},
                                           CasoFoco{Tipo::LoteCheques, false, "dbe_cmc7_digitado"}));

}  // namespace
