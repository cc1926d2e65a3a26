/*
 * Sets up a running count of consultations per day, login and result, so that totals can be read
 * without scanning CONSULTA. The table, its index and the adding procedure are created first, each
 * in its own commit and only if absent. The trigger comes last, in one commit with a full recount,
 * so its presence means the summary is complete. A key may have several rows, so a reader must sum
 * QUANTIDADE.
 */
#include "launcher/ResumoConsultas.h"

#include "db/TrabalhoConfirmado.h"
#include "launcher/EsperaConflito.h"

#include <string>

namespace migracao {
namespace {

// The query must take :NOME and return its count as N. COUNT gives a row even when nothing
// matches, so N can be read without testing for one.
bool existe(db::Transacao& transacao, const std::string& sql, const std::string& nome) {
    transacao.inicia_se_inativa();
    db::Comando procura(transacao, sql);
    procura.define("NOME", nome);
    procura.executa();
    return procura.inteiro("N") > 0;
}

struct Objeto {
    const char* nome;
    const char* procura;   // counts the object named :NOME in the catalogue
    std::string criacao;
};

const char* const relacao = "SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME";
const char* const indice = "SELECT COUNT(*) AS N FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME";
const char* const procedimento = "SELECT COUNT(*) AS N FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME";
const char* const gatilho = "SELECT COUNT(*) AS N FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME";

// The result as the consultation report reads it: only '0' is "Nada consta".
const std::string registro_novo = "IIF(NEW.RESULTADO = '0', 0, 1)";
// The same rule must hold in registro_novo, here and in the recount; otherwise a row could be
// added under one key and subtracted under another. A null RESULTADO is not equal to '0', so it
// gives 1.
const std::string registro_antigo = "IIF(OLD.RESULTADO = '0', 0, 1)";

}  // namespace

bool cria_resumo_consultas(db::Transacao& transacao) {
    // The order follows the dependencies: the index and the procedure need the table, and the
    // trigger needs the procedure. When a key's row is locked, the procedure adds a row of its
    // own, even a negative one: a deletion while a row of 5 is held adds -1, and the sum is 4.
    const Objeto objetos[] = {
        {"CONSULTA_DIA", relacao,
         "CREATE TABLE CONSULTA_DIA (\n"
         "  DATA DATE NOT NULL,\n"
         "  LOGIN VARCHAR(10) NOT NULL,\n"
         "  REGISTRO SMALLINT NOT NULL,\n"
         "  QUANTIDADE INTEGER NOT NULL)"},
        {"IX_CONSULTA_DIA", indice, "CREATE INDEX IX_CONSULTA_DIA ON CONSULTA_DIA (DATA, LOGIN, REGISTRO)"},
        // Adds to one row of the key; a row held by another transaction's uncommitted change
        // is left alone and a row of its own is added (nowait transactions fail at once on it).
        {"CONSULTA_DIA_SOMA", procedimento,
         "CREATE PROCEDURE CONSULTA_DIA_SOMA (P_DATA DATE, P_LOGIN VARCHAR(10), P_REGISTRO SMALLINT,\n"
         "  P_QUANTIDADE INTEGER)\n"
         "AS\n"
         "BEGIN\n"
         "  IF (P_DATA IS NULL) THEN EXIT;\n"
         "  P_LOGIN = COALESCE(P_LOGIN, '');\n"
         "  BEGIN\n"
         "    UPDATE CONSULTA_DIA SET QUANTIDADE = QUANTIDADE + :P_QUANTIDADE\n"
         "    WHERE DATA = :P_DATA AND LOGIN = :P_LOGIN AND REGISTRO = :P_REGISTRO\n"
         "    ROWS 1;\n"
         "    IF (ROW_COUNT = 0) THEN\n"
         "      INSERT INTO CONSULTA_DIA (DATA, LOGIN, REGISTRO, QUANTIDADE)\n"
         "      VALUES (:P_DATA, :P_LOGIN, :P_REGISTRO, :P_QUANTIDADE);\n"
         "    WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK DO\n"
         "      INSERT INTO CONSULTA_DIA (DATA, LOGIN, REGISTRO, QUANTIDADE)\n"
         "      VALUES (:P_DATA, :P_LOGIN, :P_REGISTRO, :P_QUANTIDADE);\n"
         "  END\n"
         "END"},
    };
    // Each object is looked up separately, so a run that stopped halfway resumes at the first
    // absent one.
    for (const Objeto& o : objetos)
        repete_em_conflito([&] { return !existe(transacao, o.procura, o.nome); },
                           [&] { db::executa_confirmando(transacao, [&] { transacao.executa_direto(o.criacao); }); },
                           por_conflito_ou_metadados);

    // A change moves one unit between keys: RESULTADO going from '0' to '1' subtracts 1 under
    // REGISTRO 0 and adds 1 under REGISTRO 1. Going from '1' to '2' keeps the key and exits early.
    // IS NOT DISTINCT FROM treats two nulls as equal, where "=" would not.
    const std::string criacao_gatilho =
        "CREATE TRIGGER CONSULTA_DIA_CONTA FOR CONSULTA ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
        "AS\n"
        "BEGIN\n"
        "  IF (UPDATING AND NEW.DATA IS NOT DISTINCT FROM OLD.DATA AND NEW.LOGIN IS NOT DISTINCT FROM OLD.LOGIN\n"
        "      AND " + registro_novo + " = " + registro_antigo + ") THEN EXIT;\n"
        "  IF (NOT INSERTING) THEN\n"
        "    EXECUTE PROCEDURE CONSULTA_DIA_SOMA(OLD.DATA, OLD.LOGIN, " + registro_antigo + ", -1);\n"
        "  IF (NOT DELETING) THEN\n"
        "    EXECUTE PROCEDURE CONSULTA_DIA_SOMA(NEW.DATA, NEW.LOGIN, " + registro_novo + ", 1);\n"
        "END";
    // The journal as it stands is counted in the commit that switches the trigger on.
    const std::string contagem =
        "INSERT INTO CONSULTA_DIA (DATA, LOGIN, REGISTRO, QUANTIDADE)\n"
        "SELECT DATA, COALESCE(LOGIN, ''), IIF(RESULTADO = '0', 0, 1), COUNT(*)\n"
        "FROM CONSULTA\n"
        "WHERE DATA IS NOT NULL\n"
        "GROUP BY 1, 2, 3";
    return repete_em_conflito([&] { return !existe(transacao, gatilho, "CONSULTA_DIA_CONTA"); },
                              [&] {
                                  db::executa_confirmando(transacao, [&] {
                                      // Clears rows left from an earlier summary, which the
                                      // recount would otherwise count twice.
                                      transacao.executa_direto("DELETE FROM CONSULTA_DIA");
                                      transacao.executa_direto(criacao_gatilho);
                                      // Three rows of one day and login with results '0', '0' and
                                      // '5' become a row of 2 under REGISTRO 0 and a row of 1
                                      // under REGISTRO 1. Undated rows are left out, just as the
                                      // procedure ignores a null date. The insert goes into
                                      // CONSULTA_DIA, so it does not fire the new trigger.
                                      transacao.executa_direto(contagem);
                                  });
                              },
                              por_conflito_ou_metadados);
}

}  // namespace migracao
