/*
 * Exports a Qt table model from the text it displays. A first pass over the chosen rows settles
 * the kind of each column, and a second pass turns the same texts into typed cells and streams
 * them to the writer. Both passes use the same parsers, so the model must not change between them.
 */
#include "exportacao/ModeloPlanilha.h"

#include <QRegularExpression>

#include <optional>

namespace exportacao {
namespace {

std::optional<db::Centavos> dinheiro(const QString& texto) {
    // Two decimals after a comma, thousands dots by three: what Formata_centavos shows.
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$|^-?\\d+,\\d{2}$"));
    const QString t = texto.trimmed();
    // The pattern decides the shape before Le_centavos() sees the text: "1.234,56" and "1234,56"
    // pass, while "1234" and "12,5" do not and stay text.
    if (!forma.match(t).hasMatch()) return std::nullopt;
    const db::LeituraCentavos l = db::Le_centavos(t.toStdString());
    if (!l.valida() || !l.valor) return std::nullopt;
    return l.valor;
}

QDate data(const QString& texto) {
    const QString t = texto.trimmed();
    // The length check turns away short forms such as "1/2/2024"; a day that does not exist, such
    // as "31/02/2024", gives an invalid date.
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("dd/MM/yyyy")) : QDate();
}

QTime hora(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 8 ? QTime::fromString(t, QStringLiteral("HH:mm:ss")) : QTime();
}

}  // namespace

// Never answers inteiro, so a code such as "00123" is texto. The order of the tests does not
// matter: money needs a comma, a date slashes and a time colons.
TipoColuna Tipo_do_texto(const QString& texto) {
    if (dinheiro(texto)) return TipoColuna::dinheiro;
    if (data(texto).isValid()) return TipoColuna::data;
    if (hora(texto).isValid()) return TipoColuna::hora;
    return TipoColuna::texto;
}

Celula Celula_do_texto(const QString& texto, TipoColuna tipo) {
    if (texto.trimmed().isEmpty()) return std::monostate{};
    switch (tipo) {
    case TipoColuna::dinheiro:
        if (const auto v = dinheiro(texto)) return *v;
        break;
    case TipoColuna::data:
        if (const QDate d = data(texto); d.isValid()) return d;
        break;
    case TipoColuna::hora:
        if (const QTime h = hora(texto); h.isValid()) return h;
        break;
    case TipoColuna::inteiro: {
        bool ok = false;
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        if (ok) return int64_t(n);
        break;
    }
    case TipoColuna::texto: break;
    }
    // Text that did not parse goes back untrimmed, exactly as the model shows it.
    return texto;
}

void Exporta_modelo(const QAbstractItemModel& modelo, const QString& nome, SaidaPlanilha& saida, std::vector<int> colunas,
                    const std::function<bool(int)>& linha_visivel) {
    if (colunas.empty())
        for (int c = 0; c < modelo.columnCount(); ++c) colunas.push_back(c);
    // Visibility is asked once per row and kept, so both passes cover the same rows.
    std::vector<int> linhas;
    for (int l = 0; l < modelo.rowCount(); ++l)
        if (!linha_visivel || linha_visivel(l)) linhas.push_back(l);
    auto texto = [&](int l, int c) { return modelo.data(modelo.index(l, c), Qt::DisplayRole).toString(); };

    // A column takes a kind only when every filled cell reads as it.
    TabelaPlanilha tabela{nome, {}};
    for (int c : colunas) {
        // Stays empty until the first filled cell: "10,00", "", "5,00" gives dinheiro, "10,00",
        // "abc" gives texto, and a column of blanks ends as texto.
        std::optional<TipoColuna> tipo;
        for (int l : linhas) {
            const QString t = texto(l, c);
            if (t.trimmed().isEmpty()) continue;
            const TipoColuna deste = Tipo_do_texto(t);
            if (!tipo) tipo = deste;
            if (*tipo != deste) {
                tipo = TipoColuna::texto;
                break;
            }
        }
        tabela.colunas.push_back({modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  tipo.value_or(TipoColuna::texto)});
    }

    saida.abre(tabela);
    LinhaPlanilha celulas(colunas.size());
    for (int l : linhas) {
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            const TipoColuna tipo = tabela.colunas[i].tipo;
            Celula celula = Celula_do_texto(texto(l, colunas[i]), tipo);
            // A text in a typed column cannot happen (the kind came from these cells).
            celulas[i] = Celula_do_tipo(celula, tipo) ? std::move(celula) : Celula{};
        }
        saida.linha(celulas);
    }
    // Reached only after every row went through. On an exception the output stays unfinished, and
    // the writers here remove such a file when destroyed.
    saida.fecha();
}

}  // namespace exportacao
