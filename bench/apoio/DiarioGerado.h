// A large generated journal for the benchmarks that read it (history search, spreadsheet
// export, consultation panel): CONSULTA rows over many documents, logins, products and days, cheques with values.
#pragma once

#include "db/Banco.h"

#include <QDate>

#include <cstdio>
#include <random>
#include <string>

namespace bench::diario {

inline const int logins = 60;
inline const int dias = 3 * 365;
inline const QDate primeiro_dia(2022, 1, 1);
// The first day counts as one of the dias, hence the minus one: 1095 days from 2022-01-01 end on
// 2024-12-30.
inline QDate ultimo_dia() { return primeiro_dia.addDays(dias - 1); }

// Every fifth n gives the long form: 5 becomes 00000010000005, while 7 becomes 00300000007. Check
// digits are not computed.
inline std::string documento(int n) {   // 11 or 14 digits
    char b[16];
    if (n % 5 == 0) std::snprintf(b, sizeof b, "%014d", 10000000 + n);
    else std::snprintf(b, sizeof b, "%011d", 300000000 + n);
    return b;
}
inline std::string login(int n) { return std::to_string(11001 + n); }

// One journal row in ten per document on average; a few documents come back much more often.
inline void gera(db::Transacao& t, int linhas, int documentos) {
    // The fixed seed makes equal arguments give equal rows. Adding, removing or reordering a draw
    // below changes the values that follow it.
    std::mt19937 aleatorio(20240517);
    db::Comando ins(t,
                    "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, DDD, TELEFONE, RESULTADO,\n"
                    "RESULTADO_HTML, TIPO_CONSULTA, COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DV, VALOR,\n"
                    "DT_VENCIMENTO, COD_USUARIO, LOGIN)\n"
                    "VALUES (:COD, :DATA, :HORA, :DOC, :DDD, :TEL, :RES, :HTML, :TIPO, :COMP, :BANCO, :AG, :CONTA,\n"
                    ":NUM, :DV, :VALOR, :VENC, :USU, :LOGIN)");
    for (int cod = 1; cod <= linhas; ++cod) {
        // Types run from 1 to 8 and two of them are cheques, so about a quarter of the rows carry
        // cheque data.
        const int tipo = 1 + int(aleatorio() % 8);
        const bool cheque = tipo == 2 || tipo == 3;
        const QDate dia = primeiro_dia.addDays(int(aleatorio() % dias));
        // A second of the day, split below into hour, minute and second: 45296 becomes 12:34:56.
        const int segundo = int(aleatorio() % 86400);
        ins.define("COD", int32_t{cod});
        ins.define("DATA", db::Data{dia.year(), dia.month(), dia.day()});
        ins.define("HORA", db::Hora{segundo / 3600, segundo / 60 % 60, segundo % 60, 0});
        // documentos is the modulus here, so it must be at least 1.
        ins.define("DOC", documento(int(aleatorio() % unsigned(documentos))));
        ins.define("DDD", std::string("011"));
        // The remainder keeps the number at eight digits, from 30000000 to 39999998.
        ins.define("TEL", std::to_string(30000000 + cod % 9999999));
        // Three of the ten remainders give "1", so about 30% of the rows do.
        ins.define("RES", std::string(aleatorio() % 10 < 3 ? "1" : "0"));
        ins.define("HTML", "/opt/quiral/Consulta/nc_" + std::to_string(cod) + ".htm");
        ins.define("TIPO", int32_t{tipo});
        ins.define("COMP", std::string(cheque ? "018" : ""));
        ins.define("BANCO", std::string(cheque ? "341" : ""));
        ins.define("AG", std::string(cheque ? "0001" : ""));
        ins.define("CONTA", cheque ? std::to_string(10000000 + cod % 777777) : std::string());
        ins.define("NUM", cheque ? std::to_string(100000 + cod % 899999) : std::string());
        ins.define("DV", std::string(cheque ? "5" : ""));
        // Cheques get 0 to 499999 centavos. Other rows store NULL in the value and due date, but
        // empty text in the other cheque columns.
        if (cheque) ins.define("VALOR", db::Centavos{int64_t(aleatorio() % 500000)});
        else ins.define_nulo("VALOR");
        if (cheque) ins.define("VENC", db::Data{dia.year(), dia.month(), dia.day()});
        else ins.define_nulo("VENC");
        ins.define("USU", int32_t{1});
        ins.define("LOGIN", login(int(aleatorio() % logins)));
        ins.executa();
    }
    // One commit for the whole load; retaining leaves the caller's transaction open for further
    // work.
    t.commit_retaining();
}

}  // namespace bench::diario
