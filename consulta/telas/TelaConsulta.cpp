/*
 * Runs one consultation from the screen and keeps its controls in step with it. Executa makes the
 * checks, then gives MotorConsulta the item and a Frente, through which the engine asks the
 * question, announces the call and delivers the answer. A Restauracao spans the run and puts
 * buttons, waiting panel and state flags back on every exit, including exceptions. Both helpers
 * hold the screen through a QPointer, because it can be destroyed while the run is processing
 * events.
 */
#include "consulta/telas/TelaConsulta.h"

#include "shell/nucleo/LigacaoExigida.h"
#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/telas/ExibePagina.h"
#include "consulta/telas/LigacaoCampos.h"
#include "ui_BarraBotoes.h"
#include "ui_PainelResultado.h"

#include "bureau/ChamadaJanela.h"
#include "bureau/ExecutorChamada.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/ImagemInicial.h"

#include <QLineEdit>
#include <QPointer>

namespace consulta {

// Step 7: whatever way the run ends, the screen comes back as it was, if it still exists.
class TelaConsulta::Restauracao {
public:
    // From here em_execucao() is true: the click handlers ignore new starts, and a close request
    // only hides the window until the run is over.
    explicit Restauracao(TelaConsulta* tela) : tela_(tela) { tela->define_execucao(true); }
    // The bureau part of the run starts: the window owns the call until the run ends.
    void comeca_chamada() { vez_.emplace(tela_->chamada()); }
    ~Restauracao() {
        // Gives the call back even when the screen is gone; everything after the check touches the
        // screen.
        vez_.reset();
        if (!tela_) return;
        auto& b = *tela_->botoes_;
        b.sb_consulta->show();
        b.sb_saida->show();
        b.sb_nova->show();
        b.sb_cancela->hide();
        tela_->Esconde_espera();
        tela_->define_discando(false);
        // Comes last because it can queue the window's closing, when that was asked for during the
        // run. By then the controls are already restored.
        tela_->define_execucao(false);
    }

private:
    QPointer<TelaConsulta> tela_;
    std::optional<quiral::bureau::ChamadaJanela::Vez> vez_;
};

// The screen's answers to the engine: the question box, the waiting panel, the page.
class TelaConsulta::Frente : public Acompanhamento {
public:
    Frente(TelaConsulta* tela, Restauracao& restauracao) : tela_(tela), restauracao_(restauracao) {}

    // A "no" puts the cursor back on the CPF/CNPJ field. The screen is tested again because the
    // box may have outlived it.
    bool confirma(const QString& pergunta) override {
        if (quiral::Mensagem::pergunta(pergunta)) return true;
        if (tela_) tela_->campos().foca(CampoEntrada::CIC);
        return false;
    }

    void inicio(const std::string& nome_operador) override {
        (void)nome_operador;
        // Takes the call before the screen changes, so the buttons are not yet hidden if this
        // throws.
        restauracao_.comeca_chamada();
        auto& t = *tela_;
        t.Esconde_descricao();
        t.resultado_->wb_resultado->clear();
        t.Mostra_espera();
        t.resultado_->pg_resultado->setCurrentWidget(t.resultado_->ts_resultado);
        t.botoes_->sb_consulta->hide();
        t.botoes_->sb_saida->hide();
        t.botoes_->sb_nova->hide();
        // Cancelling acts only on X.25 dialling, so the button appears only when that access is
        // declared.
        if (t.param().x25_declarado) t.botoes_->sb_cancela->show();
        // Esc is acted on only while this flag is set; resposta clears it before showing the page.
        t.define_chamando(true);
        t.Inicia_tempo();
    }

    void discando(bool ativo) override {
        if (tela_) tela_->define_discando(ativo);
    }

    // Counts as abandoned both a destroyed screen and one whose closing was requested during the
    // run.
    bool abandonada() const override { return !tela_ || tela_->fechar_ao_terminar(); }

