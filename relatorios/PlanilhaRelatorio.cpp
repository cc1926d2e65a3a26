/*
 * Streams report rows into a spreadsheet writer, one row at a time. Exporta_consulta runs the
 * query and wraps it as a row source; Exporta_linhas computes the calculated fields and has
 * Celula_relatorio convert each chosen field to its column's kind. A value that does not fit the
 * kind is written as text instead of being dropped.
 */
#include "relatorios/PlanilhaRelatorio.h"

#include "relatorios/FonteComando.h"

namespace relatorios {

using exportacao::Celula;
using exportacao::TipoColuna;

Celula Celula_relatorio(const Valor& valor, TipoColuna tipo) {
    if (std::holds_alternative<std::monostate>(valor)) return std::monostate{};
    const QString texto = texto_valor(valor).trimmed();
    switch (tipo) {
    case TipoColuna::texto: break;
    case TipoColuna::inteiro: {
        // A text such as " 42 " becomes the number 42; "12a" does not convert and stays text.
        if (const auto* i = std::get_if<int64_t>(&valor)) return *i;
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (ok) return int64_t(n);
        break;
    }
    case TipoColuna::dinheiro:
        if (const auto* c = std::get_if<db::Centavos>(&valor)) return *c;
        // Whole numbers count as whole currency units: 15 becomes 1500 cents.
        if (const auto* i = std::get_if<int64_t>(&valor)) return db::Centavos{*i * 100};
        break;
    case TipoColuna::data:
        if (const auto* d = std::get_if<QDate>(&valor)) return *d;
        if (const auto* dh = std::get_if<QDateTime>(&valor)) return dh->date();
        break;
    case TipoColuna::hora:
        // Rebuilding the time drops the milliseconds.
        if (const auto* h = std::get_if<QTime>(&valor)) return QTime(h->hour(), h->minute(), h->second());
        if (const auto* dh = std::get_if<QDateTime>(&valor)) {
            const QTime h = dh->time();
            return QTime(h.hour(), h.minute(), h.second());
        }
        break;
    }
    // Reached when no conversion applied; a blank text becomes an empty cell.
    if (texto.isEmpty()) return std::monostate{};
    return texto;
}

void Exporta_linhas(const QString& nome, const std::vector<CampoPlanilha>& campos,
                    const std::vector<CampoCalculado>& calculados, FonteDados& fonte, exportacao::SaidaPlanilha& saida) {
    exportacao::TabelaPlanilha tabela{nome, {}};
    for (const CampoPlanilha& c : campos) tabela.colunas.push_back(c.coluna);
    saida.abre(tabela);
    Linha linha;
    // One buffer serves all rows, as every cell is overwritten each time.
    exportacao::LinhaPlanilha celulas(campos.size());
    while (fonte.proxima(linha)) {
        for (const CampoCalculado& c : calculados) linha[c.nome] = c.calcula(linha);
        for (std::size_t i = 0; i < campos.size(); ++i)
            celulas[i] = Celula_relatorio(campo_linha(linha, campos[i].campo), campos[i].coluna.tipo);
        saida.linha(celulas);
    }
    saida.fecha();
}

void Exporta_consulta(db::Transacao& transacao, const SqlRelatorio& sql, const QString& nome,
                      const std::vector<CampoPlanilha>& campos, const std::vector<CampoCalculado>& calculados,
                      exportacao::SaidaPlanilha& saida) {
    // Starts the transaction only if needed and does not end it; that stays with the caller. The
    // query must remain open until Exporta_linhas returns, since rows are fetched while they are
    // written.
    transacao.inicia_se_inativa();
    db::Comando consulta(transacao, sql.texto());
    for (const auto& [parametro, valor] : sql.parametros) consulta.define(parametro, valor);
    consulta.abre();
    FonteComando fonte(consulta);
    Exporta_linhas(nome, campos, calculados, fonte, saida);
    consulta.fecha();
}

}  // namespace relatorios
