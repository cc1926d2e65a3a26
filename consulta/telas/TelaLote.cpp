/*
 * Runs a lot of consultations from one window: a grid over the lot, a page that follows the
 * current row, and a run that fills in the answers. The grid's model is given callbacks into the
 * lot instead of a copy, so a change of items or order is followed by Lote_mudou. Consulta_lote
 * collects the rows still unanswered, goes through its refusals and hands the engine a Frente,
 * which writes each outcome to the lot and the grid. Restauracao brackets that run and puts the
 * screen back however it ends. Esc and closing reach the run through parar_ and cortar_, which
 * Frente reads.
 */
#include "consulta/telas/TelaLote.h"

#include "shell/nucleo/LigacaoExigida.h"
#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/telas/ExibePagina.h"
#include "consulta/telas/LigacaoCampos.h"
#include "exportacao/telas/ExportaTela.h"
#include "ui_BarraLote.h"
#include "ui_PainelLote.h"

#include "bureau/ChamadaJanela.h"
#include "bureau/ExecutorChamada.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/ImagemInicial.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace consulta {

namespace {

// The three texts follow the run: this one from its start, aviso_parada after a first Esc outside
// dialling, aviso_corte once the call itself is cancelled.
const QString aviso_esc = QStringLiteral("Esc: interrompe o lote após a consulta em andamento.");
const QString aviso_parada = QStringLiteral(
    "Interrupção pedida: o lote para após a consulta em andamento.\nEsc de novo cancela a consulta em andamento.");
const QString aviso_corte = QStringLiteral("Cancelando a consulta em andamento.");

// The result holds positions in the lot, in lot order, and is empty for an empty lot as well as
// for a fully answered one.
std::vector<std::size_t> pendentes(const LoteBase& lote) {
    std::vector<std::size_t> linhas;
    for (std::size_t n = 0; n < lote.tamanho(); ++n)
        if (lote.resultado(n) == ResultadoItem::NaoConsultado) linhas.push_back(n);
    return linhas;
}

// The tally after a run: a stopped lot says so and how far it went, never "concluída" alone.
QString Texto_fim_lote(const LoteBase& lote, std::size_t restantes) {
    // The count decides, not the stop flag: a stop asked during the last item still reads as
    // concluded if that item was answered. With 10 items and 4 left, the other text says "6 de
    // 10".
    if (restantes == 0) return Texto_conclusao_lote(lote.ocorrencias(), lote.falhas());
    return QStringLiteral("Consulta do lote interrompida.\n%1 de %2 consultas realizadas.\n%3\n"
                          "Consulta (F2) continua com as consultas que faltam.")
        .arg(lote.tamanho() - restantes)
        .arg(lote.tamanho())
        .arg(Texto_contagem_lote(lote.ocorrencias(), lote.falhas()));
}

}  // namespace

// Step 11: whatever way the run ends, the screen comes back, on the lot's first item.
class TelaLote::Restauracao {
public:
    // The running flag goes up before the engine asks its question, so the keys that include,
    // delete, order or start again are refused while that box is open.
    explicit Restauracao(TelaLote* tela) : tela_(tela) {
        tela->define_execucao(true);
        // Flags left from a stopped run would make interrompe() true at once and end the new run.
        tela->parar_ = tela->cortar_ = false;
    }
    // The bureau part of the run starts: the window owns the call until the run ends.
    void comeca_chamada() { vez_.emplace(tela_->chamada()); }
    // The connection is open and the first item goes out: the lot is consulted from here on.
    void comeca_itens() { comecou_ = true; }
    ~Restauracao() {
        // The window's turn on the call ends first, and before the null check, so it is given up
        // even when the window no longer exists.
        vez_.reset();
        if (!tela_) return;
        TelaLote& t = *tela_;
        t.Mostra_botoes_lote(true);
        t.Mostra_botoes_proprios(true);
        t.botoes_->sb_cancela->hide();
        t.Esconde_espera();
        t.define_discando(false);
        t.define_execucao(false);
        // A run that reached its items ends on the lot's first item; a run refused at its
        // question or its connection leaves the focus where it was.
        if (!comecou_) return;
        auto* grade = t.painel_->dbg_lote;
        grade->setCurrentIndex(t.modelo_->index(0, 0));
        grade->setFocus();
        t.Mostra_item_atual();
    }

private:
    // Reads null once the window is destroyed, which lets the destructor skip the screen.
    QPointer<TelaLote> tela_;
    std::optional<quiral::bureau::ChamadaJanela::Vez> vez_;
    bool comecou_ = false;
};

