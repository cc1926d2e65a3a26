#pragma once
// Settings of the link library: section "Bureau" of "Implantacao.ini" in the install folder,
// each key overridable by the environment variable "VELUNE_" + key in upper case
// (Timeout_Conexao -> VELUNE_TIMEOUT_CONEXAO), which is how tests point it elsewhere.
//
// Install folder: QUIRAL_HOME when set, else the folder holding the loaded library.
//
// Keys (all optional):
//   CA                 CA certificate file; when set the bureau is reached over https
//                      with peer and host verification
//   Timeout_Conexao    seconds to establish a connection (decimals allowed), default 10
//   Timeout_Resposta   seconds for a whole answer, default 60
//   Manter_Conexao     "0" opens a new connection per call, default "1" (kept alive)
//   Serial_COMn        device of COM port n, default /dev/ttyS(n-1)
//   Pasta_PPP          dial-up peers folder, default /etc/ppp/peers
//   Comando_Pon        command that brings a peer up (gets the peer name), default "pon"
//   Comando_Poff       command that takes the link down, default "poff"
//   Timeout_Discada    seconds to wait for the dial-up link, default 60
// The X.25 and dial-up part (x25/) reads its further keys through valor().
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace velune {

class Configuracao {
public:
    // Reads the install folder's file now (a missing file means all defaults).
    static Configuracao carrega();
    // From an explicit file (tests), still with environment overrides.
    static Configuracao carrega_de(const std::string& arquivo_ini);

    // Raw value of any key of section "Bureau" after the environment override; "" if absent.
    // Key names are case-insensitive.
    std::string valor(std::string_view chave) const;

    std::string arquivo_ca() const;
    std::chrono::milliseconds timeout_conexao() const;
    std::chrono::milliseconds timeout_resposta() const;
    bool manter_conexao() const;
    std::string dispositivo_serial(int porta_com) const;
    std::string pasta_ppp() const;
    std::string comando_pon() const;
    std::string comando_poff() const;
    std::chrono::milliseconds timeout_discada() const;

    // Seconds in a key (decimals allowed) as milliseconds; padrao when absent or unreadable.
    std::chrono::milliseconds duracao(std::string_view chave, std::chrono::milliseconds padrao) const;

private:
    std::map<std::string, std::string> valores_;  // keys lower-cased, values UTF-8
};

// QUIRAL_HOME, else the folder of the loaded library (no trailing '/').
std::string pasta_instalacao();

}  // namespace velune
