/*
 * Splits the bureau's raw answer into a two-character status and a body, rewrites the body with
 * the configured pairs and puts the operator header before it. The display rule then takes that
 * status and text and may turn a short answered page into an XX one. No state is kept between
 * calls.
 */
#include "consulta/resposta/TrataResposta.h"

#include "shell/comum/ArquivoConfiguracao.h"

namespace consulta {

ParesSubstituicao Le_pares_substituicao(const quiral::ArquivoConfiguracao& ini) {
    ParesSubstituicao pares;
    for (int i = 0; i < int(pares.size()); ++i) {
        const QString chave = QStringLiteral("Expressao_%1").arg(i + 1);
        pares[i].procurar = ini.Le_ini(QStringLiteral("Procurar"), chave);
        pares[i].substituir = ini.Le_ini(QStringLiteral("Substituir"), chave);
    }
    return pares;
}

RespostaTratada Trata_resposta(const QString& bruta, const QString& nome_usuario,
                               const ParesSubstituicao& pares) {
    QString corpo = bruta.mid(2);
    // In array order, each pair working on the previous one's result: a to b, then b to c, turns
    // ab into cc.
    for (const auto& par : pares)
        if (!par.procurar.isEmpty()) corpo.replace(par.procurar, par.substituir, Qt::CaseInsensitive);
    return {bruta.left(2),
            QStringLiteral("<font face=\"verdana\" size=\"2\"> Usuário: ") + nome_usuario +
                QStringLiteral("</font> <hr>") + corpo};
}

Exibicao Regra_exibicao(const QString& retorno, const QString& texto) {
    // The length includes the operator header; exactly 2000 characters still pass.
    if (retorno == retorno_respondida && texto.size() < tamanho_minimo_pagina) {
        return {retorno_curta,
                texto + QStringLiteral("<font face=\"verdana\" size=\"4\" color=\"RED\"> <center> ATENÇÃO "
                                       "<BR> Falha na conexão após requisição </center> </font>")};
    }
    return {retorno, texto};
}

bool Tem_restricao(const QString& pagina) {
    return pagina.contains(QStringLiteral("ATENÇÃO !!!"), Qt::CaseSensitive);
}

}  // namespace consulta
