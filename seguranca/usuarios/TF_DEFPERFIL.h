// "Definição de Perfil": the screen rights of one profile in a grid of "Sim" / "Não" / "*";
// a double-click flips a cell, the buttons above the columns set a whole column, "Confirma"
// writes every row. The rules are in DireitosPerfil.
#pragma once

#include "seguranca/usuarios/DireitosPerfil.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;

namespace seguranca {

namespace Ui { class TF_DEFPERFIL; }

class TF_DEFPERFIL : public QWidget {
    Q_OBJECT
public:
    explicit TF_DEFPERFIL(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_DEFPERFIL() override;

    void Escolhe_perfil();
    void Inverte(int linha, int coluna);
    void Marca(ColunaDireito coluna);
    void Confirma();

private:
    void mostra_telas();
    db::Transacao& transacao();

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_DEFPERFIL> ui_;
    std::array<QPushButton*, COLUNAS_DIREITO> marcas_{};
    std::optional<int> cod_perfil_;
    std::vector<TelaPerfil> telas_;
};

}  // namespace seguranca
