// What changed since the last consultation: the journal's previous answer for a lot item's
// document and product, read through one prepared statement that walks the journal's index on
// (DOCUMENTO, DATA, HORA) newest first, and how the item's new answer differs from it.
//
// A cheque lot's item is the same document as an earlier consultation when its issuer's
// CPF/CNPJ is: the bureau's answer is about the issuer, and a cheque (bank, branch, account,
// number) is bought once, so its own data would almost never meet an earlier consultation.
#pragma once

#include "consulta/lote/ItemLote.h"
#include "consulta/motor/ExecucaoLote.h"
#include "db/Banco.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

namespace consulta {

enum class Mudanca {
    SemComparacao,       // no earlier answer, or the item not answered (not consulted, failed)
    Igual,
    NovaRestricao,       // "0" before, a restriction now
    RestricaoRetirada,   // a restriction before, "0" now
};

Mudanca Mudanca_do_item(const std::optional<ConsultaAnterior>& anterior, ResultadoItem atual);
inline bool Mudou(Mudanca mudanca) {
    return mudanca == Mudanca::NovaRestricao || mudanca == Mudanca::RestricaoRetirada;
}

// "Nova restrição", "Restrição retirada", or empty.
QString Texto_mudanca(Mudanca mudanca);
// "Nada consta 10/03/2027" or "Com registro 10/03/2027"; empty without an earlier answer.
QString Texto_anterior(const std::optional<ConsultaAnterior>& anterior);

// One per lot run, on the transaction the run journals through.
class ResultadoAnterior {
public:
    explicit ResultadoAnterior(db::Transacao& transacao);
    ~ResultadoAnterior();
    ResultadoAnterior(const ResultadoAnterior&) = delete;
    ResultadoAnterior& operator=(const ResultadoAnterior&) = delete;

    // The newest CONSULTA row of `documento` for `tipo_consulta`, leaving out the row `exceto`
    // (the item's own, just journaled). Nothing for an empty document.
    std::optional<ConsultaAnterior> busca(const QString& documento, int tipo_consulta, std::optional<int> exceto = {});

    // The item the run just reached: its document's answer from before this run. A document
    // met again in the same run (a second cheque of one issuer) keeps the answer found the
    // first time, so a row this run journaled is never taken for an earlier one. Nothing for an
    // item kept out of the journal (the database had just failed).
    std::optional<ConsultaAnterior> do_item(const QString& documento, const DesfechoItem& desfecho);

private:
    db::Transacao& transacao_;
    std::unique_ptr<db::Comando> consulta_;
    std::unordered_map<QString, std::optional<ConsultaAnterior>> vistos_;   // "documento|produto"
};

}  // namespace consulta
