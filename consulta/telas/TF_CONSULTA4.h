// Batch cheque consultation (instance F_CONSULTA4): cheques gathered into a lot and consulted in
// one run, for the products 2 and 3 and the parametrised consultation.
#pragma once

#include "consulta/telas/EntradaCheque.h"
#include "consulta/telas/TelaLote.h"

namespace consulta {

class TF_CONSULTA4 : public TelaLote {
    Q_OBJECT
public:
    explicit TF_CONSULTA4(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_CONSULTA4() override;

    const RegistroCheque& tb_tmpconsulta() const { return entrada_->tb_tmpconsulta; }
    const LoteCheques& tb_tmplote() const { return tb_tmplote_; }
    void lb_codigoDblClick() { entrada_->lb_codigoDblClick(); }

protected:
    std::optional<RecusaInclusao> Inclui_registro() override;
    ItensLote Itens(const DadosBureau& bureau) override;
    void Limpa_registro() override { entrada_->tb_tmpconsulta.limpa(); }
    QString Pergunta_exclusao() const override { return pergunta_exclui_cheque; }
    bool Enter_acao(CampoEntrada foco) const override { return entrada_->Enter_acao(foco); }

private:
    LoteCheques& tb_tmplote_;
    EntradaCheque* entrada_;
};

}  // namespace consulta
