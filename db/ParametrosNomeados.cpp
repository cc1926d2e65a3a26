/*
 * Scans SQL text once from left to right, cutting it into pieces: quoted runs, comments,
 * parameters and single characters. A parameter becomes a marker plus an entry in the name list;
 * other pieces are copied as they are, so a colon inside a string is not taken for a parameter.
 */
#include "db/ParametrosNomeados.h"

#include <cctype>

namespace db {
namespace {

bool inicia_nome(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool continua_nome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Index just past a quoted run opened at i by `aspa` (a doubled quote stays inside).
size_t fim_das_aspas(const std::string& s, size_t i, char aspa) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != aspa) continue;
        // In 'a''b' both inner quotes are stepped over, so the run ends at the last one.
        if (i + 1 < s.size() && s[i + 1] == aspa) { ++i; continue; }
        return i + 1;
    }
    return s.size();
}

}  // namespace

std::string maiusculas(std::string texto) {
    for (auto& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return texto;
}

SqlPosicional converte_parametros(const std::string& s) {
    SqlPosicional r;
    r.sql.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        size_t fim = i + 1;
        if (c == '\'' || c == '"') {
            fim = fim_das_aspas(s, i, c);
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            fim = s.find('\n', i);
            fim = (fim == std::string::npos) ? s.size() : fim;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            fim = s.find("*/", i + 2);
            fim = (fim == std::string::npos) ? s.size() : fim + 2;
        } else if (c == ':' && i + 1 < s.size() && inicia_nome(s[i + 1])) {
            fim = i + 2;
            while (fim < s.size() && continua_nome(s[fim])) ++fim;
            // "a=:id or b=:Id" yields "a=? or b=?" with ID listed twice, one entry per marker.
            r.nomes.push_back(maiusculas(s.substr(i + 1, fim - i - 1)));
            r.sql += '?';
            i = fim;
            continue;
        }
        r.sql.append(s, i, fim - i);
        i = fim;
    }
    return r;
}

}  // namespace db
