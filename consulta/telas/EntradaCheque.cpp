/*
 * Puts the generated form on the panel and ties each edit to one field of the cheque record
 * through LigacaoCampos, whose two callbacks write to that record and read it back. The product is
 * asked for at every store, so a new choice counts from the next store on. An event filter keeps
 * the two overlapping line edits as large as their panel and catches the double click that swaps
 * them. Enter_acao only reduces edits to filled or empty and leaves the decision to
 * Enter_consulta_cheque.
 */
#include "consulta/telas/EntradaCheque.h"

#include "consulta/entrada/TeclaEnter.h"
#include "consulta/telas/CampoDocumento.h"
#include "consulta/telas/LigacaoCampos.h"
#include "ui_TF_CONSULTA2.h"

#include "shell/comum/Relogio.h"

#include <QEvent>
#include <QRegularExpressionValidator>

namespace consulta {
namespace {

// Whether an edit shows something typed: a masked edit always shows its separators.
bool mostra_texto(const QLineEdit* edit) {
    if (edit->inputMask().isEmpty()) return !edit->text().isEmpty();
    // With a mask, text() still returns the separators, so only a digit proves input: an untouched
    // date that reads "//" gives false.
    for (QChar c : edit->text())
        if (c.isDigit()) return true;
    return false;
}

// ClickFocus keeps the edit reachable by mouse but takes it out of the Tab chain.
void entra_no_tab(QLineEdit* edit, bool entra) { edit->setFocusPolicy(entra ? Qt::StrongFocus : Qt::ClickFocus); }

}  // namespace

EntradaCheque::EntradaCheque(QWidget* tela, QFrame* painel, std::function<QString()> produto,
                             const quiral::Relogio& relogio)
    : QObject(tela), tela_(tela), ui_(std::make_unique<Ui::TF_CONSULTA2>()) {
    ui_->setupUi(painel);
    Maiusculas(ui_->dbe_ddd);
    CampoDocumento::instala(ui_->dbe_cic);
    // Digits and dots come in any order, then at most one comma with two digits: "1.234,56"
    // passes, "1,234" is stopped at its third decimal.
    ui_->dbe_valor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?")), ui_->dbe_valor));
    // The reader edit lies on the typed-line edit, in the same place.
    ui_->pa_cmc7->installEventFilter(this);
    ui_->lb_codigo->installEventFilter(this);

    campos_ = new LigacaoCampos(
        tela, [this, produto](CampoEntrada c, const QString& t) { return tb_tmpconsulta.define(c, t, produto()); },
        [this](CampoEntrada c) { return tb_tmpconsulta.texto(c); });
    using C = CampoEntrada;
    const std::pair<QLineEdit*, C> ligacoes[] = {
        {ui_->dbe_cic, C::CIC}, {ui_->dbe_ddd, C::DDD}, {ui_->dbe_telefone, C::TELEFONE},
        {ui_->dbe_codigo, C::CMC7}, {ui_->dbe_comp, C::COMP}, {ui_->dbe_banco, C::BANCO},
        {ui_->dbe_agencia, C::AGENCIA}, {ui_->dbe_conta_corrente, C::CONTA_CORRENTE},
        {ui_->dbe_numero, C::NUMERO}, {ui_->dbe_digito, C::DIGITO}, {ui_->dbe_valor, C::VALOR},
        {ui_->dbe_cmc7_digitado, C::CMC7_DIGITADO}};
    for (const auto& [edit, campo] : ligacoes) campos_->liga(edit, campo);
    // The due date is bound apart because it has work to do on leaving. The default is applied
    // after the typed date was stored, and mostra is needed because the record then changes behind
    // the edit. The clock is held by reference and must outlive this binding.
    campos_->liga(ui_->dbe_dt_vencimento, C::DT_VENCIMENTO, [this, &relogio] {
        tb_tmpconsulta.vencimento_padrao(relogio.hoje());
        campos_->mostra(C::DT_VENCIMENTO);
    });
}

EntradaCheque::~EntradaCheque() = default;

bool EntradaCheque::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui_->pa_cmc7 && evento->type() == QEvent::Resize) {
        ui_->dbe_cmc7_digitado->setGeometry(ui_->pa_cmc7->rect());
        ui_->dbe_codigo->setGeometry(ui_->pa_cmc7->rect());
    } else if (objeto == ui_->lb_codigo && evento->type() == QEvent::MouseButtonDblClick) {
        lb_codigoDblClick();
        // Consumes the double click; a resize falls through to false, so the panel still handles
        // it itself.
        return true;
    }
    return false;
}

void EntradaCheque::lb_codigoDblClick() {
    // isVisibleTo looks at the edit's own state below the screen, so the switch also works while
    // the window is not showing.
    const bool para_leitora = !ui_->dbe_codigo->isVisibleTo(tela_);
    ui_->lb_codigo->setText(para_leitora ? QStringLiteral("CMC7 (Leitura)") : QStringLiteral("CMC7 (Digitado)"));
    ui_->dbe_codigo->setVisible(para_leitora);
    if (para_leitora) ui_->dbe_codigo->raise();
    // Just one of the two edits stays in the Tab order, the one on top.
    entra_no_tab(ui_->dbe_codigo, para_leitora);
    entra_no_tab(ui_->dbe_cmc7_digitado, !para_leitora);
}

bool EntradaCheque::Enter_acao(CampoEntrada foco) const {
    QStringList textos;
    // Nine marks, "x" or empty, go out in this fixed order. DDD, phone and the two line edits are
    // left out, so their content never reaches the decision.
    for (const QLineEdit* e : {ui_->dbe_cic, ui_->dbe_comp, ui_->dbe_banco, ui_->dbe_agencia, ui_->dbe_conta_corrente,
                               ui_->dbe_numero, ui_->dbe_digito, ui_->dbe_valor, ui_->dbe_dt_vencimento})
        textos << (mostra_texto(e) ? QStringLiteral("x") : QString());
    return Enter_consulta_cheque(foco, textos);
}

}  // namespace consulta
