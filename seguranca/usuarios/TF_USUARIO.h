// "Cadastro de Usuário": the users one at a time, in browse mode (navigator, "Novo", "Exclui",
// "Saída") or edit mode ("Confirma", "Cancela"). Any change of a field begins the edit, with
// its rights check and the reactivation question. The rules are in CadastroUsuarios.
#pragma once

#include "seguranca/usuarios/CadastroUsuarios.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <memory>

namespace seguranca {

namespace Ui { class TF_USUARIO; }

class TF_USUARIO : public QWidget {
    Q_OBJECT
public:
    explicit TF_USUARIO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_USUARIO() override;

    bool em_edicao() const { return editando_; }

    void Novo();
    void Exclui();
    void Confirma();
    void Cancela();
    void Navega(int posicao);

private:
    // A change typed or chosen while browsing: true when the edit may begin.
    bool inicia_alteracao();
    std::optional<int> perfil_escolhido() const;
    void mostra();
    void mostra_status();
    void atualiza_modo();
    db::Transacao& transacao();

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_USUARIO> ui_;
    std::vector<Usuario> usuarios_;
    int atual_ = -1;
    Usuario registro_;   // the user on screen, with the changes of an edit
    bool editando_ = false;
    bool novo_ = false;
};

}  // namespace seguranca
