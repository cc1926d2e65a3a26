/*
 * Builds the document form on the panel and binds its five edits to the record through the
 * callbacks given to LigacaoCampos. The product is fetched at each store, so the rule applied
 * follows the screen's current choice.
 */
#include "consulta/telas/EntradaDocumento.h"

#include "consulta/entrada/TeclaEnter.h"
#include "consulta/telas/CampoDocumento.h"
#include "consulta/telas/LigacaoCampos.h"
#include "ui_TF_CONSULTA.h"

namespace consulta {

EntradaDocumento::EntradaDocumento(QWidget* tela, QFrame* painel, std::function<QString()> produto)
    : tela_(tela), ui_(std::make_unique<Ui::TF_CONSULTA>()) {
    ui_->setupUi(painel);
    for (auto* e : {ui_->dbe_ddd, ui_->dbe_placa, ui_->dbe_uf}) Maiusculas(e);
    CampoDocumento::instala(ui_->dbe_cic);
    // Both callbacks capture this, so the object must stay at one address for as long as campos_
    // can call them.
    campos_ = new LigacaoCampos(
        tela, [this, produto](CampoEntrada c, const QString& t) { return tb_tmpconsulta.define(c, t, produto()); },
        [this](CampoEntrada c) { return tb_tmpconsulta.texto(c); });
    campos_->liga(ui_->dbe_cic, CampoEntrada::CIC);
    campos_->liga(ui_->dbe_ddd, CampoEntrada::DDD);
    campos_->liga(ui_->dbe_telefone, CampoEntrada::TELEFONE);
    campos_->liga(ui_->dbe_placa, CampoEntrada::PLACA);
    campos_->liga(ui_->dbe_uf, CampoEntrada::UF);
}

EntradaDocumento::~EntradaDocumento() = default;

bool EntradaDocumento::Enter_acao(CampoEntrada foco) const {
    // isVisibleTo ignores whether the window itself is showing; only a plate edit hidden within
    // the screen counts as absent.
    return Enter_consulta_documento(ui_->dbe_placa->isVisibleTo(tela_), foco, ui_->dbe_cic->text());
}

}  // namespace consulta
