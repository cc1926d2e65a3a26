/*
 * Points an installation at a bureau: host, port and default operator go to the PARAM table, and
 * the operator is also entered in LOGIN. Control runs in three stages: option checks, then the row
 * updates in one transaction, then the Implantacao.ini settings once that transaction is
 * committed. Usage errors leave as ErroUso before the database is opened, while a failed
 * connection or update is printed and ends with saida_falha.
 */
#include "quiralctl/ComandoBureau.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/CifraSenhas.h"
#include "quiralctl/SenhaDaEntrada.h"
#include "db/SenhaCifrada.h"
#include "launcher/Lancador.h"
#include "shell/comum/Implantacao.h"

#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl bureau [--host H] [--porta P] [--operador CODIGO --senha-stdin [--nome NOME]]\n"
    "                      [--registro sim|nao] [--ca ARQUIVO] [--pasta DIR]\n"
    "\n"
    "Aponta a instalação para um bureau (PARAM.HOST e PARAM.PORTA) e, com --operador,\n"
    "define o operador padrão (PARAM.USUARIO e PARAM.SENHA) e o cadastra em LOGIN com o\n"
    "nome dado, para que as páginas de resposta saiam com o nome dele. O banco precisa\n"
    "estar na versão atual (quiralctl migra).\n"
    "\n"
    "  --senha-stdin        lê a senha do operador da primeira linha da entrada padrão\n"
    "  --senha-operador S   a senha na linha de comando (visível para outros usuários em ps;\n"
    "                       prefira --senha-stdin)\n"
    "Com a chave do site em Implantacao.ini (quiralctl cifra-senhas), a senha é guardada\n"
    "cifrada.\n"
    "\n"
    "--registro sim mostra no programa principal o menu de registros (inclusão e exclusão\n"
    "de cheques e PEFIN no bureau) e seus dois relatórios; --registro nao os esconde.\n"
    "\n"
    "--ca ARQUIVO faz a biblioteca de ligação falar com o bureau por TLS (https), conferindo\n"
    "o certificado dele contra essa autoridade; --ca \"\" volta ao HTTP sem cifra.\n";

// The UPDATE has no WHERE, so the value goes to every row of PARAM. The column has to be joined
// into the text because an SQL parameter can stand for a value but not for a column name. Nothing
// is committed here; the caller owns the transaction.
void define_param(db::Transacao& transacao, const char* coluna, const std::string& valor) {
    // The column name is one of this file's constants; only the value comes from outside.
    db::Comando comando(transacao, std::string("UPDATE PARAM SET ") + coluna + " = :VALOR");
    comando.define("VALOR", valor);
    comando.executa();
}

// Updates the operator when the code is already in LOGIN and inserts it otherwise, so running the
// command twice with one code changes the name and password instead of adding a second row. An
// existing row keeps its COD_LOGIN.
void cadastra_operador(db::Transacao& transacao, const std::string& codigo, const std::string& senha,
                       const std::string& nome) {
    db::Comando existe(transacao, "SELECT COD_LOGIN FROM LOGIN WHERE LOGIN = :LOGIN");
    existe.define("LOGIN", codigo);
    existe.abre();
    if (existe.proximo()) {
        db::Comando altera(transacao,
                           "UPDATE LOGIN SET NOME_USUARIO = :NOME, SENHA = :SENHA WHERE LOGIN = :LOGIN");
        altera.define("NOME", nome);
        // The label passed here names the column being written. The PARAM copy of the same
        // password is prepared separately under its own label, so keep label and column in step
        // when moving this code.
        altera.define("SENHA", db::senha_para_gravar(transacao, "LOGIN.SENHA", senha));
        altera.define("LOGIN", codigo);
        altera.executa();
        return;
    }
    // The new code comes from the v_cod_login view, read in the same transaction as the INSERT
    // that uses it.
    db::Comando proximo(transacao, "select cod_login from v_cod_login");
    proximo.abre();
    proximo.proximo();
    db::Comando inclui(transacao,
                       "INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO, SENHA) "
                       "VALUES (:COD_LOGIN, :LOGIN, :NOME, :SENHA)");
    inclui.define("COD_LOGIN", static_cast<int32_t>(proximo.inteiro("COD_LOGIN")));
    inclui.define("LOGIN", codigo);
    inclui.define("NOME", nome);
    inclui.define("SENHA", db::senha_para_gravar(transacao, "LOGIN.SENHA", senha));
    inclui.executa();
}

}  // namespace

