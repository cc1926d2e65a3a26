// A refused input or a failed operation, carrying the Portuguese sentence the operator sees.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace quiral {

class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    explicit Erro(const std::string& texto_utf8) : std::runtime_error(texto_utf8) {}
    explicit Erro(const char* texto_utf8) : std::runtime_error(texto_utf8) {}
    QString texto() const { return QString::fromUtf8(what()); }
};

// Puts the focus on the offending field, then throws: the screen stays as it was.
[[noreturn]] void recusa(QWidget* campo, const QString& texto);

// Caption of the standard error box: the application title both programs set.
inline const QString titulo_erro_padrao = QStringLiteral("Quiral");

// The error boundary around one user action: any Erro or other std::exception is shown in the
// standard error box (error icon, caption "Quiral", the exception's text). Returns true when the
// action ran to the end.
bool executa_acao(QWidget* tela, const std::function<void()>& acao);

}  // namespace quiral
