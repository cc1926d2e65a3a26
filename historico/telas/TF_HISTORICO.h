// "Consulta" (history): the journal listed by document, login, product, result and period, the
// stored answer page of the current row shown beside it. It never calls the bureau.
#pragma once

#include "historico/ModeloHistorico.h"
#include "historico/PesquisaHistorico.h"
#include "shell/comum/GrupoOpcoes.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <memory>

namespace historico {

namespace Ui { class TF_HISTORICO; }

class TF_HISTORICO : public QWidget {
    Q_OBJECT
public:
    TF_HISTORICO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_HISTORICO() override;

    const FiltroHistorico& tb_tmpconsulta() const { return filtro_; }
    ModeloHistorico& lista() { return *modelo_; }
    QSize sizeHint() const override;

    void sb_consultaClick();
    void sb_novaClick();

private:
    void Consulta();
    // Any change of a filter: the dates follow "&Período", an open list closes.
    void Filtro_mudou();
    void Fecha_lista();
    void Limpa_registro();
    void Mostra_linha_atual();
    void Le_filtro();
    // The filters read and checked as a search takes them (Consulta, Exporta); a refusal throws.
    void Le_pesquisa();
    // The document typed passes the consultation screens' rule into the filter, or is refused.
    void Confirma_cic();

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_HISTORICO> ui_;
    std::unique_ptr<quiral::GrupoOpcoes> rg_ordem_;
    std::unique_ptr<quiral::GrupoOpcoes> rg_resultado_;
    ModeloHistorico* modelo_;
    FiltroHistorico filtro_;
};

}  // namespace historico
