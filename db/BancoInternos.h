// Private state behind Conexao, Transacao and Comando.
#pragma once

#include "db/Banco.h"
#include "db/ConversaoValores.h"
#include "db/StatusFirebird.h"
#include "db/ParametrosNomeados.h"

#include <firebird/Interface.h>

#include <map>
#include <set>

namespace db {

struct Conexao::Impl {
    std::string nome;
    std::vector<std::string> parametros;
    StatusFb st;
    Firebird::IAttachment* anexo = nullptr;
    // Live objects on this attachment, released before it goes away.
    std::set<Transacao::Impl*> transacoes;
    std::set<Comando::Impl*> comandos;
    std::unique_ptr<Transacao> padrao;  // declared last: it unregisters from the sets above

    Firebird::IAttachment* anexo_ativo();   // throws when not connected
    void solta_dependentes();               // before detaching
};

struct Transacao::Impl {
    Conexao::Impl* conexao = nullptr;
    Conexao* dona = nullptr;
    StatusFb st;
    Firebird::ITransaction* tra = nullptr;

    void fecha_cursores();
    void abandona();   // rollback, errors ignored (disconnect and destruction)
};

struct Comando::Impl {
    Conexao::Impl* conexao = nullptr;
    Transacao::Impl* transacao = nullptr;
    Transacao* dona = nullptr;
    StatusFb st;
    SqlPosicional sql;
    Firebird::IStatement* stmt = nullptr;
    std::vector<Campo> entrada_original;
    std::map<std::string, Valor> valores;        // by upper-case name
    // Input message, rebuilt only when the parameters' shapes change.
    Firebird::IMessageMetadata* meta_entrada = nullptr;
    std::vector<FormaEntrada> formas;
    std::vector<Campo> entrada;
    std::vector<unsigned char> buf_entrada;
    // Output message.
    Firebird::IMessageMetadata* meta_saida = nullptr;
    std::vector<Campo> saida;
    std::vector<unsigned char> buf_saida;
    Firebird::IResultSet* cursor = nullptr;
    bool tem_linha = false;

    void fecha_cursor();
    void libera();   // frees engine objects; the Comando becomes unusable
};

}  // namespace db
