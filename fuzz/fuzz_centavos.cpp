// Any text through the money parser: no crash, a value only within NUMERIC(15,2), the value's
// digits exactly the text's digits (no separator ever read as a shift of magnitude), and every
// value formatted and read back unchanged.
#include "db/Centavos.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void exige(bool condicao) {
    if (!condicao) std::abort();
}

// The centavos the text's digits stand for, from where its decimal separator is: after a comma,
// or after a single dot when there is no comma; none otherwise.
std::string digitos_esperados(const std::string& texto) {
    const auto virgula = texto.find(',');
    std::size_t decimais = 0;
    if (virgula != std::string::npos) {
        decimais = texto.size() - virgula - 1;
    } else if (std::count(texto.begin(), texto.end(), '.') == 1) {
        decimais = texto.size() - texto.find('.') - 1;
    }
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    d.append(2 - std::min<std::size_t>(decimais, 2), '0');
    const auto primeiro = d.find_first_not_of('0');
    return primeiro == std::string::npos ? "0" : d.substr(primeiro);
}

// The text without blanks, no-break spaces and "R$", as the parser sees its digits.
std::string so_o_numero(const std::string& texto) {
    std::string s;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || c == ',' || c == '.') s += c;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    const db::LeituraCentavos l = db::Le_centavos(texto);
    if (!l.valida()) {
        exige(!l.valor);
        exige(l.recusa.size() < 400);   // never the whole input echoed back
        return 0;
    }
    if (!l.valor) {
        exige(texto.find_first_of("0123456789") == std::string::npos);
        return 0;
    }
    const int64_t v = l.valor->valor;
    exige(v <= db::maior_valor.valor && v >= -db::maior_valor.valor);
    const uint64_t absoluto = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    exige(std::to_string(absoluto) == digitos_esperados(so_o_numero(texto)));
    const std::string formatado = db::Formata_centavos(*l.valor);
    exige(db::Le_centavos(formatado).valor == l.valor);
    exige(db::Le_centavos("R$ " + formatado).valor == l.valor);
    return 0;
}
