/*
 * Sets up the cheque form on the shared inclusion screen: it hands the base a cheque record,
 * builds its own controls inside the base's panel and binds each to a record field.
 */
#include "registro/telas/inclusao/TF_REGINCLUSAO.h"

#include "registro/InclusaoCheque.h"
#include "ui_TF_REGINCLUSAO.h"

namespace registro {

TF_REGINCLUSAO::TF_REGINCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaInclusao(Ficha_cheque(contexto.relogio),
                   {"F_REGINCLUSAO", QStringLiteral("Registro de Inclusão de Cheque"), QStringLiteral("Endereço do emitente")}, contexto, pai),
      ui_(std::make_unique<Ui::TF_REGINCLUSAO>()) {
    ui_->setupUi(dados());
    using C = CampoRegistro;
    // The order here is the tab order; the base adds the address fields after these.
    liga({{ui_->ed_cic, C::CIC},
          {ui_->ed_nome, C::NOME},
          {ui_->ed_banco, C::BANCO},
          {ui_->ed_agencia, C::AGENCIA},
          {ui_->ed_cheque, C::CHEQUE},
          {ui_->ed_qtd_cheque, C::QTD_CHEQUE},
          {ui_->ed_vr_cheque, C::VR_CHEQUE},
          {ui_->cb_motivo, C::COD_MOTIVO},
          {ui_->ed_vencimento, C::DT_VENCIMENTO}},
         Motivos_cheque(), ui_->ed_denuncia);
}

TF_REGINCLUSAO::~TF_REGINCLUSAO() = default;

namespace {
// Exists for its initialiser, which registers the screen during static initialisation.
const bool registrada = Registra_inclusao<TF_REGINCLUSAO>("F_REGINCLUSAO");
}  // namespace

}  // namespace registro
