/*
 * Builds the database the report tests run on and fills it with consultations. The constructor
 * prepares the schema once; define_param() and grava() then write through the same transaction and
 * commit at once, so a report run afterwards on that transaction sees the rows.
 */
#include "relatorios/tests/apoio/BancoBordero.h"

#include "db/esquema/Esquema.h"
#include "launcher/Migrador.h"
#include "launcher/TelasRecentes.h"

namespace relatorios::teste {

BancoBordero::BancoBordero() {
    // The order matters: the seeds need the tables, and the migrations run over a database that
    // already has both.
    esquema::cria_estrutura(transacao());
    esquema::grava_sementes(transacao(), {pasta().string(), {2027, 3, 1}});
    migracao::Migrador(transacao()).executa();
    migracao::cria_telas_recentes(transacao());
}

void BancoBordero::define_param(const std::string& nome_fantasia, int margem_superior, int margem_inferior) {
    // There is no WHERE, so every row of PARAM is changed.
    db::Comando qr(transacao(), "UPDATE PARAM SET NOME_FANTASIA = :NOME, MARGEM_SUPERIOR = :SUP, "
                                "MARGEM_INFERIOR = :INF");
    qr.define("NOME", nome_fantasia);
    qr.define("SUP", int32_t(margem_superior));
    qr.define("INF", int32_t(margem_inferior));
    qr.executa();
    // A retaining commit saves the change but keeps the transaction open for the calls that
    // follow.
    transacao().commit_retaining();
}

void BancoBordero::grava(const ConsultaGravada& c) { grava_consulta(transacao(), c); }

void grava_consulta(db::Transacao& transacao, const ConsultaGravada& c) {
    // The key is not passed in: the SELECT takes COD_CONSULTA from the view V_COD_CONSULTA and
    // adds the parameters to it.
    db::Comando qr(transacao,
                   "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA, LOGIN, "
                   "COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DV, VALOR, DT_VENCIMENTO, COD_USUARIO) "
                   "SELECT COD_CONSULTA, :DATA, :HORA, :DOCUMENTO, :RESULTADO, :TIPO, :LOGIN, :COMP, :BANCO, "
                   ":AGENCIA, :CONTA, :NUMERO, :DV, :VALOR, :VENCIMENTO, 1 FROM V_COD_CONSULTA");
    qr.define("DATA", c.data);
    qr.define("HORA", c.hora);
    qr.define("DOCUMENTO", c.documento);
    qr.define("RESULTADO", c.resultado);
    qr.define("TIPO", int32_t(c.tipo));
    qr.define("LOGIN", c.login);
    // For other types the cheque fields are left out even when the struct has them filled in.
    if (c.tipo == 2 || c.tipo == 3) {
        qr.define("COMP", c.comp);
        qr.define("BANCO", c.banco);
        qr.define("AGENCIA", c.agencia);
        qr.define("CONTA", c.conta);
        qr.define("NUMERO", c.numero);
        qr.define("DV", c.dv);
    }
    // Tests whether a value is present, not whether it is zero, so an amount of 0 centavos is
    // still stored.
    if (c.valor_centavos) qr.define("VALOR", db::Centavos{*c.valor_centavos});
    if (c.vencimento) qr.define("VENCIMENTO", *c.vencimento);
    qr.executa();
    transacao.commit_retaining();
}

}  // namespace relatorios::teste
