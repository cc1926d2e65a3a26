/*
 * Builds and edits the installation that the tests run against. The constructor prepares the
 * database, writes both ini files and points the process at the folder; the helpers then add
 * users, profiles, rights and parameters. Writes go through the fixture's own transaction and are
 * committed with the transaction kept open, so other attachments can see the rows and the next
 * helper can go on without starting a new one.
 */
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

#include <QString>

#include "seguranca/codec/CodecSenha.h"
#include "launcher/Migrador.h"
#include "launcher/TelasRecentes.h"
#include "db/esquema/Esquema.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "shell/comum/ArquivoIni.h"
#include "shell/comum/PastaInstalacao.h"

AmbienteZelvo::AmbienteZelvo() : banco_(std::make_unique<db::teste::BancoTemporario>()) {
    // The order matters: the seeds need the tables, and the migrations run over a seeded database,
    // as they would on an installed one.
    esquema::cria_estrutura(transacao());
    const std::string pasta_texto = pasta().string() + "/";
    esquema::grava_sementes(transacao(), {pasta_texto, db::Data{2024, 3, 5}});
    migracao::Migrador(transacao()).executa();
    migracao::cria_telas_recentes(transacao());
    transacao().commit_retaining();

    grava_ini("Servidor", "Endereco", pasta().string());
    grava_ini("Pagina", "Tamanho_papel", "A4");
    // The same key encodes the passwords in cria_usuario and define_senha, so code that reads it
    // from this file can match the stored values.
    quiral::grava_valor_ini(pasta() / "Implantacao.ini", "Seguranca", "Chave_senha", CHAVE,
                            quiral::OpcoesGravacao{0600});
    quiral::PastaInstalacao::define(QString::fromStdString(pasta().string()));
}

// Runs before banco_ is destroyed, so the process stops pointing at the folder while its owner
// still exists. It clears the setting instead of restoring an earlier one, so keep one environment
// alive at a time.
AmbienteZelvo::~AmbienteZelvo() { quiral::PastaInstalacao::define(QString()); }

const std::filesystem::path& AmbienteZelvo::pasta() const { return banco_->pasta(); }
std::string AmbienteZelvo::banco() const { return banco_->arquivo(); }
db::Transacao& AmbienteZelvo::transacao() { return banco_->transacao(); }
void AmbienteZelvo::executa(const std::string& sql) { banco_->executa(sql); }

// Name and parameters have to be set before connecting. The transaction is left started, so the
// caller can run statements at once.
void AmbienteZelvo::conecta(db::Conexao& conexao) {
    conexao.define_nome(banco());
    conexao.define_parametros({"user_name=SYSDBA"});
    conexao.conecta();
    conexao.transacao().inicia();
}

void AmbienteZelvo::grava_ini(const std::string& secao, const std::string& chave, const std::string& valor) {
    quiral::grava_valor_ini(pasta() / "Quiral.ini", secao, chave, valor);
}

void AmbienteZelvo::apaga_ini() { std::filesystem::remove(pasta() / "Quiral.ini"); }

void AmbienteZelvo::cria_usuario(int cod, int perfil, const std::string& nome,
                                 const std::optional<std::string>& senha, const std::string& cancelado) {
    db::Comando c(transacao(),
                  "INSERT INTO USUARIO (COD_USUARIO, COD_PERFIL, NOME, SENHA, CANCELADO) "
                  "VALUES (:COD, :PERFIL, :NOME, :SENHA, :CANCELADO)");
    c.define("COD", int32_t(cod));
    c.define("PERFIL", int32_t(perfil));
    c.define("NOME", nome);
    // An empty password is still encoded and stored; nullopt alone gives NULL. For CANCELADO, by
    // contrast, empty text means NULL.
    if (senha) c.define("SENHA", seguranca::codifica_senha(*senha, CHAVE));
    else c.define_nulo("SENHA");
    if (cancelado.empty()) c.define_nulo("CANCELADO");
    else c.define("CANCELADO", cancelado);
    c.executa();
    transacao().commit_retaining();
}

void AmbienteZelvo::define_senha(const std::string& nome, const std::string& senha) {
    // A name without a row updates nothing and raises no failure here, so create the user first.
    db::Comando c(transacao(), "UPDATE USUARIO SET SENHA = :SENHA WHERE NOME = :NOME");
    c.define("SENHA", seguranca::codifica_senha(senha, CHAVE));
    c.define("NOME", nome);
    c.executa();
    transacao().commit_retaining();
}

void AmbienteZelvo::cria_perfil(int cod, const std::string& descricao) {
    db::Comando c(transacao(), "INSERT INTO PERFIL (COD_PERFIL, DESCRICAO) VALUES (:COD, :DESCRICAO)");
    c.define("COD", int32_t(cod));
    c.define("DESCRICAO", descricao);
    c.executa();
    transacao().commit_retaining();
}

void AmbienteZelvo::concede(int perfil, const std::string& tela, const std::string& c_,
                            const std::string& i, const std::string& a, const std::string& e) {
    db::Comando c(transacao(),
                  "INSERT INTO TELAPERFIL (COD_PERFIL, TELA, CONSULTA, INCLUSAO, ALTERACAO, EXCLUSAO) "
                  "VALUES (:PERFIL, :TELA, :C, :I, :A, :E)");
    c.define("PERFIL", int32_t(perfil));
    c.define("TELA", tela);
    // Pairs each statement parameter with the address of its argument, avoiding copies. concede(8,
    // "F_INFOAUTO", "T") binds C to "T" and the other three to their default "F".
    const std::pair<const char*, const std::string*> flags[] = {{"C", &c_}, {"I", &i}, {"A", &a}, {"E", &e}};
    for (const auto& [nome, valor] : flags) {
        if (valor->empty()) c.define_nulo(nome);
        else c.define(nome, *valor);
    }
    c.executa();
    transacao().commit_retaining();
}

void AmbienteZelvo::define_param(const std::string& coluna, const std::string& valor) {
    // Column names come from the tests themselves, never from outside.
    db::Comando c(transacao(), "UPDATE PARAM SET " + coluna + " = :VALOR");
    c.define("VALOR", valor);
    c.executa();
    transacao().commit_retaining();
}

std::string AmbienteZelvo::senha_gravada(const std::string& nome) {
    db::Comando c(transacao(), "SELECT SENHA FROM USUARIO WHERE NOME = :NOME");
    c.define("NOME", nome);
    c.abre();
    // The marker text makes a missing user fail a comparison visibly instead of looking like an
    // empty password.
    std::string senha = c.proximo() ? c.texto("SENHA") : std::string("<sem usuário>");
    c.fecha();
    return senha;
}

nucleo::Sessao AmbienteZelvo::sessao_de(int cod_usuario, int cod_perfil) {
    // PARAM is read at the time of the call: a later define_param shows in the next session, not
    // in one already built.
    return nucleo::Monta_sessao({cod_usuario, cod_perfil}, db::Le_param(transacao()), pasta().string());
}

nucleo::SessaoCompartilhada AmbienteZelvo::sessao_compartilhada(int cod_usuario, int cod_perfil) {
    return std::make_shared<const nucleo::Sessao>(sessao_de(cod_usuario, cod_perfil));
}