// Throws ErroUso for bad options and otherwise returns saida_ok or saida_falha.
int executa_bureau(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"host", "porta", "operador", "senha-operador", "nome", "registro", "ca"},
                                {"senha-stdin"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    const auto operador = argumentos.valor("operador");
    const bool da_entrada = argumentos.chave("senha-stdin");
    // Together these three checks leave two valid cases: an operator with exactly one password
    // source, or neither operator nor password. That is why the senha-operador value can be
    // dereferenced below without a test: with an operator and no --senha-stdin it must be present.
    if (da_entrada && argumentos.valor("senha-operador"))
        throw ErroUso("use --senha-stdin ou --senha-operador, não os dois");
    if (operador && !da_entrada && !argumentos.valor("senha-operador"))
        throw ErroUso("--operador precisa de --senha-stdin (ou --senha-operador)");
    if (!operador && (da_entrada || argumentos.valor("senha-operador")))
        throw ErroUso("a senha do operador vai com --operador");
    std::string senha;
    if (operador) senha = da_entrada ? Senha_da_entrada(contexto.entrada) : *argumentos.valor("senha-operador");
    const auto registro = argumentos.valor("registro");
    // Checked before connecting, so a mistyped value changes nothing; after this, comparing with
    // "sim" is enough to decide.
    if (registro && *registro != "sim" && *registro != "nao") throw ErroUso("--registro aceita sim ou nao");

    lancador::Lancador lancador(contexto.pasta);
    if (!lancador.conecta()) {
        contexto.erro << "quiralctl bureau: " << lancador.motivo_falha() << '\n';
        return saida_falha;
    }
    db::Transacao& transacao = lancador.conexao().transacao();
    try {
        // Ciphertext needs the wider columns (a key an administrator copied in by hand included).
        if (operador && !lancador.conexao().chave_site().empty()) amplia_colunas_senha(transacao);
        transacao.inicia_se_inativa();
        // Only the options given are written. With --porta alone, for example, HOST, USUARIO and
        // SENHA keep their values.
        if (auto host = argumentos.valor("host")) define_param(transacao, "HOST", *host);
        if (auto porta = argumentos.valor("porta")) define_param(transacao, "PORTA", *porta);
        if (operador) {
            define_param(transacao, "USUARIO", *operador);
            define_param(transacao, "SENHA", db::senha_para_gravar(transacao, "PARAM.SENHA", senha));
            // Without --nome the operator's code doubles as the display name.
            cadastra_operador(transacao, *operador, senha, argumentos.valor("nome").value_or(*operador));
        }
        // PARAM and LOGIN are committed together, so the default operator is not left without its
        // LOGIN row if the second step throws.
        transacao.commit_retaining();
    } catch (const std::exception& erro) {
        transacao.rollback_retaining();
        contexto.erro << "quiralctl bureau: " << erro.what() << '\n';
        return saida_falha;
    }
    lancador.solta_banco();
    // Both settings are written outside the try block: a database failure has already returned and
    // leaves the file untouched, while an exception here reaches the caller with the database
    // changes already committed.
    if (registro) quiral::Implantacao(contexto.pasta / "Implantacao.ini").habilita_registro(*registro == "sim");
    if (const auto ca = argumentos.valor("ca")) quiral::Implantacao(contexto.pasta / "Implantacao.ini").grava("Bureau", "CA", *ca);
    contexto.saida << "bureau da instalação atualizado\n";
    return saida_ok;
}

}  // namespace quiralctl
