// The registration reports: the active ("K") or cancelled ("C") negative registrations of
// REGISTRO, cheques or PEFIN debts, optionally of one document and one period. The selection
// screens and any headless caller fill ParametrosRegistros and share everything else here:
// the query lines, the calculated fields, the header texts and the four layouts.
#pragma once

#include "db/Banco.h"
#include "relatorios/BorderoConsultas.h"
#include "relatorios/Paginador.h"
#include "shell/comum/Relogio.h"

#include <QDate>
#include <QString>

namespace exportacao { class SaidaPlanilha; }

namespace registro {

// Which registrations: the inclusion report lists the active ones, the exclusion report the
// cancelled ones.
enum class Situacao { inclusao, exclusao };
enum class TipoRegistro { cheque, pefin };
enum class OrdemRegistros { data, cpf_cnpj };   // the date is the complaint or the exclusion date

struct ParametrosRegistros {
    Situacao situacao = Situacao::inclusao;
    TipoRegistro tipo = TipoRegistro::cheque;
    QString cic;                    // blank: every document
    bool por_periodo = false;       // the period box ticked
    QDate inicio, fim;              // both days included
    OrdemRegistros ordem = OrdemRegistros::data;
};

// "K" or "C"; "C" or "S"; "DT_DENUNCIA" or "DT_EXCLUSAO".
QString status_registro(Situacao situacao);
QString tipo_registro(TipoRegistro tipo);
QString coluna_data(Situacao situacao);

// The query, line by line: the base lines, the document (:CIC), the period (:DT_INICIAL,
// :DT_FINAL), the status, the order.
relatorios::SqlRelatorio sql_registros(const ParametrosRegistros& parametros);

// Calculated fields (a missing column counts as empty).
QString lograd_comp_bairro(const relatorios::Linha& linha);   // text 120
QString cidade_uf_cep(const relatorios::Linha& linha);        // text 60
// The parents' names joined by " E "; one alone when the other is empty; empty when both are.
QString pai_mae(const relatorios::Linha& linha);              // text 100
// DT_NASCIMENTO, empty for a null and for the zero date (30/12/1899) that stands for an empty
// birth date in the row.
relatorios::Valor nascimento(const relatorios::Linha& linha);
// Cheque: the reason code (1 "FUNDOS", 4 "ENCERRADO", 5 "SUSTADO"); PEFIN: the debtor type
// (0 "COMPRADOR", 1 "FIADOR"); anything else, a null included, is empty.
QString motivo(TipoRegistro tipo, const relatorios::Valor& codigo);

struct RotulosRegistros {
    QString periodo;     // "dd/MM/yyyy à dd/MM/yyyy", or empty without a period
    QString documento;   // the typed document, or empty
};
RotulosRegistros rotulos_registros(const ParametrosRegistros& parametros);

relatorios::Layout TFR_INCCHEQUE(const QString& nome_fantasia, const RotulosRegistros& rotulos);
relatorios::Layout TFR_EXCCHEQUE(const QString& nome_fantasia, const RotulosRegistros& rotulos);
relatorios::Layout TFR_INCSCPC(const QString& nome_fantasia, const RotulosRegistros& rotulos);
relatorios::Layout TFR_EXCSCPC(const QString& nome_fantasia, const RotulosRegistros& rotulos);
// The layout for the chosen report and type.
relatorios::Layout layout_registros(const ParametrosRegistros& parametros, const QString& nome_fantasia);

class RelatorioRegistros {
public:
    RelatorioRegistros(db::Transacao& transacao, const quiral::Relogio& relogio)
        : transacao_(transacao), relogio_(relogio) {}

    // Reads PARAM (trade name, top and bottom margins), runs the query and lays the report out
    // on `papel`. Database errors go on to the caller as db::ErroBanco.
    relatorios::DocumentoPosto monta(const ParametrosRegistros& parametros, relatorios::Papel papel);
    // The same rows as a spreadsheet (relatorios/PlanilhaRelatorio.h), one row per registration
    // with the report's columns (the address lines as two columns).
    void exporta(const ParametrosRegistros& parametros, exportacao::SaidaPlanilha& saida);

private:
    db::Transacao& transacao_;
    const quiral::Relogio& relogio_;
};

}  // namespace registro
