#include "registro/telas/exclusao/TF_REGEXCLUSAO.h"

#include "ui_TF_REGEXCLUSAO.h"

#include "registro/telas/exclusao/SelecaoRegistro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

namespace registro {

TF_REGEXCLUSAO::TF_REGEXCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaExclusao(contexto, pai), ui_(std::make_unique<Ui::TF_REGEXCLUSAO>()) {
    ui_->setupUi(this);
    mostra_lista = [this](const std::vector<RegistroAtivo>& ativos) {
        TF_SELCHEQUE lista(ativos, this);
        lista.exec();
        return lista.codigo_escolhido();
    };
    liga_botoes(ui_->sb_confirma, ui_->sb_saida);
}

TF_REGEXCLUSAO::~TF_REGEXCLUSAO() = default;

PedidoExclusao TF_REGEXCLUSAO::Prepara() {
    ui_->sb_confirma->setFocus();   // the document being typed is taken as it stands
    const QString cic = ui_->dbe_cic->text();
    if (const auto recusa = Valida_exclusao_cheque(cic)) quiral::recusa(ui_->dbe_cic, recusa->mensagem);
    return {Cheques_ativos(Transacao(), cic),
            NENHUM_CHEQUE,
            PERGUNTA_EXCLUSAO_CHEQUE,
            "CancelamentoCheque",
            Argumentos_CancelamentoCheque(cic, Acesso()),
            RECUSA_EXCLUSAO_CHEQUE,
            {},
            [this] { ui_->dbe_cic->clear(); }};
}

namespace {
const bool registrada = nucleo::RegistroTelas::registra(
    "F_REGEXCLUSAO", {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new TF_REGEXCLUSAO(c, pai); },
                      nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace registro
