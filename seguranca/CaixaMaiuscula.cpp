#include "seguranca/CaixaMaiuscula.h"

#include <QLineEdit>
#include <QValidator>

namespace seguranca {

namespace {

// Rewrites whatever is typed or pasted; nothing is ever refused.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& entrada, int&) const override {
        entrada = entrada.toUpper();
        return Acceptable;
    }
};

}  // namespace

void Forca_maiusculas(QLineEdit* caixa) { caixa->setValidator(new ValidadorMaiusculas(caixa)); }

}  // namespace seguranca
