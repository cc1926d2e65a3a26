/*
 * Reads, checks, saves and deletes the rows of LOGIN for the login screen and its search dialog.
 * Each database function starts the caller's transaction if it is idle, then runs its own command
 * on it. The two writers put their work inside executa_confirmando, while the readers leave the
 * transaction open. Confere_login touches no database and has to be called by the screen before
 * Grava_login, which does not repeat the checks.
 */
#include "seguranca/login/CadastroLogin.h"

#include "db/SenhaCifrada.h"
#include "db/TrabalhoConfirmado.h"

namespace seguranca {

namespace {

// Le_login and Grava_login hand this same name to senha_lida and senha_para_gravar; change it for
// both or for neither.
constexpr std::string_view coluna_senha = "LOGIN.SENHA";

// An empty text also gives npos, so "" and "   " are both blank; a tab is not.
bool em_branco(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::optional<FalhaLogin> Confere_login(const RegistroLogin& registro) {
    if (em_branco(registro.LOGIN))
        return FalhaLogin{CampoLogin::Login, QStringLiteral("Informe o login do usuário.")};
    if (em_branco(registro.SENHA))
        return FalhaLogin{CampoLogin::Senha, QStringLiteral("Informe a senha do usuário.")};
    if (em_branco(registro.NOME_USUARIO))
        return FalhaLogin{CampoLogin::NomeUsuario, QStringLiteral("Informe o nome do usuário.")};
    return std::nullopt;
}

std::optional<int> Menor_cod_login(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    db::Comando qr(transacao, "select min(cod_login) cod_login\nfrom login");
    qr.executa();
    // min() over an empty table still yields one row, holding null, so the null test is what
    // detects an empty LOGIN.
    if (qr.nulo("COD_LOGIN")) return std::nullopt;
    return int(qr.inteiro("COD_LOGIN"));
}

std::optional<RegistroLogin> Le_login(db::Transacao& transacao, int cod_login) {
    transacao.inicia_se_inativa();
    db::Comando qr(transacao, "SELECT * FROM LOGIN\nWHERE COD_LOGIN = :COD_LOGIN");
    qr.define("COD_LOGIN", int32_t(cod_login));
    qr.abre();
    std::optional<RegistroLogin> registro;
    if (qr.proximo())
        registro = RegistroLogin{int(qr.inteiro("COD_LOGIN")), qr.texto("LOGIN"),
                                 db::senha_lida(transacao, coluna_senha, qr.texto("SENHA")), qr.texto("NOME_USUARIO")};
    qr.fecha();
    return registro;
}

std::vector<ItemLogin> Lista_logins(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    db::Comando qr(transacao, "SELECT *\nFROM LOGIN\nORDER BY NOME_USUARIO");
    qr.abre();
    std::vector<ItemLogin> itens;
    while (qr.proximo())
        itens.push_back({int(qr.inteiro("COD_LOGIN")), qr.texto("LOGIN"), qr.texto("NOME_USUARIO")});
    qr.fecha();
    return itens;
}

void Grava_login(db::Transacao& transacao, RegistroLogin& registro) {
    transacao.inicia_se_inativa();
    // The code is assigned only after executa_confirmando returns, so an exception leaves registro
    // as the caller passed it.
    registro.COD_LOGIN = db::executa_confirmando(transacao, [&] {
        int codigo = registro.COD_LOGIN;
        const bool novo = codigo == 0;
        if (novo) {
            db::Comando qr_codigo(transacao, "select cod_login from v_cod_login");
            qr_codigo.executa();
            codigo = int(qr_codigo.inteiro("COD_LOGIN"));
        }
        db::Comando qr(transacao,
                       novo ? "INSERT INTO LOGIN (COD_LOGIN, LOGIN, SENHA, NOME_USUARIO)\n"
                              "VALUES (:COD_LOGIN, :LOGIN, :SENHA, :NOME_USUARIO)"
                            : "UPDATE LOGIN SET LOGIN = :LOGIN, SENHA = :SENHA, NOME_USUARIO = :NOME_USUARIO\n"
                              "WHERE COD_LOGIN = :COD_LOGIN");
        // Both statements use the same four parameter names, so one set of defines serves the
        // insert and the update.
        qr.define("COD_LOGIN", int32_t(codigo));
        qr.define("LOGIN", registro.LOGIN);
        qr.define("SENHA", db::senha_para_gravar(transacao, coluna_senha, registro.SENHA));
        qr.define("NOME_USUARIO", registro.NOME_USUARIO);
        qr.executa();
        return codigo;
    });
}

void Exclui_login(db::Transacao& transacao, int cod_login) {
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando qr(transacao, "DELETE FROM LOGIN\nWHERE COD_LOGIN = :COD_LOGIN");
        qr.define("COD_LOGIN", int32_t(cod_login));
        qr.executa();
    });
}

}  // namespace seguranca
