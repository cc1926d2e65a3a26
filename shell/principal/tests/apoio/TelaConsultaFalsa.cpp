/*
 * Builds a bare consultation screen whose controls carry object names, then reads their state back
 * for assertions. The query methods look controls up with findChild and use the result at once, so
 * a name passed in must be one the constructor gave, on a widget of the matching type.
 */
#include "shell/principal/tests/apoio/TelaConsultaFalsa.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

// Goes up with each construction and is not lowered on destruction, so compare it with an earlier
// reading.
int TelaConsultaFalsa::criadas = 0;

TelaConsultaFalsa::TelaConsultaFalsa(QWidget* pai) : QWidget(pai) {
    ++criadas;
    for (const char* grupo : {"ddd", "telefone", "placa", "uf"}) {
        (new QFrame(this))->setObjectName(QString("be_%1").arg(grupo));
        (new QLabel(grupo, this))->setObjectName(QString("lb_%1").arg(grupo));
        (new QLineEdit(this))->setObjectName(QString("dbe_%1").arg(grupo));
    }
    // Designed like the real screens: plate and state hidden until a product shows them.
    for (const char* nome : {"be_placa", "lb_placa", "dbe_placa", "be_uf", "lb_uf", "dbe_uf"})
        findChild<QWidget*>(nome)->hide();
    (new QLabel("CPF / CNPJ", this))->setObjectName("lb_cic");
    (new QLabel("CMC7", this))->setObjectName("lb_codigo");
    (new QLineEdit(this))->setObjectName("dbe_codigo");
    (new QLineEdit(this))->setObjectName("dbe_cmc7_digitado");
    for (const char* nome : {"dbg_lote", "dbg_lote2"}) {
        auto* grade = new QTableView(this);
        grade->setObjectName(nome);
        grade->setModel(new QStandardItemModel(0, 6, grade));
        // The header has no columns until the model is set, so hiding them must come after
        // setModel.
        grade->setColumnHidden(3, true);
        grade->setColumnHidden(4, true);
    }
}

bool TelaConsultaFalsa::visivel(const char* nome) const { return !findChild<QWidget*>(nome)->isHidden(); }

bool TelaConsultaFalsa::no_tab(const char* nome) const {
    // StrongFocus contains the TabFocus bit and so counts; ClickFocus does not.
    return findChild<QWidget*>(nome)->focusPolicy() & Qt::TabFocus;
}

QString TelaConsultaFalsa::texto(const char* nome) const { return findChild<QLabel*>(nome)->text(); }

int TelaConsultaFalsa::largura_coluna(const char* grade, int coluna) const {
    auto* g = findChild<QTableView*>(grade);
    return g->isColumnHidden(coluna) ? -1 : g->columnWidth(coluna);
}
