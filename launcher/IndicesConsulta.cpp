#include "launcher/IndicesConsulta.h"

namespace migracao {

const std::vector<IndiceConsulta>& indices_consulta() {
    // Descending on date and time: the history lists newest first, and only a descending index
    // gives that order without sorting; it serves a date range as well.
    static const std::vector<IndiceConsulta> indices{
        {"IX_CONSULTA_DOCUMENTO", "CREATE INDEX IX_CONSULTA_DOCUMENTO ON CONSULTA (DOCUMENTO)"},
        {"IX_CONSULTA_DATA_HORA", "CREATE DESCENDING INDEX IX_CONSULTA_DATA_HORA ON CONSULTA (DATA, HORA)"},
        {"IX_CONSULTA_LOGIN", "CREATE INDEX IX_CONSULTA_LOGIN ON CONSULTA (LOGIN)"},
    };
    return indices;
}

void cria_indices_consulta(db::Transacao& transacao, const std::function<void(const std::string&)>& ao_criar) {
    for (const auto& indice : indices_consulta()) {
        transacao.inicia_se_inativa();
        bool existe = false;
        {
            db::Comando procura(transacao,
                                "SELECT COUNT(*) AS N FROM RDB$INDICES\n"
                                "WHERE RDB$INDEX_NAME = :NOME");
            procura.define("NOME", indice.nome);
            procura.executa();
            existe = procura.inteiro("N") > 0;
        }
        if (existe) continue;
        try {
            transacao.executa_direto(indice.criacao);
            transacao.commit_retaining();
        } catch (const std::exception&) {
            try {
                transacao.rollback_retaining();
            } catch (const std::exception&) {
                // The creation's own error is the one worth passing on.
            }
            throw;
        }
        if (ao_criar) ao_criar(indice.nome);
    }
}

}  // namespace migracao
