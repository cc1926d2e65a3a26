/*
 * Loads the settings of one INI section into a map with lower-case keys and serves them through
 * typed getters. Each getter goes through valor(), which looks at the environment first and at the
 * map second. The environment is read on every call, so a variable changed after loading still
 * takes effect. Missing or empty values end in the getter's own default, except for the CA path,
 * which stays empty.
 */
#include "veluneskt/Configuracao.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "shell/comum/ArquivoIni.h"

namespace velune {

namespace {

const char* const SECAO = "Bureau";
const char* const ARQUIVO = "Implantacao.ini";

std::string minusculas(std::string_view s) {
    std::string r(s);
    // The unsigned char parameter matters: tolower on a negative char, such as an accented byte,
    // is undefined.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

std::string maiusculas(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::toupper(c); });
    return r;
}

// Returns a view into the caller's text, so the result is valid only as long as that text is.
std::string_view apara(std::string_view s) {
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && branco(s.front())) s.remove_prefix(1);
    while (!s.empty() && branco(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// QUIRAL_HOME wins when it is not empty. Trailing slashes are cut, but a lone "/" is kept.
std::string pasta_instalacao() {
    if (const char* h = std::getenv("QUIRAL_HOME"); h && *h) {
        std::string p = h;
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    }
    Dl_info info{};
    // dladdr names the program or shared library that contains this very function. "/opt/q/lib.so"
    // gives "/opt/q", "/lib.so" gives "/", and a name without a slash gives ".".
    if (dladdr(reinterpret_cast<void*>(&pasta_instalacao), &info) && info.dli_fname) {
        std::string p = info.dli_fname;
        auto barra = p.rfind('/');
        return barra == std::string::npos ? "." : p.substr(0, barra == 0 ? 1 : barra);
    }
    return ".";
}

Configuracao Configuracao::carrega() { return carrega_de(pasta_instalacao() + "/" + ARQUIVO); }

Configuracao Configuracao::carrega_de(const std::string& arquivo_ini) {
    Configuracao c;
    // A settings file that cannot be read counts as absent: every key keeps its default.
    std::optional<quiral::ArquivoIni> ini;
    try {
        ini = quiral::ArquivoIni::le(arquivo_ini);
    } catch (const std::exception&) {
    }
    // Keys that differ only in case share one map entry, and the last one read stays.
    if (ini)
        for (const auto& chave : ini->chaves(SECAO)) c.valores_[minusculas(chave)] = ini->le_valor(SECAO, chave);
    return c;
}

std::string Configuracao::valor(std::string_view chave) const {
    // "Timeout_Conexao" is looked up as VELUNE_TIMEOUT_CONEXAO. A variable that is set but empty
    // still hides the file's value, which sends most getters back to their defaults.
    if (const char* e = std::getenv(("VELUNE_" + maiusculas(chave)).c_str())) return std::string(apara(e));
    auto it = valores_.find(minusculas(chave));
    return it == valores_.end() ? std::string{} : it->second;
}

// The value is in seconds, with comma or point: "2,5" becomes 2500 ms. Text left after the number,
// as in "10s", gives the default, as do zero, negatives and anything above 86400.
std::chrono::milliseconds Configuracao::duracao(std::string_view chave, std::chrono::milliseconds padrao) const {
    std::string v = valor(chave);
    if (v.empty()) return padrao;
    std::replace(v.begin(), v.end(), ',', '.');
    char* fim = nullptr;
    double s = std::strtod(v.c_str(), &fim);
    if (fim == v.c_str() || !apara(fim).empty() || !std::isfinite(s) || s <= 0 || s > 86400) return padrao;
    // "0.0001" would round to 0 ms, which libcurl does not take as an immediate time-out, so the
    // result is at least 1.
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(s * 1000)));
}

// An empty result also selects plain HTTP: envia() uses https only when a CA file is set.
std::string Configuracao::arquivo_ca() const { return valor("CA"); }

std::chrono::milliseconds Configuracao::timeout_conexao() const {
    return duracao("Timeout_Conexao", std::chrono::seconds(10));
}

std::chrono::milliseconds Configuracao::timeout_resposta() const {
    return duracao("Timeout_Resposta", std::chrono::seconds(60));
}

// Only the exact text "0" turns this off; an unset key or a word such as "false" leaves it on.
bool Configuracao::manter_conexao() const { return valor("Manter_Conexao") != "0"; }

std::string Configuracao::dispositivo_serial(int porta_com) const {
    std::string v = valor("Serial_COM" + std::to_string(porta_com));
    if (!v.empty()) return v;
    // COM ports count from 1 and ttyS devices from 0, so COM3 becomes /dev/ttyS2. Zero and
    // negative numbers fall to /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(porta_com > 0 ? porta_com - 1 : 0);
}

std::string Configuracao::pasta_ppp() const {
    // As an empty value counts as unset, the default folder cannot be replaced by an empty path.
    std::string v = valor("Pasta_PPP");
    return v.empty() ? "/etc/ppp/peers" : v;
}

std::string Configuracao::comando_pon() const {
    std::string v = valor("Comando_Pon");
    return v.empty() ? "pon" : v;
}

std::string Configuracao::comando_poff() const {
    std::string v = valor("Comando_Poff");
    return v.empty() ? "poff" : v;
}

std::chrono::milliseconds Configuracao::timeout_discada() const {
    // Follows the rules of duracao(), so a malformed value silently gives 60 s.
    return duracao("Timeout_Discada", std::chrono::seconds(60));
}

}  // namespace velune
