// Masked edits (a due date, a typed CMC-7 line) always hold their separators and blanks, and the
// cursor stays where the last setText left it: at the end, where whatever is typed is dropped.
// Entering one by keyboard puts the cursor at its start when it is empty and selects what it
// holds otherwise, so typing fills it; a click into an empty one starts at the beginning too.
#pragma once

#include <QObject>

class QLineEdit;

namespace consulta {

class CampoMascara : public QObject {
public:
    // Installs itself on `edit` (which must have its input mask) and is owned by it.
    static CampoMascara* instala(QLineEdit* edit);

    // A masked edit showing nothing but its separators and blanks.
    static bool vazio(const QLineEdit* edit);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit CampoMascara(QLineEdit* edit);
    void posiciona(bool pelo_teclado);

    QLineEdit* edit_;
    bool digitado_ = false;
};

}  // namespace consulta
