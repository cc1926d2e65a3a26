// Shows an answer page from disk in a screen's browser.
#pragma once

#include <QString>

class QTextBrowser;

namespace consulta {

// Reads the page (Le_pagina) and lays it out once; returns the page's text. Images and links
// resolve from the page's folder. Throws quiral::Erro naming the file when it cannot be read,
// and the browser keeps what it showed.
QString Exibe_pagina(QTextBrowser& navegador, const QString& caminho);

}  // namespace consulta
