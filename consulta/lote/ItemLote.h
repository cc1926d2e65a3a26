// One item of a lot (tb_tmplote): what was entered for it, its typing order and, once the run
// reaches it, its result and the page kept for it.
#pragma once

#include "consulta/entrada/RegistroCheque.h"
#include "consulta/entrada/RegistroDocumento.h"
#include "consulta/lote/IdentidadeCheque.h"
#include "db/Banco.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace consulta {

enum class ResultadoItem {
    NaoConsultado,   // ""
    Nada,            // "0": answered, nothing on record
    Restricao,       // "1": answered, the page carries the warning mark
    Falha,           // "9": the consultation of this item failed
};

// RESULTADO as stored and as the colours follow it: "", "0", "1" or "9".
QString Codigo_resultado(ResultadoItem resultado);

// The journal's last answer for the item's document and product from before the run that
// consulted it: Nada or Restricao, and when.
struct ConsultaAnterior {
    ResultadoItem resultado = ResultadoItem::Nada;
    QDateTime momento;
    bool operator==(const ConsultaAnterior&) const = default;
};

struct ItemCheque {
    RegistroCheque dados;    // CMC7_DIGITADO keeps the typed line, whose groups the journal takes
    int ordem = 0;           // ORDEM_DIGITACAO
    ResultadoItem resultado = ResultadoItem::NaoConsultado;
    QString resultado_html;  // the journal's page; empty until answered
    std::optional<ConsultaAnterior> anterior;   // known once the run reached the item

    const QString& cic() const { return dados.CIC; }
    QString identidade() const { return Identidade_cheque(dados); }
};

struct ItemDocumento {
    RegistroDocumento dados;
    int ordem = 0;
    std::optional<db::Centavos> responsabilidade;   // the debtor's open balance, from the factoring database
    ResultadoItem resultado = ResultadoItem::NaoConsultado;
    QString resultado_html;
    std::optional<ConsultaAnterior> anterior;

    const QString& cic() const { return dados.CIC; }
};

}  // namespace consulta
