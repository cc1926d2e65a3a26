/*
 * Holds the database's upgrade path as data: an ordered list of steps, each with its dates and the
 * statements or TELAS rows to apply. Every Passo starts at the date where the previous Passo ends,
 * so a database joins the chain at its own version and is carried to the newest one. The list is
 * built on the first call of etapas() and then shared read-only. The two date formatters serve the
 * SQL text and the messages built from these steps.
 */
#include "launcher/Passos.h"

#include <cstdio>

namespace migracao {
namespace {

// The eight TELAS names that step 2 inserts and step 3 deletes again, along with their TELAPERFIL
// rows, before adding the single F_HISTORICO. The parentheses are part of the text because it is
// appended directly after IN.
const std::string F_OFF =
    "('F_OFF_CCFBACEN','F_OFF_CHCONFIRMEI','F_OFF_CHFINANCEIRA','F_OFF_PENDENCIAFIN',"
    "'F_OFF_CENCENTRE','F_OFF_JURIDICANAC', 'F_OFF_TCONFIRMA', 'F_OFF_INFOAUTO')";

// REGISTRO as step 8 creates it. DT_EXCLUSAO, STATUS and COD_USUARIO_EXCLUSAO are absent on
// purpose: step 12 adds them, and would fail on a duplicate column if they were already here.
const std::string CREATE_REGISTRO =
    "CREATE TABLE REGISTRO (\n"
    "COD_REGISTRO\tINTEGER,\n"
    "CIC\tVARCHAR(14),\n"
    "NOME\tVARCHAR(60),\n"
    "BANCO\tVARCHAR(3),\n"
    "AGENCIA\tVARCHAR(4),\n"
    "CHEQUE\tVARCHAR(8),\n"
    "QTD_CHEQUE\tINTEGER,\n"
    "VR_CHEQUE\tNUMERIC(15, 2),\n"
    "COD_MOTIVO\tINTEGER,\n"
    "DT_VENCIMENTO\tDATE,\n"
    "DT_DENUNCIA\tDATE,\n"
    "LOGRADOURO\tVARCHAR(60),\n"
    "COMPLEMENTO\tVARCHAR(30),\n"
    "BAIRRO\tVARCHAR(30),\n"
    "CIDADE\tVARCHAR(30),\n"
    "UF\tVARCHAR(2),\n"
    "CEP\tVARCHAR(9),\n"
    "TELEFONE\tVARCHAR(15),\n"
    "COD_TIPO_DEVEDOR\tINTEGER,\n"
    "RG\tVARCHAR(30),\n"
    "DT_NASCIMENTO\tDATE,\n"
    "NOME_PAI\tVARCHAR(60),\n"
    "NOME_MAE\tVARCHAR(60),\n"
    "CONTRATO\tVARCHAR(20),\n"
    "TIPO_REGISTRO\tCHAR(1),\n"
    "COD_USUARIO\tINTEGER\n"
    ")";

// Databases already past a step do not run it again, so a new change belongs in a new Passo at the
// end, starting at the last one's final date; a gap between dates would leave databases stuck
// before it. "13a" must stay after step 13, which adds the DT_APLICATIVO1 column it reads. It does
// not touch DT_VERSAO, so step 14 still starts from 11/04/2006, where step 13 ends.
std::vector<Etapa> monta_etapas() {
    using L = LinhaTelas;
    // The four flags of an L row fill CONSULTA, INCLUSAO, ALTERACAO and EXCLUSAO in that order:
    // F_DEFELIMINA, with "F", "T", "F", "F", gets INCLUSAO alone.
    return {
        Passo{"1", {2005, 6, 2}, {2005, 6, 6}, {
            L{"F_DEFHISTORICO", "Rel. Histórico de Consultas", "T", "F", "F", "F"},
            L{"F_DEFELIMINA", "Elimina Histórico de Consultas", "F", "T", "F", "F"},
        }},
        Passo{"2", {2005, 6, 6}, {2005, 6, 8}, {
            "ALTER TABLE CONSULTA ADD LOGIN VARCHAR(10)",
            L{"F_OFF_CCFBACEN", "Histórico CCF Bacen", "T", "F", "F", "F"},
            L{"F_OFF_CHCONFIRMEI", "Histórico CH + Confirmei", "T", "F", "F", "F"},
            L{"F_OFF_CHFINANCEIRA", "Histórico CH + Finaceira", "T", "F", "F", "F"},
            L{"F_OFF_PENDENCIAFIN", "Histórico Pendência Financeira", "T", "F", "F", "F"},
            L{"F_OFF_CENCENTRE", "Histórico Concentre", "T", "F", "F", "F"},
            L{"F_OFF_JURIDICANAC", "Histórico Jurídica Nacional", "T", "F", "F", "F"},
            L{"F_OFF_TCONFIRMA", "Histórico Tele Confirma", "T", "F", "F", "F"},
            L{"F_OFF_INFOAUTO", "Histórico Info Auto", "T", "F", "F", "F"},
        }},
        Passo{"3", {2005, 6, 8}, {2005, 6, 9}, {
            "DELETE FROM TELAS\nWHERE TELA IN " + F_OFF,
            "DELETE FROM TELAPERFIL\nWHERE TELA IN " + F_OFF,
            L{"F_HISTORICO", "Rel. Histórico de Consultas", "T", "F", "F", "F"},
        }},
        Passo{"4", {2005, 6, 9}, {2005, 6, 17}, {
            "ALTER TABLE PARAM ADD CONEXAO_TCP CHAR(1)",
            "ALTER TABLE PARAM ADD PROVEDOR VARCHAR(30)",
            "ALTER TABLE PARAM ADD NIU_1 VARCHAR(10)",
            "ALTER TABLE PARAM ADD SENHA_NIU_1 VARCHAR(10)",
            "ALTER TABLE PARAM ADD DTE VARCHAR(12)",
            "ALTER TABLE PARAM ADD VELOCIDADE VARCHAR(6)",
            "ALTER TABLE PARAM ADD PORTA_COM VARCHAR(6)",
            "ALTER TABLE PARAM ADD TIPO_DISCAGEM CHAR(6)",
            "ALTER TABLE PARAM ADD STR_INICIALIZACAO VARCHAR(6)",
            "ALTER TABLE PARAM ADD LINHA_EXTERNA VARCHAR(6)",
            "ALTER TABLE PARAM ADD TELEFONE VARCHAR(10)",
        }},
        Passo{"5", {2005, 6, 17}, {2005, 7, 7}, {
            L{"F_REGINCLUSAO", "Cheque - Registro de Inclusão", "F", "T", "F", "F"},
            L{"F_REGEXCLUSAO", "Cheque - Registro de Exclusão", "F", "T", "F", "F"},
        }},
        Passo{"6", {2005, 7, 7}, {2005, 7, 8}, {
            "CREATE TABLE LOGIN (COD_LOGIN INTEGER,LOGIN VARCHAR(10),NOME_USUARIO VARCHAR(60))",
            "ALTER TABLE PARAM ADD NOME_FANTASIA VARCHAR(45)",
            "CREATE GENERATOR G_LOGIN",
            "CREATE VIEW V_COD_LOGIN (COD_LOGIN) AS select gen_id(g_login,1) from rdb$database",
            L{"F_LOGIN", "Cadastro de Login", "T", "T", "T", "T"},
        }},
        Passo{"7", {2005, 7, 8}, {2005, 7, 15}, {
            L{"F_REGINCSCPC", "SCPC - Registro Inclusão", "F", "T", "F", "F"},
            L{"F_REGEXCSCPC", "SCPC - Registro Exclusão", "F", "T", "F", "F"},
        }},
        Passo{"8", {2005, 7, 15}, {2005, 8, 4}, {
            "CREATE GENERATOR G_COD_REGISTRO",
            "CREATE VIEW V_COD_REGISTRO (COD_REGISTRO) AS select gen_id(g_cod_registro,1) from rdb$database",
            L{"F_DEFINCLUSAO", "Rel. Registro de Inclusão", "T", "F", "F", "F"},
            CREATE_REGISTRO,
        }},
        Passo{"9", {2005, 8, 4}, {2005, 9, 14}, {
            "ALTER TABLE LOGIN ADD SENHA VARCHAR(30)",
        }},
        Passo{"10", {2005, 9, 14}, {2005, 10, 10}, {
            "ALTER TABLE PARAM ADD VR_LIMITE_BACEN NUMERIC(15,2)",
        }},
        Passo{"11", {2005, 10, 10}, {2005, 10, 11}, {
            "ALTER TABLE PARAM ADD CONSULTA_PARAMETRIZADA CHAR(1)",
            "ALTER TABLE PARAM ADD VR_LIMITE_CONFIRMEI NUMERIC(15,2)",
        }},
        Passo{"12", {2005, 10, 11}, {2006, 3, 2}, {
            "ALTER TABLE REGISTRO ADD DT_EXCLUSAO DATE",
            "ALTER TABLE REGISTRO ADD STATUS CHAR(1)",
            "ALTER TABLE REGISTRO ADD COD_USUARIO_EXCLUSAO INTEGER",
            L{"F_DEFEXCLUSAO", "Rel. Registro de Exclusão", "T", "F", "F", "F"},
        }},
        Passo{"13", {2006, 3, 2}, {2006, 4, 11}, {
            "ALTER TABLE PARAM ADD DT_APLICATIVO1 DATE",
            "ALTER TABLE PARAM ADD DT_APLICATIVO2 DATE",
            "ALTER TABLE PARAM ADD DT_DLL DATE",
        }},
        CorrecaoDatas{"13a", {2006, 4, 11}, {2006, 4, 20}, {2006, 4, 20}, {2006, 4, 12}},
        Passo{"14", {2006, 4, 11}, {2006, 11, 9}, {
            "ALTER TABLE PARAM ADD DT_IMAGEM DATE",
        }},
        Passo{"15", {2006, 11, 9}, {2007, 6, 18}, {
            "UPDATE TELAS SET DESCRICAO = 'Consulta Cartorial' WHERE TELA = 'F_CONCENTRE'",
        }},
    };
}

std::string formata(int a, int b, int ano) {
    char texto[16];
    // A date with a four-digit year takes ten characters and the terminator, which fits in 16;
    // snprintf would cut a longer text instead of overrunning the buffer.
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", a, b, ano);
    return texto;
}

}  // namespace

const std::vector<Etapa>& etapas() {
    // Built from the namespace-level strings above, so etapas() must not be called while another
    // source file's globals are being initialised: those strings might not exist yet.
    static const std::vector<Etapa> todas = monta_etapas();
    return todas;
}

db::Data versao_atual() {
    // The list must end with a Passo, since std::get throws std::bad_variant_access on a
    // CorrecaoDatas. With the present list the result is 18/06/2007.
    return std::get<Passo>(etapas().back()).para;
}

// The two differ only in the order of day and month: 8 June 2005 is "06/08/2005" here and
// "08/06/2005" in data_br(). Both texts are valid dates, so swapping the functions would store a
// wrong version without raising an error.
std::string data_sql(const db::Data& d) { return formata(d.mes, d.dia, d.ano); }
std::string data_br(const db::Data& d) { return formata(d.dia, d.mes, d.ano); }

}  // namespace migracao
