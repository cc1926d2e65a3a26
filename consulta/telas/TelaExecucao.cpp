#include "consulta/telas/TelaExecucao.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/telas/LigacaoCampos.h"

#include "bureau/LigacaoVelune.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/FronteiraErro.h"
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
#include <QMdiSubWindow>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace consulta {
namespace {

QString tempo_decorrido(qint64 ms) {
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

TelaExecucao::TelaExecucao(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos)
    : QWidget(pai), contexto_(contexto), produtos_(std::move(produtos)) {
    if (contexto_.sessao) {
        const nucleo::Sessao& sessao = *contexto_.sessao;
        estado_.v_host = sessao.bureau.host;
        estado_.v_porta = sessao.bureau.porta;
        estado_.v_usuario = sessao.bureau.usuario;
        estado_.v_senha = sessao.bureau.senha;
        estado_.v_dir_trabalho = sessao.dir_trabalho;
        estado_.v_codusuario = sessao.operador.cod_usuario;
    }
    estado_.v_produto = contexto_.produto;
    estado_.v_consulta = contexto_.direitos.consulta;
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
    // Esc stops the call under way over any access mode (the library aborts a transfer too).
    quiral::liga_tecla(this, Qt::Key_Escape, [this] {
        if (chamando_) Esc_na_chamada();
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

void TelaExecucao::Define_espera(QWidget* painel, QLabel* tempo, QWidget* area, QPoint lugar_tela_grande) {
    espera_ = painel;
    lb_tempo_ = tempo;
    area_espera_ = area;
    const bool tela_grande = quiral::ArquivoConfiguracao().resolucao() == quiral::Resolucao::R1024x768;
    lugar_espera_ = tela_grande ? lugar_tela_grande : painel->pos();
    area->installEventFilter(this);
}

void TelaExecucao::Prepara(LigacaoCampos* campos) {
    campos_ = campos;
    quiral::instala_enter_proximo(this);
    // Installed after the Enter-moves-on filter, so it sees Enter first.
    qApp->installEventFilter(this);
}

void TelaExecucao::Rele_param() { param_ = db::Le_param(contexto_.dm.IBT_sorvaneconsulta()); }

bool TelaExecucao::Identifica_produto() {
    auto& e = estado();
    if (auto codigo = consulta::Identifica_produto(windowTitle(), produtos_)) e.v_produto = codigo->toStdString();
    if (!contexto_.dm.qr_permissao) throw std::logic_error("Identifica_produto: permission query not prepared");
    const auto direitos = nucleo::Verifica_permissao(*contexto_.dm.qr_permissao, contexto_.sessao_ativa().operador.cod_perfil,
                                                     Tela_do_produto(QString::fromStdString(e.v_produto)).toStdString());
    e.v_consulta = direitos && direitos->consulta;
    return e.v_consulta;
}

// The designed place, moved up and left as far as needed for the panel to show whole in a
// window smaller than the one the place was designed for.
void TelaExecucao::Posiciona_espera() {
    if (!espera_) return;
    const QRect area = area_espera_->rect();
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
    if (fechar_ao_terminar_) QTimer::singleShot(0, this, [this] { Fecha_janela(); });
}

bool TelaExecucao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == area_espera_ && evento->type() == QEvent::Resize) {
        Ajusta_area(area_espera_->rect());
        Posiciona_espera();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !campos_) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Esc during a call, wherever the focus is: when the question box closes the window system
    // may give the focus to the main window, out of reach of the screen's own shortcut. Only
    // one call runs at a time, so only one screen answers.
    if (chamando_ && tecla->key() == Qt::Key_Escape && !tecla->isAutoRepeat()) {
        Esc_na_chamada();
        return true;
    }
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->isAutoRepeat()) return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    const auto campo = widget && widget->hasFocus() ? campos_->campo(widget) : std::nullopt;
    if (!campo || em_execucao_ || !Enter_acao(*campo)) return false;
    QTimer::singleShot(0, this, [this] { Acao_enter(); });
    return true;
}

void TelaExecucao::showEvent(QShowEvent* evento) {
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

void TelaExecucao::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !ligada_ao_mdi_)
        quiral::executa_acao(this, [this] { Rele_param(); });
}

void TelaExecucao::closeEvent(QCloseEvent* evento) {
    if (em_execucao_) {
        // The window goes out of sight now, its run is told to stop, and it closes when the
        // run returns, dropping what is left.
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
