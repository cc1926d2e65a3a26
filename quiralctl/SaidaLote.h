// What quiralctl lote tells while a lot runs and after: progress on standard error (a bar on a
// terminal, one line per item otherwise) and the result file, one CSV line per item.
#pragma once

#include "consulta/lote/Lote.h"
#include "consulta/motor/ExecucaoLote.h"

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

namespace quiralctl {

class ProgressoLote : public consulta::AcompanhamentoLote {
public:
    // `parar` is set from outside (SIGINT): the run stops before the next item.
    ProgressoLote(consulta::LoteBase& lote, std::ostream& erro, bool terminal, const std::atomic<bool>& parar);

    bool confirma(const QString&) override { return true; }   // the command line was the confirmation
    void antes_do_item(std::size_t n) override;
    void item(std::size_t n, const consulta::DesfechoItem& desfecho) override;
    bool interrompe() const override { return parar_.load(); }
    // Ends the bar's line on a terminal.
    void fecha();
    // COD_CONSULTA of each row, empty for a row not journaled.
    const std::vector<std::string>& codigos() const { return codigos_; }

private:
    consulta::LoteBase& lote_;
    std::ostream& erro_;
    bool terminal_;
    const std::atomic<bool>& parar_;
    bool barra_aberta_ = false;
    std::vector<std::string> codigos_;
};

// "documento,resultado,codigo,pagina" then one line per item in the lot's order; fields that
// hold a comma, a quote or a line break are quoted.
void Grava_resultado_csv(const consulta::LoteBase& lote, const std::vector<std::string>& codigos,
                         const std::string& caminho);

}  // namespace quiralctl
