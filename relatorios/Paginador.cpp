/*
 * Lays the rows out in a single forward pass. For each row executa adds the calculated fields,
 * closes and opens groups when the key changes, feeds the group and report totals, and hands bands
 * to coloca, which starts a page when the body is full. Texts and chart data are fixed by posta at
 * the moment a band is placed, so the order of accumulating, placing and resetting decides which
 * totals are printed. Page footers are added after the last row, so they see the final totals and
 * the last row read.
 */
#include "relatorios/Paginador.h"

#include "relatorios/MascaraNumero.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace relatorios {

QString BandaPosta::resumo() const {
    QStringList textos;
    // Ruling lines are skipped, but a chart is not one: its empty text still takes a place between
    // the separators.
    for (const ElementoPosto& e : elementos)
        if (!e.linha) textos << e.texto;
    return textos.join(QStringLiteral(" | "));
}

namespace {

int64_t potencia10(int e) {
    int64_t p = 1;
    while (e-- > 0) p *= 10;
    return p;
}

// Brings both numbers to the finer scale before adding: 5 at scale 0 plus 250 at scale 2 becomes
// 500 + 250 = 750 at scale 2, that is 7.50.
Decimal soma_decimal(Decimal a, Decimal b) {
    const int escala = std::max(a.escala, b.escala);
    return {a.unidades * potencia10(escala - a.escala) + b.unidades * potencia10(escala - b.escala), escala};
}

// Integers get scale 0 and money scale 2. Any other kind of value returns false and leaves numero
// untouched, which is how acumula keeps such fields out of the sums.
bool decimal_de(const Valor& valor, Decimal& numero) {
    if (const auto* i = std::get_if<int64_t>(&valor)) {
        numero = {*i, 0};
        return true;
    }
    if (const auto* d = std::get_if<db::Centavos>(&valor)) {
        numero = {d->valor, 2};
        return true;
    }
    return false;
}

// Detail lines, the sums of every numeric field and the charts' bars over a group or the
// whole report.
struct Acumulados {
    int64_t contagem = 0;
    std::map<QString, Decimal> somas;
    // Keyed by the address of the layout's chart item, so the layout must stay alive and in place
    // during the run.
    std::map<const GraficoItem*, DadosGrafico> graficos;

    void acumula(const Linha& linha, const std::vector<const GraficoItem*>& itens_grafico) {
        ++contagem;
        // Calculated fields are already in the row here, so numeric ones are summed like those
        // from the source. A sum keeps the finest scale it has met.
        for (const auto& [nome, valor] : linha) {
            Decimal numero;
            if (decimal_de(valor, numero)) somas[nome] = soma_decimal(somas[nome], numero);
        }
        for (const GraficoItem* g : itens_grafico) {
            DadosGrafico& dados = grafico(*g);
            const QString categoria = texto_valor(campo_linha(linha, g->campo_categoria));
            // The index s must match the order in which grafico() copied the series from the same
            // item.
            for (std::size_t s = 0; s < g->series.size(); ++s)
                dados.soma(categoria, s, inteiro_valor(campo_linha(linha, g->series[s].campo)));
        }
    }
    // Creates the chart's entry on first use, with title and series but no bars; later calls
    // return the same entry, so the series are not added twice.
    DadosGrafico& grafico(const GraficoItem& g) {
        auto [it, novo] = graficos.try_emplace(&g);
        if (novo) {
            it->second.titulo = g.titulo;
            for (const SerieCampo& s : g.series) it->second.series.push_back({s.nome, s.cor});
        }
        return it->second;
    }
    // Looks up without inserting, so a field that was never summed gives a default Decimal.
    Decimal soma(const QString& campo) const {
        const auto it = somas.find(campo);
        return it == somas.end() ? Decimal{} : it->second;
    }
};

QString texto_numero(const Decimal& numero, const QString& mascara) {
    if (!mascara.isEmpty()) return formata_mascara(numero, mascara);
    return formata_mascara(numero, numero.escala > 0 ? QStringLiteral("0.00") : QStringLiteral("0"));
}

// Holds layout and page settings by reference, so both must outlive it. One object serves one run:
// executa once, then resultado, which moves the document out.
class Montagem {
public:
    Montagem(const Layout& layout, const Pagina& folha, const QDateTime& impressao)
        : layout_(layout), folha_(folha), impressao_(impressao) {
        doc_.titulo = layout.titulo;
        doc_.papel = folha.papel;
        doc_.largura = largura_papel(folha.papel);
        doc_.altura = altura_papel(folha.papel);
        doc_.fonte = layout.fonte;
        const Banda* rodape = layout.banda(TipoBanda::rodape_pagina);
        // Lower limit of the body and also the top of the footer: height 297, bottom margin 10 and
        // footer 8 give 279.
        topo_rodape_ = doc_.altura - folha.margem_inferior - (rodape ? rodape->altura : 0);
        // Charts are collected from all bands up front, so every row feeds every chart wherever
        // its band is placed.
        for (const Banda& b : layout.bandas)
            for (const Item& i : b.itens)
                if (i.tipo == TipoItem::grafico && i.grafico) itens_grafico_.push_back(i.grafico.get());
    }

