/*
 * Turns the raw connection arguments into typed line parameters, stopping at the first one that
 * cannot be used and returning a sentence about it instead.
 */
#include "veluneskt/x25/ParametrosX25.h"

#include "veluneskt/x25/Texto.h"

#include <charconv>

namespace velune::x25 {

std::variant<ParametrosX25, std::string> interpreta(const std::vector<std::string>& a) {
    if (a.size() != ARGUMENTOS_CONECTAR)
        return "Número de argumentos inválido para a conexão X.25 (" + std::to_string(a.size()) + ").";
    ParametrosX25 p;

    std::string_view com = apara(a[0]);
    // from_chars stops at the first non-digit, so "3x" parses as 3 but leaves fim short of the end
    // and is refused; "100" fails the range.
    auto [fim, erro] = std::from_chars(com.data(), com.data() + com.size(), p.porta_com);
    if (com.empty() || erro != std::errc() || fim != com.data() + com.size() || p.porta_com < 1 || p.porta_com > 99)
        return "Porta do modem inválida: COM" + std::string(com) + ".";

    std::string_view inicializacao = apara(a[1]);
    if (tem_controle(inicializacao)) return "A string de inicialização do modem tem caracteres inválidos.";
    if (!inicializacao.empty()) {
        bool comeca_com_at = inicializacao.size() >= 2 && (inicializacao[0] == 'A' || inicializacao[0] == 'a') &&
                             (inicializacao[1] == 'T' || inicializacao[1] == 't');
        // Settings may come with or without the prefix: "L1" becomes "ATL1", while "atL1" is kept
        // as it is.
        p.inicializacao = (comeca_com_at ? "" : "AT") + std::string(inicializacao);
    }

    auto velocidade = velocidade_do_codigo(a[2]);
    if (!velocidade) return "Velocidade do modem inválida: \"" + std::string(apara(a[2])) + "\".";
    p.velocidade = *velocidade;

    p.numero = std::string(apara(a[3]));
    if (!discagem_valida(p.numero)) return "Telefone de acesso à rede de pacotes inválido: \"" + p.numero + "\".";

    // These texts are sent to the PAD as lines ended by "\r", so an embedded control character
    // could end one early.
    if (tem_controle(a[4]) || tem_controle(a[5])) return "O NIU ou a sua senha têm caracteres inválidos.";
    p.nui = std::string(apara(a[4]));
    // Not trimmed, unlike the NUI: blanks in a password count.
    p.senha_nui = a[5];

    std::string_view tipo = apara(a[8]);
    if (tipo != "0" && tipo != "1") return "Tipo de discagem inválido: \"" + std::string(tipo) + "\".";
    p.pulso = tipo == "0";

    p.dte = std::string(apara(a[11]));
    if (p.dte.empty() || tem_controle(p.dte)) return "Endereço DTE do bureau inválido: \"" + p.dte + "\".";
    return p;
}

}  // namespace velune::x25
