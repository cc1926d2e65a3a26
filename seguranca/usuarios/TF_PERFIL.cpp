/*
 * Edits the profile list through an EdicaoPerfis that holds the pending changes, while the grid
 * only displays and collects text. A typed cell reaches edicao_ through itemChanged, which also
 * switches the screen from consulting to editing; em_edicao_ decides which buttons show and what
 * F1 does. Inclui and Exclui change edicao_ and redraw the grid from it. The database is written
 * only in Confirma, after every row has been validated and the operator has agreed.
 */
#include "seguranca/usuarios/TF_PERFIL.h"

#include "ui_TF_PERFIL.h"

#include "seguranca/usuarios/DireitosCadastro.h"
#include "seguranca/usuarios/GravacaoAvisada.h"
#include "seguranca/usuarios/GradeEnter.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QShortcut>
#include <QStyledItemDelegate>

namespace seguranca {

namespace {

// Asks the screen before an editor opens, so the rights check comes before any typing.
class EditorPerfil : public QStyledItemDelegate {
public:
    EditorPerfil(std::function<bool(int, int)> pode_editar, QObject* pai)
        : QStyledItemDelegate(pai), pode_editar_(std::move(pode_editar)) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        // A null editor leaves the cell closed, so a refused edit ends before a character is
        // typed.
        if (!pode_editar_(indice.row(), indice.column())) return nullptr;
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(pai, opcao, indice));
        // Limits typing to positive codes that fit an int. Blank and repeated codes are left to
        // EdicaoPerfis::valida.
        if (editor && indice.column() == 0) editor->setValidator(new QIntValidator(1, 999999999, editor));
        if (editor && indice.column() == 1) editor->setMaxLength(30);
        return editor;
    }

private:
    std::function<bool(int, int)> pode_editar_;
};

}  // namespace

TF_PERFIL::TF_PERFIL(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_PERFIL>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grade = ui_->dbg_perfil;
    grade->setColumnWidth(0, 60);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setItemDelegate(new EditorPerfil([this](int l, int c) { return pode_editar(l, c); }, grade));
    // Takes the text into edicao_ before the mode changes. The signal also fires for items set by
    // code, which is why mostra_linhas blocks it.
    connect(grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        edicao_.define(item->row(), item->column(), item->text());
        muda_para_edicao();
    });

    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, [this] { quiral::executa_acao(this, [this] { Confirma(); }); });
    connect(ui_->sb_cancela, &QAbstractButton::clicked, this, [this] { quiral::executa_acao(this, [this] { Cancela(); }); });
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QWidget::close);
    // F1 has two meanings: confirm while changes are pending, leave the screen otherwise.
    quiral::liga_tecla(this, Qt::Key_F1, [this] { (em_edicao_ ? ui_->sb_confirma : ui_->sb_saida)->click(); });
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_cancela);
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::liga_tecla(this, Qt::Key_Insert, [this] { quiral::executa_acao(this, [this] { Inclui(); }); });
    auto* exclui = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), grade);
    // Ctrl+Delete acts only while the grid or one of its children, such as an open cell editor,
    // has the focus.
    exclui->setContext(Qt::WidgetWithChildrenShortcut);
    connect(exclui, &QShortcut::activated, this, [this] { quiral::executa_acao(this, [this] { Exclui(); }); });
    quiral::instala_enter_proximo(this);
    Enter_proxima_coluna(grade);

    // Loaded last, once the delegate and signals are in place; modo_consulta then draws the rows
    // and sets the buttons for a screen with no changes.
    edicao_.carrega(transacao());
    modo_consulta();
}

TF_PERFIL::~TF_PERFIL() = default;

db::Transacao& TF_PERFIL::transacao() { return contexto_.dm.IBT_sorvaneconsulta(); }

// A row typed in is open in both columns, since Inclui already checked the right to insert. In a
// saved row the code is fixed, and the description needs the right to alter. Verifica_direito
// refuses by throwing, so it runs inside executa_acao, whose result becomes the answer given to
// the delegate.
bool TF_PERFIL::pode_editar(int linha, int coluna) {
    const auto& l = edicao_.linhas().at(std::size_t(linha));
    if (!l.gravado) return true;   // a row typed in is still being inserted
    if (coluna == 0) return false;
    return quiral::executa_acao(this, [this] { Verifica_direito(contexto_.direitos, Operacao::Alteracao); });
}

