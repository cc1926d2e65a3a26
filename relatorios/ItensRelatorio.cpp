/*
 * Builds layout items by filling only the fields their kind uses and leaving the rest at Item's
 * defaults. The footer starts from text items and changes their kind, keeping the position and
 * alignment already set.
 */
#include "relatorios/ItensRelatorio.h"

#include <memory>
#include <utility>

namespace relatorios {

Item item_texto(double esquerda, double topo, double largura, const QString& texto, Alinhamento alinhamento,
                bool negrito) {
    Item i;
    i.tipo = TipoItem::texto;
    i.esquerda = esquerda;
    i.topo = topo;
    i.largura = largura;
    i.texto = texto;
    i.alinhamento = alinhamento;
    i.negrito = negrito;
    return i;
}

Item item_campo(double esquerda, double largura, const QString& campo, Alinhamento alinhamento,
                const QString& mascara) {
    // Starts as an empty text item at the top of the band; a caller wanting another height sets
    // `topo` on the result, as the group heading of TFR_MUDANCAS does.
    Item i = item_texto(esquerda, 0, largura, {}, alinhamento);
    i.tipo = TipoItem::campo;
    i.campo = campo;
    i.mascara = mascara;
    return i;
}

Item item_grafico(double esquerda, double topo, double largura, double altura, GraficoItem grafico,
                  Escopo escopo) {
    Item i;
    i.tipo = TipoItem::grafico;
    i.esquerda = esquerda;
    i.topo = topo;
    i.largura = largura;
    i.altura = altura;
    i.escopo = escopo;
    // Copies of the item share this one chart, which is const so that no copy can change it for
    // the others.
    i.grafico = std::make_shared<const GraficoItem>(std::move(grafico));
    return i;
}

Item item_linha(double esquerda, double topo, double largura) {
    Item i;
    i.tipo = TipoItem::linha;
    i.esquerda = esquerda;
    i.topo = topo;
    i.largura = largura;
    i.altura = 0;
    return i;
}

Banda Rodape_padrao(double largura) {
    // Centred on the page: with a width of 190 the box runs from 55 to 135. The empty text selects
    // the default date format.
    Item momento = item_texto(largura / 2 - 40, 1.5, 80, {}, Alinhamento::centro);
    momento.tipo = TipoItem::data_hora;
    Item pagina = item_texto(largura - 60, 1.5, 60, QStringLiteral("Página "), Alinhamento::direita);
    pagina.tipo = TipoItem::pagina;
    return {TipoBanda::rodape_pagina, 6,
            {item_linha(0, 0.5, largura), item_texto(0, 1.5, 80, QStringLiteral("SISTEMA GESTOR DE CRÉDITO")), momento,
             pagina}};
}

}  // namespace relatorios
