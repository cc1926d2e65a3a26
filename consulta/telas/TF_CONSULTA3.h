// Batch document consultation (instance F_CONSULTA3): documents gathered into a lot, typed or
// imported from a text file, and consulted in one run, for the products 1, 4, 5, 6, 7 and 8.
#pragma once

#include "consulta/telas/EntradaDocumento.h"
#include "consulta/telas/TelaLote.h"

#include <functional>

namespace consulta {

class TF_DEFRESPON;

class TF_CONSULTA3 : public TelaLote {
    Q_OBJECT
public:
    explicit TF_CONSULTA3(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_CONSULTA3() override;

    const RegistroDocumento& tb_tmpconsulta() const { return entrada_.tb_tmpconsulta; }
    const LoteDocumentos& tb_tmplote() const { return tb_tmplote_; }

    void sb_importaClick();
    void sb_cedenteClick();
    // The file chosen for "Importa"; empty when the dialog is cancelled. A file dialog by default.
    std::function<QString()> escolhe_arquivo;
    // Shows the factoring selection dialog; modal by default.
    std::function<void(TF_DEFRESPON&)> executa_responsabilidade;

protected:
    std::optional<RecusaInclusao> Inclui_registro() override;
    ItensLote Itens(const DadosBureau& bureau) override;
    void Limpa_registro() override { entrada_.tb_tmpconsulta.limpa(); }
    QString Pergunta_exclusao() const override { return pergunta_exclui_documento; }
    bool Enter_acao(CampoEntrada foco) const override { return entrada_.Enter_acao(foco); }
    void Mostra_botoes_proprios(bool visiveis) override;

private:
    void Importa();
    void Cedente();

    LoteDocumentos& tb_tmplote_;
    EntradaDocumento entrada_;
    bool com_factoring_ = false;
};

}  // namespace consulta
