#include "consulta/telas/TF_CONSULTA2.h"

#include "consulta/entrada/EscolhaProduto.h"
#include "consulta/telas/LigacaoCampos.h"
#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/entrada/Slots.h"
#include "consulta/entrada/TeclaEnter.h"
#include "ui_TF_CONSULTA2.h"

#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QRegularExpressionValidator>

namespace consulta {

namespace {

// Whether an edit shows something typed: a masked edit always shows its separators.
bool mostra_texto(const QLineEdit* edit) {
    if (edit->inputMask().isEmpty()) return !edit->text().isEmpty();
    for (QChar c : edit->text())
        if (c.isDigit()) return true;
    return false;
}

void entra_no_tab(QLineEdit* edit, bool entra) { edit->setFocusPolicy(entra ? Qt::StrongFocus : Qt::ClickFocus); }

}  // namespace

TF_CONSULTA2::TF_CONSULTA2(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaConsulta(contexto, pai, produtos_cheque), ui_(std::make_unique<Ui::TF_CONSULTA2>()) {
    setObjectName(QStringLiteral("F_CONSULTA2"));
    ui_->setupUi(pa_entrada());
    Maiusculas(ui_->dbe_ddd);
    ui_->dbe_valor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?")), ui_->dbe_valor));
    // The reader edit lies on the typed-line edit, in the same place.
    ui_->pa_cmc7->installEventFilter(this);
    ui_->lb_codigo->installEventFilter(this);

    auto* campos = new LigacaoCampos(
        this,
        [this](CampoEntrada c, const QString& t) {
            return tb_tmpconsulta_.define(c, t, QString::fromStdString(estado().v_produto));
        },
        [this](CampoEntrada c) { return tb_tmpconsulta_.texto(c); });
    using C = CampoEntrada;
    const std::pair<QLineEdit*, C> ligacoes[] = {
        {ui_->dbe_cic, C::CIC}, {ui_->dbe_ddd, C::DDD}, {ui_->dbe_telefone, C::TELEFONE},
        {ui_->dbe_codigo, C::CMC7}, {ui_->dbe_comp, C::COMP}, {ui_->dbe_banco, C::BANCO},
        {ui_->dbe_agencia, C::AGENCIA}, {ui_->dbe_conta_corrente, C::CONTA_CORRENTE},
        {ui_->dbe_numero, C::NUMERO}, {ui_->dbe_digito, C::DIGITO}, {ui_->dbe_valor, C::VALOR},
        {ui_->dbe_cmc7_digitado, C::CMC7_DIGITADO}};
    for (const auto& [edit, campo] : ligacoes) campos->liga(edit, campo);
    campos->liga(ui_->dbe_dt_vencimento, C::DT_VENCIMENTO, [this, campos] {
        tb_tmpconsulta_.vencimento_padrao(relogio().hoje());
        campos->mostra(C::DT_VENCIMENTO);
    });
    Prepara(campos);
}

TF_CONSULTA2::~TF_CONSULTA2() = default;

bool TF_CONSULTA2::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui_->pa_cmc7 && evento->type() == QEvent::Resize) {
        ui_->dbe_cmc7_digitado->setGeometry(ui_->pa_cmc7->rect());
        ui_->dbe_codigo->setGeometry(ui_->pa_cmc7->rect());
    } else if (objeto == ui_->lb_codigo && evento->type() == QEvent::MouseButtonDblClick) {
        lb_codigoDblClick();
        return true;
    }
    return TelaConsulta::eventFilter(objeto, evento);
}

void TF_CONSULTA2::lb_codigoDblClick() {
    const bool para_leitora = !ui_->dbe_codigo->isVisibleTo(this);
    ui_->lb_codigo->setText(para_leitora ? QStringLiteral("CMC7 (Leitura)") : QStringLiteral("CMC7 (Digitado)"));
    ui_->dbe_codigo->setVisible(para_leitora);
    if (para_leitora) ui_->dbe_codigo->raise();
    entra_no_tab(ui_->dbe_codigo, para_leitora);
    entra_no_tab(ui_->dbe_cmc7_digitado, !para_leitora);
}

std::optional<Recusa> TF_CONSULTA2::Verifica_campos() {
    auto r = consulta::Verifica_campos(tb_tmpconsulta_, relogio().hoje());
    campos().mostra(CampoEntrada::DT_VENCIMENTO);
    return r;
}

Envio TF_CONSULTA2::Envio_consulta() {
    const auto& e = estado();
    const EscolhaProduto escolha = Escolhe_produto(param(), QString::fromStdString(e.v_produto), windowTitle(),
                                                   tb_tmpconsulta_.VR_INTEIRO());
    const std::string produto = escolha.produto.toStdString();
    return {produto, Slots_cheque({e.v_host, e.v_porta, produto, e.v_usuario, e.v_senha}, escolha.rotulo,
                                  tb_tmpconsulta_, escolha.com_cheque)};
}

LinhaJornal TF_CONSULTA2::Linha_jornal() const {
    const auto& t = tb_tmpconsulta_;
    JornalCheque j;
    j.cic = t.CIC.toStdString();
    j.ddd = t.DDD.toStdString();
    j.telefone = t.TELEFONE.toStdString();
    j.cmc7 = t.CMC7.toStdString();
    j.cmc7_digitado = t.CMC7_DIGITADO.toStdString();
    j.comp = t.COMP.toStdString();
    j.banco = t.BANCO.toStdString();
    j.agencia = t.AGENCIA.toStdString();
    j.conta_corrente = t.CONTA_CORRENTE.toStdString();
    j.numero = t.NUMERO.toStdString();
    j.digito = t.DIGITO.toStdString();
    j.valor = {t.VR_INTEIRO()};
    if (t.DT_VENCIMENTO) j.dt_vencimento = db::Data{t.DT_VENCIMENTO->year(), t.DT_VENCIMENTO->month(), t.DT_VENCIMENTO->day()};
    return j;
}

bool TF_CONSULTA2::Enter_consulta(CampoEntrada foco) const {
    QStringList textos;
    for (const QLineEdit* e : {ui_->dbe_cic, ui_->dbe_comp, ui_->dbe_banco, ui_->dbe_agencia, ui_->dbe_conta_corrente,
                               ui_->dbe_numero, ui_->dbe_digito, ui_->dbe_valor, ui_->dbe_dt_vencimento})
        textos << (mostra_texto(e) ? QStringLiteral("x") : QString());
    return Enter_consulta_cheque(foco, textos);
}

namespace {
const bool registrada = nucleo::RegistroTelas::registra(nucleo::F_CONSULTA2, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA2(c, pai); }});
}  // namespace

}  // namespace consulta
