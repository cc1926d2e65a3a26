// "Consulta On-Line": the bureau operator code and password typed before a consultation,
// bound to the main window's in-memory credentials record.
#pragma once

#include <QDialog>
#include <memory>

#include "seguranca/CredenciaisOnLine.h"

namespace seguranca {

namespace Ui { class TF_USUARIOSENHA; }

class TF_USUARIOSENHA : public QDialog {
    Q_OBJECT
public:
    TF_USUARIOSENHA(CredenciaisOnLine& tb_usuariosenha, bool v_oculta_senha, QWidget* pai = nullptr);
    ~TF_USUARIOSENHA() override;

protected:
    void done(int resultado) override;

private:
    void grava_registro();
    void fecha_se_completo();
    std::unique_ptr<Ui::TF_USUARIOSENHA> ui_;
    CredenciaisOnLine& tb_usuariosenha_;
};

// Empties the record, asks for the credentials and checks them: on success the record holds
// them; otherwise quiral::Erro with the refusal.
void Solicita_usuario_senha(db::Transacao& transacao, bool oculta_senha, CredenciaisOnLine& tb_usuariosenha,
                            QWidget* pai);

}  // namespace seguranca
