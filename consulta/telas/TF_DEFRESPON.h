// The factoring selection dialog (instance F_DEFRESPON, caption "Responsabilidade Korvex IB"):
// picks the open titles of one assignor or of all in a period and loads one item per debtor,
// with the debtor's summed exposure, into the batch document screen's lot.
#pragma once

#include "consulta/lote/Lote.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace db { class Transacao; }

namespace consulta {

class TF_DEFRESPON : public QDialog {
    Q_OBJECT
public:
    TF_DEFRESPON(db::Transacao& IBT_korvex, LoteDocumentos& lote, const QDate& hoje, QWidget* pai = nullptr);

    // The number of debtors loaded by the last "Consulta" (the screen's item count).
    int novos() const { return novos_; }

    void sb_consultaClick();

private:
    void Consulta();

    db::Transacao& IBT_korvex_;
    LoteDocumentos& lote_;
    QComboBox* cb_cedente_;
    QCheckBox* ck_descontados_;
    QCheckBox* ck_inadimplentes_;
    QDateEdit* de_inicial_;
    QCheckBox* ck_ate_;
    QDateEdit* de_final_;
    QComboBox* cb_tipo_;
    QPushButton* sb_consulta_;
    int novos_ = 0;
};

}  // namespace consulta
