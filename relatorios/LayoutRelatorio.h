// A report layout as data: bands of items placed in millimetres, the paper and margins, the
// calculated fields and the group key. One engine (Paginador, DesenhoRelatorio) prints them all.
#pragma once

#include "db/Centavos.h"
#include "relatorios/DadosGrafico.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace relatorios {

// Money travels as whole centavos, never as a floating value.
using Valor = std::variant<std::monostate, QString, int64_t, db::Centavos, QDate, QTime, QDateTime>;

// One row of the data: field name (upper case) -> value.
using Linha = std::map<QString, Valor>;

// Text of a field as the engine prints it without a mask: dates dd/MM/yyyy, times HH:mm:ss,
// money with two decimals ("1234,56"), empty for a missing or null field.
QString texto_valor(const Valor& valor);
// Integer value of a field: a number, or a text holding one; 0 otherwise.
int64_t inteiro_valor(const Valor& valor);
const Valor& campo_linha(const Linha& linha, const QString& nome);

enum class Alinhamento { esquerda, centro, direita };

enum class TipoItem {
    texto,       // `texto` as it stands
    campo,       // the current row's `campo`, with `mascara` when given
    expressao,   // `expressao` applied to the current row
    linha,       // horizontal line at `topo`, `largura` long
    contagem,    // detail lines of the `escopo`, with `mascara`
    soma,        // sum of `campo` over the `escopo`, with `mascara`
    pagina,      // `texto` followed by the page number
    data_hora,   // the printing moment, `texto` being its format ("dd/MM/yyyy HH:mm:ss" when empty)
    grafico,     // `grafico`'s bars over the rows of the `escopo`, filling the item's box
};

enum class Escopo { grupo, relatorio };

struct Item {
    TipoItem tipo = TipoItem::texto;
    double esquerda = 0, topo = 0, largura = 0, altura = 4;   // mm from the band's corner
    QString texto;
    QString campo;
    // ",#", ",0", ",0.00", "0"...: ',' asks for thousands separators, '0' a mandatory digit,
    // '#' an optional one; text after the pattern is printed as it stands (",# Consulta(s)").
    QString mascara;
    std::function<QString(const Linha&)> expressao;
    Escopo escopo = Escopo::grupo;
    Alinhamento alinhamento = Alinhamento::esquerda;
    bool negrito = false;
    double tamanho_fonte = 0;   // points; 0 takes the layout's
    std::shared_ptr<const GraficoItem> grafico;
};

enum class TipoBanda {
    cabecalho_pagina,   // top of every page
    titulo,             // once, after the first page header
    titulos_colunas,    // every page, under the page header
    cabecalho_grupo,    // when the group key changes, with the group's first row
    detalhe,            // one per row
    rodape_grupo,       // closing each group, with its last row and its totals
    sumario,            // once, after the last row, with the report's totals; a layout may have
                        // several, placed in order, each moving to a new page on its own
    rodape_pagina,      // bottom of every page, above the bottom margin
};

struct Banda {
    TipoBanda tipo = TipoBanda::detalhe;
    double altura = 4;   // mm
    std::vector<Item> itens;
};

struct CampoCalculado {
    QString nome;
    std::function<Valor(const Linha&)> calcula;
};

enum class Papel { A4, Carta };

struct Layout {
    QString nome;
    QString titulo;
    double margem_esquerda = 10, margem_direita = 10;   // mm
    QString campo_grupo;                                  // empty: no groups
    std::vector<CampoCalculado> calculados;               // in order; later ones see earlier ones
    std::vector<Banda> bandas;                            // one of each kind (summaries: any number)
    QString fonte = QStringLiteral("Arial");
    double tamanho_fonte = 8;

    const Banda* banda(TipoBanda tipo) const;
};

// Paper and the caller's vertical margins (the installation's, in whole millimetres).
struct Pagina {
    Papel papel = Papel::A4;
    double margem_superior = 10, margem_inferior = 10;
};

// Paper size in millimetres, portrait.
double largura_papel(Papel papel);
double altura_papel(Papel papel);

// The configuration's paper text: exactly "Letter" is Letter; anything else (also "a4") prints
// on A4, the paper the layouts are designed on.
Papel papel_configurado(const QString& texto);

}  // namespace relatorios
