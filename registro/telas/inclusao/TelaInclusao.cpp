/*
 * Runs what the inclusion screens share: it binds controls to the fields of a FichaInclusao,
 * writes edits back to it and sends the record. A derived constructor calls liga after building
 * its controls; before that there are no bound fields and no denuncia_ edit to show. Leaving an
 * edit stores its text through define, and Mostra_todos then redraws the controls from the record.
 * The modified flag of each edit tells typed text still to be stored from text the screen put
 * there. Confirming stores pending edits, checks the record, sends it and empties the screen only
 * when the inclusion took effect.
 */
#include "registro/telas/inclusao/TelaInclusao.h"

#include "consulta/telas/CampoMascara.h"
#include "consulta/telas/LigacaoCampos.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TelaInclusao.h"

#include <QCloseEvent>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace registro {

namespace {

// The edit is the validator's parent and deletes it.
void aceita_so(QLineEdit* edit, const char* padrao) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(padrao)), edit));
}

}  // namespace

TelaInclusao::TelaInclusao(std::unique_ptr<FichaInclusao> ficha, const Apresentacao& apresentacao,
                           const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), ficha_(std::move(ficha)), contexto_(contexto), ui_(std::make_unique<Ui::TelaInclusao>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(apresentacao.instancia));
    setWindowTitle(apresentacao.titulo);
    ui_->gb_endereco->setTitle(apresentacao.titulo_endereco);
    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &TelaInclusao::sb_confirmaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &TelaInclusao::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
    chamada_ = new ChamadaRegistro(this, contexto_);
}

TelaInclusao::~TelaInclusao() = default;

// The base constructor has already run setupUi when a derived one asks for this panel, so it can
// be filled there.
QWidget* TelaInclusao::dados() const { return ui_->pa_dados; }

void TelaInclusao::liga(const std::vector<Campo>& campos, const std::vector<std::pair<int, QString>>& opcoes,
                        QLineEdit* denuncia) {
    using C = CampoRegistro;
    std::vector<Campo> todos = campos;
    todos.insert(todos.end(), {{ui_->ed_endereco, C::ENDERECO}, {ui_->ed_complemento, C::COMPLEMENTO},
                               {ui_->ed_bairro, C::BAIRRO}, {ui_->ed_cidade, C::CIDADE}, {ui_->ed_uf, C::UF},
                               {ui_->ed_cep, C::CEP}, {ui_->ed_telefone, C::TELEFONE}});
    // Set before the loop, because liga_opcoes fills the drop-down from it.
    opcoes_ = opcoes;
    denuncia_ = denuncia;
    denuncia_->setReadOnly(true);
    denuncia_->setFocusPolicy(Qt::NoFocus);
    QWidget* anterior = nullptr;
    for (const auto& [widget, campo] : todos) {
        campos_.emplace_back(widget, campo);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) liga_edit(edit, campo);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) liga_opcoes(combo, campo);
        if (anterior) setTabOrder(anterior, widget);
        anterior = widget;
    }
    // Tabbing goes through the form's own fields, then the address, then the two buttons.
    setTabOrder(anterior, ui_->sb_confirma);
    setTabOrder(ui_->sb_confirma, ui_->sb_saida);
    campos_.front().first->setFocus(Qt::OtherFocusReason);   // the window opens on its first field
    Mostra_todos();
}

void TelaInclusao::liga_edit(QLineEdit* edit, CampoRegistro campo) {
    using C = CampoRegistro;
    switch (campo) {
        case C::BANCO:
        case C::AGENCIA:
        case C::UF: consulta::Maiusculas(edit); break;
        case C::CIC:
        case C::QTD_CHEQUE: aceita_so(edit, "[0-9]*"); break;
        // Lets "1.234,56" through and stops a third decimal. The placing of the dots is not
        // checked here; the text is read as money when the edit is stored.
        case C::VR_CHEQUE:
        case C::VALOR: aceita_so(edit, "[0-9.]*(,[0-9]{0,2})?"); break;
        // Ten or eleven digits (mobile numbers have nine after the area code), so no fixed mask:
        // the literals are put in when the edit is left.
        case C::TELEFONE: aceita_so(edit, "[0-9() -]*"); break;
        default: break;
    }
    if (!edit->inputMask().isEmpty()) consulta::CampoMascara::instala(edit);
    // textEdited fires for the user's typing but not for setText, so redrawing the controls never
    // starts a record.
    connect(edit, &QLineEdit::textEdited, this, [this] { Inicia_registro(); });
    nucleo::SaidaCampo::instala(edit, [this, edit] { Confirma_edit(edit); });
}

