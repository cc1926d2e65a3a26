/*
 * Parses the simulator's command line into an Opcoes, starting from its defaults and walking the
 * arguments once from left to right. Options that take a value consume the next argument through a
 * local lambda, and names not known here are offered to the caller's outra callback. Bad input,
 * including a bad rule file, leaves le_opcoes as std::invalid_argument, so the caller has one
 * exception type to report.
 */
#include "simulador/Opcoes.h"

#include <charconv>
#include <stdexcept>

namespace simulador {

const char* const USO =
    "uso: simulador [--porta N] [--host ENDERECO] [--atraso MS] [--falha trava|queda|curta|lixo|recusa]\n"
    "               [--regras ARQUIVO] [--certificado ARQUIVO --chave ARQUIVO]\n"
    "               [--modem [--nui N] [--senha-nui S] [--dte A] [--discagem-ms N] ...]\n"
    "Imprime o endereço em que atende na primeira linha e atende até SIGTERM ou SIGINT.\n";

namespace {

// Accepts a whole decimal number from 0 to maximo. from_chars stops at the first foreign
// character, so "80x" is caught by comparing p with the end; empty text and overflow are caught
// through ec. The bound also makes the cast to int for the port lossless.
long numero(const std::string& opcao, const std::string& texto, long maximo) {
    long n = 0;
    auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (ec != std::errc() || p != texto.data() + texto.size() || n < 0 || n > maximo)
        throw std::invalid_argument(opcao + ": número inválido: " + texto);
    return n;
}

}  // namespace

Opcoes le_opcoes(const std::vector<std::string>& args, const OutraOpcao& outra) {
    Opcoes o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value, so it must be called just once per option. The reference a
        // stays bound to the option name, which keeps the error messages right after i has moved.
        auto valor = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + ": falta o valor");
            return args[++i];
        };
        if (a == "--porta") {
            o.porta = static_cast<int>(numero(a, valor(), 65535));
        } else if (a == "--host") {
            o.host = valor();
        } else if (a == "--atraso") {
            o.regras.atraso = std::chrono::milliseconds(numero(a, valor(), 3600000));
        } else if (a == "--falha") {
            const std::string& nome = valor();
            if (!falha_por_nome(nome, o.regras.falha_geral)) throw std::invalid_argument("--falha: desconhecida: " + nome);
        } else if (a == "--regras") {
            // carrega_arquivo reports bad lines as std::runtime_error; it is rethrown to keep the
            // exception type promised in the header, with the file and line still in the message.
            try {
                o.regras.carrega_arquivo(valor());
            } catch (const std::runtime_error& e) {
                throw std::invalid_argument(e.what());
            }
        } else if (a == "--certificado") {
            o.certificado = valor();
        } else if (a == "--chave") {
            o.chave = valor();
        } else if (a == "--modem") {
            o.modem = true;
        } else if (a == "--ajuda" || a == "--help" || a == "-h") {
            // Only sets the flag; parsing goes on, so a bad argument after it still throws.
            o.ajuda = true;
        } else if (outra && a.rfind("--", 0) == 0 && i + 1 < args.size() && outra(a, args[i + 1])) {
            // The callback has taken the value too, so it is skipped here. An unknown name in last
            // position has no value to offer and ends as an unknown option.
            ++i;
        } else {
            throw std::invalid_argument("opção desconhecida: " + a);
        }
    }
    // Checked after the loop so the two may come in either order. With only one given, the two
    // empty() results differ and this throws.
    if (o.certificado.empty() != o.chave.empty())
        throw std::invalid_argument("--certificado e --chave vão juntos");
    return o;
}

}  // namespace simulador
