#pragma once
// Dial-up networking: the PPP peers of the peers folder, brought up with the "pon" command
// and taken down with "poff" (folder, commands and time-out are library settings).
#include <stdexcept>
#include <string>

namespace velune::discada {

// A failure to bring the link up; what() is Windows-1252 text for the operator.
struct ErroDiscada : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Peer names, sorted, one per line ("\n" after each), Windows-1252.
std::string conexoes();

// Starts peer `nome` (Windows-1252, one of conexoes()) and waits until a ppp interface is up.
// Throws ErroDiscada when the name is no peer, the command fails, or the time-out passes
// (the attempt is then taken down).
void conectar(const std::string& nome);

// Takes the last connected peer down (all links when none is known).
void desconectar();

}  // namespace velune::discada
