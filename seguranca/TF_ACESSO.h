// Sign-on dialog: borderless, centred, white, with the start picture. Its result is the
// signed-on operator (nothing when the sign-on was refused or given up).
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "seguranca/RegrasAcesso.h"

namespace seguranca {

namespace Ui { class TF_ACESSO; }

class TF_ACESSO : public QDialog {
    Q_OBJECT
public:
    // dir_imagem: PARAM.DIR_IMAGEM (ends with a separator).
    TF_ACESSO(db::Transacao& transacao, const std::string& chave_senha, const QString& dir_imagem,
              QWidget* pai = nullptr);
    ~TF_ACESSO() override;

    QString nome_digitado() const;
    std::optional<nucleo::Operador> operador() const { return regras_->operador(); }
    RegrasAcesso& regras() { return *regras_; }

    // Runs the first-password dialog for the found user (true once it was stored); replaceable
    // so the sign-on can be driven without a nested modal dialog.
    std::function<bool(int cod_usuario)> cadastra_primeira_senha;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void ed_usuarioExit();
    void ed_senhaExit();
    void trata(const Desfecho& desfecho, QWidget* campo);
    void fecha_se_pedido();

    std::unique_ptr<Ui::TF_ACESSO> ui_;
    std::unique_ptr<RegrasAcesso> regras_;
    bool fechar_ = false;
    bool mostrado_ = false;
    bool centralizado_ = false;
};

}  // namespace seguranca
