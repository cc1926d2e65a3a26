/*
 * Copies the first row of PARAM into a plain struct, starting the transaction when it is not
 * active and not ending it here. Without a row the struct keeps its defaults, for which x25() is
 * true and discada() false, since both strings are empty.
 */
#include "ParametrosTela.h"

namespace consulta {
namespace {

// Keeps a missing limit apart from a limit of zero: NULL gives nullopt, a stored 0 gives 0.
std::optional<int64_t> centavos(const db::Comando& qr, const std::string& campo) {
    if (qr.nulo(campo)) return std::nullopt;
    return qr.centavos(campo).valor;
}

}  // namespace

ParametrosTela Le_param(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    db::Comando qr_param(transacao, "SELECT * FROM PARAM");
    qr_param.abre();
    ParametrosTela p;
    if (qr_param.proximo()) {
        // Each pair joins a column name to the member it fills, so a new text field needs one
        // entry here.
        for (auto [campo, destino] : {std::pair{"FORMA_ACESSO", &p.FORMA_ACESSO}, {"CONEXAO_TCP", &p.CONEXAO_TCP},
                                      {"PROVEDOR", &p.PROVEDOR}, {"PORTA_COM", &p.PORTA_COM},
                                      {"STR_INICIALIZACAO", &p.STR_INICIALIZACAO}, {"VELOCIDADE", &p.VELOCIDADE},
                                      {"LINHA_EXTERNA", &p.LINHA_EXTERNA}, {"TELEFONE", &p.TELEFONE},
                                      {"NIU_1", &p.NIU_1}, {"SENHA_NIU_1", &p.SENHA_NIU_1},
                                      {"TIPO_DISCAGEM", &p.TIPO_DISCAGEM}, {"DTE", &p.DTE},
                                      {"UTILIZA_LEITORA", &p.UTILIZA_LEITORA}, {"DIR_IMAGEM", &p.DIR_IMAGEM}})
            *destino = qr_param.texto(campo);
        // Only an exact "T" turns this on; a lower-case "t" leaves it false.
        p.cheque.parametrizada = qr_param.texto("CONSULTA_PARAMETRIZADA") == "T";
        p.cheque.limite_bacen = centavos(qr_param, "VR_LIMITE_BACEN");
        p.cheque.limite_confirmei = centavos(qr_param, "VR_LIMITE_CONFIRMEI");
    }
    qr_param.fecha();
    return p;
}

}  // namespace consulta
