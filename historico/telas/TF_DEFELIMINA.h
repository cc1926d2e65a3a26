// "Elimina Histórico de Consultas": the period, product and result of the journal rows to purge,
// and "Confirma". The purge itself is historico::Elimina_historico.
#pragma once

#include "historico/EliminaHistorico.h"
#include "shell/comum/GrupoOpcoes.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>


#include <memory>

namespace historico {

namespace Ui { class TF_DEFELIMINA; }

class TF_DEFELIMINA : public QWidget {
    Q_OBJECT
public:
    TF_DEFELIMINA(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_DEFELIMINA() override;

    // The filter as the controls stand.
    FiltroEliminacao filtro() const;

    void sb_confirmaClick();

private:
    void Confirma();

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_DEFELIMINA> ui_;
    std::unique_ptr<quiral::GrupoOpcoes> rg_resultado_;   // in the order of ResultadoFiltro
};

}  // namespace historico
