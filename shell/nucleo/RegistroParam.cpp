/*
 * Keeps a copy of the first PARAM row in a map keyed by upper-cased column name, so fields can be
 * read after the query is closed. abre replaces the whole map, valor finds a column whatever its
 * case, and texto and data convert what it finds.
 */
#include "RegistroParam.h"

#include <algorithm>
#include <cctype>

namespace {

std::string maiusculas(std::string s) {
    // toupper is undefined for negative values other than EOF, so characters are taken as unsigned
    // char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

void RegistroParam::abre(db::Transacao& transacao) {
    campos_.clear();
    db::Comando qr_param(transacao, "SELECT * FROM PARAM");
    qr_param.abre();
    if (qr_param.proximo()) {
        for (const auto& campo : qr_param.campos())
            campos_[maiusculas(campo)] = qr_param.valor(campo);
    }
    qr_param.fecha();
    // Set even when no row came back: it tells that the reading finished, not that there are
    // fields.
    aberto_ = true;
}

void RegistroParam::fecha() {
    campos_.clear();
    aberto_ = false;
}

const db::Valor* RegistroParam::valor(const std::string& coluna) const {
    auto it = campos_.find(maiusculas(coluna));
    return it == campos_.end() ? nullptr : &it->second;
}

std::string RegistroParam::texto(const std::string& coluna) const {
    const db::Valor* v = valor(coluna);
    if (!v) return {};
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (const auto* i = std::get_if<int32_t>(v)) return std::to_string(*i);
    if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
    // A value that is neither text nor an integer, such as a date, reads as empty here; dates are
    // read through data.
    return {};
}

std::optional<db::Data> RegistroParam::data(const std::string& coluna) const {
    const db::Valor* v = valor(coluna);
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<db::Data>(v)) return *d;
    return std::nullopt;
}
