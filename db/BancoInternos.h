// Private state behind Conexao, Transacao and Comando.
#pragma once

#include "db/Banco.h"
#include "db/ConversaoValores.h"
#include "db/OrientacaoErro.h"
#include "db/StatusFirebird.h"
#include "db/ParametrosNomeados.h"

#include <firebird/Interface.h>

#include <map>
#include <set>

namespace db {

struct Conexao::Impl {
    std::string nome;
    std::vector<std::string> parametros;
    std::string chave_site;
    StatusFb st;
    Firebird::IAttachment* anexo = nullptr;
    // Live objects on this attachment, released before it goes away.
    std::set<Transacao::Impl*> transacoes;
    std::set<Comando::Impl*> comandos;
    std::unique_ptr<Transacao> padrao;  // declared last: it unregisters from the sets above

    // Lost (not let go by desconecta): the next use attaches again.
    bool perdida = false;

    // The attachment, made again first when it was lost; throws when not connected.
    Firebird::IAttachment* anexo_ativo();
    void anexa();                           // attaches with the name and parameters set
    void solta_dependentes();               // before detaching
    // Lets a lost attachment go: statements and transactions drop their handles, errors ignored.
    void perde() noexcept;
};

// Runs API calls on `conexao`'s attachment like protege(); an error saying the attachment is
// gone lets it go (Conexao::Impl::perde) and is passed on in the operator's words.
template <class F>
decltype(auto) protege_em(Conexao::Impl* conexao, F&& f) {
    try {
        return protege(std::forward<F>(f));
    } catch (const ErroBanco& e) {
        if (!e.conexao_perdida() || !conexao || !conexao->anexo) throw;
        conexao->perde();
        throw ErroBanco(std::string(texto_conexao_perdida) + "\n\n" + detalhe_do_erro(e.what()), e.sqlcode(), e.gdscode(),
                        true);
    }
}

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
    void libera();   // frees engine objects; prepare() makes them again
    // Prepares the statement on the connection's current attachment (after a reconnection too).
    void prepara();
};

}  // namespace db