    bool resposta(const Resposta& r) override {
        auto& t = *tela_;
        t.define_chamando(false);
        t.Para_tempo();
        t.define_retorno(r.retorno);
        t.Esconde_espera();
        t.Mostra_pagina(r.arquivo);
        // The value being typed is stored (and checked) before the journal takes the record.
        return t.campos().confirma_todos();
    }

private:
    QPointer<TelaConsulta> tela_;
    Restauracao& restauracao_;
};

TelaConsulta::TelaConsulta(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos)
    : TelaExecucao(contexto, pai, std::move(produtos)), resultado_(std::make_unique<Ui::PainelResultado>()),
      botoes_(std::make_unique<Ui::BarraBotoes>()) {
    auto* painel = new QWidget(this);
    resultado_->setupUi(painel);
    auto* barra = new QFrame(this);
    botoes_->setupUi(barra);

    Dispoe(painel, barra);

    // The browser fills its tab; the two panels lie over it where they were designed.
    Define_espera(resultado_->pa_espera, resultado_->lb_tempo, nullptr, resultado_->ts_resultado, QPoint(305, 140));
    libera_na_chamada(botoes_->sb_cancela);
    // Fills the description for the product the base constructor chose. Inside a constructor the
    // call reaches this class's version, not an override in a derived screen.
    Produto_definido();

    connect(botoes_->sb_consulta, &QAbstractButton::clicked, this, &TelaConsulta::sb_consultaClick);
    connect(botoes_->sb_cancela, &QAbstractButton::clicked, this, &TelaConsulta::sb_cancelaClick);
    connect(botoes_->sb_nova, &QAbstractButton::clicked, this, &TelaConsulta::sb_novaClick);
    connect(botoes_->sb_saida, &QAbstractButton::clicked, this, &TelaConsulta::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, botoes_->sb_consulta);
    quiral::liga_tecla(this, Qt::Key_F2, botoes_->sb_nova);
    quiral::liga_tecla(this, Qt::Key_F3, botoes_->sb_saida);
    nucleo::Carrega_imagem_inicial(resultado_->im_espera, QString::fromStdString(param().DIR_IMAGEM));
}

// Defined here because the unique_ptr members need the complete Ui types, which the header only
// declares.
TelaConsulta::~TelaConsulta() = default;

void TelaConsulta::Produto_definido() {
    resultado_->me_descricao->setPlainText(Descreve_produto(produto()).join('\n'));
}

// The browser takes the whole area; the description keeps a 24-pixel margin and is at most 300
// high. An 800x600 area gives it 752x300, and an 800x200 area gives 752x152.
void TelaConsulta::Ajusta_area(const QRect& area) {
    resultado_->wb_resultado->setGeometry(area);
    resultado_->pa_descricao->setGeometry(
        area.adjusted(24, 24, -24, -24).intersected(QRect(24, 24, area.width() - 48, 300)));
}

void TelaConsulta::sb_consultaClick() {
    // F1 and a queued Enter also arrive here, so the test belongs in the handler and not only in
    // the button's visibility.
    if (em_execucao()) return;
    quiral::executa_acao(this, [this] { Executa(); });
}

void TelaConsulta::sb_cancelaClick() { Cancela_chamada(); }

void TelaConsulta::sb_novaClick() {
    if (em_execucao()) return;
    Limpa_registro();
    campos().mostra_todos(true);
    Foca_primeiro();
    resultado_->wb_resultado->clear();
}

void TelaConsulta::sb_saidaClick() {
    if (!em_execucao()) Fecha_janela();
}

void TelaConsulta::Esconde_descricao() { resultado_->pa_descricao->hide(); }

void TelaConsulta::Mostra_pagina(const QString& caminho) {
    Exibe_pagina(*resultado_->wb_resultado, caminho);
}

// The order matters: typed values are stored first, then permission, fields and connection are
// checked. All of this precedes Restauracao, so a refusal leaves buttons and flags untouched.
void TelaConsulta::Executa() {
    if (!campos().confirma_todos()) return;
    // A false result ends the run quietly; the message for missing rights has already been shown
    // there.
    if (!Identifica_produto()) return;
    if (auto r = Verifica_campos()) quiral::recusa(campos().edit(r->campo), r->mensagem);
    if (Descricao_antes_da_pergunta()) Esconde_descricao();
    nucleo::Exige_ligacao(contexto());
    // Told before the question: another window's call holds the line.
    if (quiral::bureau::ChamadaJanela::alguma_em_andamento())
        throw quiral::Erro(QString::fromUtf8(quiral::bureau::ChamadaEmAndamento().what()));

    const quiral::ArquivoConfiguracao configuracao;
    MotorConsulta motor(contexto_consulta(configuracao));
    const ItemConsulta item{windowTitle().trimmed(), [this] { return Envio_consulta(); },
                            [this] { return Linha_jornal(); }};

    // Declared before frente, which keeps a reference to it, and outside the try, so the run still
    // counts as active while the handlers below show their message.
    Restauracao restauracao(this);
    Frente frente(this, restauracao);
    try {
        motor.executa(item, frente);
    } catch (const quiral::bureau::ChamadaAbandonada&) {
        // The program is ending: nothing to show.
    } catch (const ErroJornal& erro) {
        // Says first that recording failed, then passes the detailed text on to executa_acao; the
        // screen is restored while the exception unwinds.
        quiral::Mensagem::erro(quiral::titulo_transacao, texto_falha_gravacao);
        throw quiral::Erro(erro.what());
    }
}

}  // namespace consulta