void TelaInclusao::liga_opcoes(QComboBox* combo, CampoRegistro campo) {
    for (const auto& [codigo, descricao] : opcoes_) combo->addItem(descricao, codigo);
    // activated fires only on a user's choice, so the setCurrentIndex in Mostra_todos does not
    // come back here. The rows were added in the order of opcoes_, so indice serves for both; it
    // also still holds the choice after Inicia_registro has moved the drop-down to the default.
    connect(combo, &QComboBox::activated, this, [this, combo, campo](int indice) {
        Inicia_registro();
        ficha_->define(campo, QString::number(opcoes_.at(size_t(indice)).first));
        Mostra_todos();   // starting the record showed the default choice
    });
}

// The first edit of an empty screen starts the record, whose defaults show at once.
void TelaInclusao::Inicia_registro() {
    // Without this test each later edit would replace the record with fresh defaults.
    if (!ficha_->vazia()) return;
    ficha_->cria();
    Mostra_todos();
}

void TelaInclusao::Confirma_edit(QLineEdit* edit) {
    // Text put there by Mostra_todos is not modified, so passing through an edit does not read it
    // again.
    if (!edit->isModified()) return;
    const auto campo = std::find_if(campos_.begin(), campos_.end(), [edit](const auto& c) { return c.first == edit; });
    if (auto recusa = ficha_->define(campo->second, edit->text())) quiral::recusa(edit, *recusa);
    // Cleared before the redraw, which skips modified edits: "1234,56" can then come back as
    // "1.234,56".
    edit->setModified(false);
    Mostra_todos();
}

// Record -> controls; an edit still holding typed text keeps it.
void TelaInclusao::Mostra_todos() {
    for (const auto& [widget, campo] : campos_) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->isModified()) continue;
            const QString texto = ficha_->texto(campo);
            // setText moves the cursor and drops the undo history, so an edit already showing the
            // right text is left alone.
            if (edit->text() != texto) edit->setText(texto);
            edit->setModified(false);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Index -1 shows no choice. findData also gives -1 for a code that is not among the
            // options.
            combo->setCurrentIndex(ficha_->vazia() ? -1 : combo->findData(ficha_->texto(campo).toInt()));
        }
    }
    denuncia_->setText(ficha_->denuncia());
}

QWidget* TelaInclusao::Widget_de(CampoRegistro campo) const {
    for (const auto& [widget, c] : campos_)
        if (c == campo) return widget;
    // A refusal about a field without a control here points at the confirm button.
    return ui_->sb_confirma;
}

void TelaInclusao::sb_confirmaClick() {
    bool esvaziada = false;
    chamada_->executa([&] { quiral::executa_acao(this, [&] { esvaziada = Confirma(); }); });
    // The flag stays false unless Confirma returned true, so the focus goes back to the first
    // field only for an emptied screen, ready for the next record.
    if (esvaziada) campos_.front().first->setFocus(Qt::OtherFocusReason);
}

bool TelaInclusao::Confirma() {
    // Confirming by key need not take the focus off the edit being typed in, so pending text is
    // stored here; otherwise the check and the request would miss it.
    for (const auto& [widget, campo] : campos_)
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) Confirma_edit(edit);
    if (const auto recusa = ficha_->valida()) quiral::recusa(Widget_de(recusa->campo), recusa->mensagem);
    MotorRegistro& motor = chamada_->motor();
    const nucleo::Sessao& sessao = contexto_.sessao_ativa();
    // Copied now: what goes out and what is kept are this record, whatever happens to the screen.
    const PedidoInclusao pedido{ficha_->exportacao(), ficha_->argumentos(sessao.bureau),
                                ficha_->linha(sessao.operador.cod_usuario), ficha_->pergunta(), ficha_->recusa()};
    ChamadaRegistro::Acompanhamento acompanhamento(*chamada_);
    const DesfechoRegistro desfecho = motor.inclui(pedido, acompanhamento);
    const bool efetivada = desfecho.fim == DesfechoRegistro::Fim::Efetivada;
    if (efetivada) {
        // Emptied before the redraw, which then blanks the edits and the drop-down. The request
        // holds its own texts and row by now.
        ficha_->esvazia();
        Mostra_todos();
    }
    // Otherwise the record stays on screen: refused, or kept for the operator when the bureau
    // holds it without a local row (it is not sent again).
    Mostra_desfecho(desfecho);
    return efetivada;
}

void TelaInclusao::sb_saidaClick() {
    quiral::fecha_tela(this);
}

void TelaInclusao::closeEvent(QCloseEvent* evento) {
    // A postponed close returns before anything is switched off, so the edits go on being checked
    // while the window stays open.
    if (chamada_->adia_fechamento(evento)) return;
    // Closing discards the record: an edit left on the way out is not checked.
    nucleo::SaidaCampo::suspende(this, true);
    QWidget::closeEvent(evento);
}

}  // namespace registro
