/*
 * Finds the documents whose last two consultations of a product disagree on whether there is a
 * restriction, and delivers them as a paged report or a spreadsheet. Both outputs take the same
 * list from Le_mudancas, which builds the SQL, binds its parameters, classifies each row and sorts
 * by change and exposure. The report then turns that list into generic rows and lays them out in
 * groups, which depends on the sort keeping each kind of change together.
 */
#include "relatorios/MudancasSituacao.h"

#include "exportacao/SaidaPlanilha.h"

#include "db/tabelas/Param.h"
#include "relatorios/ItensRelatorio.h"

#include <algorithm>

namespace relatorios {
namespace {

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// Without a date the result is a null QDateTime, whose date and time print as empty text. A
// missing time alone falls back to a default db::Hora, so the date still shows.
QDateTime momento(const std::optional<db::Data>& data, const std::optional<db::Hora>& hora) {
    if (!data) return {};
    const db::Hora h = hora.value_or(db::Hora{});
    return QDateTime(QDate(data->ano, data->mes, data->dia), QTime(h.hora, h.minuto, h.segundo, h.decimilesimo / 10));
}

// Anything but "0" counts as a restriction, an empty result included, in line with the ELSE 1 of
// the query's CASE.
bool restricao(const QString& resultado) { return resultado.trimmed() != QLatin1String("0"); }

const QString titulo_mudancas = QStringLiteral("Mudanças de Situação");

}  // namespace

// Each document's consultations of one product numbered newest first (up to the period's end);
// the newest, inside the period, against the one before it, kept when one is "0" and the other not.
SqlRelatorio sql_mudancas(const ParametrosMudancas& p) {
    SqlRelatorio sql;
    // The blank entries at indexes 6, 7 and 14 are slots for the optional filters, so adding or
    // removing a line means adjusting the indexes used below. COD_CONSULTA settles ties between
    // consultations of the same date and time, which makes ORDEM 1 and 2 well defined. The inner
    // join on ORDEM = 2 drops documents consulted only once.
    sql.linhas = {"WITH ULTIMAS AS (",
                  "  SELECT DOCUMENTO, TIPO_CONSULTA, DATA, HORA, RESULTADO,",
                  "    ROW_NUMBER() OVER (PARTITION BY DOCUMENTO, TIPO_CONSULTA",
                  "                       ORDER BY DATA DESC, HORA DESC, COD_CONSULTA DESC) AS ORDEM",
                  "  FROM CONSULTA",
                  "  WHERE DOCUMENTO <> ''",
                  "",
                  "",
                  ")",
                  "SELECT A.DOCUMENTO, A.TIPO_CONSULTA, A.DATA, A.HORA, A.RESULTADO,",
                  "  B.DATA AS DATA_ANTERIOR, B.HORA AS HORA_ANTERIOR, B.RESULTADO AS RESULTADO_ANTERIOR",
                  "FROM ULTIMAS A",
                  "JOIN ULTIMAS B ON B.DOCUMENTO = A.DOCUMENTO AND B.TIPO_CONSULTA = A.TIPO_CONSULTA AND B.ORDEM = 2",
                  "WHERE A.ORDEM = 1",
                  "",
                  "AND CASE WHEN A.RESULTADO = '0' THEN 0 ELSE 1 END <> CASE WHEN B.RESULTADO = '0' THEN 0 ELSE 1 END",
                  "ORDER BY CASE WHEN A.RESULTADO = '0' THEN 1 ELSE 0 END, A.TIPO_CONSULTA, A.DOCUMENTO"};
    if (p.por_periodo) {
        // The end date filters before the rows are numbered, since a later consultation would
        // otherwise take ORDEM 1 and hide the one inside the period.
        sql.linhas[6] = "  AND DATA <= :DT_FINAL";
        // The start date applies only to the newest consultation, so the previous one may be older
        // than the period. For March, with consultations on 10/02, 15/03 and 05/04, the last is
        // ignored and 15/03 is compared with 10/02.
        sql.linhas[14] = "AND A.DATA >= :DT_INICIAL";
        sql.parametros.emplace_back("DT_FINAL", data_banco(p.fim));
        sql.parametros.emplace_back("DT_INICIAL", data_banco(p.inicio));
    }
    if (p.tipo_consulta > 0) {
        // Filtering inside the CTE is enough for both sides of the join, as A and B both read from
        // ULTIMAS. With 0 the slot stays blank and every product is compared, each separately
        // through the PARTITION BY.
        sql.linhas[7] = "  AND TIPO_CONSULTA = :TIPO_CONSULTA";
        sql.parametros.emplace_back("TIPO_CONSULTA", int32_t(p.tipo_consulta));
    }
    return sql;
}

// Reads the whole result into memory, because the exposure that decides the final order comes from
// the caller's map and not from the query. The transaction is left open for the caller.
std::vector<LinhaMudanca> Le_mudancas(db::Transacao& transacao, const ParametrosMudancas& parametros,
                                      const Responsabilidades* responsabilidades) {
    transacao.inicia_se_inativa();
    const SqlRelatorio sql = sql_mudancas(parametros);
    db::Comando consulta(transacao, sql.texto());
    // The names come from the same SqlRelatorio as the text, so only parameters whose filter was
    // written in are bound; this has to precede abre().
    for (const auto& [nome, valor] : sql.parametros) consulta.define(nome, valor);
    consulta.abre();
    std::vector<LinhaMudanca> linhas;
    while (consulta.proximo()) {
        LinhaMudanca l;
        l.documento = QString::fromStdString(consulta.texto("DOCUMENTO")).trimmed();
        l.tipo_consulta = int(consulta.inteiro("TIPO_CONSULTA"));
        l.atual = momento(consulta.data("DATA"), consulta.hora("HORA"));
        l.anterior = momento(consulta.data("DATA_ANTERIOR"), consulta.hora("HORA_ANTERIOR"));
        l.resultado = QString::fromStdString(consulta.texto("RESULTADO")).trimmed();
        l.resultado_anterior = QString::fromStdString(consulta.texto("RESULTADO_ANTERIOR")).trimmed();
        // Looking at the newest result alone is enough: the query kept only pairs where exactly
        // one side is "0", so a restriction now means there was none before.
        l.mudanca = restricao(l.resultado) ? MudancaSituacao::nova_restricao : MudancaSituacao::restricao_retirada;
        // The lookup uses the trimmed document, so the map's keys must carry no padding. A
        // document not found keeps an empty optional, which stays distinct from an exposure of
        // zero.
        if (responsabilidades)
            if (const auto it = responsabilidades->find(l.documento); it != responsabilidades->end())
                l.responsabilidade = it->second;
        linhas.push_back(std::move(l));
    }
    consulta.fecha();
    // The query gave change, product, document; the exposure orders each change's rows first.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaMudanca& a, const LinhaMudanca& b) {
        // Compares by declaration order of MudancaSituacao; reordering the enum would swap the
        // report's groups.
        if (a.mudanca != b.mudanca) return a.mudanca < b.mudanca;
        // A missing exposure counts as -1 centavo and so falls after zero: 500, none and 0 come
        // out as 500, 0, none. Ties keep the query's order by product and document, which is why
        // the sort must be stable; without a map every row ties here.
        return a.responsabilidade.value_or(db::Centavos{-1}).valor > b.responsabilidade.value_or(db::Centavos{-1}).valor;
    });
    return linhas;
}