// The screen's answers to the engine's run over the items not yet consulted (`linhas`).
class TelaLote::Frente : public AcompanhamentoLote {
public:
    // ja_consultados_ is computed from the member linhas_, because the parameter is already moved
    // from; linhas_ must therefore stay declared before it.
    Frente(TelaLote* tela, Restauracao& restauracao, std::vector<std::size_t> linhas, db::Transacao& jornal)
        : tela_(tela), restauracao_(restauracao), linhas_(std::move(linhas)),
          ja_consultados_(tela->lote_->tamanho() - linhas_.size()), anteriores_(jornal) {}

    bool confirma(const QString& pergunta) override { return quiral::Mensagem::pergunta(pergunta); }

    void inicio(const std::string& nome_operador) override {
        (void)nome_operador;
        restauracao_.comeca_chamada();
        TelaLote& t = *tela_;
        t.painel_->wb_resultado->clear();
        t.painel_->pa_descricao->hide();
        t.painel_->lb_progresso->clear();
        // The text is set before Abre_espaco_espera, which measures the panel by what its labels
        // hold.
        t.painel_->lb_aviso->setText(aviso_esc);
        t.Abre_espaco_espera();
        t.Mostra_espera();
        t.Mostra_botoes_lote(false);
        t.Mostra_botoes_proprios(false);
        // Without X.25 the button stays hidden and Esc is the way to ask for the stop.
        if (t.param().x25_declarado) t.botoes_->sb_cancela->show();
        t.define_chamando(true);
        t.Inicia_tempo();
    }

    void discando(bool ativo) override {
        if (tela_) tela_->define_discando(ativo);
    }

    // `n` counts within this run, not within the lot. Marking the lot as consulted waits for the
    // first item, so a run refused at its question or connection leaves the lot unmarked.
    void antes_do_item(std::size_t n) override {
        if (!tela_) return;
        TelaLote& t = *tela_;
        if (!t.lote_->consultado()) t.lote_->marca_consultado();
        restauracao_.comeca_itens();
        // In a lot of 5 with 3 rows already answered, the first item of the run shows "4 de 5" and
        // the second "5 de 5".
        t.painel_->lb_progresso->setText(
            QStringLiteral("%1 de %2").arg(ja_consultados_ + n + 1).arg(t.lote_->tamanho()));
        // The item under way stays in view, so the colours can be watched down a long lot.
        t.painel_->dbg_lote->scrollTo(t.modelo_->index(int(linhas_[n]), 0));
    }

    void item(std::size_t n, const DesfechoItem& desfecho) override {
        if (!tela_) return;
        TelaLote& t = *tela_;
        // The status is kept even for a cut item; only the lot's row is left untouched below.
        t.define_retorno(desfecho.retorno);
        // An item cut by the operator was not answered: it stays to be consulted again.
        if (t.cortar_ && desfecho.falhou()) return;
        // An answer that arrived in spite of the cut is recorded like the others, since only a
        // failed outcome is skipped above.
        Registra_desfecho(*t.lote_, linhas_[n], desfecho, anteriores_);
        t.modelo_->linha_mudou(linhas_[n]);
        // The new answer can change whether the row counts as a change, so its visibility is
        // decided again at once.
        t.Filtra_linha(linhas_[n]);
    }

    bool interrompe() const override { return !tela_ || tela_->parar_ || tela_->fechar_ao_terminar(); }

