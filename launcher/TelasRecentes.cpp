/*
 * Adds the screens newer than the dated steps to TELAS, in one unit of work that runs through
 * db::executa_confirmando. The fixed list drives a loop that looks each screen up, inserts it when
 * absent and then grants it to profile 1. The lookup decides everything: a screen already present
 * skips both the insert and the grant, so a second run returns 0 and changes no rights.
 */
#include "launcher/TelasRecentes.h"

#include "db/TrabalhoConfirmado.h"

namespace migracao {

const std::vector<TelaRecente>& telas_recentes() {
    static const std::vector<TelaRecente> telas{
        {"F_PAINEL", "Painel de Consultas"},
        {"F_DEFMUDANCAS", "Rel. Mudanças de Situação"},
    };
    return telas;
}

int cria_telas_recentes(db::Transacao& transacao) {
    int inseridas = 0;
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando existe(transacao, "SELECT COUNT(*) AS N FROM TELAS WHERE TELA = :TELA");
        db::Comando tela(transacao,
                         "INSERT INTO TELAS (TELA, DESCRICAO, CONSULTA, INCLUSAO, ALTERACAO, EXCLUSAO)\n"
                         "VALUES (:TELA, :DESCRICAO, 'T', 'F', 'F', 'F')");
        // Matches on profile and screen, so a rights row left without its TELAS row is updated to
        // full rights instead of being duplicated.
        db::Comando direito(transacao,
                            "UPDATE OR INSERT INTO TELAPERFIL (COD_PERFIL, TELA, CONSULTA, INCLUSAO, ALTERACAO, EXCLUSAO)\n"
                            "VALUES (1, :TELA, 'T', 'T', 'T', 'T')\n"
                            "MATCHING (COD_PERFIL, TELA)");
        db::Comando administrador(transacao, "SELECT COUNT(*) AS N FROM PERFIL WHERE COD_PERFIL = 1");
        administrador.executa();
        // Asked once, before the loop: in a database without profile 1 the screens still go in,
        // only without a grant.
        const bool ha_administrador = administrador.inteiro("N") > 0;
        for (const auto& t : telas_recentes()) {
            existe.define("TELA", t.tela);
            existe.executa();
            if (existe.inteiro("N") > 0) continue;
            tela.define("TELA", t.tela);
            tela.define("DESCRICAO", t.descricao);
            tela.executa();
            if (ha_administrador) {
                direito.define("TELA", t.tela);
                direito.executa();
            }
            ++inseridas;
        }
    });
    return inseridas;
}

}  // namespace migracao
