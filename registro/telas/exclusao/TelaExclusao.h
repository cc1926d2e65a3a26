// What the two exclusion screens (cheque, PEFIN) share: the run of their confirm button. The
// screen reads and checks its fields and looks up the active local copies; then the run picks
// the copy (by itself, or through the list), asks, sends the cancellation, shows the answer and,
// when the bureau accepted, marks the chosen copy cancelled.
#pragma once

#include "registro/ExclusaoRegistro.h"
#include "shell/nucleo/ContextoTela.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace registro {

// One cancellation as the screen prepared it.
struct PedidoExclusao {
    std::vector<RegistroAtivo> ativos;   // the local look-up's rows
    QString nenhum_selecionado;          // the list closed without a choice
    QString pergunta;
    const char* exportacao = "";
    std::vector<std::string> argumentos;
    QString recusa;                      // first line of the refusal box
    std::function<void()> ao_aceitar;    // accepted, before the mark
    std::function<void()> apos_resposta; // after the mark, or after the refusal box
};

class TelaExclusao : public QWidget {
    Q_OBJECT
public:
    ~TelaExclusao() override;

    void sb_confirmaClick();   // F1
    void sb_saidaClick();      // F2

    // Shows the list of the active copies modally; the choice is left in v_codigo_selecionado.
    // The real dialog by default.
    std::function<std::optional<int>(const std::vector<RegistroAtivo>&)> mostra_lista;

protected:
    TelaExclusao(const nucleo::ContextoTela& contexto, QWidget* pai);
    // The form's buttons and keys (F1, F2, Enter to the next field).
    void liga_botoes(QAbstractButton* confirma, QAbstractButton* saida);

    // Reads the fields, refuses (quiral::recusa) the first that fails, looks up the copies.
    virtual PedidoExclusao Prepara() = 0;

    AcessoBureau Acesso() const;
    db::Transacao& Transacao() const;

    const nucleo::ContextoTela contexto_;

private:
    void Exclui();
};

}  // namespace registro
