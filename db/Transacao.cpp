/*
 * Runs one engine transaction from start to end: it registers with its connection, starts
 * explicitly or on demand, and finishes by commit, rollback or destruction. A non-null `tra` is
 * what counts as active. The connection's list of commands is shared state, through which a hard
 * ending closes this transaction's cursors first; the retaining forms leave both handle and
 * cursors alone.
 */
#include "db/BancoInternos.h"

#include <ibase.h>

namespace db {
namespace {

// read_committed + rec_version: readers see committed rows without waiting on writers;
// nowait: a lock conflict is reported at once instead of blocking the window.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_nowait};

}  // namespace

void Transacao::Impl::fecha_cursores() {
    if (!conexao) return;
    for (auto* c : conexao->comandos)
        if (c->transacao == this) c->fecha_cursor();
}

// A rollback that succeeds releases the handle itself. One that throws does not, so the handle is
// released by hand and the error stops here, as the destructor needs.
void Transacao::Impl::abandona() {
    if (!tra) return;
    fecha_cursores();
    try {
        tra->rollback(&st);
    } catch (...) {
        tra->release();
    }
    tra = nullptr;
}

Transacao::Transacao(Conexao& conexao) : impl_(std::make_unique<Impl>()) {
    impl_->conexao = &conexao.impl();
    impl_->dona = &conexao;
    impl_->conexao->transacoes.insert(impl_.get());
}

Transacao::~Transacao() {
    impl_->abandona();
    // Commands may outlive this object: their pointers to it are cleared and its registry entry
    // removed, so nothing in the connection dangles.
    if (impl_->conexao) {
        for (auto* c : impl_->conexao->comandos)
            if (c->transacao == impl_.get()) c->transacao = nullptr;
        impl_->conexao->transacoes.erase(impl_.get());
    }
}

Transacao::Impl& Transacao::impl() { return *impl_; }

Conexao& Transacao::conexao() {
    if (!impl_->conexao) throw ErroBanco("A conexão desta transação não existe mais", 0, 0);
    return *impl_->dona;
}

bool Transacao::ativa() const { return impl_->tra != nullptr; }

void Transacao::inicia() {
    if (impl_->tra) throw ErroBanco("Transação já ativa", 0, 0);
    auto* anexo = conexao().impl().anexo_ativo();
    protege_em(impl_->conexao, [&] { impl_->tra = anexo->startTransaction(&impl_->st, sizeof kTpb, kTpb); });
}

void Transacao::inicia_se_inativa() {
    if (!impl_->tra) inicia();
}

static Firebird::ITransaction* exige_ativa(Transacao::Impl& t) {
    if (!t.tra) throw ErroBanco("Transação não ativa", 0, 0);
    return t.tra;
}

// When the engine call throws, `tra` stays set: the transaction still counts as active and can be
// rolled back, but its cursors are already closed.
void Transacao::commit() {
    auto* tra = exige_ativa(*impl_);
    impl_->fecha_cursores();
    protege_em(impl_->conexao, [&] { tra->commit(&impl_->st); });
    impl_->tra = nullptr;   // commit released the handle
}

void Transacao::rollback() {
    auto* tra = exige_ativa(*impl_);
    impl_->fecha_cursores();
    protege_em(impl_->conexao, [&] { tra->rollback(&impl_->st); });
    impl_->tra = nullptr;
}

void Transacao::commit_retaining() {
    auto* tra = exige_ativa(*impl_);
    protege_em(impl_->conexao, [&] { tra->commitRetaining(&impl_->st); });
}

void Transacao::rollback_retaining() {
    auto* tra = exige_ativa(*impl_);
    protege_em(impl_->conexao, [&] { tra->rollbackRetaining(&impl_->st); });
}

void Transacao::executa_direto(const std::string& sql) {
    auto* anexo = conexao().impl().anexo_ativo();
    inicia_se_inativa();
    // Length 0 means the text ends at its NUL; 3 is the SQL dialect.
    protege_em(impl_->conexao, [&] { anexo->execute(&impl_->st, impl_->tra, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr); });
}

}  // namespace db
