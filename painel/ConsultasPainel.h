// The consultation panel's figures over a period of the journal (CONSULTA): consultations per
// day split by result, the operators' logins with most consultations, and the totals with the
// share "Com registro". Plain class over a transaction: the panel screen and any headless
// caller share it. A result is "Nada consta" when RESULTADO is '0' and "Com registro"
// otherwise (a missing one included), as the consultation report counts them.
//
// It reads the journal's daily counts (CONSULTA_DIA, launcher/ResumoConsultas.h: a few rows per
// day and login), not the journal itself: 90 days of a busy journal are some 80 thousand rows,
// which Firebird would read one table row at a time.
#pragma once

#include "db/Banco.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace painel {

struct ConsultasDia {
    QDate dia;
    int64_t nada_consta = 0, com_registro = 0;
    int64_t total() const { return nada_consta + com_registro; }
    bool operator==(const ConsultasDia&) const = default;
};

struct ConsultasLogin {
    QString login;
    int64_t quantidade = 0;
    bool operator==(const ConsultasLogin&) const = default;
};

struct TotaisPainel {
    int64_t consultas = 0, com_registro = 0;
    // Share of consultations "Com registro", 0 to 100; 0 with no consultation.
    double percentual_registro() const;
    bool operator==(const TotaisPainel&) const = default;
};

struct ResumoPainel {
    QDate inicio, fim;
    std::vector<ConsultasDia> dias;
    std::vector<ConsultasLogin> logins;
    TotaisPainel totais;
};

class ConsultasPainel {
public:
    explicit ConsultasPainel(db::Transacao& transacao) : transacao_(transacao) {}

    // Every day from `inicio` to `fim`, both included, in order; a day without consultations
    // counts zero. Empty when `inicio` is after `fim`.
    std::vector<ConsultasDia> por_dia(const QDate& inicio, const QDate& fim);
    // The `quantos` logins with most consultations in the period, most first (equal counts by
    // login); a consultation without login counts under an empty one.
    std::vector<ConsultasLogin> por_login(const QDate& inicio, const QDate& fim, int quantos);
    TotaisPainel totais(const QDate& inicio, const QDate& fim);

    // The three at once, as the panel shows them.
    ResumoPainel resumo(const QDate& inicio, const QDate& fim, int quantos_logins);

private:
    db::Transacao& transacao_;
};

}  // namespace painel