    // Translates the run's numbering to the lot's: with rows 2 and 4 pending, item 0 asks for row
    // 2 and item 1 for row 4. Each function carries its own copy of the positions.
    ItensLote itens(const ItensLote& todos) const {
        return {linhas_.size(), [f = todos.envio, l = linhas_](std::size_t n) { return f(l[n]); },
                [f = todos.linha, l = linhas_](std::size_t n) { return f(l[n]); }};
    }

private:
    QPointer<TelaLote> tela_;
    Restauracao& restauracao_;
    // Positions, not items: deleting or reordering during the run would make them point at other
    // rows, which is why those actions check em_execucao().
    std::vector<std::size_t> linhas_;
    std::size_t ja_consultados_;
    ResultadoAnterior anteriores_;
};

TelaLote::TelaLote(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos,
                   std::unique_ptr<LoteBase> lote)
    : TelaExecucao(contexto, pai, std::move(produtos)), lote_(std::move(lote)), painel_(std::make_unique<Ui::PainelLote>()),
      botoes_(std::make_unique<Ui::BarraLote>()) {
    auto* painel = new QWidget(this);
    painel_->setupUi(painel);
    auto* barra = new QFrame(this);
    botoes_->setupUi(barra);
    Dispoe(painel, barra);

    modelo_ = new ModeloLote([this] { return lote_->tamanho(); }, [this](std::size_t n) { return lote_->resultado(n); },
                             [this](std::size_t n) { return Mudou(Mudanca_da_linha(n)); }, this);
    auto* grade = painel_->dbg_lote;
    grade->setModel(modelo_);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for every row, from the font plus 6 pixels: a font 15 pixels high gives
    // rows of 21.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->verticalHeader()->hide();
    grade->installEventFilter(this);
    connect(grade, &QWidget::customContextMenuRequested, this, &TelaLote::Menu_ordens);
    // Must come after setModel, which gives the grid a new selection model; a connection to the
    // earlier one would not follow the current row.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Mostra_item_atual(); });
    painel_->sp_lote->setStretchFactor(0, 1);
    painel_->sp_lote->setStretchFactor(1, 2);

    Define_espera(painel_->pa_espera, painel_->lb_tempo, painel_->im_espera, painel_->pa_pagina, QPoint(308, 4));
    // The other inputs are locked during the call; this button has to stay usable to stop it.
    libera_na_chamada(botoes_->sb_cancela);
    // Called from a constructor, this runs the version of this class, not a subclass's override.
    Produto_definido();

    connect(botoes_->sb_inclui, &QAbstractButton::clicked, this, &TelaLote::sb_incluiClick);
    connect(botoes_->sb_consulta, &QAbstractButton::clicked, this, &TelaLote::sb_consultaClick);
    connect(botoes_->sb_cancela, &QAbstractButton::clicked, this, &TelaLote::sb_cancelaClick);
    connect(botoes_->sb_nova, &QAbstractButton::clicked, this, &TelaLote::sb_novaClick);
    connect(botoes_->sb_saida, &QAbstractButton::clicked, this, &TelaLote::sb_saidaClick);
    connect(botoes_->cb_so_mudancas, &QCheckBox::toggled, this, [this] { Filtra_linhas(); });
    quiral::liga_tecla(this, Qt::Key_F1, botoes_->sb_inclui);
    quiral::liga_tecla(this, Qt::Key_F2, botoes_->sb_consulta);
    quiral::liga_tecla(this, Qt::Key_F3, botoes_->sb_nova);
    exportacao::ExportaTela::com_botao(this, barra, Qt::Key_F7,
                                       QStringLiteral("Lote.xlsx"), [this](exportacao::SaidaPlanilha& saida) {
                                           exportacao::Exporta_grade(*painel_->dbg_lote, windowTitle(), saida);
                                       });
    nucleo::Carrega_imagem_inicial(painel_->im_espera, QString::fromStdString(param().DIR_IMAGEM));
}

void TelaLote::Produto_definido() {
    painel_->me_descricao->setPlainText(Descreve_produto(produto()).join('\n'));
}

