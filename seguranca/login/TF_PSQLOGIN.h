// "Localiza Login": the bureau operators by name, without their passwords. Double-click or
// Enter on a row chooses its code and closes; F1, Esc and "Saída" close without a choice.
#pragma once

#include "db/Banco.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace seguranca {

namespace Ui { class TF_PSQLOGIN; }

class TF_PSQLOGIN : public QDialog {
    Q_OBJECT
public:
    TF_PSQLOGIN(db::Transacao& transacao, QWidget* pai = nullptr);
    ~TF_PSQLOGIN() override;

    // The code chosen, if one was.
    std::optional<int> codigo_escolhido() const { return escolhido_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Escolhe(int linha);

    std::optional<int> escolhido_;
    std::unique_ptr<Ui::TF_PSQLOGIN> ui_;
};

}  // namespace seguranca
