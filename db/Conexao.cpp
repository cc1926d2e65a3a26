/*
 * Owns the attachment to a Firebird database and decides when to attach, detach and attach again.
 * Commands and transactions register in sets held by Impl, so that their handles can be dropped
 * before the attachment goes. An attachment lost through perde is marked perdida and comes back on
 * the next anexo_ativo, while desconecta clears that mark and leaves the connection closed until
 * it is asked for again.
 */
#include "db/BancoInternos.h"

#include <ibase.h>

namespace db {
namespace {

// A text made only of blanks gives "".
std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Attachment parameters: dialect 3, UTF8 on the wire, the account lines.
std::vector<unsigned char> monta_dpb(const std::vector<std::string>& linhas, bool criando) {
    StatusFb st;
    return protege([&] {
        auto* dpb = mestre()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        // These apply only to a new database: text is stored as WIN1252 while the wire stays UTF8,
        // and the engine converts between them.
        if (criando) {
            dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
            dpb->insertInt(&st, isc_dpb_page_size, 8192);
        }
        for (const auto& linha : linhas) {
            // Split at the first '=', so a value may contain more of them: " password = a=b "
            // gives PASSWORD and "a=b". A line without '=' is all key, with an empty value.
            auto igual = linha.find('=');
            std::string chave = maiusculas(apara(linha.substr(0, igual)));
            std::string valor = igual == std::string::npos ? "" : apara(linha.substr(igual + 1));
            // Blank lines are skipped and an unknown key is refused, so a misspelt one is noticed.
            // For FORCE_WRITE only "0" turns it off; an empty value turns it on.
            if (chave == "USER_NAME") dpb->insertString(&st, isc_dpb_user_name, valor.c_str());
            else if (chave == "PASSWORD") dpb->insertString(&st, isc_dpb_password, valor.c_str());
            else if (chave == "SQL_ROLE_NAME") dpb->insertString(&st, isc_dpb_sql_role_name, valor.c_str());
            else if (chave == "FORCE_WRITE") dpb->insertInt(&st, isc_dpb_force_write, valor == "0" ? 0 : 1);
            else if (!chave.empty()) {
                dpb->dispose();
                throw ErroBanco("Parâmetro de conexão desconhecido: " + chave, 0, 0);
            }
        }
        // The buffer belongs to the builder, so it is copied before dispose.
        const unsigned char* b = dpb->getBuffer(&st);
        std::vector<unsigned char> r(b, b + dpb->getBufferLength(&st));
        dpb->dispose();
        return r;
    });
}

}  // namespace

// Attaches by itself only after a loss. Before the first conecta, or after desconecta, it throws
// instead. A failed attempt keeps the engine's codes and adds its detail to the reconnection
// message.
Firebird::IAttachment* Conexao::Impl::anexo_ativo() {
    if (!anexo && perdida) {
        try {
            anexa();
        } catch (const ErroBanco& e) {
            throw ErroBanco(std::string(texto_reconexao_falhou) + "\n\n" + detalhe_do_erro(e.what()), e.sqlcode(),
                            e.gdscode(), true);
        }
    }
    if (!anexo) throw ErroBanco("Banco de dados não conectado", 0, 0);
    return anexo;
}

void Conexao::Impl::anexa() {
    if (nome.empty()) throw ErroBanco("Nome do banco de dados não definido", 0, 0);
    auto dpb = monta_dpb(parametros, false);
    protege([&] {
        auto* prov = mestre()->getDispatcher();
        try {
            anexo = prov->attachDatabase(&st, nome.c_str(), dpb.size(), dpb.data());
        } catch (...) {
            // The provider reference is ours on both paths; the attachment does not need it
            // afterwards.
            prov->release();
            throw;
        }
        prov->release();
    });
    // Reached only on success, so after a failed attempt the next use tries again.
    perdida = false;
}

// Walks copies of the sets, so a call that changes the registration cannot invalidate the loop.
// Commands go first, while their transactions still exist.
void Conexao::Impl::solta_dependentes() {
    for (auto* c : std::set(comandos)) c->libera();
    for (auto* t : std::set(transacoes)) t->abandona();
}

// Does nothing without an attachment, so reporting the same loss twice is harmless. Setting
// perdida is what allows anexo_ativo to attach again.
void Conexao::Impl::perde() noexcept {
    if (!anexo) return;
    solta_dependentes();
    try {
        anexo->detach(&st);
    } catch (...) {
        anexo->release();   // a broken attachment refuses the detach; its handle still goes
    }
    anexo = nullptr;
    perdida = true;
}

Conexao::Conexao() {
    prepara_motor();   // before anyone starts a child tool or touches the client library
    impl_ = std::make_unique<Impl>();
}

Conexao::~Conexao() {
    try { desconecta(); } catch (...) {}
    // Commands may outlive the connection: with null pointers their destructor returns at once and
    // a later run throws instead of reaching freed memory.
    for (auto* c : impl_->comandos) c->conexao = nullptr, c->transacao = nullptr;
    impl_->padrao.reset();
    for (auto* t : impl_->transacoes) t->conexao = nullptr;
}

// Name and parameters are read when attaching, so a change has no effect on an attachment already
// open.
void Conexao::define_nome(const std::string& nome) { impl_->nome = nome; }
const std::string& Conexao::nome() const { return impl_->nome; }
void Conexao::define_parametros(const std::vector<std::string>& linhas) { impl_->parametros = linhas; }
void Conexao::limpa_parametros() { impl_->parametros.clear(); }
void Conexao::define_chave_site(const std::string& chave) { impl_->chave_site = chave; }
const std::string& Conexao::chave_site() const { return impl_->chave_site; }
bool Conexao::conectada() const { return impl_->anexo != nullptr; }
Conexao::Impl& Conexao::impl() { return *impl_; }

void Conexao::conecta() {
    if (impl_->anexo) return;
    if (impl_->perdida) impl_->anexo_ativo();   // a failure is told as the lost attachment's
    else impl_->anexa();
}

// Leaves the connection attached to the new database; no conecta is needed afterwards.
void Conexao::cria_banco() {
    if (impl_->anexo) throw ErroBanco("Banco de dados já conectado", 0, 0);
    if (impl_->nome.empty()) throw ErroBanco("Nome do banco de dados não definido", 0, 0);
    auto dpb = monta_dpb(impl_->parametros, true);
    protege([&] {
        auto* prov = mestre()->getDispatcher();
        try {
            impl_->anexo = prov->createDatabase(&impl_->st, impl_->nome.c_str(), dpb.size(), dpb.data());
        } catch (...) {
            prov->release();
            throw;
        }
        prov->release();
    });
}

void Conexao::desconecta() {
    impl_->perdida = false;   // let go on purpose: no attaching again by itself
    if (!impl_->anexo) return;
    impl_->solta_dependentes();
    auto* anexo = impl_->anexo;
    // Cleared before the detach, so the object counts as disconnected even when the detach throws.
    impl_->anexo = nullptr;
    try {
        protege([&] { anexo->detach(&impl_->st); });
    } catch (const ErroBanco& e) {
        anexo->release();   // the engine still frees its side when the handle goes
        if (!e.conexao_perdida()) throw;   // a server already gone leaves nothing to let go
    } catch (...) {
        anexo->release();
        throw;
    }
}

// Created on the first call and then shared; the reference lasts as long as the connection.
Transacao& Conexao::transacao() {
    if (!impl_->padrao) impl_->padrao = std::make_unique<Transacao>(*this);
    return *impl_->padrao;
}

}  // namespace db
