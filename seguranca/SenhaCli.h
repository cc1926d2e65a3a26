// quiralctl senha USUARIO [--senha-stdin] [--pasta DIR]
// Sets a user's password, for an administrator who is locked out: typed twice at the terminal
// (not echoed), or read once from standard input with --senha-stdin (--stdin, the older
// spelling, still works); encoded as the sign-on expects and committed. --help shows the usage.
// Exit status 0 done (or help shown), 1 refused or failed, 2 wrong usage.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace seguranca {

// Asks for one password with a prompt; nullopt when nothing can be read (no terminal, end of input).
using LeitorSenha = std::function<std::optional<std::string>(const std::string& prompt)>;

// The controlling terminal (/dev/tty) with echo turned off.
std::optional<std::string> Le_senha_terminal(const std::string& prompt);

// argumentos: what follows "senha" on the command line.
int executa_senha(const std::vector<std::string>& argumentos, std::istream& entrada,
                  std::ostream& saida, std::ostream& erro,
                  const LeitorSenha& terminal = Le_senha_terminal);

}  // namespace seguranca
