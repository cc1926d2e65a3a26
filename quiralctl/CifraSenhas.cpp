/*
 * Moves an installation from clear to encrypted passwords in three steps whose order matters.
 * garante_chave_site provides the key, amplia_colunas_senha makes room for the longer ciphertext,
 * and cifra_senhas_claras rewrites the rows, refusing to start when the connection has no key.
 * Each step can be run again: an existing key is kept, a wide column is skipped and an encrypted
 * value is passed over.
 */
#include "quiralctl/CifraSenhas.h"

#include "db/SenhaCifrada.h"
#include "shell/comum/Implantacao.h"

#include <vector>

namespace quiralctl {
namespace {

namespace fs = std::filesystem;

// Returns 0 when the catalogue has no such column or no character length for it. Firebird stores
// unquoted names in upper case, so both names must be given that way.
int tamanho_coluna(db::Transacao& transacao, const std::string& tabela, const std::string& coluna) {
    db::Comando qr(transacao,
                   "SELECT F.RDB$CHARACTER_LENGTH AS TAMANHO\n"
                   "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE\n"
                   "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :COLUNA");
    qr.define("TABELA", tabela);
    qr.define("COLUNA", coluna);
    qr.abre();
    const int tamanho = qr.proximo() && !qr.nulo("TAMANHO") ? int(qr.inteiro("TAMANHO")) : 0;
    qr.fecha();
    return tamanho;
}

}  // namespace

std::string garante_chave_site(const fs::path& caminho) {
    quiral::Implantacao implantacao(caminho);
    auto chave = implantacao.valor_opcional("Seguranca", "Chave_site");
    // A key already there is never replaced, since values encrypted under it could not be read
    // with another.
    if (!chave || chave->empty()) {
        chave = db::nova_chave_site();
        implantacao.grava("Seguranca", "Chave_site", *chave);
    }
    // Applied on each call, also when the key was already there, so a file with wider permissions
    // is narrowed to its owner.
    fs::permissions(caminho, fs::perms::owner_read | fs::perms::owner_write);
    return *chave;
}

void amplia_colunas_senha(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    for (const char* tabela : {"PARAM", "LOGIN"}) {
        const int tamanho = tamanho_coluna(transacao, tabela, "SENHA");
        if (tamanho == 0 || tamanho >= db::tamanho_coluna_senha_cifrada) continue;
        // The table name is one of the two constants above.
        transacao.executa_direto(std::string("ALTER TABLE ") + tabela + " ALTER COLUMN SENHA TYPE VARCHAR(" +
                                 std::to_string(db::tamanho_coluna_senha_cifrada) + ")");
    }
    // Firebird carries out the column change at commit, so the new width is in place only after
    // this.
    transacao.commit_retaining();
}

SenhasCifradas cifra_senhas_claras(db::Transacao& transacao) {
    if (transacao.conexao().chave_site().empty())
        throw db::ErroBanco("A instalação não tem a chave do site (\"Seguranca\"/\"Chave_site\").", 0, 0);
    transacao.inicia_se_inativa();
    SenhasCifradas feitas;
    try {
        struct Linha {
            int32_t codigo;
            std::string senha;
        };
        // The rows are read in full and the cursor closed before the updates begin, so the loop
        // does not walk a table it is changing.
        std::vector<Linha> logins;
        {
            db::Comando qr(transacao, "SELECT COD_LOGIN, SENHA FROM LOGIN WHERE SENHA IS NOT NULL AND SENHA <> ''");
            qr.abre();
            while (qr.proximo()) logins.push_back({int32_t(qr.inteiro("COD_LOGIN")), qr.texto("SENHA")});
            qr.fecha();
        }
        db::Comando altera(transacao, "UPDATE LOGIN SET SENHA = :SENHA WHERE COD_LOGIN = :COD_LOGIN");
        for (const auto& l : logins) {
            // Without this test a second run would encrypt the ciphertext again.
            if (db::senha_cifrada(l.senha)) continue;
            altera.define("SENHA", db::senha_para_gravar(transacao, "LOGIN.SENHA", l.senha));
            altera.define("COD_LOGIN", l.codigo);
            altera.executa();
            ++feitas.login;
        }
        std::vector<std::string> params;
        {
            db::Comando qr(transacao, "SELECT SENHA FROM PARAM WHERE SENHA IS NOT NULL AND SENHA <> ''");
            qr.abre();
            while (qr.proximo()) params.push_back(qr.texto("SENHA"));
            qr.fecha();
        }
        // Rows are found by their old clear value, not by a code, so those sharing a password all
        // change in one update.
        db::Comando altera_param(transacao, "UPDATE PARAM SET SENHA = :NOVA WHERE SENHA = :ANTIGA");
        for (const auto& senha : params) {
            if (db::senha_cifrada(senha)) continue;
            altera_param.define("NOVA", db::senha_para_gravar(transacao, "PARAM.SENHA", senha));
            altera_param.define("ANTIGA", senha);
            altera_param.executa();
            ++feitas.param;
        }
        transacao.commit_retaining();
    } catch (...) {
        // Undoes the updates of both tables together, along with anything the caller had left
        // uncommitted in this transaction.
        transacao.rollback_retaining();
        throw;
    }
    return feitas;
}

}  // namespace quiralctl
