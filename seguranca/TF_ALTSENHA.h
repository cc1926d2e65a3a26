// Change-password dialog of "Alteração de Senha": any named user whose current password matches.
#pragma once

#include <QDialog>
#include <memory>

#include "seguranca/RegrasSenha.h"

namespace seguranca {

namespace Ui { class TF_ALTSENHA; }

class TF_ALTSENHA : public QDialog {
    Q_OBJECT
public:
    TF_ALTSENHA(db::Transacao& transacao, const std::string& chave_senha, QWidget* pai = nullptr);
    ~TF_ALTSENHA() override;

protected:
    void done(int resultado) override;

private:
    void confere();
    std::unique_ptr<Ui::TF_ALTSENHA> ui_;
    RegrasAltSenha regras_;
};

}  // namespace seguranca
