// What the two exclusion screens (cheque, PEFIN) share: the run of their confirm button. The
// screen reads and checks its fields and looks up the active local copies; the registration
// engine then picks the copy (by itself, or through the list), asks, sends the cancellation
// and, when the bureau accepted, marks the chosen copy cancelled; the screen tells the outcome.
#pragma once

#include "registro/MotorRegistro.h"
#include "registro/telas/ChamadaRegistro.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace registro {

class TelaExclusao : public QWidget {
    Q_OBJECT
public:
    ~TelaExclusao() override;

    void sb_confirmaClick();   // F1
    void sb_saidaClick();      // F2

    // Shows the list of the active copies modally and returns the code chosen (nothing when
    // the list was left). The real dialog by default.
    std::function<std::optional<int>(const std::vector<RegistroAtivo>&)> mostra_lista;

protected:
    TelaExclusao(const nucleo::ContextoTela& contexto, QWidget* pai);
    // The form's buttons and keys (F1, F2, Enter to the next field).
    void liga_botoes(QAbstractButton* confirma, QAbstractButton* saida);

    // Reads the fields, refuses (quiral::recusa) the first that fails, looks up the copies.
    virtual PedidoExclusao Prepara() = 0;
    // The outcome is known (before it is told): the screen empties what it empties.
    virtual void Apos_desfecho(DesfechoRegistro::Fim fim) = 0;

    AcessoBureau Acesso() const;
    db::Transacao& Transacao() const;

    void closeEvent(QCloseEvent* evento) override;

    const nucleo::ContextoTela contexto_;

private:
    void Exclui();

    ChamadaRegistro* chamada_ = nullptr;
};

}  // namespace registro
