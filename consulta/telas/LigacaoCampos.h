// Binds the edits of a consultation screen to its entry record: a typed value is stored when
// the operator leaves the edit (or when a run takes the focus away), through the field's rule.
#pragma once

#include "consulta/entrada/CamposEntrada.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace consulta {

class LigacaoCampos : public QObject {
public:
    using Define = std::function<Definicao(CampoEntrada, const QString&)>;
    using Texto = std::function<QString(CampoEntrada)>;

    LigacaoCampos(QWidget* tela, Define define, Texto texto);

    // `ao_sair` runs each time the operator leaves the edit, after its value was stored. A masked
    // edit gets its CampoMascara here.
    void liga(QLineEdit* edit, CampoEntrada campo, std::function<void()> ao_sair = {});
    QLineEdit* edit(CampoEntrada campo) const;
    std::vector<QLineEdit*> edits() const;
    std::optional<CampoEntrada> campo(const QWidget* widget) const;

    // Stores the edit's text when the operator changed it. A refusal focuses the field and
    // throws quiral::Erro, except a bad reader line: its box is shown here, the edit emptied,
    // and false returned.
    bool confirma(QLineEdit* edit);
    // Every changed edit, in tab order: what a run does before anything else.
    bool confirma_todos();

    // Record -> edits. An edit holding a refused value keeps it for correction unless `todos`.
    void mostra_todos(bool todos = false);
    void mostra(CampoEntrada campo);
    void foca(CampoEntrada campo);

    // The window is closing: leaving an edit no longer stores nor checks it.
    void suspende() { suspensa_ = true; }

private:
    QWidget* tela_;
    Define define_;
    Texto texto_;
    std::map<CampoEntrada, QLineEdit*> edits_;
    bool suspensa_ = false;
};

// Keeps what is typed in upper case, as the upper-case edits of the screens do.
void Maiusculas(QLineEdit* edit);

}  // namespace consulta
