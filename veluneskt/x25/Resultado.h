#pragma once
// Results of the X.25 connection: a two-digit status, " - " and a sentence for the operator,
// in Windows-1252. "00" is the only success.
#include <string>
#include <string_view>

namespace velune::x25::resultado {

std::string conectado();                                   // 00
std::string recusado_pela_rede(std::string_view causa);    // 01: the PAD cleared (CLR <causa>)
std::string modem_nao_conectou(std::string_view resposta); // 02: BUSY, NO CARRIER, ...
std::string falha_modem(std::string_view motivo_utf8);     // 03: port, modem silent or refusing
std::string tempo_esgotado(std::string_view etapa_utf8);   // 04
std::string cancelado();                                   // 05
std::string parametro_invalido(std::string_view motivo_utf8);  // 06

}  // namespace velune::x25::resultado
