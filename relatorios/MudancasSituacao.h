// "Mudanças de Situação": the documents whose answer changed between their last two
// consultations of one product (the last one inside the period), new restrictions first, with
// the debtor's exposure in the factoring database when the installation uses one. The rows are
// a plain list (LinhaMudanca) before they are report rows, so another output can take them.
#pragma once

#include "db/Banco.h"
#include "relatorios/BorderoConsultas.h"
#include "relatorios/Paginador.h"
#include "shell/comum/Relogio.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace exportacao { class SaidaPlanilha; }

namespace relatorios {

struct ParametrosMudancas {
    int tipo_consulta = 0;   // index in produtos_bordero(): 0 every product, 1 to 8 one product code
    bool por_periodo = false;
    QDate inicio, fim;       // the last consultation's day, both days included
};

enum class MudancaSituacao { nova_restricao, restricao_retirada };

struct LinhaMudanca {
    QString documento;
    int tipo_consulta = 0;
    QDateTime anterior, atual;                  // the last two consultations
    QString resultado_anterior, resultado;      // RESULTADO as stored: "0" nothing on record, else a restriction
    MudancaSituacao mudanca = MudancaSituacao::nova_restricao;
    std::optional<db::Centavos> responsabilidade;   // the debtor's open titles in the factoring database
};

// The factoring database's debtors (CPF/CNPJ as the journal keeps them) with their exposure.
using Responsabilidades = std::unordered_map<QString, db::Centavos>;

SqlRelatorio sql_mudancas(const ParametrosMudancas& parametros);

// Runs the query; with `responsabilidades`, each row gets its debtor's exposure (none when the
// document is not a debtor there). Order: new restrictions first, then restrictions gone; inside
// each, the larger exposure first, then product and document.
std::vector<LinhaMudanca> Le_mudancas(db::Transacao& transacao, const ParametrosMudancas& parametros,
                                      const Responsabilidades* responsabilidades = nullptr);

// The report's rows: DOCUMENTO, TIPO_CONSULTA, NOME_CONSULTA, DATA_ANTERIOR, HORA_ANTERIOR,
// RESULTADO_ANTERIOR ("NC"/"RG"), DATA, HORA, RESULTADO, MUDANCA ("Nova restrição" /
// "Restrição retirada"), GRUPO ("Novas restrições" / "Restrições retiradas") and, when known,
// RESPONSABILIDADE (centavos).
std::vector<Linha> Linhas_mudancas(const std::vector<LinhaMudanca>& mudancas);

QString texto_mudanca(MudancaSituacao mudanca);

// Period ("dd/MM/yyyy à dd/MM/yyyy" or empty) and product ("Tipo de consulta: ...") as the
// borderô shows them.
RotulosBordero rotulos_mudancas(const ParametrosMudancas& parametros);

Layout TFR_MUDANCAS(const QString& nome_fantasia, const RotulosBordero& rotulos, bool com_responsabilidade);

class MudancasSituacao {
public:
    MudancasSituacao(db::Transacao& transacao, const quiral::Relogio& relogio)
        : transacao_(transacao), relogio_(relogio) {}

    // Reads PARAM (trade name, margins), the rows and lays the report out on `papel`; the
    // exposure column only with `responsabilidades`. Database errors go on to the caller.
    DocumentoPosto monta(const ParametrosMudancas& parametros, Papel papel,
                         const Responsabilidades* responsabilidades = nullptr);
    // The same rows as a spreadsheet, one per document in the report's order: CPF/CNPJ,
    // Consulta, the previous and the last consultation (date, time, NC/RG), Mudança and, with
    // `responsabilidades`, Responsabilidade as money.
    void exporta(const ParametrosMudancas& parametros, exportacao::SaidaPlanilha& saida,
                 const Responsabilidades* responsabilidades = nullptr);

private:
    db::Transacao& transacao_;
    const quiral::Relogio& relogio_;
};

}  // namespace relatorios
