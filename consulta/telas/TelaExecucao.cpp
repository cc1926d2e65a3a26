#include "consulta/telas/TelaExecucao.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/telas/LigacaoCampos.h"

#include "bureau/ChamadaJanela.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/motor/EnvioRegistro.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/SaidaCampo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace consulta {
namespace {

QString tempo_decorrido(qint64 ms) {
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

TelaExecucao::TelaExecucao(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos)
    : QWidget(pai), contexto_(contexto), produtos_(std::move(produtos)) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 520);
    pa_entrada_ = new QFrame(this);
    pa_entrada_->setObjectName(QStringLiteral("pa_entrada"));
    pa_entrada_->setFrameShape(QFrame::StyledPanel);
    tempo_ = new QTimer(this);
    tempo_->setInterval(1000);
    connect(tempo_, &QTimer::timeout, this, [this] {
        if (lb_tempo_) lb_tempo_->setText(tempo_decorrido(inicio_.elapsed()));
    });
    // The opener names the product with the context; without it, the caption it sets does.
    produto_ = contexto_.produto.empty() ? produtos_.value(0) : QString::fromStdString(contexto_.produto);
    produto_fixado_ = !contexto_.produto.empty();
    // Esc stops the call under way over any access mode (the library aborts a transfer too).
    chamada_ = new quiral::bureau::ChamadaJanela(this, quiral::bureau::ChamadaJanela::AoFechar::Interrompe);
    chamada_->ao_esc([this] {
        if (chamando_) Esc_na_chamada();
    });
    chamada_->ao_pedir_fechamento([this] {
        fechar_ao_terminar_ = true;
        Fechada_na_chamada();
    });
    Rele_param();
}

TelaExecucao::~TelaExecucao() = default;

