/*
 * Lets the operator choose a profile, loads its screen rights into telas_ and shows them in the
 * grid. Flips and column buttons change telas_ first and the grid follows, so Confirma writes from
 * telas_ and never reads the grid. cod_perfil_ is set only while a profile is fully loaded, and it
 * tells Confirma whether there is something to write. Clearing the combo box is what resets the
 * screen after a save.
 */
#include "seguranca/usuarios/TF_DEFPERFIL.h"

#include "ui_TF_DEFPERFIL.h"

#include "seguranca/usuarios/CadastroPerfis.h"
#include "seguranca/usuarios/GravacaoAvisada.h"
#include "seguranca/usuarios/GradeEnter.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

namespace seguranca {

TF_DEFPERFIL::TF_DEFPERFIL(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_DEFPERFIL>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grade = ui_->dbg_telas;
    grade->setColumnWidth(0, 230);
    for (int c = 1; c <= COLUNAS_DIREITO; ++c) grade->setColumnWidth(c, 76);
    // Same order as ColunaDireito: the loop below casts the array index to that enum.
    marcas_ = {ui_->sb_inclusao, ui_->sb_consulta, ui_->sb_alteracao, ui_->sb_exclusao};
    for (int c = 0; c < COLUNAS_DIREITO; ++c) {
        connect(marcas_[std::size_t(c)], &QAbstractButton::clicked, this,
                [this, c] { Marca(static_cast<ColunaDireito>(c)); });
    }

    // Chosen by code: descriptions are kept unique, but the code is what the rows are keyed on.
    for (const auto& p : Le_perfis(transacao())) ui_->cb_perfil->addItem(p.descricao, p.cod_perfil);
    // Adding the first item to an empty combo box selects it. The selection is cleared before the
    // signal is connected, so opening the screen does not load a profile or add rows for it.
    ui_->cb_perfil->setCurrentIndex(-1);
    connect(ui_->cb_perfil, &QComboBox::currentIndexChanged, this,
            [this] { quiral::executa_acao(this, [this] { Escolhe_perfil(); }); });
    connect(grade, &QTableWidget::cellDoubleClicked, this, &TF_DEFPERFIL::Inverte);

    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, [this] { quiral::executa_acao(this, [this] { Confirma(); }); });
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QWidget::close);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
    Enter_proxima_coluna(grade);
}

TF_DEFPERFIL::~TF_DEFPERFIL() = default;

// Reads and writes of this screen both go through this one transaction.
db::Transacao& TF_DEFPERFIL::transacao() { return contexto_.dm.IBT_sorvaneconsulta(); }

void TF_DEFPERFIL::Escolhe_perfil() {
    // The old state is dropped first, so if completing or reading fails the grid is empty and
    // Confirma has nothing to write under the wrong profile.
    telas_.clear();
    cod_perfil_.reset();
    mostra_telas();
    if (ui_->cb_perfil->currentIndex() < 0) return;
    const int cod_perfil = ui_->cb_perfil->currentData().toInt();
    Grava_avisando(MSG_FALHA_TELAS_PERFIL, [&] { Completa_telas_perfil(transacao(), cod_perfil); });
    telas_ = Le_telas_perfil(transacao(), cod_perfil);
    // Set only after both database steps succeeded.
    cod_perfil_ = cod_perfil;
    mostra_telas();
    if (!telas_.empty()) ui_->dbg_telas->setCurrentCell(0, 0);
}

void TF_DEFPERFIL::mostra_telas() {
    auto* grade = ui_->dbg_telas;
    grade->setRowCount(int(telas_.size()));
    for (int i = 0; i < grade->rowCount(); ++i) {
        const auto& t = telas_[std::size_t(i)];
        grade->setItem(i, 0, new QTableWidgetItem(t.descricao));
        for (int c = 0; c < COLUNAS_DIREITO; ++c)
            grade->setItem(i, c + 1, new QTableWidgetItem(t.direitos[std::size_t(c)]));
    }
}

void TF_DEFPERFIL::Inverte(int linha, int coluna) {
    // Column 0 is the description, so rights start at grid column 1: a double-click on column 3
    // changes index 2, Alteracao.
    if (coluna < 1 || linha < 0 || linha >= int(telas_.size())) return;
    auto& celula = telas_[std::size_t(linha)].direitos[std::size_t(coluna - 1)];
    celula = Inverte_direito(celula);
    ui_->dbg_telas->item(linha, coluna)->setText(celula);
}

void TF_DEFPERFIL::Marca(ColunaDireito coluna) {
    auto* botao = marcas_[std::size_t(coluna)];
    // The caption is working state, not just a label: its text is the value stored in the cells,
    // and it then changes to the opposite value.
    botao->setText(Marca_coluna(telas_, coluna, botao->text()));
    mostra_telas();
}

void TF_DEFPERFIL::Confirma() {
    if (!cod_perfil_) return;
    // A failure throws past the next line, so the chosen profile and its pending flips stay on
    // screen for another try.
    Grava_avisando(MSG_FALHA_TELAS_PERFIL, [this] { Grava_telas_perfil(transacao(), *cod_perfil_, telas_); });
    ui_->cb_perfil->setCurrentIndex(-1);   // empties the grid as well
}

namespace {
// Initialising this constant registers the screen's factory, with no explicit call needed.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_DEFPERFIL", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_DEFPERFIL(c, pai); },
                    nucleo::ExibicaoTela::Modal});
}  // namespace

}  // namespace seguranca
