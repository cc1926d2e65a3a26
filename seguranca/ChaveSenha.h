// The installation's password-encoding key ("Seguranca"/"Chave_senha" of Implantacao.ini), as
// the codec takes it. Never logged, never shown.
#pragma once

#include <string>

namespace quiral { class Implantacao; }

namespace seguranca {

std::string Chave_senha(const quiral::Implantacao& implantacao);
std::string Chave_senha_instalacao();   // from the install folder's Implantacao.ini

}  // namespace seguranca
