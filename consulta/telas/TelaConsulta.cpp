#include "consulta/telas/TelaConsulta.h"

#include "consulta/telas/LigacaoCampos.h"
#include "consulta/entrada/DescricaoProdutos.h"
#include "ui_BarraBotoes.h"
#include "ui_PainelResultado.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/resposta/PaginaResposta.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/ImagemInicial.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/SaidaCampo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace consulta {
namespace {

QString tempo_decorrido(qint64 ms) {
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

// Step 7: whatever way the run ends, the screen comes back as it was, if it still exists.
class TelaConsulta::Restauracao {
public:
    explicit Restauracao(TelaConsulta* tela) : tela_(tela), dm_(tela->contexto_.dm) { tela->em_execucao_ = true; }
    ~Restauracao() {
        dm_.estado.v_discando = false;
        if (!tela_) return;
        auto& b = *tela_->botoes_;
        b.sb_consulta->show();
        b.sb_saida->show();
        b.sb_nova->show();
        b.sb_cancela->hide();
        tela_->resultado_->pa_espera->hide();
        tela_->tempo_->stop();
        tela_->em_execucao_ = false;
        tela_->chamando_ = false;
        if (tela_->fechar_ao_terminar_) QTimer::singleShot(0, tela_, [t = tela_.data()] { t->Fecha_janela(); });
    }

private:
    QPointer<TelaConsulta> tela_;
    nucleo::TDM_global& dm_;
};

// The screen's answers to the engine: the question box, the waiting panel, v_discando, the page.
class TelaConsulta::Frente : public Acompanhamento {
public:
    explicit Frente(TelaConsulta* tela) : tela_(tela), estado_(tela->estado()) {}

    bool confirma(const QString& pergunta) override {
        if (quiral::Mensagem::pergunta(pergunta)) return true;
        tela_->campos_->foca(CampoEntrada::CIC);
        return false;
    }

    void inicio(const std::string& nome_operador) override {
        estado_.v_nome_usuario = nome_operador;
        auto& t = *tela_;
        t.Esconde_descricao();
        t.resultado_->wb_resultado->clear();
        t.Posiciona_espera();
        t.resultado_->pa_espera->show();
        t.resultado_->pa_espera->raise();
        t.resultado_->pg_resultado->setCurrentWidget(t.resultado_->ts_resultado);
        t.botoes_->sb_consulta->hide();
        t.botoes_->sb_saida->hide();
        t.botoes_->sb_nova->hide();
        if (t.param_.x25_declarado) t.botoes_->sb_cancela->show();
        t.chamando_ = true;
        t.Inicia_tempo();
    }

    void discando(bool ativo) override { estado_.v_discando = ativo; }

    bool abandonada() const override { return !tela_ || tela_->fechar_ao_terminar_; }

    bool resposta(const Resposta& r) override {
        auto& t = *tela_;
        t.chamando_ = false;
        t.Para_tempo();
        if (!r.produto.empty()) estado_.v_produto = r.produto;
        estado_.v_retorno = r.retorno.toStdString();
        t.resultado_->pa_espera->hide();
        t.Mostra_pagina(r.arquivo);
        // The value being typed is stored (and checked) before the journal takes the record.
        return t.campos_->confirma_todos();
    }

private:
    QPointer<TelaConsulta> tela_;
    nucleo::EstadoExecucao& estado_;
};

TelaConsulta::TelaConsulta(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos)
    : QWidget(pai), contexto_(contexto), produtos_(std::move(produtos)),
      resultado_(std::make_unique<Ui::PainelResultado>()), botoes_(std::make_unique<Ui::BarraBotoes>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 520);

    pa_entrada_ = new QFrame(this);
    pa_entrada_->setObjectName(QStringLiteral("pa_entrada"));
    pa_entrada_->setFrameShape(QFrame::StyledPanel);
    auto* painel = new QWidget(this);
    resultado_->setupUi(painel);
    auto* barra = new QFrame(this);
    botoes_->setupUi(barra);

    auto* meio = new QHBoxLayout;
    meio->addWidget(pa_entrada_);
    meio->addWidget(painel, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(meio, 1);
    tudo->addWidget(barra);

    // The browser fills its tab; the two panels lie over it where they were designed.
    resultado_->ts_resultado->installEventFilter(this);
    const bool tela_grande = quiral::ArquivoConfiguracao().Le_ini(QStringLiteral("Tela"), QStringLiteral("Resolucao")) ==
                             QLatin1String("1024x768");
    lugar_espera_ = tela_grande ? QPoint(305, 140) : resultado_->pa_espera->pos();
    resultado_->me_descricao->setPlainText(Descreve_produto(QString::fromStdString(estado().v_produto)).join('\n'));

    tempo_ = new QTimer(this);
    tempo_->setInterval(1000);
    connect(tempo_, &QTimer::timeout, this,
            [this] { resultado_->lb_tempo->setText(tempo_decorrido(inicio_.elapsed())); });

    connect(botoes_->sb_consulta, &QAbstractButton::clicked, this, &TelaConsulta::sb_consultaClick);
    connect(botoes_->sb_cancela, &QAbstractButton::clicked, this, &TelaConsulta::sb_cancelaClick);
    connect(botoes_->sb_nova, &QAbstractButton::clicked, this, &TelaConsulta::sb_novaClick);
    connect(botoes_->sb_saida, &QAbstractButton::clicked, this, &TelaConsulta::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, botoes_->sb_consulta);
    quiral::liga_tecla(this, Qt::Key_F2, botoes_->sb_nova);
    quiral::liga_tecla(this, Qt::Key_F3, botoes_->sb_saida);
    // Esc stops the call under way over any access mode (the library aborts a transfer too).
    quiral::liga_tecla(this, Qt::Key_Escape, [this] {
        if (chamando_) Cancela_chamada();
    });

    Rele_param();
    nucleo::Carrega_imagem_inicial(resultado_->im_espera, QString::fromStdString(param_.DIR_IMAGEM));
}

TelaConsulta::~TelaConsulta() = default;

nucleo::EstadoExecucao& TelaConsulta::estado() const { return contexto_.dm.estado; }

void TelaConsulta::Prepara(LigacaoCampos* campos) {
    campos_ = campos;
    quiral::instala_enter_proximo(this);
    // Installed after the Enter-moves-on filter, so it sees Enter first.
    qApp->installEventFilter(this);
}

void TelaConsulta::Rele_param() { param_ = db::Le_param(contexto_.dm.IBT_sorvaneconsulta()); }

// The designed place, moved up and left as far as needed for the panel to show whole in a
// window smaller than the one the place was designed for.
void TelaConsulta::Posiciona_espera() {
    auto* espera = resultado_->pa_espera;
    const QRect area = resultado_->ts_resultado->rect();
    const int x = std::max(0, std::min(lugar_espera_.x(), area.width() - espera->width()));
    const int y = std::max(0, std::min(lugar_espera_.y(), area.height() - espera->height()));
    espera->move(x, y);
}

bool TelaConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == resultado_->ts_resultado && evento->type() == QEvent::Resize) {
        const QRect area = resultado_->ts_resultado->rect();
        resultado_->wb_resultado->setGeometry(area);
        resultado_->pa_descricao->setGeometry(area.adjusted(24, 24, -24, -24).intersected(
            QRect(24, 24, area.width() - 48, 300)));
        Posiciona_espera();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !campos_) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Esc during a call, wherever the focus is: when the question box closes the window system
    // may give the focus to the main window, out of reach of the screen's own shortcut. Only
    // one call runs at a time, so only one screen answers.
    if (chamando_ && tecla->key() == Qt::Key_Escape && !tecla->isAutoRepeat()) {
        Cancela_chamada();
        return true;
    }
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->isAutoRepeat()) return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    const auto campo = widget && widget->hasFocus() ? campos_->campo(widget) : std::nullopt;
    if (!campo || em_execucao_ || !Enter_consulta(*campo)) return false;
    QTimer::singleShot(0, this, &TelaConsulta::sb_consultaClick);
    return true;
}

