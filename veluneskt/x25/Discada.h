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
// Throws ErroDiscada when the name is no peer, the command fails, the time-out passes or
// cancelar() is called meanwhile (the attempt is then taken down).
void conectar(const std::string& nome);

// Takes the last connected peer down (all links when none is known).
void desconectar();

// From any thread: a conectar() under way stops at once, takes the attempt down (Comando_Poff)
// and throws ErroDiscada "... cancelada pelo operador.". A cancel with no conectar() under
// way does nothing (the next conectar() is not affected).
void cancelar();

}  // namespace velune::discada
