/*
 * Supplies the steps of TelaConsulta for a single document: check, sending and journal line all
 * work on the record that the edits of entrada_ fill. A static initialiser registers the factory
 * that creates the screen.
 */
#include "consulta/telas/TF_CONSULTA.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/motor/EnvioRegistro.h"

#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

namespace consulta {

TF_CONSULTA::TF_CONSULTA(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaConsulta(contexto, pai, produtos_documento),
      entrada_(this, pa_entrada(), [this] { return produto(); }) {
    setObjectName(QStringLiteral("F_CONSULTA"));
    // Comes last because campos() exists only once entrada_ is built.
    Prepara(entrada_.campos());
}

TF_CONSULTA::~TF_CONSULTA() = default;

std::optional<Recusa> TF_CONSULTA::Verifica_campos() {
    // The qualified name is needed: inside the class the bare one would find this method, not the
    // free function.
    return consulta::Verifica_campos(entrada_.tb_tmpconsulta, produto());
}

Envio TF_CONSULTA::Envio_consulta() {
    return Envio_documento(bureau(), windowTitle(), entrada_.tb_tmpconsulta);
}

LinhaJornal TF_CONSULTA::Linha_jornal() const { return Jornal_documento(entrada_.tb_tmpconsulta); }

bool TF_CONSULTA::Enter_consulta(CampoEntrada foco) const { return entrada_.Enter_acao(foco); }

namespace {
// Runs before the screen is ever asked for; the registration is the purpose, the constant is not
// read.
const bool registrada = nucleo::RegistroTelas::registra(nucleo::F_CONSULTA, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA(c, pai); }});
}  // namespace

}  // namespace consulta
