/*
 * Sets up the PEFIN form on the shared inclusion screen, passing the base a PEFIN record and
 * binding the debtor and debt controls to its fields.
 */
#include "registro/telas/inclusao/TF_REGINCSCPC.h"

#include "registro/InclusaoPefin.h"
#include "ui_TF_REGINCSCPC.h"

namespace registro {

TF_REGINCSCPC::TF_REGINCSCPC(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaInclusao(Ficha_pefin(contexto.relogio),
                   {"F_REGINCSCPC", QStringLiteral("Registro de Inclusão PEFIN"), QStringLiteral("Endereço")}, contexto, pai),
      ui_(std::make_unique<Ui::TF_REGINCSCPC>()) {
    ui_->setupUi(dados());
    using C = CampoRegistro;
    // The first entry, the drop-down, gets the focus when the window opens.
    liga({{ui_->cb_motivo, C::COD_MOTIVO},
          {ui_->ed_cic, C::CIC},
          {ui_->ed_rg, C::RG},
          {ui_->ed_nascimento, C::DT_NASCIMENTO},
          {ui_->ed_nome, C::NOME},
          {ui_->ed_pai, C::PAI},
          {ui_->ed_mae, C::MAE},
          {ui_->ed_vencimento, C::DT_VENCIMENTO},
          {ui_->ed_valor, C::VALOR},
          {ui_->ed_contrato, C::CONTRATO}},
         Tipos_devedor(), ui_->ed_denuncia);
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TF_REGINCSCPC::~TF_REGINCSCPC() = default;

namespace {
const bool registrada = Registra_inclusao<TF_REGINCSCPC>("F_REGINCSCPC");
}  // namespace

}  // namespace registro
