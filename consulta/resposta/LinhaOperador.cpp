/*
 * Looks up the name that heads the answer pages in LOGIN.
 */
#include "consulta/resposta/LinhaOperador.h"

#include <QString>

namespace consulta {

std::string Nome_operador(db::Transacao& transacao, const std::string& login) {
    transacao.inicia_se_inativa();
    db::Comando qr_login(transacao, sql_nome_operador);
    qr_login.define("LOGIN", login);
    qr_login.abre();
    std::string nome = qr_login.proximo() ? qr_login.texto("NOME_USUARIO") + "  " : std::string();
    qr_login.fecha();
    // The test trims first, so a missing row and a name of nothing but blanks get the same
    // fallback text.
    if (QString::fromStdString(nome).trimmed().isEmpty()) return operador_nao_localizado;
    return nome;
}

}  // namespace consulta