void TelaConsulta::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!mostrada_) {
        mostrada_ = true;
        // The window opens ready for typing, on its first input in tab order.
        QTimer::singleShot(0, this, [this] {
            for (QWidget* w = pa_entrada_->nextInFocusChain(); w && w != pa_entrada_; w = w->nextInFocusChain()) {
                if (pa_entrada_->isAncestorOf(w) && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        });
    }
    // Inside the main window the screen is an MDI child: activation comes from its frame.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && !ligada_ao_mdi_) {
        ligada_ao_mdi_ = true;
        connect(moldura, &QMdiSubWindow::aboutToActivate, this,
                [this] { quiral::executa_acao(this, [this] { Rele_param(); }); });
    }
}

void TelaConsulta::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !ligada_ao_mdi_)
        quiral::executa_acao(this, [this] { Rele_param(); });
}

void TelaConsulta::closeEvent(QCloseEvent* evento) {
    if (em_execucao_) {
        // The window goes out of sight now, its call is told to stop, and it closes when the
        // call returns, dropping the answer.
        evento->ignore();
        fechar_ao_terminar_ = true;
        (parentWidget() ? parentWidget() : this)->hide();
        if (chamando_) Cancela_chamada();
        return;
    }
    nucleo::SaidaCampo::suspende(this, true);
    qApp->removeEventFilter(this);
    QWidget::closeEvent(evento);
}

