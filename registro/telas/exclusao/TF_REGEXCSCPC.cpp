/*
 * Collects document, birth date and name for a PEFIN cancellation and turns them into the request
 * that TelaExclusao::Exclui runs. Prepara reads and checks the fields, and Apos_desfecho later
 * decides whether the form is emptied. A failed check ends in quiral::recusa on the field
 * concerned.
 */
#include "registro/telas/exclusao/TF_REGEXCSCPC.h"

#include "registro/PedidosExclusao.h"

#include "ui_TF_REGEXCSCPC.h"

#include "consulta/telas/CampoMascara.h"
#include "registro/telas/exclusao/SelecaoRegistro.h"
#include "shell/comum/DataDigitada.h"
#include "shell/comum/FronteiraErro.h"
#include "registro/InclusaoPefin.h"
#include "shell/nucleo/RegistroTelas.h"

namespace registro {

TF_REGEXCSCPC::TF_REGEXCSCPC(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaExclusao(contexto, pai), ui_(std::make_unique<Ui::TF_REGEXCSCPC>()) {
    ui_->setupUi(this);
    consulta::CampoMascara::instala(ui_->dbe_nascimento);
    mostra_lista = [this](const std::vector<RegistroAtivo>& ativos) { return TF_SELSCPC::escolhe(ativos, this); };
    liga_botoes(ui_->sb_confirma, ui_->sb_saida);
}

TF_REGEXCSCPC::~TF_REGEXCSCPC() = default;

std::optional<QDate> TF_REGEXCSCPC::Nascimento() {
    // Emptiness is asked of the mask, since a cleared field still reads "//".
    if (consulta::CampoMascara::vazio(ui_->dbe_nascimento)) return std::nullopt;
    const QString texto = ui_->dbe_nascimento->text();
    const auto dia = quiral::Le_data_digitada(texto);
    // Relies on recusa not returning: otherwise an impossible date would go on as nullopt, the
    // same value as a field left empty.
    if (!dia) quiral::recusa(ui_->dbe_nascimento, quiral::Texto_data_invalida(texto));
    return dia;
}

void TF_REGEXCSCPC::Limpa() {
    ui_->dbe_cic->clear();
    ui_->dbe_nascimento->clear();
    ui_->dbe_nome->clear();
}

PedidoExclusao TF_REGEXCSCPC::Prepara() {
    ui_->sb_confirma->setFocus();   // the field being typed is taken as it stands
    const QString cic = ui_->dbe_cic->text();
    const QString nome = ui_->dbe_nome->text();
    // Runs ahead of the other checks, so an impossible date such as 31/02/1980 is refused first.
    const std::optional<QDate> nascimento = Nascimento();
    if (const auto recusa = Valida_exclusao_pefin(cic, nascimento, nome)) {
        // The document field takes the focus unless the refusal names the birth date or the name.
        QWidget* campo = ui_->dbe_cic;
        if (recusa->campo == CampoRegistro::DT_NASCIMENTO) campo = ui_->dbe_nascimento;
        if (recusa->campo == CampoRegistro::NOME) campo = ui_->dbe_nome;
        quiral::recusa(campo, recusa->mensagem);
    }
    return Pedido_exclusao_pefin(Transacao(), cic, nascimento, nome, Acesso());
}

// Emptied once the bureau cancelled; kept for a correction when it refused.
void TF_REGEXCSCPC::Apos_desfecho(DesfechoRegistro::Fim fim) {
    using Fim = DesfechoRegistro::Fim;
    if (fim == Fim::Efetivada || fim == Fim::SemCopiaLocal) Limpa();
}

namespace {
// Initialised for its side effect: it enters the screen under the name that RegistroTelas::procura
// looks up.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_REGEXCSCPC", {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new TF_REGEXCSCPC(c, pai); },
                     nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace registro
