// What a sign-on produces and the screens and quiralctl receive: the operator, the bureau access,
// the parameter row as read at sign-on and the installation folder. A plain value: a screen keeps
// the copy it was opened with, so a logoff or a control-panel change never alters it mid-call.
#pragma once

#include <memory>
#include <string>

#include "bureau/DadosAcesso.h"
#include "db/tabelas/Param.h"

namespace nucleo {

using quiral::bureau::AcessoBureau;

struct Operador {
    int cod_usuario = 0;
    int cod_perfil = 0;
};

struct Sessao {
    Operador operador;
    db::Param param;
    AcessoBureau bureau;           // PARAM's operator, or the one confirmed for this screen
    std::string pasta_instalacao;
    std::string dir_trabalho;      // PARAM.DIR_TRABALHO, ending with a separator
};

// `pasta` with a trailing "/" (an empty text stays empty).
std::string Com_separador(std::string pasta);

// The session of `operador` over the parameter row `param`.
Sessao Monta_sessao(const Operador& operador, const db::Param& param, std::string pasta_instalacao);

// A copy of `sessao` signed with another bureau operator (the on-line credentials).
Sessao Com_operador_bureau(Sessao sessao, std::string usuario, std::string senha);

using SessaoCompartilhada = std::shared_ptr<const Sessao>;

}  // namespace nucleo
