// Where the rows of a spreadsheet go: one table, its rows in order, then the end that finishes
// the file. XLSX and CSV are the two writers; a caller streams rows without holding them.
#pragma once

#include "exportacao/TabelaPlanilha.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace exportacao {

// A file that could not be written, in the operator's words (Portuguese).
class ErroExportacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaidaPlanilha {
public:
    virtual ~SaidaPlanilha() = default;

    // The header row; once, before the rows.
    virtual void abre(const TabelaPlanilha& tabela) = 0;
    // One row, a cell per column of the table, each of its column's kind (std::logic_error
    // otherwise: the caller's mistake).
    virtual void linha(const LinhaPlanilha& celulas) = 0;
    // Finishes the file; until then it may be incomplete. ErroExportacao on a failure, and the
    // incomplete file is removed.
    virtual void fecha() = 0;

    int64_t linhas() const { return linhas_; }

protected:
    // Checks a row against the table and counts it.
    void confere(const TabelaPlanilha& tabela, const LinhaPlanilha& celulas);

private:
    int64_t linhas_ = 0;
};

}  // namespace exportacao
