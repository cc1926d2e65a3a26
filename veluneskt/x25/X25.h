#pragma once
// The X.25 access of the link library: a Hayes modem on a serial port dials the packet
// network's access number, the X.28 PAD takes the NUI and places the call to the bureau's
// DTE address, and bureau requests travel over that call.
#include <string>
#include <vector>

namespace velune::x25 {

// ConectarX25's 12 arguments in order: COM port, modem init string, speed code "0".."9",
// outside-line prefix and access number joined, NIU, NIU password, login, password,
// dial type ("0" pulse, "1" tone), "2", "0", DTE address. Windows-1252 text.
// Result: "00 - ..." when the call is up; otherwise another two-digit status, " - " and the
// reason for the operator (Windows-1252).
std::string conectar(const std::vector<std::string>& args12);

// Sends a bureau request (protocolo::codifica bytes) over the open call and returns the
// answer as the bureau sent it; "99" + reason when there is no call or it fails. The call
// stays open for the next consultation.
std::string consulta(const std::string& requisicao);

// From any thread: stops the dial, PAD dialogue or consultation under way (it returns a
// failure status) and hangs up; with nothing under way, hangs up the open call.
void cancelar();

}  // namespace velune::x25
