/*
 * Forwards the public calls to one session shared by the whole process.
 */
#include "veluneskt/x25/X25.h"

#include "veluneskt/x25/Sessao.h"

namespace velune::x25 {

namespace {
// Built on first use, once even if two threads arrive together.
Sessao& sessao() {
    static Sessao unica;
    return unica;
}
}  // namespace

std::string conectar(const std::vector<std::string>& args12) { return sessao().conectar(args12); }
std::string consulta(const std::string& requisicao) { return sessao().consulta(requisicao); }
void cancelar() { sessao().cancelar(); }

}  // namespace velune::x25