QString texto_mudanca(MudancaSituacao mudanca) {
    return mudanca == MudancaSituacao::nova_restricao ? QStringLiteral("Nova restrição")
                                                      : QStringLiteral("Restrição retirada");
}

// Keeps the order of the list, one row for each change. The keys are the field names that the
// items of TFR_MUDANCAS refer to, so renaming one means changing both.
std::vector<Linha> Linhas_mudancas(const std::vector<LinhaMudanca>& mudancas) {
    std::vector<Linha> linhas;
    linhas.reserve(mudancas.size());
    for (const LinhaMudanca& m : mudancas) {
        Linha l;
        l[QStringLiteral("DOCUMENTO")] = m.documento;
        l[QStringLiteral("TIPO_CONSULTA")] = int64_t(m.tipo_consulta);
        l[QStringLiteral("NOME_CONSULTA")] = nome_consulta_resumo(m.tipo_consulta);
        l[QStringLiteral("DATA_ANTERIOR")] = m.anterior.date();
        l[QStringLiteral("HORA_ANTERIOR")] = m.anterior.time();
        l[QStringLiteral("RESULTADO_ANTERIOR")] = resultado_consulta(m.resultado_anterior);
        l[QStringLiteral("DATA")] = m.atual.date();
        l[QStringLiteral("HORA")] = m.atual.time();
        l[QStringLiteral("RESULTADO")] = resultado_consulta(m.resultado);
        l[QStringLiteral("MUDANCA")] = texto_mudanca(m.mudanca);
        // The layout's group key: its text changes exactly when `mudanca` does, so the sorted list
        // yields at most two groups.
        l[QStringLiteral("GRUPO")] = m.mudanca == MudancaSituacao::nova_restricao ? QStringLiteral("Novas restrições")
                                                                                  : QStringLiteral("Restrições retiradas");
        // An unknown exposure leaves the field out, so it prints blank and not as 0,00.
        if (m.responsabilidade) l[QStringLiteral("RESPONSABILIDADE")] = *m.responsabilidade;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Copies the parameters into the borderô's own structure so that both reports word the period and
// the product identically.
RotulosBordero rotulos_mudancas(const ParametrosMudancas& p) {
    ParametrosBordero b;
    b.tipo_consulta = p.tipo_consulta;
    b.por_periodo = p.por_periodo;
    b.inicio = p.inicio;
    b.fim = p.fim;
    return rotulos_bordero(b);
}

// Builds the bands from fixed positions in millimetres. `com_responsabilidade` adds the exposure
// in three places, the column heading, the detail and the group total, which share left edge 158
// and width 31.9 so that the figures line up on the right.
Layout TFR_MUDANCAS(const QString& nome_fantasia, const RotulosBordero& rotulos, bool com_responsabilidade) {
    Layout l;
    l.nome = QStringLiteral("TFR_MUDANCAS");
    l.titulo = titulo_mudancas;
    l.margem_esquerda = 10;
    l.margem_direita = 10;
    // Based on A4's 210 mm whatever paper is chosen, giving 190 mm; the exposure column ends at
    // 189.9, just inside it.
    const double largura = 210 - l.margem_esquerda - l.margem_direita;
    l.campo_grupo = QStringLiteral("GRUPO");

    l.bandas.push_back({TipoBanda::cabecalho_pagina, 17,
                        {item_texto(0, 0, 120, nome_fantasia),
                         item_texto(0, 4, largura, titulo_mudancas, Alinhamento::centro, true),
                         item_texto(0, 8.5, largura, rotulos.periodo, Alinhamento::centro),
                         item_texto(0, 12.5, 120, rotulos.tipo_consulta)}});

    // The group's name is a field of its first row, printed above the column headings in the same
    // band. item_campo places it at the top of the band, hence the adjustment that follows.
    Item grupo = item_campo(1.9, 100, QStringLiteral("GRUPO"));
    grupo.topo = 1;
    grupo.negrito = true;
    std::vector<Item> cabecalho{grupo,
                                item_texto(1.9, 6, 30, QStringLiteral("CPF/CNPJ")),
                                item_texto(33, 6, 30, QStringLiteral("Consulta")),
                                item_texto(64, 6, 32, QStringLiteral("Consulta anterior")),
                                item_texto(97, 6, 12, QStringLiteral("Result.")),
                                item_texto(110, 6, 32, QStringLiteral("Última consulta")),
                                item_texto(143, 6, 12, QStringLiteral("Result."))};
    if (com_responsabilidade)
        cabecalho.push_back(item_texto(158, 6, 31.9, QStringLiteral("Responsabilidade"), Alinhamento::direita));
    cabecalho.push_back(item_linha(0, 10.5, largura));
    l.bandas.push_back({TipoBanda::cabecalho_grupo, 11.5, cabecalho});

    // Left edges repeat those of the headings. Each consultation's date and time are two fields
    // under a single heading: 64 and 80.5 for the previous one, 110 and 126.5 for the last.
    std::vector<Item> detalhe{item_campo(1.9, 30, QStringLiteral("DOCUMENTO")),
                              item_campo(33, 30, QStringLiteral("NOME_CONSULTA")),
                              item_campo(64, 16, QStringLiteral("DATA_ANTERIOR")),
                              item_campo(80.5, 15, QStringLiteral("HORA_ANTERIOR")),
                              item_campo(97, 12, QStringLiteral("RESULTADO_ANTERIOR"), Alinhamento::centro),
                              item_campo(110, 16, QStringLiteral("DATA")),
                              item_campo(126.5, 15, QStringLiteral("HORA")),
                              item_campo(143, 12, QStringLiteral("RESULTADO"), Alinhamento::centro)};
    if (com_responsabilidade)
        detalhe.push_back(item_campo(158, 31.9, QStringLiteral("RESPONSABILIDADE"), Alinhamento::direita, QStringLiteral(",0.00")));
    l.bandas.push_back({TipoBanda::detalhe, 4, detalhe});

    // A text item turned into a counter. The mask's pattern is ",#" and the rest is printed as it
    // stands, so 1234 rows give "1.234 Documento(s)".
    Item contagem = item_texto(1.9, 1.5, 60, {});
    contagem.tipo = TipoItem::contagem;
    contagem.escopo = Escopo::grupo;
    contagem.mascara = QStringLiteral(",# Documento(s)");
    std::vector<Item> rodape{item_linha(0, 0.5, largura), contagem};
    if (com_responsabilidade) {
        // Built as a field item to reuse the detail column's position and mask, then changed into
        // a sum over the group.
        Item soma = item_campo(158, 31.9, QStringLiteral("RESPONSABILIDADE"), Alinhamento::direita, QStringLiteral(",0.00"));
        soma.tipo = TipoItem::soma;
        soma.escopo = Escopo::grupo;
        soma.topo = 1.5;
        rodape.push_back(soma);
    }
    l.bandas.push_back({TipoBanda::rodape_grupo, 6.5, rodape});

    l.bandas.push_back(Rodape_padrao(largura));
    return l;
}

DocumentoPosto MudancasSituacao::monta(const ParametrosMudancas& parametros, Papel papel,
                                       const Responsabilidades* responsabilidades) {
    // The transaction has to be running before PARAM is read; Le_mudancas then works in the same
    // one.
    transacao_.inicia_se_inativa();
    const db::Param param = db::Le_param(transacao_);
    // A null margin in PARAM becomes 0 here, not the 10 mm that Pagina has by default.
    const Pagina folha{papel, double(param.MARGEM_SUPERIOR.value_or(0)), double(param.MARGEM_INFERIOR.value_or(0))};
    // The column depends on the pointer and not on the map's content: an empty map still prints
    // the exposure heading, with blank values.
    const Layout layout = TFR_MUDANCAS(QString::fromStdString(param.NOME_FANTASIA), rotulos_mudancas(parametros),
                                       responsabilidades != nullptr);
    FonteVetor fonte(Linhas_mudancas(Le_mudancas(transacao_, parametros, responsabilidades)));
    return monta_paginas(layout, folha, fonte, relogio_.agora());
}

// Writes the list straight to the sheet without passing through report rows, so dates, times and
// money reach it as typed cells. The cells of each row must follow the order of the columns
// declared here.
void MudancasSituacao::exporta(const ParametrosMudancas& parametros, exportacao::SaidaPlanilha& saida,
                               const Responsabilidades* responsabilidades) {
    using exportacao::TipoColuna;
    transacao_.inicia_se_inativa();
    exportacao::TabelaPlanilha tabela{QStringLiteral("Mudanças de Situação"),
                                      {{QStringLiteral("CPF/CNPJ"), TipoColuna::texto},
                                       {QStringLiteral("Consulta"), TipoColuna::texto},
                                       {QStringLiteral("Data anterior"), TipoColuna::data},
                                       {QStringLiteral("Hora anterior"), TipoColuna::hora},
                                       {QStringLiteral("Resultado anterior"), TipoColuna::texto},
                                       {QStringLiteral("Data"), TipoColuna::data},
                                       {QStringLiteral("Hora"), TipoColuna::hora},
                                       {QStringLiteral("Resultado"), TipoColuna::texto},
                                       {QStringLiteral("Mudança"), TipoColuna::texto}}};
    // Added before abre(), which receives the complete set of columns.
    if (responsabilidades) tabela.colunas.push_back({QStringLiteral("Responsabilidade"), TipoColuna::dinheiro});
    saida.abre(tabela);
    for (const LinhaMudanca& m : Le_mudancas(transacao_, parametros, responsabilidades)) {
        exportacao::LinhaPlanilha linha{m.documento,
                                        nome_consulta_resumo(m.tipo_consulta),
                                        m.anterior.date(),
                                        m.anterior.time(),
                                        resultado_consulta(m.resultado_anterior),
                                        m.atual.date(),
                                        m.atual.time(),
                                        resultado_consulta(m.resultado),
                                        texto_mudanca(m.mudanca)};
        if (responsabilidades) {
            // An unknown exposure still adds an empty cell, so each row has as many cells as the
            // table has columns.
            if (m.responsabilidade) linha.emplace_back(*m.responsabilidade);
            else linha.emplace_back();
        }
        saida.linha(linha);
    }
    saida.fecha();
}

}  // namespace relatorios