// The page pane is made high enough for the waiting panel's texts (the picture may go).
void TelaLote::Abre_espaco_espera() {
    auto* divisor = painel_->sp_lote;
    const QList<int> alturas = divisor->sizes();
    // Both panes are indexed below, so any other number of them leaves the splitter as it is.
    if (alturas.size() != 2) return;
    // Hidden before measuring, because a layout leaves hidden widgets out of its size hint.
    painel_->im_espera->hide();
    const int total = alturas[0] + alturas[1];
    // The grid keeps at least 40 pixels. Panes of 400 and 100 with a panel hint of 150 give 158,
    // so the split becomes 342 and 158; with only 180 in total the page gets 140. A total under 40
    // gives a negative need and changes nothing.
    const int preciso = std::min(painel_->pa_espera->layout()->sizeHint().height() + 8, total - 40);
    if (alturas[1] < preciso) divisor->setSizes({total - preciso, preciso});
}

TelaLote::~TelaLote() {
    // The grid must not ask the model for rows while the window closes after the lot is gone.
    painel_->dbg_lote->setModel(nullptr);
    // As a child of this window the model would be deleted only after lote_, which its callbacks
    // read.
    delete modelo_;
}

// Inclui, Consulta, Saída and Nova: hidden while a run goes on.
void TelaLote::Mostra_botoes_lote(bool visiveis) {
    for (QWidget* b : std::initializer_list<QWidget*>{botoes_->sb_inclui, botoes_->sb_consulta, botoes_->sb_saida,
                                                      botoes_->sb_nova})
        b->setVisible(visiveis);
}

// The screen's own columns come first and the two shared ones close the grid. The functions take
// the row's position in the lot.
void TelaLote::Prepara_lote(LigacaoCampos* campos, std::vector<ColunaLote> colunas,
                            std::vector<std::pair<QString, OrdemLote>> ordens) {
    ordens_ = std::move(ordens);
    // Every lot shows the document's last answer from before the run and what changed since.
    colunas.push_back({QStringLiteral("Resultado anterior"), 190,
                       [this](std::size_t n) { return Texto_anterior(lote_->anterior(n)); }});
    colunas.push_back({QStringLiteral("Mudança"), 120, [this](std::size_t n) { return Texto_mudanca(Mudanca_da_linha(n)); }});
    modelo_->define_colunas(std::move(colunas));
    // Widths are applied after define_colunas, once the columns exist; a width of 0 keeps the
    // grid's default.
    for (std::size_t c = 0; c < modelo_->colunas().size(); ++c)
        if (const int largura = modelo_->colunas()[c].largura) painel_->dbg_lote->setColumnWidth(int(c), largura);
    Prepara(campos);
}

void TelaLote::Ajusta_area(const QRect& area) {
    painel_->wb_resultado->setGeometry(area);
    // The description keeps a margin of 24 by 12 and is at most 240 high: an area of 600 by 400
    // gives 552 by 240, one of 600 by 200 gives 552 by 176. The limiting rectangle is fixed at 24,
    // 12, so it suits an area that starts at 0, 0.
    painel_->pa_descricao->setGeometry(
        area.adjusted(24, 12, -24, -12).intersected(QRect(24, 12, area.width() - 48, 240)));
}

bool TelaLote::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == painel_->dbg_lote && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Ctrl must be the only modifier; Ctrl+Shift+Delete passes on to the base filter.
        // Returning true keeps the key from the grid.
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier) {
            quiral::executa_acao(this, [this] { Exclui_item_atual(); });
            return true;
        }
    }
    return TelaExecucao::eventFilter(objeto, evento);
}

void TelaLote::Lote_mudou() {
    Mostra_itens();
    painel_->pg_lote->setTabText(0, lote_->legenda());
}

// A hidden row is hidden by its number, and after a deletion or a new order that number holds
// another item, so all rows are judged again.
void TelaLote::Mostra_itens() {
    modelo_->tudo_mudou();
    Filtra_linhas();
}

