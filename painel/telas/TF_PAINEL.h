// "Painel de Consultas" (instance F_PAINEL): the journal's figures over a period chosen on the
// screen (by default the last 90 days up to today): consultations per day by result, the share
// "Com registro" and the logins with most consultations. Changing the period or the number of
// logins shows the figures again. The queries are ConsultasPainel's, the charts' drawing the
// report engine's.
#pragma once

#include "painel/ConsultasPainel.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

namespace painel {

class WidgetGrafico;

// Days the period covers when the screen opens, today included.
inline constexpr int dias_painel = 90;
inline constexpr int logins_painel = 10;

class TF_PAINEL : public QWidget {
    Q_OBJECT
public:
    explicit TF_PAINEL(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);

    // The figures shown now.
    const ResumoPainel& Resumo() const { return resumo_; }

    void Atualiza();            // reads the figures of the chosen period and shows them
    void sb_saidaClick();       // F2, Esc

private:
    void Mostra();

    nucleo::ContextoTela contexto_;
    ResumoPainel resumo_;
    QDateEdit* dtp_inicio_ = nullptr;
    QDateEdit* dtp_final_ = nullptr;
    QSpinBox* se_logins_ = nullptr;
    QLabel* lb_consultas_ = nullptr;
    QLabel* lb_registro_ = nullptr;
    WidgetGrafico* gr_dias_ = nullptr;
    WidgetGrafico* gr_logins_ = nullptr;
    QPushButton* sb_saida_ = nullptr;
};

}  // namespace painel
