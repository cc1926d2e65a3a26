/*
 * Converts between money as people write it in Brazil and an exact count of centavos, without
 * floating point. Reading trims the text, takes off the sign and "R$", lets le_corpo split the
 * rest into whole and decimal digits, and only then computes the number. Text that could mean two
 * amounts is refused with a sentence for the operator rather than guessed at. Formatting writes
 * dots for thousands and a comma before the two decimals, a form the reader accepts within its
 * limit.
 */
#include "db/Centavos.h"

#include <algorithm>
#include <vector>

namespace db {
namespace {

// With the two decimals this makes at most 15 digits, which int64_t holds with room to spare.
constexpr std::size_t maximo_digitos_reais = 13;   // NUMERIC(15,2)
constexpr std::size_t maximo_citado = 40;          // a refusal never echoes a whole file line

bool digito(char c) { return c >= '0' && c <= '9'; }
// True for an empty text as well, so callers for whom emptiness matters test it separately.
bool so_digitos(std::string_view s) { return std::all_of(s.begin(), s.end(), digito); }

// Blanks, tabs and the no-break space (UTF-8 C2 A0) some formatters put after "R$".
std::string_view apara(std::string_view s) {
    // Both bytes of the no-break space must match: "à" is C3 A0 and would lose its second byte if
    // A0 alone were cut.
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        else if (s.size() >= 2 && s[0] == '\xC2' && s[1] == '\xA0') s.remove_prefix(2);
        else break;
    }
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        else if (s.size() >= 2 && s[s.size() - 2] == '\xC2' && s.back() == '\xA0') s.remove_suffix(2);
        else break;
    }
    return s;
}

// Setting bit 0x20 ignores letter case, so "r$" matches too; '$' already has that bit. On a
// mismatch s is left untouched.
bool tira_prefixo(std::string_view& s, std::string_view prefixo) {
    if (s.size() < prefixo.size()) return false;
    for (std::size_t i = 0; i < prefixo.size(); ++i)
        if ((s[i] | 0x20) != (prefixo[i] | 0x20)) return false;
    s.remove_prefix(prefixo.size());
    return true;
}

std::string citado(std::string_view texto) {
    std::string s(texto.substr(0, maximo_citado));
    if (texto.size() > maximo_citado) s += "...";
    return "'" + s + "'";
}

// Returns at least one part, even for an empty text, so front() is valid on the result.
// Neighbouring separators give empty parts. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> partes(std::string_view s, char separador) {
    std::vector<std::string_view> r;
    for (;;) {
        const auto p = s.find(separador);
        r.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return r;
        s.remove_prefix(p + 1);
    }
}

// "1.234.567": the first group one to three digits, every other exactly three.
bool agrupado_por_milhar(const std::vector<std::string_view>& grupos) {
    if (grupos.front().empty() || grupos.front().size() > 3 || !so_digitos(grupos.front())) return false;
    return std::all_of(grupos.begin() + 1, grupos.end(),
                       [](std::string_view g) { return g.size() == 3 && so_digitos(g); });
}

std::string junta(const std::vector<std::string_view>& grupos) {
    std::string s;
    for (auto g : grupos) s += g;
    return s;
}

enum class Forma { Valida, Invalida, Ambigua, Decimais };

// The default form is Invalida, so a plain "return {}" in le_corpo is a refusal.
struct Corpo {
    Forma forma = Forma::Invalida;
    std::string reais, decimais;   // digits only
};

