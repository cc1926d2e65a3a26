// "Cadastro de Perfil": PERFIL in an editable grid; changes are held until "Confirma" applies
// them together. Insert adds a row, Ctrl+Delete deletes one. The rules are in CadastroPerfis.
#pragma once

#include "seguranca/usuarios/CadastroPerfis.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <memory>

namespace seguranca {

namespace Ui { class TF_PERFIL; }

class TF_PERFIL : public QWidget {
    Q_OBJECT
public:
    explicit TF_PERFIL(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_PERFIL() override;

    bool em_edicao() const { return em_edicao_; }

    void Inclui();
    void Exclui();
    void Confirma();
    void Cancela();

private:
    bool pode_editar(int linha, int coluna);
    void mostra_linhas();
    void muda_para_edicao();
    void modo_consulta();
    void atualiza_botoes();
    void valida_linha(int linha);
    db::Transacao& transacao();

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_PERFIL> ui_;
    EdicaoPerfis edicao_;
    bool em_edicao_ = false;
};

}  // namespace seguranca
