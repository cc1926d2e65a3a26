// What quiralctl lote tells while a lot runs and after: progress on standard error (a bar on a
// terminal, one line per item otherwise) and the result file, one CSV line per item written as
// soon as the item is done, so that a stopped run can be resumed from it.
#pragma once

#include "consulta/lote/Lote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/motor/ExecucaoLote.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace quiralctl {

// "documento,resultado,codigo,pagina,resultado_anterior,data_anterior,mudou", then one line per
// item in the lot's order: written as each item is done; at an orderly end the items never
// reached follow with an empty result. Fields that hold a comma, a quote or a line break are
// quoted. An item answered but kept in the pending folder has its result, no code, and the
// pending file as its page. The last three say the journal's answer for the document and product
// from before the run ("0" or "1"), its date and time ("dd/mm/aaaa hh:mm:ss"), and whether the
// new answer differs ("1") or not ("0"); empty when there is nothing to compare. A file of the
// older four-column form is resumed as well; its lines keep their four columns' values.
class ArquivoResultado {
public:
    // A new file (an existing one is replaced), or with `retoma` the lines of the items an
    // earlier run of this lot reached: their results go back into `lote`, the file keeps them
    // and goes on after them. A missing file is a new one. Throws quiral::Erro when the file
    // cannot be written, or was not written for this lot (a line's document differs).
    ArquivoResultado(const std::string& caminho, consulta::LoteBase& lote, bool retoma);

    // Items the earlier run reached (0 for a new file).
    std::size_t retomados() const { return retomados_; }
    // Item n's line, with its code (empty when not journaled).
    void grava(std::size_t n, const std::string& codigo);
    // The lines of the items from n on, not reached.
    void completa(std::size_t n);

private:
    void escreve(const std::string& linha);

    const consulta::LoteBase& lote_;
    std::string caminho_;
    std::ofstream arquivo_;
    std::size_t retomados_ = 0;
};

class ProgressoLote : public consulta::AcompanhamentoLote {
public:
    struct Banco {
        // Attaches the database again; false when it could not.
        std::function<bool()> religa;
        // Keeps an answered item whose journal failed; returns where.
        std::function<std::string(const consulta::ConsultaNaoJornalizada&)> guarda;
        int tentativas = 4;   // attachments tried for one item, 0, 1, 2, 4... seconds apart
    };

    // `parar` is set from outside (SIGINT, SIGTERM): the run stops before the next item. The run's
    // item n is the lot's item `primeiro + n`.
    // `jornal` is the transaction the run journals through: each item's earlier answer is read there.
    ProgressoLote(consulta::LoteBase& lote, std::ostream& erro, bool terminal, const std::atomic<bool>& parar,
                  ArquivoResultado* resultado, std::size_t primeiro, Banco banco, db::Transacao& jornal);

    bool confirma(const QString&) override { return true; }   // the command line was the confirmation
    void antes_do_item(std::size_t n) override;
    void item(std::size_t n, const consulta::DesfechoItem& desfecho) override;
    bool interrompe() const override { return parar_.load(); }
    bool religa_banco(int tentativa, const consulta::ErroJornal& erro) override;
    std::optional<QString> guarda_nao_jornalizado(std::size_t n, const consulta::ConsultaNaoJornalizada& consulta,
                                                  const consulta::ErroJornal& erro) override;
    // Ends the bar's line on a terminal, and the result file with the items not reached.
    void fecha();
    // Items of the lot reached, the earlier run's included.
    std::size_t alcancados() const { return proximo_; }

private:
    consulta::LoteBase& lote_;
    std::ostream& erro_;
    bool terminal_;
    const std::atomic<bool>& parar_;
    ArquivoResultado* resultado_;
    std::size_t primeiro_, proximo_;
    Banco banco_;
    consulta::ResultadoAnterior anteriores_;
    int religacoes_ = 0;
    bool barra_aberta_ = false;
};

}  // namespace quiralctl