void TelaExecucao::Dispoe(QWidget* painel, QWidget* barra) {
    auto* meio = new QHBoxLayout;
    meio->addWidget(pa_entrada_);
    meio->addWidget(painel, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(meio, 1);
    tudo->addWidget(barra);
}

const nucleo::Sessao& TelaExecucao::sessao() const { return contexto_.sessao_ativa(); }

DadosBureau TelaExecucao::bureau() const {
    const auto& b = sessao().bureau;
    return {b.host, b.porta, produto_.toStdString(), b.usuario, b.senha};
}

ContextoConsulta TelaExecucao::contexto_consulta(const quiral::ArquivoConfiguracao& configuracao) const {
    const auto& s = sessao();
    return {*contexto_.ligacao, contexto_.dm.IBT_sorvaneconsulta(), param_, {s.bureau.usuario, s.bureau.senha},
            s.dir_trabalho, s.operador.cod_usuario, configuracao, relogio()};
}

void TelaExecucao::libera_na_chamada(QWidget* widget) { chamada_->libera(widget); }

void TelaExecucao::Define_espera(QWidget* painel, QLabel* tempo, QLabel* imagem, QWidget* area,
                                 QPoint lugar_tela_grande) {
    espera_ = painel;
    lb_tempo_ = tempo;
    im_espera_ = imagem;
    altura_espera_ = painel->height();
    area_espera_ = area;
    chamada_->libera(painel);
    const bool tela_grande = quiral::ArquivoConfiguracao().resolucao() == quiral::Resolucao::R1024x768;
    lugar_espera_ = tela_grande ? lugar_tela_grande : painel->pos();
    area->installEventFilter(this);
}

void TelaExecucao::Prepara(LigacaoCampos* campos) {
    campos_ = campos;
    quiral::instala_enter_proximo(this);
    // The bound edits take Enter here: it starts the screen's action or moves on.
    for (QLineEdit* edit : campos_->edits()) {
        quiral::libera_enter(edit);
        edit->installEventFilter(this);
    }
}

void TelaExecucao::Rele_param() { param_ = db::Le_param(contexto_.dm.IBT_sorvaneconsulta()); }

// This screen's own answer from the gate: another screen's gate leaves it alone.
bool TelaExecucao::Identifica_produto() {
    auto& dm = contexto_.dm;
    if (!dm.qr_permissao) throw std::logic_error("Identifica_produto: permission query not prepared");
    const auto direitos = dm.qr_permissao->consulta(sessao().operador.cod_perfil, Tela_do_produto(produto_).toStdString());
    if (!direitos) {
        quiral::Mensagem::erro(quiral::titulo_atencao, QString::fromUtf8(nucleo::texto_sem_permissao));
        return false;
    }
    return direitos->consulta;
}

void TelaExecucao::Foca_primeiro() {
    for (QWidget* w = pa_entrada_->nextInFocusChain(); w && w != pa_entrada_; w = w->nextInFocusChain()) {
        if (pa_entrada_->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The designed place, moved up and left as far as needed for the panel to show whole in a
// window smaller than the one the place was designed for. In an area lower than the panel the
// picture goes first, so that the texts show whole.
void TelaExecucao::Posiciona_espera() {
    if (!espera_) return;
    const QRect area = area_espera_->rect();
    if (im_espera_) {
        const bool cabe = area.height() >= altura_espera_;
        im_espera_->setVisible(cabe);
        espera_->resize(espera_->width(), cabe ? altura_espera_ : espera_->layout()->sizeHint().height());
    }
    const int x = std::max(0, std::min(lugar_espera_.x(), area.width() - espera_->width()));
    const int y = std::max(0, std::min(lugar_espera_.y(), area.height() - espera_->height()));
    espera_->move(x, y);
}

void TelaExecucao::Mostra_espera() {
    Posiciona_espera();
    espera_->show();
    espera_->raise();
}

void TelaExecucao::Esconde_espera() { espera_->hide(); }

void TelaExecucao::Inicia_tempo() {
    inicio_.start();
    lb_tempo_->setText(QStringLiteral("00:00:00"));
    tempo_->start();
}

void TelaExecucao::Para_tempo() {
    tempo_->stop();
    update();
}

void TelaExecucao::define_execucao(bool ativa) {
    em_execucao_ = ativa;
    if (ativa) return;
    tempo_->stop();
    chamando_ = false;
    // Closed during the call, the window's ChamadaJanela closes it; before the call, it is closed here.
    if (fechar_ao_terminar_ && !chamada_->fechamento_pedido()) QTimer::singleShot(0, this, [this] { Fecha_janela(); });
}

bool TelaExecucao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == area_espera_ && evento->type() == QEvent::Resize) {
        Ajusta_area(area_espera_->rect());
        Posiciona_espera();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !campos_) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || (tecla->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    const auto campo = widget && widget->hasFocus() ? campos_->campo(widget) : std::nullopt;
    if (!campo) return false;
    if (!tecla->isAutoRepeat()) Enter_no_campo(widget, *campo);
    return true;
}

void TelaExecucao::Enter_no_campo(QWidget* edit, CampoEntrada campo) {
    if (!em_execucao_ && Enter_acao(campo))
        QTimer::singleShot(0, this, [this] { Acao_enter(); });
    else
        quiral::passa_ao_proximo(edit, this);
}

void TelaExecucao::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!mostrada_) {
        mostrada_ = true;
        // The window opens ready for typing, on its first input in tab order.
        QTimer::singleShot(0, this, [this] { Foca_primeiro(); });
    }
    // Inside the main window the screen is an MDI child: activation comes from its frame.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && !ligada_ao_mdi_) {
        ligada_ao_mdi_ = true;
        connect(moldura, &QMdiSubWindow::aboutToActivate, this,
                [this] { quiral::executa_acao(this, [this] { Rele_param(); }); });
    }
}

void TelaExecucao::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    // The opener's caption names the product once; the screen keeps it for its whole life.
    if (evento->type() == QEvent::WindowTitleChange && !produto_fixado_) {
        if (auto codigo = consulta::Identifica_produto(windowTitle(), produtos_)) {
            produto_ = *codigo;
            produto_fixado_ = true;
        }
        Produto_definido();
    }
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !ligada_ao_mdi_)
        quiral::executa_acao(this, [this] { Rele_param(); });
}

// During the call the window's ChamadaJanela takes the close request; before it (the gate, the
// question) the same holds: out of sight now, closed when the run is over.
void TelaExecucao::closeEvent(QCloseEvent* evento) {
    if (em_execucao_) {
        evento->ignore();
        fechar_ao_terminar_ = true;
        (qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this)->hide();
        return;
    }
    // Leaving by closing does not check the edit being left.
    nucleo::SaidaCampo::suspende(this, true);
    campos_->suspende();
    QWidget::closeEvent(evento);
}

void TelaExecucao::Fecha_janela() {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

void TelaExecucao::Cancela_chamada() {
    if (contexto_.ligacao) contexto_.ligacao->CancelarDiscagemX25();
}

}  // namespace consulta
