/*
 * Splits a Hayes command line into name and value pairs by eating the text from the front, without
 * executing anything. The line is accepted or refused whole: nullopt drops the commands already
 * read. "E0&D2S12=50" gives E/0, &D/2 and S12/50, and an empty line gives an empty list.
 */
#include "simulador/modem/ComandoAT.h"

#include <cctype>

namespace simulador::modem {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// Takes the leading digits off the caller's view and returns them; with none there, it returns an
// empty string and leaves the view as it was.
std::string digitos(std::string_view& resto) {
    size_t n = 0;
    while (n < resto.size() && digito(resto[n])) ++n;
    std::string valor(resto.substr(0, n));
    resto.remove_prefix(n);
    return valor;
}

}  // namespace

std::optional<std::vector<ComandoAT>> interpreta_comandos(std::string_view resto) {
    static constexpr std::string_view simples = "ABCEFHILMNOPQTVWXYZ";
    std::vector<ComandoAT> comandos;
    while (!resto.empty()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(resto[0])));
        resto.remove_prefix(1);
        if (c == ' ') continue;
        // The dial string runs to the end of the line, so no further command can follow D.
        if (c == 'D') {
            comandos.push_back({"D", std::string(resto)});
            break;
        }
        if (c == 'S') {
            std::string registro = digitos(resto);
            if (registro.empty()) return std::nullopt;
            if (!resto.empty() && resto[0] == '?') {
                resto.remove_prefix(1);
                comandos.push_back({"S" + registro + "?", ""});
                continue;
            }
            if (resto.empty() || resto[0] != '=') return std::nullopt;
            resto.remove_prefix(1);
            comandos.push_back({"S" + registro, digitos(resto)});
            continue;
        }
        if (c == '&' || c == '\\' || c == '%') {
            if (resto.empty() || !std::isalpha(static_cast<unsigned char>(resto[0]))) return std::nullopt;
            std::string nome{c, static_cast<char>(std::toupper(static_cast<unsigned char>(resto[0])))};
            resto.remove_prefix(1);
            comandos.push_back({nome, digitos(resto)});
            continue;
        }
        if (c == '+') {
            // Only a semicolon ends a + command, and its text keeps "=" and letter case:
            // "+IPR=9600;E0" gives "+IPR=9600" and then E/0.
            size_t fim = resto.find(';');
            comandos.push_back({"+" + std::string(resto.substr(0, fim)), ""});
            resto.remove_prefix(fim == std::string_view::npos ? resto.size() : fim + 1);
            continue;
        }
        if (simples.find(c) == std::string_view::npos) return std::nullopt;
        comandos.push_back({std::string(1, c), digitos(resto)});
    }
    return comandos;
}

}  // namespace simulador::modem
