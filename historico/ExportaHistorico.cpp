#include "historico/ExportaHistorico.h"

#include "historico/ModeloHistorico.h"

namespace historico {
namespace {

using exportacao::Celula;
using exportacao::TipoColuna;

QString texto(const db::Comando& c, const char* campo) { return QString::fromStdString(c.texto(campo)); }

// How a list column is filled from the fetched row.
enum class Fonte { consulta, resultado, data, hora, numero_dv, valor, campo };

Fonte fonte(const std::string& campo) {
    if (campo == "CONSULTA") return Fonte::consulta;
    if (campo == "RESULTADO_CONSULTA") return Fonte::resultado;
    if (campo == "DATA") return Fonte::data;
    if (campo == "HORA") return Fonte::hora;
    if (campo == "NUMERO_DV") return Fonte::numero_dv;
    if (campo == "VALOR") return Fonte::valor;
    return Fonte::campo;
}

}  // namespace

exportacao::TabelaPlanilha Tabela_historico() {
    exportacao::TabelaPlanilha tabela{nome_planilha_historico, {}};
    for (const ColunaHistorico& c : Colunas_historico()) {
        TipoColuna tipo = TipoColuna::texto;
        switch (fonte(c.campo)) {
        case Fonte::data: tipo = TipoColuna::data; break;
        case Fonte::hora: tipo = TipoColuna::hora; break;
        case Fonte::valor: tipo = TipoColuna::dinheiro; break;
        default: break;
        }
        tabela.colunas.push_back({c.titulo, tipo});
    }
    return tabela;
}

void Exporta_historico(db::Transacao& transacao, const FiltroHistorico& filtro, exportacao::SaidaPlanilha& saida) {
    const exportacao::TabelaPlanilha tabela = Tabela_historico();
    // The list's statement with only the columns the spreadsheet shows (the list also reads the
    // page's path and the rest of the row); the same conditions and the same order.
    ComandoHistorico sql = Comando_lista(filtro);
    sql.linhas.front() =
        "SELECT CON.TIPO_CONSULTA, CON.RESULTADO, CON.DATA, CON.HORA, CON.DOCUMENTO, CON.BANCO, CON.AGENCIA, "
        "CON.CONTA_CORRENTE, CON.NUMERO, CON.DV, CON.VALOR, CON.DDD, CON.TELEFONE, CON.PLACA, CON.AUTO_UF, "
        "CON.LOGIN, USU.NOME FROM CONSULTA CON";
    // Read in an index's order, a whole journal costs a random page read per row; ordered by the
    // same keys as expressions, the engine reads the table in storage order and sorts it (in
    // bounded memory, on disk past it), which is twice as fast for a large export.
    if (filtro.ordem == OrdemHistorico::data_consulta)
        sql.linhas.back() = "ORDER BY CON.DATA + 0 DESC, CON.HORA + 0 DESC";
    else if (filtro.ordem == OrdemHistorico::cpf_cnpj)
        sql.linhas.back() = "ORDER BY CON.DOCUMENTO || ''";
    db::Comando comando(transacao, sql.texto());
    sql.define_em(comando);
    comando.abre();
    saida.abre(tabela);

    // Each column's cell from the fetched row, in the list's column order.
    std::vector<Celula> linha(tabela.colunas.size());
    const auto& colunas = Colunas_historico();
    std::vector<Fonte> fontes;
    for (const ColunaHistorico& c : colunas) fontes.push_back(fonte(c.campo));
    while (comando.proximo()) {
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            Celula& celula = linha[i];
            switch (fontes[i]) {
            case Fonte::consulta:
                celula = comando.nulo("TIPO_CONSULTA") ? QString() : Nome_consulta(comando.inteiro("TIPO_CONSULTA"));
                break;
            case Fonte::resultado: celula = Resultado_consulta(texto(comando, "RESULTADO")); break;
            case Fonte::data: {
                const auto d = comando.data("DATA");
                celula = d ? Celula(QDate(d->ano, d->mes, d->dia)) : Celula();
                break;
            }
            case Fonte::hora: {
                const auto h = comando.hora("HORA");
                celula = h ? Celula(QTime(h->hora, h->minuto, h->segundo)) : Celula();
                break;
            }
            case Fonte::numero_dv: celula = Numero_dv(texto(comando, "NUMERO"), texto(comando, "DV")); break;
            case Fonte::valor: celula = comando.nulo("VALOR") ? Celula() : Celula(comando.centavos("VALOR")); break;
            case Fonte::campo: celula = texto(comando, colunas[i].campo); break;
            }
        }
        saida.linha(linha);
    }
    comando.fecha();
    saida.fecha();
}

}  // namespace historico
