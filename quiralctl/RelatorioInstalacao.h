// What the "relatorio" subcommands share: the options every report takes (the PDF, the period)
// and the run itself, on the installation's database and paper, written through grava_pdf.
#pragma once

#include "quiralctl/Argumentos.h"
#include "quiralctl/Contexto.h"

#include "db/Banco.h"
#include "relatorios/Paginador.h"

#include <QDate>

#include <functional>
#include <optional>
#include <string>

namespace quiralctl {

// --pdf ARQUIVO, required and not empty.
std::string arquivo_pdf(const Argumentos& argumentos);

// --inicio and --final (dd/mm/aaaa, both days included), given together or not at all, the
// start not after the end.
struct PeriodoRelatorio {
    QDate inicio, fim;
};
std::optional<PeriodoRelatorio> periodo_relatorio(const Argumentos& argumentos);

// Builds the report's pages from the installation's open transaction, on the configured paper.
using MontaRelatorio = std::function<relatorios::DocumentoPosto(db::Transacao&, relatorios::Papel)>;

// Connects to the installation, builds the report with `monta` and writes it to `pdf`. A failure
// (database, file) is told on contexto.erro and gives saida_falha.
int grava_relatorio(Contexto& contexto, const std::string& pdf, const MontaRelatorio& monta);

}  // namespace quiralctl
