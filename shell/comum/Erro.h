// A refused input or a failed operation, carrying the Portuguese sentence the operator sees.
// Plain C++ over Qt Core: the window side (recusa, executa_acao) is in FronteiraErro.h.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

class QObject;

namespace quiral {

class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    explicit Erro(const std::string& texto_utf8) : std::runtime_error(texto_utf8) {}
    explicit Erro(const char* texto_utf8) : std::runtime_error(texto_utf8) {}
    QString texto() const { return QString::fromUtf8(what()); }
};

// Caption of the standard error box: the application title both programs set.
inline const QString titulo_erro_padrao = QStringLiteral("Quiral");

// The standard error box for an error that ended an action: error icon, caption "Quiral", the
// exception's text unchanged, through the message seam. `pai`: the window it belongs to.
void mostra_erro_padrao(const std::exception& erro, QObject* pai = nullptr);

}  // namespace quiral
