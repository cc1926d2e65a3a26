/*
 * Cuts a script into statements line by line: lines gather in `atual` until one ends in ';',
 * ignoring trailing blanks. Quotes are not parsed, so a ';' inside a text is kept just because it
 * is not last on its line.
 */
#include "db/esquema/ScriptSql.h"

namespace esquema {
namespace {

std::string_view apara(std::string_view s) {
    const auto brancos = " \t\r\n";
    const auto ini = s.find_first_not_of(brancos);
    if (ini == std::string_view::npos) return {};
    const auto fim = s.find_last_not_of(brancos);
    return s.substr(ini, fim - ini + 1);
}

}  // namespace

std::vector<std::string> separa_comandos(std::string_view script) {
    std::vector<std::string> comandos;
    std::string atual;
    auto fecha = [&] {
        const auto texto = apara(atual);
        if (!texto.empty()) comandos.emplace_back(texto);
        atual.clear();
    };
    while (!script.empty()) {
        const auto quebra = script.find('\n');
        std::string_view linha = script.substr(0, quebra);
        script = quebra == std::string_view::npos ? std::string_view{} : script.substr(quebra + 1);

        const auto conteudo = apara(linha);
        // Skipped before the ';' test, so "-- b;" cannot close the statement being gathered.
        if (conteudo.starts_with("--")) continue;
        if (conteudo.ends_with(';')) {
            atual.append(linha.substr(0, linha.rfind(';')));
            fecha();
        } else {
            atual.append(linha);
            atual.push_back('\n');
        }
    }
    // Stores a last statement that has no ';'.
    fecha();
    return comandos;
}

}  // namespace esquema
