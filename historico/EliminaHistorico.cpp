/*
 * Deletes the journal rows a filter selects and then the answer files they name. Both statements
 * come from one builder, so the SELECT that collects the names and the DELETE carry the same
 * conditions and parameters. The names are held in memory because the rows that store them are
 * gone after the DELETE.
 */
#include "historico/EliminaHistorico.h"

#include <QFile>

namespace historico {
namespace {

// The first line, then lines 1 to 3 shared by both statements (the period, the product, the
// result), padded with empty lines to `linhas`.
ComandoHistorico comando(const std::string& primeira, const FiltroEliminacao& filtro, std::size_t linhas) {
    ComandoHistorico c;
    c.linhas.push_back(primeira);
    c.linhas.push_back("WHERE DATA BETWEEN :DT_INICIAL AND :DT_FINAL");
    // Product 3 gives "AND TIPO_CONSULTA = 3"; 0 gives an empty line, which keeps the result
    // condition in the fourth place.
    c.linhas.push_back(filtro.consulta > 0 ? "AND TIPO_CONSULTA = " + std::to_string(filtro.consulta) : "");
    switch (filtro.resultado) {
        case ResultadoFiltro::todos: c.linhas.emplace_back(); break;
        case ResultadoFiltro::nada_consta: c.linhas.emplace_back("AND RESULTADO = '0'"); break;
        case ResultadoFiltro::com_registro: c.linhas.emplace_back("AND RESULTADO = '1'"); break;
    }
    c.linhas.resize(linhas);
    const auto dia = [](const QDate& d) { return db::Data{d.year(), d.month(), d.day()}; };
    c.parametros = {{"DT_INICIAL", dia(filtro.inicio)}, {"DT_FINAL", dia(filtro.fim)}};
    return c;
}

std::vector<std::string> arquivos_das_linhas(db::Transacao& transacao, const FiltroEliminacao& filtro) {
    const ComandoHistorico nomes = Comando_arquivos_eliminacao(filtro);
    db::Comando consulta(transacao, nomes.texto());
    nomes.define_em(consulta);
    consulta.abre();
    std::vector<std::string> arquivos;
    while (consulta.proximo()) arquivos.push_back(consulta.texto("RESULTADO_HTML"));
    consulta.fecha();
    return arquivos;
}

}  // namespace

const QStringList& Itens_resultado_eliminacao() {
    static const QStringList itens{QStringLiteral("Todas"), QStringLiteral("Nada consta"), QStringLiteral("Com registro")};
    return itens;
}

ComandoHistorico Comando_eliminacao(const FiltroEliminacao& filtro) {
    return comando("DELETE FROM CONSULTA", filtro, 7);
}

ComandoHistorico Comando_arquivos_eliminacao(const FiltroEliminacao& filtro) {
    return comando("SELECT RESULTADO_HTML FROM CONSULTA", filtro, 5);
}

ResultadoEliminacao Elimina_historico(db::Transacao& transacao, const FiltroEliminacao& filtro) {
    ResultadoEliminacao resultado;
    std::vector<std::string> arquivos;
    transacao.inicia_se_inativa();
    try {
        arquivos = arquivos_das_linhas(transacao, filtro);
        const ComandoHistorico eliminacao = Comando_eliminacao(filtro);
        db::Comando apaga(transacao, eliminacao.texto());
        eliminacao.define_em(apaga);
        apaga.executa();
        // Empty names are kept in the list too, so its size is the number of rows the query
        // returned.
        resultado.linhas = arquivos.size();
        transacao.commit_retaining();
    } catch (const std::exception& e) {
        // A rollback that fails as well is swallowed, so the caller gets the message of the first
        // error.
        try { transacao.rollback_retaining(); } catch (...) {}
        throw ErroEliminacao(e.what());
    }
    for (const auto& arquivo : arquivos) {
        // An empty name never reaches remove and counts as kept, so the two file counters add up
        // to linhas: 5 rows, one without a name and one whose file is missing, give 3 and 2.
        if (!arquivo.empty() && QFile::remove(QString::fromStdString(arquivo)))
            ++resultado.arquivos;
        else
            ++resultado.arquivos_mantidos;
    }
    return resultado;
}

}  // namespace historico
