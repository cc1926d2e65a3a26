#include "consulta/telas/ExibePagina.h"

#include "consulta/resposta/PaginaResposta.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>

namespace consulta {

QString Exibe_pagina(QTextBrowser& navegador, const QString& caminho) {
    const QString pagina = Le_pagina(caminho);
    navegador.setSearchPaths({QFileInfo(caminho).absolutePath()});
    // A bureau page is taller than the browser. Laid out with the vertical bar hidden, it would
    // be laid out again, narrower, as soon as the bar appears: with the bar held on during the
    // layout, a tall page is laid out once (a short one once more, when the bar goes away).
    const auto politica = navegador.verticalScrollBarPolicy();
    navegador.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    navegador.setHtml(pagina);
    navegador.setVerticalScrollBarPolicy(politica);
    return pagina;
}

}  // namespace consulta
