/*
 * Fills a grid with the logins once, when the dialog is built, and reports the code of the row the
 * user picks. Double-click and Enter both end in Escolhe, which stores the code before accepting;
 * the other exits reject and leave it empty. The caller reads the choice after exec() returns.
 */
#include "seguranca/login/TF_PSQLOGIN.h"

#include "seguranca/login/CadastroLogin.h"
#include "ui_TF_PSQLOGIN.h"

#include "shell/comum/Teclado.h"

#include <QKeyEvent>

namespace seguranca {

TF_PSQLOGIN::TF_PSQLOGIN(db::Transacao& transacao, QWidget* pai)
    : QDialog(pai), ui_(std::make_unique<Ui::TF_PSQLOGIN>()) {
    ui_->setupUi(this);
    const auto itens = Lista_logins(transacao);
    ui_->dbg_login->setRowCount(int(itens.size()));
    for (int linha = 0; linha < int(itens.size()); ++linha) {
        const auto& item = itens[size_t(linha)];
        const QString textos[] = {QString::number(item.COD_LOGIN), QString::fromStdString(item.LOGIN),
                                  QString::fromStdString(item.NOME_USUARIO)};
        for (int coluna = 0; coluna < 3; ++coluna) {
            auto* celula = new QTableWidgetItem(textos[coluna]);
            // The code travels with the cell as a number, so Escolhe does not have to parse the
            // displayed text.
            celula->setData(Qt::UserRole, item.COD_LOGIN);
            ui_->dbg_login->setItem(linha, coluna, celula);
        }
    }
    if (!itens.empty()) ui_->dbg_login->setCurrentCell(0, 0);
    ui_->dbg_login->installEventFilter(this);
    connect(ui_->dbg_login, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { Escolhe(linha); });
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QDialog::reject);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_saida);
}

TF_PSQLOGIN::~TF_PSQLOGIN() = default;

void TF_PSQLOGIN::Escolhe(int linha) {
    const QTableWidgetItem* celula = ui_->dbg_login->item(linha, 0);
    if (!celula) return;
    escolhido_ = celula->data(Qt::UserRole).toInt();
    accept();
}

bool TF_PSQLOGIN::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == ui_->dbg_login && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && ui_->dbg_login->rowCount() > 0) {
            // currentRow() is -1 when no cell is current; Enter then takes the first row.
            Escolhe(std::max(0, ui_->dbg_login->currentRow()));
            return true;
        }
    }
    // Enter on an empty grid is passed on here, and keyPressEvent swallows it if it gets that far.
    return QDialog::eventFilter(alvo, evento);
}

// Esc closes only without Shift, Ctrl or Alt; Enter never presses a button by itself.
void TF_PSQLOGIN::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        if ((evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) reject();
        // Returning in both cases keeps Esc with a modifier away from QDialog's own key handling.
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(evento);
}

}  // namespace seguranca
