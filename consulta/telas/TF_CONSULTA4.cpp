/*
 * Sets up the batch screen for cheques. The constructor hands the shared base a cheque lot, the
 * entry form's fields, the column readers and the sort orders; the overrides then add the typed
 * cheque to that lot and turn the lot into the items of a run. The typed reference and the base's
 * lot are one object, so columns, inclusion and run see the same rows.
 */
#include "consulta/telas/TF_CONSULTA4.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "db/Centavos.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/telas/LigacaoCampos.h"
#include "ui_BarraLote.h"

#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

namespace consulta {

// The downcast holds only because the lot passed to the base is a LoteCheques; change both
// together. The form gets produto() as a function, since the code may still change when the window
// title is set.
TF_CONSULTA4::TF_CONSULTA4(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaLote(contexto, pai, produtos_cheque, std::make_unique<LoteCheques>()),
      tb_tmplote_(static_cast<LoteCheques&>(lote_da_tela())),
      entrada_(new EntradaCheque(this, pa_entrada(), [this] { return produto(); },
                                 contexto.relogio)) {
    setObjectName(QStringLiteral("F_CONSULTA4"));
    botoes().sb_inclui->setToolTip(QStringLiteral("Inclui cheque no lote"));
    quiral::liga_tecla(this, Qt::Key_F4, botoes().sb_saida);
    // The column readers outlive this constructor. They may capture l by reference because l is
    // itself a reference, so they bind to the lot and not to a local.
    const auto& l = tb_tmplote_;
    const auto texto = [&l](auto campo) { return [&l, campo](std::size_t n) { return l[n].dados.*campo; }; };
    Prepara_lote(entrada_->campos(),
                 {{QStringLiteral("CPF / CNPJ"), 116, texto(&RegistroCheque::CIC)},
                  {QStringLiteral("Comp"), 0, texto(&RegistroCheque::COMP)},
                  {QStringLiteral("Banco"), 0, texto(&RegistroCheque::BANCO)},
                  {QStringLiteral("Agência"), 0, texto(&RegistroCheque::AGENCIA)},
                  {QStringLiteral("C.Corrente"), 0, texto(&RegistroCheque::CONTA_CORRENTE)},
                  {QStringLiteral("N.Cheque"), 0, [&l](std::size_t n) { return l[n].dados.NUMERO + l[n].dados.DIGITO; }},
                  {QStringLiteral("Valor"), 0, [&l](std::size_t n) { return QString::fromStdString(db::Formata_centavos(db::Centavos{l[n].dados.VR_INTEIRO()})); },
                   true},
                  {QStringLiteral("Vencimento"), 0,
                   [&l](std::size_t n) { return l[n].dados.texto(CampoEntrada::DT_VENCIMENTO); }}},
                 {{QStringLiteral("Ordenar p/ CPF/CNPJ"), OrdemLote::Cic},
                  {QStringLiteral("Ordenar p/ dados do cheque"), OrdemLote::DadosCheque},
                  {QStringLiteral("Ordenar p/ vencimento"), OrdemLote::Vencimento},
                  {QStringLiteral("Ordenar p/ valor"), OrdemLote::Valor},
                  {QStringLiteral("Ordenar p/ digitação"), OrdemLote::Inclusao}});
}

TF_CONSULTA4::~TF_CONSULTA4() = default;

// The question goes in as a callback, so its box opens only if Inclui_cheque calls it.
std::optional<RecusaInclusao> TF_CONSULTA4::Inclui_registro() {
    return Inclui_cheque(tb_tmplote_, entrada_->tb_tmpconsulta, relogio().hoje(),
                         [] { return quiral::Mensagem::pergunta(pergunta_cic_repetido); });
}

ItensLote TF_CONSULTA4::Itens(const DadosBureau& bureau) { return Itens_do_lote(tb_tmplote_, param(), bureau, windowTitle()); }

namespace {
// The initialiser registers the screen during static initialisation, before any window asks for
// it.
const bool registrada = nucleo::RegistroTelas::registra(
    nucleo::F_CONSULTA4, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA4(c, pai); }});
}  // namespace

}  // namespace consulta