// A comma always marks the decimals, and dots before it can only group thousands. Without a comma,
// a single dot is judged by the digits after it: "1234.5" is 1234,50, "1.234" is ambiguous and
// "1234.567" has too many decimals. Several dots must group thousands.
Corpo le_corpo(std::string_view s) {
    const auto virgulas = partes(s, ',');
    if (virgulas.size() > 2) return {};
    if (virgulas.size() == 2) {
        const std::string_view inteiro = virgulas[0], decimais = virgulas[1];
        // One side of the comma may be empty: ",50" and "12," are accepted, a lone "," is not.
        if (!so_digitos(decimais) || (inteiro.empty() && decimais.empty())) return {};
        std::string reais;
        if (inteiro.find('.') == std::string_view::npos) {
            if (!so_digitos(inteiro)) return {};
            reais = inteiro;
        } else {
            const auto grupos = partes(inteiro, '.');
            if (!agrupado_por_milhar(grupos)) return {};
            reais = junta(grupos);
        }
        // Tested after the whole part, so a malformed number is reported as invalid, not as having
        // too many decimals.
        if (decimais.size() > 2) return {Forma::Decimais, {}, {}};
        return {Forma::Valida, reais, std::string(decimais)};
    }
    const auto grupos = partes(s, '.');
    if (grupos.size() == 1) {
        if (s.empty() || !so_digitos(s)) return {};
        return {Forma::Valida, std::string(s), {}};
    }
    if (grupos.size() == 2 && !grupos[0].empty() && so_digitos(grupos[0]) && !grupos[1].empty() &&
        so_digitos(grupos[1])) {
        const std::string_view antes = grupos[0], depois = grupos[1];
        if (depois.size() <= 2) return {Forma::Valida, std::string(antes), std::string(depois)};
        // "1234.567" cannot group thousands: three decimals.
        if (depois.size() == 3 && antes.size() <= 3) return {Forma::Ambigua, {}, {}};
        return {Forma::Decimais, {}, {}};
    }
    if (!agrupado_por_milhar(grupos)) return {};
    return {Forma::Valida, junta(grupos), {}};
}

LeituraCentavos recusa(std::string sentenca) { return {std::nullopt, std::move(sentenca)}; }

}  // namespace

LeituraCentavos Le_centavos(std::string_view original) {
    const std::string_view texto = apara(original);
    // Blank text gives neither a value nor a sentence, which sets it apart from a refusal.
    if (texto.empty()) return {};
    std::string_view s = texto;
    bool negativo = false;
    if (!s.empty() && s.front() == '-') {
        negativo = true;
        s.remove_prefix(1);
    }
    if (tira_prefixo(s, "R$")) {
        s = apara(s);
        // The sign may stand before or after "R$" but not twice: in "-R$ -5" the second minus
        // stays in s and makes the text invalid.
        if (!negativo && !s.empty() && s.front() == '-') {
            negativo = true;
            s.remove_prefix(1);
        }
    }
    const Corpo corpo = le_corpo(s);
    switch (corpo.forma) {
        case Forma::Invalida: return recusa(citado(texto) + " não é um valor válido.");
        case Forma::Decimais: return recusa(citado(texto) + " tem mais de duas casas decimais.");
        case Forma::Ambigua: {
            // Only "d.ddd" forms get here: the thousands reading, written the unambiguous way.
            const std::string milhar = (negativo ? "-" : "") + std::string(s) + ",00";
            return recusa(citado(texto) + " é ambíguo: o ponto pode separar os milhares ou os centavos. Escreva " +
                          milhar + " ou use a vírgula para os centavos.");
        }
        case Forma::Valida: break;
    }
    // Leading zeros go before the length is tested, so they do not count towards the limit. For
    // ",50" this is empty and the loop below leaves 0.
    std::string_view reais = corpo.reais;
    while (reais.size() > 1 && reais.front() == '0') reais.remove_prefix(1);
    // Must come before the multiplication below, which does not check for overflow.
    if (reais.size() > maximo_digitos_reais)
        return recusa(citado(texto) + " passa do maior valor aceito (" + Formata_centavos(maior_valor) + ").");
    int64_t valor = 0;
    for (char c : reais) valor = valor * 10 + (c - '0');
    std::string decimais = corpo.decimais;
    // Pads to two places, so "5" becomes 50 centavos and no decimals become "00"; both digits can
    // then be read.
    decimais.resize(2, '0');
    valor = valor * 100 + (decimais[0] - '0') * 10 + (decimais[1] - '0');
    return {Centavos{negativo ? -valor : valor}, {}};
}

std::string Formata_centavos(Centavos c) {
    const bool negativo = c.valor < 0;
    // Negating as unsigned gives the right magnitude even for the lowest int64_t, whose negation
    // would overflow.
    const uint64_t v = negativo ? 0 - uint64_t(c.valor) : uint64_t(c.valor);
    std::string inteiros = std::to_string(v / 100);
    // Works from the right, so positions still to come do not shift: "1234567" gets a dot at 4,
    // then at 1. The index is signed because it may drop below zero.
    for (auto i = static_cast<std::ptrdiff_t>(inteiros.size()) - 3; i > 0; i -= 3)
        inteiros.insert(static_cast<std::size_t>(i), 1, '.');
    const auto resto = v % 100;
    // The sign comes from the flag, not from the whole part, so -5 centavos is written "-0,05".
    return (negativo ? "-" : "") + inteiros + ',' + char('0' + resto / 10) + char('0' + resto % 10);
}

}  // namespace db
