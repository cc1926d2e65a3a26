/*
 * Supplies the steps of TelaConsulta for a single cheque, all working on the record held by
 * entrada_. Sending also takes the screen's parameters, and the check takes today's date.
 */
#include "consulta/telas/TF_CONSULTA2.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/motor/EnvioRegistro.h"
#include "consulta/telas/LigacaoCampos.h"

#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

namespace consulta {

// EntradaCheque makes itself a QObject child of this screen, so the screen's destruction deletes
// it and the raw pointer needs no delete.
TF_CONSULTA2::TF_CONSULTA2(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaConsulta(contexto, pai, produtos_cheque),
      entrada_(new EntradaCheque(this, pa_entrada(), [this] { return produto(); },
                                 contexto.relogio)) {
    setObjectName(QStringLiteral("F_CONSULTA2"));
    Prepara(entrada_->campos());
}

TF_CONSULTA2::~TF_CONSULTA2() = default;

std::optional<Recusa> TF_CONSULTA2::Verifica_campos() {
    auto r = consulta::Verifica_campos(entrada_->tb_tmpconsulta, relogio().hoje());
    // Shown again before returning, on refusal too, so that the due date edit matches whatever the
    // record holds after the check.
    campos().mostra(CampoEntrada::DT_VENCIMENTO);
    return r;
}

Envio TF_CONSULTA2::Envio_consulta() {
    return Envio_cheque(param(), bureau(), windowTitle(), entrada_->tb_tmpconsulta);
}

LinhaJornal TF_CONSULTA2::Linha_jornal() const { return Jornal_cheque(entrada_->tb_tmpconsulta); }

bool TF_CONSULTA2::Enter_consulta(CampoEntrada foco) const { return entrada_->Enter_acao(foco); }

namespace {
// The factory passes pai on, so a parent given by the caller owns the new screen.
const bool registrada = nucleo::RegistroTelas::registra(nucleo::F_CONSULTA2, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA2(c, pai); }});
}  // namespace

}  // namespace consulta