    void executa(FonteDados& fonte) {
        const Banda* cab_grupo = layout_.banda(TipoBanda::cabecalho_grupo);
        const Banda* detalhe = layout_.banda(TipoBanda::detalhe);
        const Banda* rod_grupo = layout_.banda(TipoBanda::rodape_grupo);
        const bool agrupa = !layout_.campo_grupo.isEmpty();

        // Opened before any row is read: coloca needs a current page, and an empty report still
        // gets one. This page's header therefore resolves against an empty row.
        nova_pagina();
        if (const Banda* titulo = layout_.banda(TipoBanda::titulo)) coloca(*titulo, {});

        Linha linha, anterior;
        bool primeira = true;
        QString chave;
        while (fonte.proxima(linha)) {
            // Computed in layout order, so a field can use those calculated before it.
            for (const CampoCalculado& c : layout_.calculados) linha[c.nome] = c.calcula(linha);
            // Set before any band is placed, because a page opened from here on, even by the
            // previous group's footer, resolves its header with this row.
            linha_atual_ = linha;
            if (agrupa) {
                const QString nova = texto_valor(campo_linha(linha, layout_.campo_grupo));
                // With keys A, A, B the third row places A's footer with the second row and a
                // count of 2, then clears the group totals and opens B. The footer must come
                // before the reset. The primeira test opens the first group even when its key is
                // empty and so equals the initial chave.
                if (primeira || nova != chave) {
                    if (!primeira && rod_grupo) coloca(*rod_grupo, anterior);
                    grupo_ = {};
                    chave = nova;
                    if (cab_grupo) {
                        // A group header never ends a page without its first line.
                        coloca(*cab_grupo, linha, detalhe ? detalhe->altura : 0);
                    }
                }
            }
            // Accumulating comes before the detail band, so a running count or sum there includes
            // its own row, while the group header above was placed with the group still at zero.
            grupo_.acumula(linha, itens_grafico_);
            relatorio_.acumula(linha, itens_grafico_);
            if (detalhe) coloca(*detalhe, linha);
            anterior = linha;
            primeira = false;
        }
        // No key change follows the last group, so its footer is placed here; without rows there
        // is no group to close.
        if (agrupa && !primeira && rod_grupo) coloca(*rod_grupo, anterior);
        for (const Banda& b : layout_.bandas)
            if (b.tipo == TipoBanda::sumario) coloca(b, anterior);

        // Footers last: every page exists by now.
        if (const Banda* rodape = layout_.banda(TipoBanda::rodape_pagina))
            for (PaginaPosta& p : doc_.paginas) p.bandas.push_back(posta(*rodape, topo_rodape_, linha_atual_, p.numero));
    }

    DocumentoPosto resultado() { return std::move(doc_); }

private:
    void nova_pagina() {
        PaginaPosta p;
        p.numero = int(doc_.paginas.size()) + 1;
        doc_.paginas.push_back(std::move(p));
        y_ = folha_.margem_superior;
        // This list, not the layout's order, puts the page header above the column headings.
        for (TipoBanda tipo : {TipoBanda::cabecalho_pagina, TipoBanda::titulos_colunas}) {
            if (const Banda* b = layout_.banda(tipo)) {
                doc_.paginas.back().bandas.push_back(posta(*b, y_, linha_atual_, doc_.paginas.back().numero));
                y_ += b->altura;
            }
        }
        // Headings do not count as body content; coloca relies on this to recognise a fresh page.
        corpo_vazio_ = true;
    }

