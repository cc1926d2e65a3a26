// "Painel de Controle" (instance F_CONFIG): the installation's PARAM row in four tabs and the
// screen resolution kept in the configuration file. "Confirma" (F1) writes the row and refreshes
// the bureau settings in use; "Retorna" (F2) and the close box drop the pending changes. The
// resolution is written back on every close.
#pragma once

#include "config/RegrasPainel.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/GrupoOpcoes.h"
#include "shell/nucleo/ContextoTela.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace config {

namespace Ui { class TF_CONFIG; }

class TF_CONFIG : public QDialog {
    Q_OBJECT
public:
    // `telefones`: the X.25 network's dial-in numbers offered under "Telefone".
    TF_CONFIG(const nucleo::ContextoTela& contexto, quiral::ArquivoConfiguracao configuracao,
              const QStringList& telefones, QWidget* pai = nullptr);
    ~TF_CONFIG() override;

    const EdicaoParam& edicao() const { return edicao_; }

    // Picks a file for the browse buttons; a file dialog unless replaced.
    std::function<QString(const QString& titulo)> escolhe_arquivo;

    void sb_confirmaClick();
    void sb_retornaClick();
    void sb_disponibilidadeClick();

    void done(int resultado) override;

private:
    struct Campo {
        QLineEdit* caixa;
        std::string db::Param::*coluna;
    };
    using Valor = std::optional<db::Centavos> db::Param::*;

    void Mostra();
    void Aplica_habilitacao();
    void Aplica_pendentes();
    void Aceita_usuario();
    void Aceita_valor(QLineEdit* caixa, Valor coluna);
    void Le_valor(QLineEdit* caixa, Valor coluna);
    void Escolhe_pasta(QLineEdit* caixa, std::string db::Param::*coluna, const QString& titulo);
    void Confirma();
    void liga(quiral::GrupoOpcoes& grupo, std::string db::Param::*coluna);

    const nucleo::ContextoTela contexto_;
    quiral::ArquivoConfiguracao configuracao_;
    std::unique_ptr<Ui::TF_CONFIG> ui_;
    EdicaoParam edicao_;
    std::vector<Campo> textos_;   // boxes taken as typed
    std::unique_ptr<quiral::GrupoOpcoes> rg_forma_acesso_, rg_conexao_tcp_, rg_tipo_discagem_, rg_resolucao_;
    bool conferindo_ = false;     // a refusal box takes the focus: no second check meanwhile
    bool fechando_ = false;       // leaving a box because the window goes is no new value
};

}  // namespace config
