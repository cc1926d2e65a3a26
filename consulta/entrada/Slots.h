// The 30 consultation slots sent to the bureau, and their X.25 form.
#pragma once

#include "consulta/entrada/RegistroCheque.h"
#include "consulta/entrada/RegistroDocumento.h"

#include <array>
#include <string>
#include <vector>

namespace consulta {

// Slot n is at index n - 1.
using Slots = std::array<std::string, 30>;

// The bureau settings of the run-time state at the moment of the call.
struct DadosBureau {
    std::string host, porta;        // v_host, v_porta
    std::string produto;            // v_produto
    std::string usuario, senha;     // v_usuario, v_senha
};

Slots Slots_documento(const DadosBureau& bureau, const QString& rotulo, const RegistroDocumento& tb);

// with_cheque false: a CCF Bacen chosen by value, only the document and the telephone go out.
Slots Slots_cheque(const DadosBureau& bureau, const QString& rotulo, const RegistroCheque& tb, bool com_cheque);

// ConsultaSocket: the 30 slots. ConsultaX25: slots 1 to 3 and 6 to 30 with "08" in slot 28,
// then one empty argument.
std::vector<std::string> Argumentos_socket(const Slots& v);
std::vector<std::string> Argumentos_x25(const Slots& v);

}  // namespace consulta