void TelaConsulta::Fecha_janela() {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

void TelaConsulta::Cancela_chamada() {
    if (contexto_.ligacao) contexto_.ligacao->CancelarDiscagemX25();
}

void TelaConsulta::sb_consultaClick() {
    if (em_execucao_) return;
    quiral::executa_acao(this, [this] { Executa(); });
}

void TelaConsulta::sb_cancelaClick() { Cancela_chamada(); }

void TelaConsulta::sb_novaClick() {
    if (em_execucao_) return;
    Limpa_registro();
    campos_->mostra_todos(true);
    campos_->foca(CampoEntrada::CIC);
    resultado_->wb_resultado->clear();
}

void TelaConsulta::sb_saidaClick() {
    if (!em_execucao_) Fecha_janela();
}

bool TelaConsulta::Identifica_produto() {
    auto& e = estado();
    if (auto codigo = consulta::Identifica_produto(windowTitle(), produtos_)) e.v_produto = codigo->toStdString();
    nucleo::Verifica_permissao(contexto_.dm, Tela_do_produto(QString::fromStdString(e.v_produto)).toStdString());
    return e.v_consulta;
}

void TelaConsulta::Inicia_tempo() {
    inicio_.start();
    resultado_->lb_tempo->setText(QStringLiteral("00:00:00"));
    tempo_->start();
}

void TelaConsulta::Para_tempo() {
    tempo_->stop();
    update();
}

void TelaConsulta::Esconde_descricao() { resultado_->pa_descricao->hide(); }

void TelaConsulta::Mostra_pagina(const QString& caminho) {
    auto* wb = resultado_->wb_resultado;
    wb->setSearchPaths({QFileInfo(caminho).absolutePath()});
    wb->setHtml(Le_pagina(caminho));
}

void TelaConsulta::Executa() {
    if (!campos_->confirma_todos()) return;
    if (!Identifica_produto()) return;
    if (auto r = Verifica_campos()) quiral::recusa(campos_->edit(r->campo), r->mensagem);
    if (Descricao_antes_da_pergunta()) Esconde_descricao();
    if (!contexto_.ligacao)
        throw quiral::Erro(QStringLiteral("A biblioteca de ligação com o bureau não está carregada."));

    const auto& e = estado();
    const quiral::ArquivoConfiguracao configuracao;
    MotorConsulta motor({*contexto_.ligacao, contexto_.dm.IBT_sorvaneconsulta(), param_, {e.v_usuario, e.v_senha},
                         e.v_dir_trabalho, e.v_codusuario, configuracao, contexto_.relogio});
    const ItemConsulta item{windowTitle().trimmed(), [this] { return Envio_consulta(); },
                            [this] { return Linha_jornal(); }};

    Restauracao restauracao(this);
    Frente frente(this);
    try {
        motor.executa(item, frente);
    } catch (const quiral::bureau::ChamadaAbandonada&) {
        // The program is ending: nothing to show.
    } catch (const ErroJornal& erro) {
        quiral::Mensagem::erro(titulo_transacao, texto_falha_gravacao);
        throw quiral::Erro(erro.what());
    }
}

}  // namespace consulta
