// "Cadastro de Login" (instance F_LOGIN): one bureau operator at a time, in browse mode
// ("Novo", "Exclui", "Consulta", "Saída") or edit mode ("Confirma", "Cancela"). An ordinary
// top-level window, so it stays open beside the consultations.
#pragma once

#include "seguranca/login/CadastroLogin.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace seguranca {

namespace Ui { class TF_LOGIN; }

class TF_LOGIN : public QWidget {
    Q_OBJECT
public:
    enum class Modo { Navegacao, Insercao, Edicao };

    TF_LOGIN(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_LOGIN() override;

    Modo modo() const { return modo_; }
    // The saved record on screen; nothing when LOGIN is empty.
    const std::optional<RegistroLogin>& registro() const { return registro_; }

    void sb_novoClick();
    void sb_excluiClick();
    void sb_consultaClick();
    void sb_confirmaClick();
    void sb_cancelaClick();

private:
    void Novo();
    void Exclui();
    void Consulta();
    void Confirma();
    void Cancela();
    void Inicia_edicao();
    void Mostra(std::optional<int> cod_login);
    void Muda_modo(Modo modo);
    RegistroLogin Registro_digitado() const;
    QLineEdit* Campo(CampoLogin campo) const;

    const nucleo::ContextoTela contexto_;
    // What the gate allowed when the screen opened: later gated screens overwrite the shared
    // flags while this window stays open.
    const bool v_consulta_, v_inclusao_, v_alteracao_, v_exclusao_;
    std::unique_ptr<Ui::TF_LOGIN> ui_;
    std::optional<RegistroLogin> registro_;
    Modo modo_ = Modo::Navegacao;
};

}  // namespace seguranca
