// What the "relatorio" subcommands share: the options every report takes (the output files,
// the period) and the run itself, on the installation's database and paper: the PDF written
// through grava_pdf, the spreadsheets (XLSX, CSV) through the report's own rows.
#pragma once

#include "quiralctl/Argumentos.h"
#include "quiralctl/Contexto.h"

#include "db/Banco.h"
#include "relatorios/Paginador.h"

#include <QDate>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace exportacao { class SaidaPlanilha; }

namespace quiralctl {

// The output options every report takes.
inline const std::set<std::string> opcoes_saida{"pdf", "xlsx", "csv"};

// --pdf, --xlsx and --csv ARQUIVO: where the report goes, at least one of them, none empty.
struct SaidasRelatorio {
    std::string pdf, xlsx, csv;   // empty: not asked for
};
SaidasRelatorio saidas_relatorio(const Argumentos& argumentos);

// --pdf ARQUIVO, required and not empty (for a report that has no spreadsheet).
std::string arquivo_pdf(const Argumentos& argumentos);

// --inicio and --final (dd/mm/aaaa, both days included), given together or not at all, the
// start not after the end.
struct PeriodoRelatorio {
    QDate inicio, fim;
};
std::optional<PeriodoRelatorio> periodo_relatorio(const Argumentos& argumentos);

// Builds the report's pages from the installation's open transaction, on the configured paper.
using MontaRelatorio = std::function<relatorios::DocumentoPosto(db::Transacao&, relatorios::Papel)>;

// Writes the report's rows into the spreadsheet (abre, linha..., fecha), from the installation's
// open transaction.
using ExportaRelatorio = std::function<void(db::Transacao&, exportacao::SaidaPlanilha&)>;

// Connects to the installation once and writes every file `saidas` asks for: the PDF built with
// `monta`, the XLSX and CSV streamed by `exporta`. A failure (database, file) is told on
// contexto.erro and gives saida_falha; files already written stay.
int grava_relatorio(Contexto& contexto, const SaidasRelatorio& saidas, const MontaRelatorio& monta,
                    const ExportaRelatorio& exporta);
// The PDF alone.
int grava_relatorio(Contexto& contexto, const std::string& pdf, const MontaRelatorio& monta);

}  // namespace quiralctl
