/*
 * Checks text line by line, writing one verdict for each line read and summing up the run in a
 * return code. The layout test picks the rule: a recognised cheque line gets the CMC-7 checks,
 * anything else is judged as a document, so a cheque line of the wrong length gets the document
 * message.
 */
#include "consulta/validacao/ValidaLinhas.h"

#include "consulta/validacao/RegrasCampo.h"

#include <istream>
#include <ostream>

namespace validacao {

std::string Valida_linha(std::string_view linha, std::string_view produto) {
    std::optional<Recusa> recusa;
    if (const auto layout = Identifica_layout(linha))
        recusa = Regra_cmc7(linha, *layout).recusa;
    else
        recusa = Regra_cic(linha, produto);
    return recusa ? recusa->mensagem : "OK";
}

int executa_valida(std::istream& entrada, std::ostream& saida, const std::string& produto) {
    bool recusou = false;
    std::string linha;
    while (std::getline(entrada, linha)) {
        // Only a CR that belongs to a CR LF ending is dropped; anything else was typed.
        if (!entrada.eof() && !linha.empty() && linha.back() == '\r') linha.pop_back();
        const auto veredito = Valida_linha(linha, produto);
        recusou = recusou || veredito != "OK";
        saida << veredito << '\n';
    }
    saida.flush();
    // A read error outranks refusals, since the verdicts may then cover only part of the input.
    if (entrada.bad()) return 2;
    return recusou ? 1 : 0;
}

}  // namespace validacao
