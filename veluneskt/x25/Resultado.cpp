/*
 * Builds the status texts returned for a connection attempt. Each public function picks a
 * two-digit code and composes a UTF-8 sentence; monta() joins the two and converts the sentence to
 * Windows-1252. Callers therefore pass UTF-8 and must not convert it first.
 */
#include "veluneskt/x25/Resultado.h"

#include "veluneskt/Cp1252.h"

namespace velune::x25::resultado {

namespace {

std::string monta(std::string_view status, std::string_view texto_utf8) {
    return std::string(status) + " - " + para_cp1252(texto_utf8);
}

// The match is exact and case-sensitive. An unlisted cause gets the general phrase, but
// recusado_pela_rede() still shows its code: "OCC" ends in "endereço DTE ocupado (CLR OCC).".
std::string causa_por_extenso(std::string_view causa) {
    if (causa == "NA") return "NIU ou senha não aceitos";
    if (causa == "NP") return "endereço DTE inexistente";
    if (causa == "OCC") return "endereço DTE ocupado";
    if (causa == "DTE") return "chamada recusada pelo DTE de destino";
    if (causa == "INV") return "pedido de chamada inválido";
    if (causa == "NC") return "rede congestionada";
    if (causa == "DER") return "DTE de destino fora de serviço";
    if (causa == "RNA") return "cobrança reversa não aceita";
    return "chamada encerrada pela rede";
}

}  // namespace

std::string conectado() { return monta("00", "Conectado à rede de pacotes."); }

std::string recusado_pela_rede(std::string_view causa) {
    return monta("01", "Conexão recusada pela rede de pacotes: " + causa_por_extenso(causa) + " (CLR " +
                           std::string(causa) + ").");
}

// Expects the bare result word without line ends: "BUSY" gives "02 - Linha ocupada (BUSY).". Other
// words, such as "ERROR", count as a refused dial.
std::string modem_nao_conectou(std::string_view resposta) {
    std::string texto;
    if (resposta == "BUSY") texto = "Linha ocupada";
    else if (resposta == "NO DIALTONE") texto = "Sem tom de discagem";
    else if (resposta == "NO ANSWER") texto = "O número discado não atende";
    else if (resposta == "NO CARRIER") texto = "Sem portadora: a ligação não se completou";
    else texto = "O modem recusou a discagem";
    return monta("02", texto + " (" + std::string(resposta) + ").");
}

std::string falha_modem(std::string_view motivo) { return monta("03", std::string(motivo)); }

// etapa continues the sentence and has no full stop: "aguardando o modem" gives "04 - Tempo
// esgotado aguardando o modem.".
std::string tempo_esgotado(std::string_view etapa) {
    return monta("04", "Tempo esgotado " + std::string(etapa) + ".");
}

std::string cancelado() { return monta("05", "Discagem cancelada pelo operador."); }

std::string parametro_invalido(std::string_view motivo) { return monta("06", std::string(motivo)); }

}  // namespace velune::x25::resultado
