// Any bytes as a bureau's answer (Windows-1252, as it arrives): treated into the page with the
// configured replacements, the short-answer rule, the record flag and the bytes written to disk.
// The return code is the answer's first two characters, and the page's lines all end in CR LF.
#include "consulta/resposta/PaginaResposta.h"
#include "consulta/resposta/TrataResposta.h"

#include "shell/comum/Win1252.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace consulta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bruta_1252(reinterpret_cast<const char*>(dados), tamanho);
    const QString bruta = QString::fromStdString(quiral::win1252_para_utf8(bruta_1252));
    ParesSubstituicao pares;
    pares[0] = {QStringLiteral("restri"), QStringLiteral("RESTRI")};
    pares[1] = {QStringLiteral("<script"), QString()};
    const RespostaTratada tratada = Trata_resposta(bruta, QStringLiteral("OPERADOR"), pares);
    if (tratada.retorno != bruta.left(2)) std::abort();
    const Exibicao exibicao = Regra_exibicao(tratada.retorno, tratada.texto);
    (void)Tem_restricao(exibicao.pagina);
    const QByteArray bytes = Bytes_pagina(exibicao.pagina);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) std::abort();
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) std::abort();
    }
    return 0;
}