    // `junto`: height that must fit below the band on the same page (its next band).
    void coloca(const Banda& banda, const Linha& linha, double junto = 0) {
        // Heights are summed as doubles; the tolerance keeps a band that exactly fills the page
        // from being pushed off by rounding.
        constexpr double folga = 1e-6;
        // With the limit at 279 and y_ at 270, a band of 5 fits alone (275) but not with a junto
        // of 5 (280), so a new page starts. On a page with an empty body the band is placed
        // whatever its height; otherwise an oversized band would leave a page with headings only
        // behind it.
        if (y_ + banda.altura + junto > topo_rodape_ + folga && !corpo_vazio_) nova_pagina();
        doc_.paginas.back().bandas.push_back(posta(banda, y_, linha, doc_.paginas.back().numero));
        y_ += banda.altura;
        corpo_vazio_ = false;
    }

    // Turns band-relative positions into paper positions by adding the left margin and the band's
    // top.
    BandaPosta posta(const Banda& banda, double topo, const Linha& linha, int numero) const {
        BandaPosta b;
        b.tipo = banda.tipo;
        b.topo = topo;
        b.altura = banda.altura;
        for (const Item& item : banda.itens) {
            ElementoPosto e;
            e.linha = item.tipo == TipoItem::linha;
            e.esquerda = layout_.margem_esquerda + item.esquerda;
            e.topo = topo + item.topo;
            e.largura = item.largura;
            e.altura = item.altura;
            e.alinhamento = item.alinhamento;
            e.negrito = item.negrito;
            // A size of zero or less means the layout's default.
            e.tamanho_fonte = item.tamanho_fonte > 0 ? item.tamanho_fonte : layout_.tamanho_fonte;
            if (item.tipo == TipoItem::grafico) e.grafico = dados_grafico(item);
            else if (!e.linha) e.texto = resolve(item, linha, numero);
            b.elementos.push_back(std::move(e));
        }
        return b;
    }

    // A copy of the chart's bars as they stand when the band is placed (no row: no bar).
    std::shared_ptr<const DadosGrafico> dados_grafico(const Item& item) const {
        if (!item.grafico) return {};
        Acumulados& acumulados = item.escopo == Escopo::grupo ? grupo_ : relatorio_;
        return std::make_shared<const DadosGrafico>(acumulados.grafico(*item.grafico));
    }

    QString resolve(const Item& item, const Linha& linha, int numero) const {
        const Acumulados& acumulados = item.escopo == Escopo::grupo ? grupo_ : relatorio_;
        switch (item.tipo) {
        case TipoItem::texto:
            return item.texto;
        case TipoItem::campo: {
            const Valor& valor = campo_linha(linha, item.campo);
            // The mask applies only to numeric values; anything else falls through to its plain
            // text.
            Decimal numero_campo;
            if (!item.mascara.isEmpty() && decimal_de(valor, numero_campo))
                return formata_mascara(numero_campo, item.mascara);
            return texto_valor(valor);
        }
        case TipoItem::expressao:
            return item.expressao ? item.expressao(linha) : QString();
        case TipoItem::contagem:
            return texto_numero({acumulados.contagem, 0}, item.mascara);
        case TipoItem::soma:
            return texto_numero(acumulados.soma(item.campo), item.mascara);
        case TipoItem::pagina:
            // The item's text is a prefix: "Page " on page 3 gives "Page 3".
            return item.texto + QString::number(numero);
        case TipoItem::data_hora:
            // Here the item's text is the date format, not something to print.
            return impressao_.toString(item.texto.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : item.texto);
        case TipoItem::linha:
        case TipoItem::grafico:
            break;
        }
        return {};
    }

    const Layout& layout_;
    const Pagina& folha_;
    QDateTime impressao_;
    DocumentoPosto doc_;
    double y_ = 0;
    double topo_rodape_ = 0;
    bool corpo_vazio_ = true;
    Linha linha_atual_;
    std::vector<const GraficoItem*> itens_grafico_;
    // Mutable: a chart with no row yet gets its empty bars (titles, series) when first read.
    mutable Acumulados grupo_, relatorio_;
};

}  // namespace

DocumentoPosto monta_paginas(const Layout& layout, const Pagina& pagina, FonteDados& fonte,
                             const QDateTime& impressao) {
    Montagem montagem(layout, pagina, impressao);
    montagem.executa(fonte);
    return montagem.resultado();
}

}  // namespace relatorios
