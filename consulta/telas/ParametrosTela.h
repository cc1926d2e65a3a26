// The parameter-row fields a consultation screen uses, from its own "SELECT * FROM PARAM",
// read when the window opens and each time it becomes active.
#pragma once

#include "EscolhaProduto.h"

#include "db/Banco.h"

#include <string>

namespace consulta {

struct ParametrosTela {
    std::string FORMA_ACESSO, CONEXAO_TCP, PROVEDOR;
    std::string PORTA_COM, STR_INICIALIZACAO, VELOCIDADE, LINHA_EXTERNA, TELEFONE;
    std::string NIU_1, SENHA_NIU_1, TIPO_DISCAGEM, DTE;
    std::string UTILIZA_LEITORA, DIR_IMAGEM;
    ParametrosCheque cheque;

    bool x25() const { return FORMA_ACESSO != "0"; }        // an empty value takes this path too
    bool discada() const { return CONEXAO_TCP == "0"; }
};

ParametrosTela Le_param(db::Transacao& transacao);

}  // namespace consulta
