/*
 * Finds the journal's earlier answer for a document and product, and words how a new answer
 * differs from it. do_item takes the product and the item's own journal row from its outcome,
 * answers repeats from memory and leaves the rest to busca, which defines new parameters on one
 * statement for each search.
 */
#include "consulta/lote/ResultadoAnterior.h"

#include <charconv>

namespace consulta {
namespace {

// DOCUMENTO leads the order as it leads the descending index, so the engine reads the index
// from the document's newest row and stops at the first one that passes the filter.
const std::string sql_anterior =
    "SELECT FIRST 1 RESULTADO, DATA, HORA\n"
    "FROM CONSULTA\n"
    "WHERE DOCUMENTO = :DOCUMENTO AND TIPO_CONSULTA = :TIPO_CONSULTA AND COD_CONSULTA <> :EXCETO\n"
    "ORDER BY DOCUMENTO DESC, DATA DESC, HORA DESC";

std::optional<int> produto(const std::string& texto) {
    int n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The whole text must be a number that fits an int: "12A" parses as 12 but stops before the
    // end, so it is refused, as is an empty text.
    if (erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return n;
}

}  // namespace

Mudanca Mudanca_do_item(const std::optional<ConsultaAnterior>& anterior, ResultadoItem atual) {
    if (!anterior || (atual != ResultadoItem::Nada && atual != ResultadoItem::Restricao)) return Mudanca::SemComparacao;
    if (anterior->resultado == atual) return Mudanca::Igual;
    // busca yields only Nada or Restricao, so two answers that differ leave just these two cases.
    return atual == ResultadoItem::Restricao ? Mudanca::NovaRestricao : Mudanca::RestricaoRetirada;
}

QString Texto_mudanca(Mudanca mudanca) {
    switch (mudanca) {
    case Mudanca::NovaRestricao: return QStringLiteral("Nova restrição");
    case Mudanca::RestricaoRetirada: return QStringLiteral("Restrição retirada");
    case Mudanca::SemComparacao:
    case Mudanca::Igual: break;
    }
    return {};
}

QString Texto_anterior(const std::optional<ConsultaAnterior>& anterior) {
    if (!anterior) return {};
    const QString resultado = anterior->resultado == ResultadoItem::Nada ? QStringLiteral("Nada consta")
                                                                         : QStringLiteral("Com registro");
    return resultado + u' ' + anterior->momento.date().toString(QStringLiteral("dd/MM/yyyy"));
}

ResultadoAnterior::ResultadoAnterior(db::Transacao& transacao) : transacao_(transacao) {}

ResultadoAnterior::~ResultadoAnterior() = default;

std::optional<ConsultaAnterior> ResultadoAnterior::busca(const QString& documento, int tipo_consulta,
                                                        std::optional<int> exceto) {
    const QString aparado = documento.trimmed();
    if (aparado.isEmpty()) return std::nullopt;
    // The statement is made at the first search, so a run that never searches does not start a
    // transaction here.
    if (!consulta_) {
        transacao_.inicia_se_inativa();
        consulta_ = std::make_unique<db::Comando>(transacao_, sql_anterior);
    }
    db::Comando& c = *consulta_;
    c.define("DOCUMENTO", aparado.toStdString());
    c.define("TIPO_CONSULTA", int32_t(tipo_consulta));
    // In SQL a comparison with NULL is not true for any row, so without `exceto` a number must
    // still be sent or nothing would be found.
    c.define("EXCETO", int32_t(exceto.value_or(-1)));
    c.abre();
    std::optional<ConsultaAnterior> anterior;
    if (c.proximo()) {
        const auto data = c.data("DATA");
        const auto hora = c.hora("HORA").value_or(db::Hora{});
        ConsultaAnterior a;
        // Only "0" means nothing found; other texts, an empty one included, count as a
        // restriction.
        a.resultado = QString::fromStdString(c.texto("RESULTADO")).trimmed() == QLatin1String("0")
                          ? ResultadoItem::Nada
                          : ResultadoItem::Restricao;
        // Without a date the result still counts and `momento` keeps its default. QTime takes
        // milliseconds, hence the division: 1234 becomes 123.
        if (data)
            a.momento = QDateTime(QDate(data->ano, data->mes, data->dia),
                                  QTime(hora.hora, hora.minuto, hora.segundo, hora.decimilesimo / 10));
        anterior = a;
    }
    c.fecha();
    return anterior;
}

std::optional<ConsultaAnterior> ResultadoAnterior::do_item(const QString& documento, const DesfechoItem& desfecho) {
    const auto tipo = produto(desfecho.produto);
    // An item kept out of the journal was kept because the database failed: not asked again.
    if (!tipo || !desfecho.pendente.isEmpty()) return std::nullopt;
    const QString chave = documento.trimmed() + u'|' + QString::number(*tipo);
    if (const auto it = vistos_.find(chave); it != vistos_.end()) return it->second;
    auto anterior = busca(documento, *tipo, desfecho.codigo);
    // An empty answer is stored too. Otherwise the second cheque of an issuer would search again
    // and find the row just journaled for the first, since `exceto` leaves out only the item's own
    // row.
    vistos_.emplace(chave, anterior);
    return anterior;
}

}  // namespace consulta
