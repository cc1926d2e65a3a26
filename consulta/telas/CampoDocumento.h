// The CPF/CNPJ edits. Their length limit used to cut what was pasted before anything cleaned it:
// " 11.222.333/0001-81 " lost its last digit. Here blanks (tabs and line ends of a copied cell
// too) are dropped first, and the limit applies to what is left; the punctuation stays, and the
// document rule takes it off when the edit is left.
#pragma once

#include <QValidator>

class QLineEdit;

namespace consulta {

class CampoDocumento : public QValidator {
public:
    // Takes over `edit`'s maxLength as the limit of the cleaned text (the edit itself is then
    // left unbounded, so a paste reaches the validator whole). Owned by the edit.
    static CampoDocumento* instala(QLineEdit* edit);

    State validate(QString& texto, int& posicao) const override;
    int limite() const { return limite_; }

private:
    CampoDocumento(QLineEdit* edit, int limite);
    int limite_;
};

}  // namespace consulta
