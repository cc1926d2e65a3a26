// A Korvex IB factoring database for demonstrations, tests and benchmarks: the three tables the
// lot reads (CEDENTE, SACADO, OPEITE) with a few assignors and titles of every status, kind and
// date case, all dated from a day handed in, so the same day always gives the same database.
#pragma once

#include "db/Banco.h"

#include <QDate>
#include <QString>

#include <filesystem>
#include <vector>

namespace consulta {

// The assignors, COD_CEDENTE 1, 2, ... in this order.
extern const std::vector<QString> cedentes_demo;

// Statuses and kinds the titles are spread over ("LQ" stands for any status the lot ignores).
extern const std::vector<QString> situacoes_demo;
extern const std::vector<QString> tipos_demo;

struct ResumoDemoFactoring {
    int cedentes = 0;
    int sacados = 0;
    int titulos = 0;
};

// Creates CEDENTE, SACADO and OPEITE in an open database and commits.
void Cria_tabelas_factoring(db::Transacao& transacao);

// Fills the tables with the assignors, debtors with valid CPF or CNPJ, and `titulos` titles due
// from 90 days before `hoje` to 120 days after it; commits.
ResumoDemoFactoring Preenche_demo_factoring(db::Transacao& transacao, const QDate& hoje, int titulos);

// A new database file holding the tables and their content, closed afterwards. Throws
// quiral::Erro when the file already exists (it is left alone) and the database error when the
// engine fails.
ResumoDemoFactoring Cria_demo_factoring(const std::filesystem::path& arquivo, const QDate& hoje, int titulos = 300);

}  // namespace consulta