// Worked out at each call from the earlier answer and the present one, so there is no stored value
// to refresh when a result arrives.
Mudanca TelaLote::Mudanca_da_linha(std::size_t linha) const {
    return Mudanca_do_item(lote_->anterior(linha), lote_->resultado(linha));
}

// "Só mudanças": only the rows whose answer changed stay in the grid.
void TelaLote::Filtra_linha(std::size_t linha) {
    const bool so_mudancas = botoes_->cb_so_mudancas->isChecked();
    painel_->dbg_lote->setRowHidden(int(linha), so_mudancas && !Mudou(Mudanca_da_linha(linha)));
}

void TelaLote::Filtra_linhas() {
    for (std::size_t n = 0; n < lote_->tamanho(); ++n) Filtra_linha(n);
}

void TelaLote::Mostra_item_atual() {
    const QModelIndex atual = painel_->dbg_lote->currentIndex();
    auto* wb = painel_->wb_resultado;
    // No current row and an item without a page end the same way, with an empty browser, so the
    // page of the previous item never stays on view.
    const QString pagina = atual.isValid() ? lote_->pagina(std::size_t(atual.row())) : QString();
    if (pagina.isEmpty()) {
        wb->clear();
        return;
    }
    Exibe_pagina(*wb, pagina);
}

// The grid is refreshed right after the lot is emptied, before anything can ask for rows that are
// gone. Limpa_registro comes before mostra_todos, so the edits show the emptied record.
void TelaLote::Esvazia_lote() {
    lote_->esvazia();
    Lote_mudou();
    Limpa_registro();
    campos().mostra_todos(true);
    painel_->wb_resultado->clear();
}

// Button, F1 and Enter all arrive here. An empty result from Inclui_registro means the record is
// in the lot; a refusal may name the field it concerns. The throw ends the action before
// Lote_mudou, so a refused record leaves the grid alone and the focus does not go to the next
// entry.
void TelaLote::sb_incluiClick() {
    if (em_execucao()) return;
    quiral::executa_acao(this, [this] {
        if (!campos().confirma_todos()) return;
        if (auto r = Inclui_registro()) {
            campos().mostra_todos(true);
            if (r->foco) quiral::recusa(campos().edit(*r->foco), r->mensagem);
            throw quiral::Erro(r->mensagem);
        }
        Lote_mudou();
        campos().mostra_todos(true);
        Foca_primeiro();
    });
}

void TelaLote::sb_consultaClick() {
    if (em_execucao()) return;
    quiral::executa_acao(this, [this] { Consulta_lote(); });
}

// Esc or Cancela during a run: the run stops after the item under way; while dialling (and on
// a second press) the library's cancel stops the call itself. The panel says which.
void TelaLote::Esc_na_chamada() {
    // With 10 items and Esc during the fourth, one press lets it be answered and the tally says "4
    // de 10"; a second press that cuts it leaves "3 de 10". While dialling there is no item to
    // wait for, so the first press already cancels.
    if (!parar_ && !discando()) {
        parar_ = true;
        painel_->lb_aviso->setText(aviso_parada);
        // The new text has two lines where the first had one, so the panel is placed again.
        Posiciona_espera();
        return;
    }
    // Both flags are set before the cancel, because Frente reads cortar_ when the failed outcome
    // comes back.
    parar_ = cortar_ = true;
    painel_->lb_aviso->setText(aviso_corte);
    Cancela_chamada();
}

// Closing has no gentle first stage: the item under way is cut at once, and its row stays pending.
void TelaLote::Fechada_na_chamada() {
    parar_ = cortar_ = true;
    Cancela_chamada();
}

void TelaLote::sb_cancelaClick() {
    if (chamando()) Esc_na_chamada();
}

void TelaLote::sb_novaClick() {
    if (em_execucao()) return;
    quiral::executa_acao(this, [this] {
        if (!quiral::Mensagem::pergunta(pergunta_esvazia_lote)) return;
        Esvazia_lote();
        Foca_primeiro();
    });
}

void TelaLote::sb_saidaClick() {
    if (!em_execucao()) Fecha_janela();
}

