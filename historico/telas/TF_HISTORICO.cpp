/*
 * Takes the user's filters over the consultation journal, lists the matching rows and shows the
 * stored page of the current one. The controls are read into filtro_ by Le_pesquisa, which both
 * the search and the export go through, so the two accept and refuse the same input. The search
 * then hands filtro_ to modelo_, and the page follows from the grid's current-row signal, not from
 * a direct call. A refused search travels as an exception up to the executa_acao around it.
 */
#include "historico/telas/TF_HISTORICO.h"

#include "ui_TF_HISTORICO.h"

#include "consulta/telas/CampoDocumento.h"
#include "consulta/telas/ExibePagina.h"
#include "exportacao/telas/ExportaTela.h"
#include "historico/ExportaHistorico.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/SaidaCampo.h"

#include <QHeaderView>
#include <QMenu>

namespace historico {

TF_HISTORICO::TF_HISTORICO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_HISTORICO>()) {
    ui_->setupUi(this);
    consulta::CampoDocumento::instala(ui_->dbe_cic);   // a CNPJ with its punctuation fits, as on the consultation screens
    // Closing deletes the screen, so it must live on the heap, as the factory at the end creates
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    ui_->cb_consulta->addItems(Itens_consulta());
    // No item is chosen at first and the placeholder borrows the first item's text. Le_filtro
    // reads this state as item 0, so both search alike.
    ui_->cb_consulta->setCurrentIndex(-1);
    ui_->cb_consulta->setPlaceholderText(Itens_consulta().front());
    const QDate hoje = contexto_.relogio.hoje();
    ui_->dtp_inicio->setDate(hoje);
    ui_->dtp_final->setDate(hoje);
    rg_ordem_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_ordem, Itens_ordem());
    rg_resultado_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_resultado, Itens_resultado());

    modelo_ = new ModeloHistorico(contexto_.dm.IBT_sorvaneconsulta(), this);
    auto* grade = ui_->dbg_historico;
    grade->setModel(modelo_);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    const auto& colunas = Colunas_historico();
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].largura > 0) grade->setColumnWidth(int(i), colunas[i].largura);
    ui_->sp_historico->setSizes({130, 300});
    // setModel creates the selection model, so this connection has to come after it. Reading a
    // page can fail, and an exception must not pass through Qt's signal dispatch, hence
    // executa_acao.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { quiral::executa_acao(this, [this] { Mostra_linha_atual(); }); });

    // Any filter change closes the list.
    connect(ui_->dbe_cic, &QLineEdit::textEdited, this, &TF_HISTORICO::Filtro_mudou);
    connect(ui_->dbe_login, &QLineEdit::textEdited, this, &TF_HISTORICO::Filtro_mudou);
    connect(ui_->cb_consulta, &QComboBox::activated, this, &TF_HISTORICO::Filtro_mudou);
    connect(ui_->cb_periodo, &QAbstractButton::clicked, this, &TF_HISTORICO::Filtro_mudou);
    // setDate called by code fires dateChanged too, while the signals connected above do not
    // answer setText, setCurrentIndex or setChecked. The constructor fills in the dates before
    // this connection exists.
    connect(ui_->dtp_inicio, &QDateEdit::dateChanged, this, &TF_HISTORICO::Filtro_mudou);
    connect(ui_->dtp_final, &QDateEdit::dateChanged, this, &TF_HISTORICO::Filtro_mudou);
    connect(rg_ordem_->botoes(), &QButtonGroup::idClicked, this, &TF_HISTORICO::Filtro_mudou);
    connect(rg_resultado_->botoes(), &QButtonGroup::idClicked, this, &TF_HISTORICO::Filtro_mudou);

    // The document passes the consultation screens' rule when it is left.
    nucleo::SaidaCampo::instala(ui_->dbe_cic, [this] {
        Confirma_cic();
        // Reached only when the document was accepted, as a refusal throws. The box then shows
        // what the filter holds: 11.222.333/0001-81 becomes 11222333000181.
        ui_->dbe_cic->setText(filtro_.CIC);
    });

    connect(ui_->pa_filtro, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Limpa dados para consulta"), this, [this] {
            Limpa_registro();
            ui_->dbe_cic->setFocus();
        });
        menu.exec(ui_->pa_filtro->mapToGlobal(ponto));
    });
    connect(ui_->pg_historico, &QTabWidget::currentChanged, this, [this] { ui_->dbg_historico->setFocus(); });

    connect(ui_->sb_consulta, &QAbstractButton::clicked, this, &TF_HISTORICO::sb_consultaClick);
    connect(ui_->sb_nova, &QAbstractButton::clicked, this, &TF_HISTORICO::sb_novaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, [this] { quiral::fecha_tela(this); });
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_consulta);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_nova);
    quiral::liga_tecla(this, Qt::Key_F3, ui_->sb_saida);
    // The export reads the filters afresh and queries by filtro_, without modelo_, so it needs no
    // open list and leaves an open one in place.
    new exportacao::ExportaTela(this, ui_->sb_exporta, Qt::Key_F4, QStringLiteral("Historico.xlsx"),
                                [this](exportacao::SaidaPlanilha& saida) {
                                    Le_pesquisa();
                                    Exporta_historico(contexto_.dm.IBT_sorvaneconsulta(), filtro_, saida);
                                });
    quiral::instala_enter_proximo(this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TF_HISTORICO::~TF_HISTORICO() = default;

// Wide enough for the list's columns and the page beside the filters (the main window's MDI
// area opens a child at its size hint).
QSize TF_HISTORICO::sizeHint() const { return {960, 620}; }

void TF_HISTORICO::sb_consultaClick() {
    quiral::executa_acao(this, [this] { Consulta(); });
}

void TF_HISTORICO::sb_novaClick() {
    Limpa_registro();
    ui_->dbe_cic->setFocus();
    Fecha_lista();
}

// Define_cic puts an accepted document into filtro_ and otherwise returns the refusal, which
// recusa throws with the focus on the box.
void TF_HISTORICO::Confirma_cic() {
    // The history belongs to no product: the document rule that holds for every product.
    if (auto r = Define_cic(filtro_, ui_->dbe_cic->text(), QString()))
        quiral::recusa(ui_->dbe_cic, r->mensagem);
}

// Leaves the document out, since that has to pass Confirma_cic first. The dates are copied even
// when periodo is off.
void TF_HISTORICO::Le_filtro() {
    filtro_.LOGIN = ui_->dbe_login->text();
    // With nothing chosen currentIndex() is -1, which max turns into 0, the entry for all
    // products; item 2 stays 2.
    filtro_.consulta = std::max(0, ui_->cb_consulta->currentIndex());
    // The cast holds only while the buttons stand in the order of the enum's values; the same goes
    // for ordem below.
    filtro_.resultado = static_cast<ResultadoFiltro>(rg_resultado_->marcada());
    filtro_.periodo = ui_->cb_periodo->isChecked();
    filtro_.inicio = ui_->dtp_inicio->date();
    filtro_.fim = ui_->dtp_final->date();
    filtro_.ordem = static_cast<OrdemHistorico>(rg_ordem_->marcada());
}

void TF_HISTORICO::Le_pesquisa() {
    // The document being typed passes its rule first, while its box still has the focus: a
    // refusal leaves the focus there, so leaving the box does not refuse it a second time.
    if (ui_->dbe_cic->text() != filtro_.CIC) Confirma_cic();
    ui_->sb_consulta->setFocus();   // the other filters take what is being typed
    Le_filtro();
    // Checked last, once every filter is in filtro_. A refused start date leaves through recusa,
    // which also moves the focus; the throw below serves the other refusals.
    if (auto r = Verifica_pesquisa(filtro_, contexto_.direitos.consulta)) {
        if (r->foco == CampoFiltro::inicio) quiral::recusa(ui_->dtp_inicio, r->mensagem);
        throw quiral::Erro(r->mensagem);
    }
}

void TF_HISTORICO::Consulta() {
    Le_pesquisa();
    // Comes after the check, so a refusal does not reach this close.
    Fecha_lista();
    const int64_t registros = modelo_->conta(filtro_);
    modelo_->abre(filtro_);
    ui_->pg_historico->setTabText(0, Legenda_aba(registros));
    if (registros == 0) {
        quiral::Mensagem::aviso(quiral::titulo_atencao, MSG_SEM_REGISTROS);
        return;
    }
    // Making row 0 current fires currentRowChanged, and that loads the first page through
    // Mostra_linha_atual.
    ui_->dbg_historico->setCurrentIndex(modelo_->index(0, 0));
    ui_->dbg_historico->setFocus();
}

void TF_HISTORICO::Filtro_mudou() {
    const bool periodo = ui_->cb_periodo->isChecked();
    ui_->dtp_inicio->setEnabled(periodo);
    ui_->dtp_final->setEnabled(periodo);
    // Without this test a filter changed before the first search would already replace the tab's
    // opening caption with LEGENDA_ABA.
    if (modelo_->aberto()) Fecha_lista();
}

void TF_HISTORICO::Fecha_lista() {
    modelo_->fecha();
    // Mostra_linha_atual leaves the browser alone when no row is current, so the old page has to
    // be cleared here.
    ui_->wb_historico->clear();
    ui_->pg_historico->setTabText(0, LEGENDA_ABA);
}

// Product, result, period and order controls keep their values. Box and filtro_ are cleared
// together because Le_pesquisa compares the two to decide whether the document needs checking.
void TF_HISTORICO::Limpa_registro() {
    filtro_.limpa_registro();
    ui_->dbe_cic->clear();
    ui_->dbe_login->clear();
}

void TF_HISTORICO::Mostra_linha_atual() {
    const QModelIndex atual = ui_->dbg_historico->currentIndex();
    if (!atual.isValid()) return;
    const QString caminho = modelo_->pagina(atual.row());
    // The browser keeps the page it had when this one cannot be read. The small box shows the
    // page's text as laid out, never its markup.
    consulta::Exibe_pagina(*ui_->wb_historico, caminho);
    // Taken from the browser rather than from the file, so both boxes agree even when the browser
    // has kept the previous page.
    ui_->me_pagina->setPlainText(ui_->wb_historico->toPlainText());
}

namespace {
// Runs during static initialisation, before main, so the screen can be found by its name without
// any other code naming the class. The variable exists only to make the call happen.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_HISTORICO", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_HISTORICO(c, pai); },
                    nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace historico