void TF_PERFIL::mostra_linhas() {
    auto* grade = ui_->dbg_perfil;
    // Without the blocker, filling the grid would fire itemChanged, write the same texts back into
    // edicao_ and put the screen in edit mode just by drawing it.
    const QSignalBlocker bloqueio(grade);
    grade->setRowCount(int(edicao_.linhas().size()));
    for (int i = 0; i < grade->rowCount(); ++i) {
        const auto& l = edicao_.linhas()[std::size_t(i)];
        auto* codigo = new QTableWidgetItem(l.codigo);
        // Matches pode_editar, which refuses the code of a saved row.
        if (l.gravado) codigo->setFlags(codigo->flags() & ~Qt::ItemIsEditable);
        grade->setItem(i, 0, codigo);
        grade->setItem(i, 1, new QTableWidgetItem(l.descricao));
    }
}

void TF_PERFIL::muda_para_edicao() {
    if (em_edicao_) return;
    em_edicao_ = true;
    atualiza_botoes();
}

void TF_PERFIL::modo_consulta() {
    // Cleared before atualiza_botoes, which reads it to choose the visible buttons.
    em_edicao_ = false;
    mostra_linhas();
    atualiza_botoes();
}

void TF_PERFIL::atualiza_botoes() {
    ui_->sb_confirma->setVisible(em_edicao_);
    ui_->sb_cancela->setVisible(em_edicao_);
    ui_->sb_saida->setVisible(!em_edicao_);
}

// Puts the cursor on the refused cell, then passes the message on as quiral::Erro, which also
// stops the calling action.
void TF_PERFIL::valida_linha(int linha) {
    try {
        edicao_.valida(linha);
    } catch (const ErroLinhaPerfil& erro) {
        ui_->dbg_perfil->setCurrentCell(erro.linha, erro.coluna);
        ui_->dbg_perfil->setFocus();
        throw quiral::Erro(erro.what());
    }
}

void TF_PERFIL::Inclui() {
    ui_->dbg_perfil->setFocus();   // a cell being typed is taken before the rows are redrawn
    Verifica_direito(contexto_.direitos, Operacao::Inclusao);
    // The row being typed is saved first, as moving off it would.
    const int atual = ui_->dbg_perfil->currentRow();
    // Only a typed-in row is checked here; changes to saved rows wait for Confirma. A refusal
    // leaves the list without a new row.
    if (atual >= 0 && !edicao_.linhas().at(std::size_t(atual)).gravado) valida_linha(atual);
    const int linha = edicao_.inclui();
    mostra_linhas();
    muda_para_edicao();
    ui_->dbg_perfil->setCurrentCell(linha, 0);
    ui_->dbg_perfil->setFocus();
}

void TF_PERFIL::Exclui() {
    const int linha = ui_->dbg_perfil->currentRow();
    if (linha < 0) return;
    ui_->dbg_perfil->setFocus();
    Verifica_direito(contexto_.direitos, Operacao::Exclusao);
    // Refers to the row inside edicao_, so it is used only before exclui changes the list.
    const auto& gravado = edicao_.linhas().at(std::size_t(linha)).gravado;
    // A row typed in has no stored profile that a user could hold, so it skips the check. The
    // refusals come before the question, so the operator is not asked to confirm a deletion that
    // cannot go ahead.
    if (gravado) Verifica_exclusao_perfil(transacao(), gravado->cod_perfil);
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_EXCLUI_PERFIL)) return;
    // Removes the row from the pending list only; PERFIL changes when Confirma applies it.
    edicao_.exclui(linha);
    mostra_linhas();
    muda_para_edicao();
}

void TF_PERFIL::Confirma() {
    ui_->sb_confirma->setFocus();   // the cell being typed is taken first
    // Checks saved and typed-in rows alike and stops at the first refusal, before the question is
    // asked.
    for (int i = 0; i < int(edicao_.linhas().size()); ++i) valida_linha(i);
    // Answering no keeps the screen in edit mode with the changes pending.
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_EFETIVA_PERFIS)) return;
    // On failure nothing was written: the changes stay pending, to retry or abandon.
    Grava_avisando(MSG_FALHA_GRAVACAO_PERFIL, [this] { edicao_.aplica(transacao()); });
    // Reached only when aplica succeeded, because Grava_avisando rethrows a failure.
    modo_consulta();
}

void TF_PERFIL::Cancela() {
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_ABANDONA_PERFIS)) return;
    // The pending changes are dropped before modo_consulta redraws, since the grid is filled from
    // edicao_.
    edicao_.descarta();
    modo_consulta();
}

namespace {
// Registers the factory as the constant is initialised, under the name "F_PERFIL" and as a modal
// screen.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_PERFIL", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_PERFIL(c, pai); },
                 nucleo::ExibicaoTela::Modal});
}  // namespace

}  // namespace seguranca
