/*
 * Looks up a profile's rights on one screen, using a command that is built once and run again with
 * new parameters for each question.
 */
#include "shell/nucleo/Permissao.h"


namespace nucleo {

namespace {

// A row with none of the four rights set to 'T' is filtered out, so it counts the same as having
// no row.
const char* const SQL_PERMISSAO =
    "SELECT CONSULTA,ALTERACAO,INCLUSAO,EXCLUSAO\n"
    "FROM TELAPERFIL\n"
    "WHERE (COD_PERFIL = :CODPERFIL) AND\n"
    "(TELA = :FORM) AND\n"
    "(CONSULTA = 'T' OR ALTERACAO = 'T' OR INCLUSAO = 'T' OR EXCLUSAO = 'T')";

}  // namespace

ConsultaPermissao::ConsultaPermissao(db::Transacao& transacao)
    : qr_permissao_(transacao, SQL_PERMISSAO) {}

std::optional<Direitos> ConsultaPermissao::consulta(int codperfil, const std::string& tela) {
    // The query may still be open if an exception cut the previous call short before its closing
    // line.
    if (qr_permissao_.aberto()) qr_permissao_.fecha();
    qr_permissao_.define("CODPERFIL", int32_t(codperfil));
    qr_permissao_.define("FORM", tela);
    qr_permissao_.abre();
    std::optional<Direitos> direitos;
    if (qr_permissao_.proximo()) {
        // Filled by position in the order of the fields of Direitos, where inclusao comes before
        // alteracao, unlike in the SELECT.
        direitos = Direitos{qr_permissao_.texto("CONSULTA") == "T",
                            qr_permissao_.texto("INCLUSAO") == "T",
                            qr_permissao_.texto("ALTERACAO") == "T",
                            qr_permissao_.texto("EXCLUSAO") == "T"};
    }
    qr_permissao_.fecha();
    return direitos;
}

}  // namespace nucleo
