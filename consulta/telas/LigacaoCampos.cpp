/*
 * Moves values between edits and a record known only through two callbacks: define_ stores a text,
 * texto_ reads a field back. The edit's modified flag carries the state: typing sets it, confirma
 * stores only edits that have it, and mostra clears it.
 */
#include "consulta/telas/LigacaoCampos.h"

#include "consulta/telas/CampoMascara.h"

#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/nucleo/SaidaCampo.h"

#include <QLineEdit>

namespace consulta {

LigacaoCampos::LigacaoCampos(QWidget* tela, Define define, Texto texto)
    : QObject(tela), tela_(tela), define_(std::move(define)), texto_(std::move(texto)) {}

void LigacaoCampos::liga(QLineEdit* edit, CampoEntrada campo, std::function<void()> ao_sair) {
    edits_[campo] = edit;
    if (!edit->inputMask().isEmpty()) CampoMascara::instala(edit);
    // A screen closing in its MDI frame is out of sight by the time the leave is handled.
    nucleo::SaidaCampo::instala(edit, [this, edit, ao_sair] {
        if (suspensa_ || !tela_->isVisible()) return;
        // confirma is also true for an untouched edit, so ao_sair runs then too, but not after a
        // refusal shown in a box.
        if (confirma(edit) && ao_sair) ao_sair();
    });
}

std::vector<QLineEdit*> LigacaoCampos::edits() const {
    std::vector<QLineEdit*> todos;
    for (const auto& [campo, edit] : edits_) todos.push_back(edit);
    return todos;
}

QLineEdit* LigacaoCampos::edit(CampoEntrada campo) const {
    auto it = edits_.find(campo);
    return it == edits_.end() ? nullptr : it->second;
}

std::optional<CampoEntrada> LigacaoCampos::campo(const QWidget* widget) const {
    for (const auto& [campo, edit] : edits_)
        if (edit == widget) return campo;
    return std::nullopt;
}

bool LigacaoCampos::confirma(QLineEdit* edit) {
    if (!edit->isModified()) return true;
    // Dereferenced without a check: the edit must have been bound with liga.
    const CampoEntrada campo = *this->campo(edit);
    const Definicao d = define_(campo, edit->text());
    if (d.recusa) {
        QLineEdit* foco = this->edit(d.recusa->campo);
        if (d.recusa->caixa_e_esvazia) {
            quiral::Mensagem::erro(quiral::titulo_atencao, d.recusa->mensagem);
            foco->clear();
            // Emptied for the next pass, not typed: leaving it must not store an empty line,
            // which would clear the cheque fields.
            foco->setModified(false);
            foco->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // This throws, so the lines below are skipped and the edited field stays modified: its
        // text remains and is checked again at the next confirma.
        quiral::recusa(foco, d.recusa->mensagem);
    }
    // Fields a rule filled (a CMC-7 line fills six) are shown again with the edited one.
    mostra(campo);
    // Edits still marked modified are passed over, so text typed elsewhere and not yet stored
    // survives.
    mostra_todos();
    if (d.proximo_foco) foca(*d.proximo_foco);
    return true;
}

// Goes in the order of the CampoEntrada values and stops at the first refusal; fields before it
// are already stored.
bool LigacaoCampos::confirma_todos() {
    for (const auto& [campo, edit] : edits_)
        if (!confirma(edit)) return false;
    return true;
}

void LigacaoCampos::mostra(CampoEntrada campo) {
    if (QLineEdit* e = edit(campo)) {
        const QString texto = texto_(campo);
        // setText moves the cursor to the end and drops the selection, hence only when the text
        // differs.
        if (e->text() != texto) e->setText(texto);
        e->setModified(false);
    }
}

void LigacaoCampos::mostra_todos(bool todos) {
    for (const auto& [campo, edit] : edits_)
        if (todos || !edit->isModified()) mostra(campo);
}

void LigacaoCampos::foca(CampoEntrada campo) {
    if (QLineEdit* e = edit(campo)) e->setFocus(Qt::OtherFocusReason);
}

void Maiusculas(QLineEdit* edit) {
    // textEdited comes from the operator's editing, not from setText, so the slot does not call
    // itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto) return;
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculo);
        // setText cleared the flag; without this line confirma would skip the typed value.
        edit->setModified(true);
        // Typing "b" between "A" and "C" gives "ABC" with the cursor still after the B, not at the
        // end.
        edit->setCursorPosition(cursor);
    });
}

}  // namespace consulta
