/*
 * Drops blanks from what is typed or pasted into a line edit, then applies the length limit to the
 * rest.
 */
#include "consulta/telas/CampoDocumento.h"

#include <QLineEdit>

namespace consulta {

CampoDocumento::CampoDocumento(QLineEdit* edit, int limite) : QValidator(edit), limite_(limite) {}

CampoDocumento* CampoDocumento::instala(QLineEdit* edit) {
    auto* campo = new CampoDocumento(edit, edit->maxLength());
    // Raised only after the old limit has been handed to the validator.
    edit->setMaxLength(32767);
    edit->setValidator(campo);
    return campo;
}

QValidator::State CampoDocumento::validate(QString& texto, int& posicao) const {
    QString limpo;
    limpo.reserve(texto.size());
    int cursor = posicao;
    for (int i = 0; i < texto.size(); ++i) {
        if (!texto[i].isSpace())
            limpo += texto[i];
        else if (i < posicao)
            --cursor;   // stays on the character it was before
    }
    // Returned before texto is changed; QLineEdit then refuses the edit and keeps its previous
    // text.
    if (limpo.size() > limite_) return Invalid;
    texto = limpo;
    posicao = cursor;
    return Acceptable;
}

}  // namespace consulta
