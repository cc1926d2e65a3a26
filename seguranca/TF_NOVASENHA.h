// First-password dialog, run by the sign-on for a user without a password.
#pragma once

#include <QDialog>
#include <memory>

#include "seguranca/RegrasSenha.h"

namespace seguranca {

namespace Ui { class TF_NOVASENHA; }

class TF_NOVASENHA : public QDialog {
    Q_OBJECT
public:
    // Accepted once the password is stored.
    TF_NOVASENHA(db::Transacao& transacao, int cod_usuario, const std::string& chave_senha, QWidget* pai = nullptr);
    ~TF_NOVASENHA() override;

protected:
    void done(int resultado) override;

private:
    void confere();
    std::unique_ptr<Ui::TF_NOVASENHA> ui_;
    RegrasNovaSenha regras_;
};

}  // namespace seguranca
