#include "TelaConsulta.h"

#include "ChamadaBureau.h"
#include "LigacaoCampos.h"
#include "LinhaOperador.h"
#include "PaginaResposta.h"
#include "Produtos.h"
#include "TrataResposta.h"
#include "ui_BarraBotoes.h"
#include "ui_PainelResultado.h"

#include "LigacaoVelune.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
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

// The operator closed the window while its consultation was under way: the rest is dropped.
struct ConsultaAbandonada : std::runtime_error {
    ConsultaAbandonada() : std::runtime_error("consulta abandonada") {}
};

quiral::bureau::LigacaoVelune& ligacao_bureau() {
    if (!DM_global || !DM_global->ligacao_bureau)
        throw quiral::Erro(QStringLiteral("A biblioteca de ligação com o bureau não está carregada."));
    return *DM_global->ligacao_bureau;
}

QString tempo_decorrido(qint64 ms) {
    return QTime(0, 0).addMSecs(ms % (24 * 3600 * 1000)).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

// Step 7: whatever way the run ends, the screen comes back as it was, if it still exists.
class TelaConsulta::Restauracao {
public:
    explicit Restauracao(TelaConsulta* tela) : tela_(tela) { tela->em_execucao_ = true; }
    ~Restauracao() {
        if (DM_global) DM_global->estado.v_discando = false;
        if (!tela_) return;
        auto& b = *tela_->botoes_;
        b.sb_consulta->show();
        b.sb_saida->show();
        b.sb_nova->show();
        b.sb_cancela->hide();
        tela_->resultado_->pa_espera->hide();
        tela_->tempo_->stop();
        tela_->em_execucao_ = false;
        if (tela_->fechar_ao_terminar_) QTimer::singleShot(0, tela_, [t = tela_.data()] { t->Fecha_janela(); });
    }

private:
    QPointer<TelaConsulta> tela_;
};

TelaConsulta::TelaConsulta(QWidget* pai, QStringList produtos)
    : QWidget(pai), produtos_(std::move(produtos)),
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
    if (tela_grande) resultado_->pa_espera->move(305, 140);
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
    quiral::liga_tecla(this, Qt::Key_Escape, [this] {
        if (estado().v_discando) sb_cancelaClick();
    });

    Rele_param();
    Carrega_imagem_inicial(resultado_->im_espera, QString::fromStdString(param_.DIR_IMAGEM));
}

TelaConsulta::~TelaConsulta() = default;

EstadoExecucao& TelaConsulta::estado() const {
    if (!DM_global) throw std::logic_error("TelaConsulta: no data module");
    return DM_global->estado;
}

void TelaConsulta::Prepara(LigacaoCampos* campos) {
    campos_ = campos;
    quiral::instala_enter_proximo(this);
    // Installed after the Enter-moves-on filter, so it sees Enter first.
    qApp->installEventFilter(this);
}

void TelaConsulta::Rele_param() { param_ = Le_param(DM_global->IBT_sorvaneconsulta()); }

bool TelaConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == resultado_->ts_resultado && evento->type() == QEvent::Resize) {
        const QRect area = resultado_->ts_resultado->rect();
        resultado_->wb_resultado->setGeometry(area);
        resultado_->pa_descricao->setGeometry(area.adjusted(24, 24, -24, -24).intersected(
            QRect(24, 24, area.width() - 48, 300)));
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !campos_) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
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
        // The call cannot be pulled back from the library: the window goes out of sight now and
        // closes when the call returns, dropping its answer.
        evento->ignore();
        fechar_ao_terminar_ = true;
        (parentWidget() ? parentWidget() : this)->hide();
        if (estado().v_discando) sb_cancelaClick();
        return;
    }
    SaidaCampo::suspende(this, true);
    qApp->removeEventFilter(this);
    QWidget::closeEvent(evento);
}

void TelaConsulta::Fecha_janela() {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

void TelaConsulta::sb_consultaClick() {
    if (em_execucao_) return;
    quiral::executa_acao(this, [this] { Executa(); });
}

void TelaConsulta::sb_cancelaClick() {
    ligacao_bureau().CancelarDiscagemX25();
}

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
    Verifica_permissao(*DM_global, Tela_do_produto(QString::fromStdString(e.v_produto)).toStdString());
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

void TelaConsulta::Esconde_descricao() {
    resultado_->pa_descricao->hide();
    descricao_escondida_ = true;
}

void TelaConsulta::Mostra_pagina(const QString& caminho) {
    auto* wb = resultado_->wb_resultado;
    wb->setSearchPaths({QFileInfo(caminho).absolutePath()});
    wb->setHtml(Le_pagina(caminho));
}

void TelaConsulta::Executa() {
    auto& e = estado();
    if (!campos_->confirma_todos()) return;
    if (!Identifica_produto()) return;
    if (auto r = Verifica_campos()) quiral::recusa(campos_->edit(r->campo), r->mensagem);
    if (Descricao_antes_da_pergunta()) Esconde_descricao();
    if (!quiral::Mensagem::pergunta(QStringLiteral("Deseja realmente consultar ") + windowTitle().trimmed() +
                                    QStringLiteral(" ?"))) {
        campos_->foca(CampoEntrada::CIC);
        return;
    }
    Esconde_descricao();
    e.v_nome_usuario = Nome_operador(DM_global->IBT_sorvaneconsulta(), e.v_usuario);

    resultado_->wb_resultado->clear();
    resultado_->pa_espera->show();
    resultado_->pa_espera->raise();
    resultado_->pg_resultado->setCurrentWidget(resultado_->ts_resultado);
    botoes_->sb_consulta->hide();
    botoes_->sb_saida->hide();
    botoes_->sb_nova->hide();
    if (param_.FORMA_ACESSO == "1") botoes_->sb_cancela->show();

    Restauracao restauracao(this);
    Inicia_tempo();

    QPointer<TelaConsulta> viva(this);
    const auto abandonada = [&viva] { return !viva || viva->fechar_ao_terminar_; };
    const ChamadaConsulta chamada{param_, e.v_usuario, e.v_senha,
                                  [this, &abandonada](bool x25) {
                                      if (abandonada()) throw ConsultaAbandonada();
                                      return Argumentos(x25);
                                  },
                                  [](bool discando) {
                                      if (DM_global) DM_global->estado.v_discando = discando;
                                  }};
    QString bruta;
    try {
        bruta = Executa_chamada(ligacao_bureau(), chamada);
    } catch (...) {
        if (abandonada()) return;
        throw;
    }
    if (abandonada()) return;
    Para_tempo();

    const auto tratada =
        Trata_resposta(bruta, QString::fromStdString(e.v_nome_usuario), Le_pares_substituicao(quiral::ArquivoConfiguracao()));
    e.v_retorno = tratada.retorno.toStdString();
    resultado_->pa_espera->hide();
    const auto exibicao = Regra_exibicao(tratada.retorno, tratada.texto);
    e.v_retorno = exibicao.retorno.toStdString();
    const QString atual = QString::fromStdString(e.v_dir_trabalho) + arquivo_pagina_atual;
    Grava_pagina(atual, exibicao.pagina);
    Mostra_pagina(atual);
    if (exibicao.retorno != retorno_respondida) return;

    if (!campos_->confirma_todos()) return;
    Grava_consulta(DM_global->IBT_sorvaneconsulta(), {e.v_dir_trabalho, e.v_produto, e.v_codusuario, e.v_usuario},
                   Linha_jornal(), exibicao.pagina);
}

}  // namespace consulta
