// Shows an answer page from disk in a screen's browser.
#pragma once

#include <QString>

class QTextBrowser;

namespace consulta {

// Reads the page (Le_pagina) and lays it out once. Images and links resolve from the page's
// folder. Throws quiral::Erro naming the file when it cannot be read.
void Exibe_pagina(QTextBrowser& navegador, const QString& caminho);

}  // namespace consulta
