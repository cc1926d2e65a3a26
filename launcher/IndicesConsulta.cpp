#include "launcher/IndicesConsulta.h"

#include "db/TrabalhoConfirmado.h"
#include "launcher/EsperaConflito.h"

namespace migracao {
namespace {

bool existe(db::Transacao& transacao, const std::string& nome) {
    transacao.inicia_se_inativa();
    db::Comando procura(transacao,
                        "SELECT COUNT(*) AS N FROM RDB$INDICES\n"
                        "WHERE RDB$INDEX_NAME = :NOME");
    procura.define("NOME", nome);
    procura.executa();
    return procura.inteiro("N") > 0;
}

void aplica(db::Transacao& transacao, const std::string& ddl) {
    db::executa_confirmando(transacao, [&] { transacao.executa_direto(ddl); });
}

}  // namespace

const std::vector<IndiceConsulta>& indices_consulta() {
    // Descending on date and time: the history lists newest first, and only a descending index
    // gives that order without sorting; it serves a date range as well. A search by document
    // or by login walks the compound index from its equal prefix, already newest first, so it
    // reads only the rows it shows instead of the whole date index.
    static const std::vector<IndiceConsulta> indices{
        {"IX_CONSULTA_DOCUMENTO", "CREATE INDEX IX_CONSULTA_DOCUMENTO ON CONSULTA (DOCUMENTO)"},
        {"IX_CONSULTA_DATA_HORA", "CREATE DESCENDING INDEX IX_CONSULTA_DATA_HORA ON CONSULTA (DATA, HORA)"},
        {"IX_CONSULTA_DOCUMENTO_DATA",
         "CREATE DESCENDING INDEX IX_CONSULTA_DOCUMENTO_DATA ON CONSULTA (DOCUMENTO, DATA, HORA)"},
        {"IX_CONSULTA_LOGIN_DATA",
         "CREATE DESCENDING INDEX IX_CONSULTA_LOGIN_DATA ON CONSULTA (LOGIN, DATA, HORA)"},
    };
    return indices;
}

const std::vector<std::string>& indices_retirados() {
    static const std::vector<std::string> retirados{"IX_CONSULTA_LOGIN"};   // IX_CONSULTA_LOGIN_DATA's prefix
    return retirados;
}

void cria_indices_consulta(db::Transacao& transacao, const AoMudarIndice& ao_mudar) {
    // Another launcher may be changing the same index: wait for it, then look again.
    for (const auto& nome : indices_retirados()) {
        if (repete_em_conflito([&] { return existe(transacao, nome); }, [&] { aplica(transacao, "DROP INDEX " + nome); },
                               por_conflito_ou_metadados) &&
            ao_mudar)
            ao_mudar({nome, false});
    }
    for (const auto& indice : indices_consulta()) {
        if (repete_em_conflito([&] { return !existe(transacao, indice.nome); },
                               [&] { aplica(transacao, indice.criacao); }, por_conflito_ou_metadados) &&
            ao_mudar)
            ao_mudar({indice.nome, true});
    }
}

}  // namespace migracao
