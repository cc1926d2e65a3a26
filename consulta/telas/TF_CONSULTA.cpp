#include "consulta/telas/TF_CONSULTA.h"

#include "consulta/telas/LigacaoCampos.h"
#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/entrada/Slots.h"
#include "consulta/entrada/TeclaEnter.h"
#include "ui_TF_CONSULTA.h"

#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

namespace consulta {

TF_CONSULTA::TF_CONSULTA(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaConsulta(contexto, pai, produtos_documento), ui_(std::make_unique<Ui::TF_CONSULTA>()) {
    setObjectName(QStringLiteral("F_CONSULTA"));
    ui_->setupUi(pa_entrada());
    for (auto* e : {ui_->dbe_ddd, ui_->dbe_placa, ui_->dbe_uf}) Maiusculas(e);

    auto* campos = new LigacaoCampos(
        this,
        [this](CampoEntrada c, const QString& t) {
            return tb_tmpconsulta_.define(c, t, QString::fromStdString(estado().v_produto));
        },
        [this](CampoEntrada c) { return tb_tmpconsulta_.texto(c); });
    campos->liga(ui_->dbe_cic, CampoEntrada::CIC);
    campos->liga(ui_->dbe_ddd, CampoEntrada::DDD);
    campos->liga(ui_->dbe_telefone, CampoEntrada::TELEFONE);
    campos->liga(ui_->dbe_placa, CampoEntrada::PLACA);
    campos->liga(ui_->dbe_uf, CampoEntrada::UF);
    Prepara(campos);
}

TF_CONSULTA::~TF_CONSULTA() = default;

std::optional<Recusa> TF_CONSULTA::Verifica_campos() {
    return consulta::Verifica_campos(tb_tmpconsulta_, QString::fromStdString(estado().v_produto));
}

Envio TF_CONSULTA::Envio_consulta() {
    const auto& e = estado();
    return {e.v_produto, Slots_documento({e.v_host, e.v_porta, e.v_produto, e.v_usuario, e.v_senha},
                                         windowTitle().trimmed(), tb_tmpconsulta_)};
}

LinhaJornal TF_CONSULTA::Linha_jornal() const {
    const auto& t = tb_tmpconsulta_;
    return JornalDocumento{t.CIC.toStdString(), t.DDD.toStdString(), t.TELEFONE.toStdString(),
                           t.PLACA.toStdString(), t.UF.toStdString()};
}

bool TF_CONSULTA::Enter_consulta(CampoEntrada foco) const {
    return Enter_consulta_documento(ui_->dbe_placa->isVisibleTo(this), foco, ui_->dbe_cic->text());
}

namespace {
const bool registrada = nucleo::RegistroTelas::registra(nucleo::F_CONSULTA, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA(c, pai); }});
}  // namespace

}  // namespace consulta
