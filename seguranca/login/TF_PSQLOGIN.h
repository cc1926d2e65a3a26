// "Localiza Login": the bureau operators by name, without their passwords. Double-click or
// Enter on a row puts its code in v_codigo_selecionado and closes; F1, Esc and "Saída" close
// without a choice.
#pragma once

#include "db/Banco.h"

#include <QDialog>

#include <memory>

namespace seguranca {

namespace Ui { class TF_PSQLOGIN; }

class TF_PSQLOGIN : public QDialog {
    Q_OBJECT
public:
    TF_PSQLOGIN(db::Transacao& transacao, int& v_codigo_selecionado, QWidget* pai = nullptr);
    ~TF_PSQLOGIN() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Escolhe(int linha);

    int& v_codigo_selecionado_;
    std::unique_ptr<Ui::TF_PSQLOGIN> ui_;
};

}  // namespace seguranca
