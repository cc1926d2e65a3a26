/*
 * Reads typed field values as text or integers, finds fields and bands by name or kind, and gives
 * the paper sizes. Lookups that find nothing answer with an empty value or a null pointer instead
 * of failing.
 */
#include "relatorios/LayoutRelatorio.h"

#include "relatorios/MascaraNumero.h"

namespace relatorios {

QString texto_valor(const Valor& valor) {
    if (const auto* t = std::get_if<QString>(&valor)) return *t;
    if (const auto* i = std::get_if<int64_t>(&valor)) return QString::number(*i);
    // The mask has no ',', so thousands are not grouped: 123456 centavos give "1234,56".
    if (const auto* d = std::get_if<db::Centavos>(&valor)) return formata_mascara({d->valor, 2}, QStringLiteral("0.00"));
    if (const auto* d = std::get_if<QDate>(&valor)) return d->toString(QStringLiteral("dd/MM/yyyy"));
    if (const auto* h = std::get_if<QTime>(&valor)) return h->toString(QStringLiteral("HH:mm:ss"));
    if (const auto* m = std::get_if<QDateTime>(&valor)) return m->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return {};
}

int64_t inteiro_valor(const Valor& valor) {
    if (const auto* i = std::get_if<int64_t>(&valor)) return *i;
    // toLongLong gives 0 for text that is not a whole number, the same answer as for the remaining
    // types.
    if (const auto* t = std::get_if<QString>(&valor)) return t->trimmed().toLongLong();
    return 0;
}

const Valor& campo_linha(const Linha& linha, const QString& nome) {
    // Static because the function returns a reference, which must outlive the call when the field
    // is missing.
    static const Valor nulo;
    const auto it = linha.find(nome);
    return it == linha.end() ? nulo : it->second;
}

const Banda* Layout::banda(TipoBanda tipo) const {
    // The first band of the kind wins, so a layout's further summaries are not reachable through
    // here.
    for (const Banda& b : bandas)
        if (b.tipo == tipo) return &b;
    return nullptr;
}

double largura_papel(Papel papel) { return papel == Papel::Carta ? 215.9 : 210.0; }
double altura_papel(Papel papel) { return papel == Papel::Carta ? 279.4 : 297.0; }

Papel papel_configurado(const QString& texto) {
    return texto == QLatin1String("Letter") ? Papel::Carta : Papel::A4;
}

}  // namespace relatorios
