#include "registro/telas/exclusao/TF_REGEXCLUSAO.h"

#include "registro/PedidosExclusao.h"

#include "ui_TF_REGEXCLUSAO.h"

#include "registro/telas/exclusao/SelecaoRegistro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/nucleo/RegistroTelas.h"

namespace registro {

TF_REGEXCLUSAO::TF_REGEXCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaExclusao(contexto, pai), ui_(std::make_unique<Ui::TF_REGEXCLUSAO>()) {
    ui_->setupUi(this);
    mostra_lista = [this](const std::vector<RegistroAtivo>& ativos) { return TF_SELCHEQUE::escolhe(ativos, this); };
    liga_botoes(ui_->sb_confirma, ui_->sb_saida);
}

TF_REGEXCLUSAO::~TF_REGEXCLUSAO() = default;

PedidoExclusao TF_REGEXCLUSAO::Prepara() {
    ui_->sb_confirma->setFocus();   // the document being typed is taken as it stands
    const QString cic = ui_->dbe_cic->text();
    if (const auto recusa = Valida_exclusao_cheque(cic)) quiral::recusa(ui_->dbe_cic, recusa->mensagem);
    return Pedido_exclusao_cheque(Transacao(), cic, Acesso());
}

// The document goes after every answer, accepted or refused; it stays when the local mark
// failed or the outcome is unknown, for the operator to check.
void TF_REGEXCLUSAO::Apos_desfecho(DesfechoRegistro::Fim fim) {
    using Fim = DesfechoRegistro::Fim;
    if (fim == Fim::Efetivada || fim == Fim::Recusada) ui_->dbe_cic->clear();
}

namespace {
const bool registrada = nucleo::RegistroTelas::registra(
    "F_REGEXCLUSAO", {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new TF_REGEXCLUSAO(c, pai); },
                      nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace registro
