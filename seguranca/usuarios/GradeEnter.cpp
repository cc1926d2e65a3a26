/*
 * Installs an event filter that turns Return and the keypad Enter into a move to the next cell.
 * The filter is a child of the grid it watches, so the two are destroyed together.
 */
#include "seguranca/usuarios/GradeEnter.h"

#include "shell/comum/Teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>

namespace seguranca {

namespace {

class FiltroGrade : public QObject {
public:
    explicit FiltroGrade(QTableWidget* grade) : QObject(grade), grade_(grade) {}

    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
        // Without a current row the key is left to its normal handling.
        if (grade_->currentRow() < 0) return false;
        // From a cell being typed: the editor hands its value over on the next turn, move after it.
        QWidget* foco = QApplication::focusWidget();
        if (foco && foco != grade_ && grade_->isAncestorOf(foco))
            QMetaObject::invokeMethod(this, &FiltroGrade::avanca, Qt::QueuedConnection);
        else
            avanca();
        return true;
    }

private:
    // In a grid of 5 rows and 2 columns, (3, 1) goes to (4, 0); from the last cell (4, 1) neither
    // branch applies and the cursor stays.
    void avanca() {
        const int linha = grade_->currentRow();
        const int coluna = grade_->currentColumn();
        if (coluna + 1 < grade_->columnCount()) grade_->setCurrentCell(linha, coluna + 1);
        else if (linha + 1 < grade_->rowCount()) grade_->setCurrentCell(linha + 1, 0);
    }

    QTableWidget* grade_;
};

}  // namespace

void Enter_proxima_coluna(QTableWidget* grade) {
    quiral::libera_enter(grade);
    grade->installEventFilter(new FiltroGrade(grade));
}

}  // namespace seguranca