void TelaLote::Exclui_item_atual() {
    const QModelIndex atual = painel_->dbg_lote->currentIndex();
    // The key filter stays active during a run, so the check has to be made here.
    if (em_execucao() || !atual.isValid()) return;
    if (!quiral::Mensagem::pergunta(Pergunta_exclusao())) return;
    lote_->exclui(std::size_t(atual.row()));
    Lote_mudou();
    // The item that moved up becomes current: deleting row 1 stays on row 1, deleting row 4 of
    // five goes to row 3. Deleting the only item gives row -1, an invalid index, and the page is
    // cleared. The page is refreshed explicitly, since the row number may be the same as before.
    painel_->dbg_lote->setCurrentIndex(modelo_->index(std::min(atual.row(), modelo_->rowCount() - 1), 0));
    Mostra_item_atual();
}

void TelaLote::Menu_ordens(const QPoint& onde) {
    if (em_execucao()) return;
    QMenu menu(this);
    // Each action keeps its own copy of the order. After sorting, the page shows whichever item
    // now stands at the current row.
    for (const auto& [texto, ordem] : ordens_) {
        menu.addAction(texto, this, [this, ordem = ordem] {
            lote_->ordena(ordem);
            Lote_mudou();
            Mostra_item_atual();
        });
    }
    // For a scrolling view the menu position is given in viewport coordinates, so it is mapped
    // from the viewport and not from the grid.
    menu.exec(painel_->dbg_lote->viewport()->mapToGlobal(onde));
}

// A stopped lot runs again over the items not yet consulted.
void TelaLote::Consulta_lote() {
    std::vector<std::size_t> linhas = pendentes(*lote_);
    // Answered rows alone do not refuse a run: a stopped lot with pending rows goes on, while a
    // consulted lot with none left is refused.
    if (auto recusa = Recusa_execucao(lote_->consultado() && linhas.empty(), lote_->vazio())) throw quiral::Erro(*recusa);
    if (!campos().confirma_todos()) return;
    if (!Identifica_produto()) return;
    nucleo::Exige_ligacao(contexto());
    // Told before the question: another window's call holds the line.
    if (quiral::bureau::ChamadaJanela::alguma_em_andamento())
        throw quiral::Erro(QString::fromUtf8(quiral::bureau::ChamadaEmAndamento().what()));

    const quiral::ArquivoConfiguracao configuracao;
    const MotorConsulta motor(contexto_consulta(configuracao));
    const ItensLote todos = Itens(bureau());

    ResultadoLote resultado;
    {
        // Declared before Frente, which holds a reference to it, and so destroyed after it. The
        // block ends before the closing messages, so those boxes open over a screen already
        // restored.
        Restauracao restauracao(this);
        Frente frente(this, restauracao, std::move(linhas), motor.contexto().transacao);
        try {
            resultado = Executa_lote(motor, windowTitle().trimmed(), frente.itens(todos), frente);
        } catch (const quiral::bureau::ChamadaAbandonada&) {
            return;   // the program is ending: nothing to show
        } catch (const ErroJornal& erro) {
            // This box still opens in the run's state; the throw after it leaves the block and
            // restores the screen.
            quiral::Mensagem::erro(quiral::titulo_transacao, texto_falha_gravacao);
            throw quiral::Erro(erro.what());
        }
        Para_tempo();
    }
    // An answer of no to the question, or a window closed meanwhile, ends without any box.
    if (resultado.fim == ResultadoLote::Fim::NaoConfirmada || fechar_ao_terminar()) return;
    if (resultado.fim == ResultadoLote::Fim::Recusada) {
        quiral::Mensagem::erro(quiral::titulo_atencao, resultado.recusa);
        return;
    }
    // The pending rows are counted afresh: the list from the start was moved into Frente and the
    // run has changed the results.
    quiral::Mensagem::aviso(quiral::titulo_atencao, Texto_fim_lote(*lote_, pendentes(*lote_).size()));
}

}  // namespace consulta
