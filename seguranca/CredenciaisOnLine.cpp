/*
 * Decides whether a typed operator code and password may go on to a consultation. The code has to
 * parse as a whole number and fall in an accepted range before LOGIN is queried, and a refusal
 * leaves as quiral::Erro with its sentence.
 */
#include "seguranca/CredenciaisOnLine.h"

#include "db/SenhaCifrada.h"

#include <charconv>
#include <optional>

#include "shell/comum/Erro.h"

namespace seguranca {

namespace {

// A whole number, blanks around it allowed; anything else is not a code.
std::optional<long long> inteiro(const std::string& texto) {
    size_t ini = texto.find_first_not_of(' ');
    size_t fim = texto.find_last_not_of(' ');
    if (ini == std::string::npos) return std::nullopt;
    const char* p = texto.data() + ini;
    const char* f = texto.data() + fim + 1;
    // std::from_chars takes no plus sign, so it is stepped over here: " +11500 " starts at index
    // 1, moves to 2 and gives 11500.
    if (*p == '+') ++p;
    long long valor = 0;
    auto [resto, erro] = std::from_chars(p, f, valor);
    // Requiring the parse to reach f refuses "115a", and a number too large for long long comes
    // back as an error code.
    if (erro != std::errc() || resto != f) return std::nullopt;
    return valor;
}

}  // namespace

bool Codigo_operador_valido(long long codigo) {
    return (codigo >= 11000 && codigo <= 15999) || (codigo >= 29000 && codigo <= 29999);
}

void Confere_credenciais(db::Transacao& transacao, const CredenciaisOnLine& tb_usuariosenha) {
    // A code that is not a whole number is as invalid as one out of range.
    const auto codigo = inteiro(tb_usuariosenha.USUARIO);
    if (!codigo || !Codigo_operador_valido(*codigo)) throw quiral::Erro("Usuário inválido.");

    db::Comando qr_login(transacao,
                         "SELECT NOME_USUARIO, SENHA\n"
                         "FROM LOGIN\n"
                         "WHERE LOGIN = :LOGIN");
    qr_login.define("LOGIN", tb_usuariosenha.USUARIO);
    qr_login.abre();
    bool achou = false, senha_nula = true;
    std::string senha;
    while (qr_login.proximo()) {   // the last row counts
        achou = true;
        senha_nula = qr_login.nulo("SENHA");
        senha = db::senha_lida(transacao, "LOGIN.SENHA", qr_login.texto("SENHA"));
    }
    qr_login.fecha();
    if (achou && !senha_nula && senha != tb_usuariosenha.SENHA)
        throw quiral::Erro("Senha incorreta.");

    // An empty USUARIO has already failed as not a number, so what arrives here is an empty SENHA
    // that the comparison above did not refuse.
    if (tb_usuariosenha.USUARIO.empty() || tb_usuariosenha.SENHA.empty())
        throw quiral::Erro("Consulta permitida somente com usuário e senha.");
}

}  // namespace seguranca
