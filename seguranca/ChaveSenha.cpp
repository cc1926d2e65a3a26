#include "seguranca/ChaveSenha.h"

#include "shell/comum/Implantacao.h"
#include "shell/comum/Win1252.h"

namespace seguranca {

// The settings file hands the key over as Windows-1252 bytes; the codec takes UTF-8 text
// and makes the same bytes of it again.
std::string Chave_senha(const quiral::Implantacao& implantacao) {
    return quiral::win1252_para_utf8(implantacao.chave_senha());
}

std::string Chave_senha_instalacao() { return Chave_senha(quiral::Implantacao::da_instalacao()); }

}  // namespace seguranca
