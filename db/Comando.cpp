/*
 * Prepares and runs SQL statements with named parameters on a Firebird connection and hands back
 * the columns of the current row. Construction prepares the statement; values are then set by
 * name, and executa or abre packs them into one input message and sends it. Rows land in a single
 * output buffer, which the getters decode by column name while tem_linha is set. After libera has
 * dropped the handles, the next run prepares the statement again and reuses the values already
 * set.
 */
#include "db/BancoInternos.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>

namespace db {
namespace {

// The low bit of a Firebird type only says that the column is nullable; it is cleared so that tipo
// compares directly with the SQL_ constants. Names are upper-cased because campo_de looks them up
// that way, and an expression without an alias falls back to its field name.
std::vector<Campo> descreve(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* meta) {
    std::vector<Campo> campos(meta->getCount(st));
    for (unsigned i = 0; i < campos.size(); ++i) {
        Campo& c = campos[i];
        const char* apelido = meta->getAlias(st, i);
        c.nome = maiusculas(apelido && *apelido ? apelido : meta->getField(st, i));
        c.tipo = meta->getType(st, i) & ~1u;
        c.subtipo = meta->getSubType(st, i);
        c.escala = meta->getScale(st, i);
        c.comprimento = meta->getLength(st, i);
        c.charset = meta->getCharSet(st, i);
        c.deslocamento = meta->getOffset(st, i);
        c.deslocamento_nulo = meta->getNullOffset(st, i);
    }
    return campos;
}

// Both ends are given to std::equal, so lists of different lengths compare as different; an empty
// list equals only another empty one.
bool mesma_forma(const std::vector<FormaEntrada>& a, const std::vector<FormaEntrada>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FormaEntrada& x, const FormaEntrada& y) {
        return x.tipo == y.tipo && x.comprimento == y.comprimento && x.escala == y.escala;
    });
}

// Character set given to a text value bound to a column that has none of its own, such as a date;
// it matches the UTF8 the connection declares.
const unsigned kCharsetUtf8 = 4;

}  // namespace

// A successful close consumes the handle, a failed one leaves it with us, hence the release in the
// catch. tem_linha is cleared even without a cursor, so a RETURNING row cannot be read after this
// either.
void Comando::Impl::fecha_cursor() {
    tem_linha = false;
    if (!cursor) return;
    try {
        cursor->close(&st);
    } catch (...) {
        cursor->release();
    }
    cursor = nullptr;
}

// Lets go of the handles, cursor before statement, and leaves them null; a null stmt is what makes
// comando_preparado prepare again. The values set by define are kept, so they survive a new
// attachment. Calling it twice does nothing more.
void Comando::Impl::libera() {
    fecha_cursor();
    if (stmt) {
        try { stmt->free(&st); } catch (...) { stmt->release(); }
        stmt = nullptr;
    }
    if (meta_entrada) meta_entrada->release(), meta_entrada = nullptr;
    if (meta_saida) meta_saida->release(), meta_saida = nullptr;
}

namespace {

// The transaction a statement runs in, started on demand like the data module's default one.
Firebird::ITransaction* transacao_ativa(Comando::Impl& c) {
    // Conexao's destructor nulls both pointers in the commands that outlive it.
    if (!c.transacao || !c.conexao) throw ErroBanco("A transação deste comando não existe mais", 0, 0);
    c.dona->inicia_se_inativa();
    return c.transacao->tra;
}

// Prepared once; again on the first use after its connection attached anew.
Firebird::IStatement* comando_preparado(Comando::Impl& c) {
    // libera leaves stmt null, so callers must take the handle from here on each run instead of
    // keeping an old one.
    if (!c.stmt) c.prepara();
    return c.stmt;
}

// Builds (or reuses) the input message so each value travels in its own type; the engine
// converts it to the column's type, so e.g. Centavos reaches NUMERIC(15,2) exactly.
void monta_entrada(Comando::Impl& c) {
    std::vector<FormaEntrada> formas;
    std::vector<const Valor*> valores;
    // Stands in for a parameter that was never defined: it is sent as NULL, not refused.
    static const Valor nulo;
    for (size_t i = 0; i < c.sql.nomes.size(); ++i) {
        auto it = c.valores.find(c.sql.nomes[i]);
        const Valor* v = it == c.valores.end() ? &nulo : &it->second;
        FormaEntrada f = forma_de(*v);
        // A NULL has no type of its own, so it takes the form the engine described for that
        // parameter.
        if (f.tipo == SQL_NULL) {
            const Campo& o = c.entrada_original[i];
            f = {o.tipo, o.comprimento, o.escala};
        }
        formas.push_back(f);
        valores.push_back(v);
    }
    // The message is rebuilt only when a form changed. Texts of 3 and 40 bytes both have the
    // 64-byte form, so running with one and then the other reuses the layout.
    if (!c.meta_entrada || !mesma_forma(formas, c.formas)) {
        auto* original = comando_preparado(c)->getInputMetadata(&c.st);
        auto* builder = original->getBuilder(&c.st);
        original->release();
        try {
            for (unsigned i = 0; i < formas.size(); ++i) {
                const Campo& o = c.entrada_original[i];
                bool como_original = formas[i].tipo == o.tipo && formas[i].comprimento == o.comprimento &&
                                     formas[i].escala == o.escala;
                // An untouched field keeps the subtype and character set the engine described.
                if (como_original) continue;
                // Sets the nullable bit again, which descreve strips, so the field may carry a
                // NULL.
                builder->setType(&c.st, i, formas[i].tipo | 1u);
                builder->setSubType(&c.st, i, 0);
                builder->setLength(&c.st, i, formas[i].comprimento);
                builder->setScale(&c.st, i, formas[i].escala);
                if (formas[i].tipo == SQL_VARYING)
                    builder->setCharSet(&c.st, i,
                                        (o.tipo == SQL_TEXT || o.tipo == SQL_VARYING) ? o.charset : kCharsetUtf8);
            }
            auto* meta = builder->getMetadata(&c.st);
            builder->release();
            // Nulled so that the catch below does not release the builder a second time.
            builder = nullptr;
            // The old metadata goes only once the new one exists; if building fails, meta_entrada
            // and formas still describe the same layout.
            if (c.meta_entrada) c.meta_entrada->release();
            c.meta_entrada = meta;
        } catch (...) {
            if (builder) builder->release();
            throw;
        }
        c.formas = formas;
        // Changed lengths move the fields that follow, so offsets and buffer size are read from
        // the new metadata rather than from entrada_original.
        c.entrada = descreve(&c.st, c.meta_entrada);
        c.buf_entrada.assign(c.meta_entrada->getMessageLength(&c.st), 0);
    }
    for (size_t i = 0; i < valores.size(); ++i) escreve(*valores[i], c.entrada[i], c.buf_entrada.data());
}

}  // namespace

// Order matters: old handles go first, then the attachment is obtained, which may attach anew
// after a loss, and only then is the transaction started on it.
void Comando::Impl::prepara() {
    if (!transacao || !conexao) throw ErroBanco("A transação deste comando não existe mais", 0, 0);
    libera();
    auto* anexo = conexao->anexo_ativo();
    auto* tra = transacao_ativa(*this);
    protege_em(conexao, [&] {
        // Length 0 tells the engine that the text is null-terminated; 3 is the SQL dialect, the
        // same one monta_dpb asks for.
        stmt = anexo->prepare(&st, tra, 0, sql.sql.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        try {
            auto* metadados_entrada = stmt->getInputMetadata(&st);
            entrada_original = descreve(&st, metadados_entrada);
            metadados_entrada->release();
            meta_saida = stmt->getOutputMetadata(&st);
            saida = descreve(&st, meta_saida);
            buf_saida.assign(meta_saida->getMessageLength(&st), 0);
        } catch (...) {
            // A statement left half described would look prepared to comando_preparado and run
            // with the column lists of an earlier preparation.
            libera();
            throw;
        }
    });
    // The input message is built again for this preparation.
    formas.clear();
    entrada.clear();
    buf_entrada.clear();
}

Comando::Comando(Transacao& transacao, const std::string& sql) : impl_(std::make_unique<Impl>()) {
    impl_->conexao = &transacao.conexao().impl();
    impl_->transacao = &transacao.impl();
    impl_->sql = converte_parametros(sql);
    impl_->dona = &transacao;
    impl_->prepara();
    // monta_entrada pairs field i with name i, so the counts must agree. A bare ? adds a field
    // without a name: one :X and one ? give two fields but a single name.
    if (impl_->entrada_original.size() != impl_->sql.nomes.size()) {
        impl_->libera();
        throw ErroBanco("Use parâmetros nomeados (:NOME) em vez de ? no comando", 0, 0);
    }
    // Registered last, so a constructor that throws leaves no pointer to a destroyed Impl in the
    // set.
    impl_->conexao->comandos.insert(impl_.get());
}

Comando::~Comando() {
    // The connection was destroyed first; its disconnect already freed the handles and there is no
    // set left to leave.
    if (!impl_->conexao) return;
    impl_->libera();
    impl_->conexao->comandos.erase(impl_.get());
}

// Accepts "nome", "NOME" and ":nome" as the same key. A name used several times in the SQL is set
// once and fills each occurrence. The value stays for later runs until it is defined again.
void Comando::define(const std::string& nome, const Valor& valor) {
    std::string chave = maiusculas(nome);
    if (!chave.empty() && chave[0] == ':') chave.erase(0, 1);
    if (std::find(impl_->sql.nomes.begin(), impl_->sql.nomes.end(), chave) == impl_->sql.nomes.end())
        throw ErroBanco("Parâmetro " + chave + " não existe no comando", 0, 0);
    impl_->valores[chave] = valor;
}

void Comando::define_nulo(const std::string& nome) { define(nome, std::monostate{}); }

void Comando::executa() {
    auto& c = *impl_;
    auto* stmt = comando_preparado(c);
    if (protege_em(c.conexao, [&] { return stmt->getFlags(&c.st); }) & Firebird::IStatement::FLAG_HAS_CURSOR) {
        // A SELECT run as a statement: its first row becomes the current one.
        abre();
        // An empty result is not an error here: tem_linha stays false and the getters refuse to
        // read.
        proximo();
        return;
    }
    // Also drops the current row of the previous run, so if this run fails no old values can be
    // read.
    c.fecha_cursor();
    auto* tra = transacao_ativa(c);
    protege_em(c.conexao, [&] {
        monta_entrada(c);
        bool tem_saida = !c.saida.empty();
        // A statement without output columns gets neither output metadata nor buffer.
        stmt->execute(&c.st, tra, c.meta_entrada, c.buf_entrada.data(), tem_saida ? c.meta_saida : nullptr,
                      tem_saida ? c.buf_saida.data() : nullptr);
        c.tem_linha = tem_saida;   // RETURNING / EXECUTE PROCEDURE values
    });
}

// Leaves the cursor before the first row, so proximo must be called before reading. Opening again
// closes the previous cursor. Flags 0 ask for a forward-only cursor, enough for fetchNext.
void Comando::abre() {
    auto& c = *impl_;
    auto* stmt = comando_preparado(c);
    c.fecha_cursor();
    auto* tra = transacao_ativa(c);
    protege_em(c.conexao, [&] {
        monta_entrada(c);
        c.cursor = stmt->openCursor(&c.st, tra, c.meta_entrada, c.buf_entrada.data(), c.meta_saida, 0);
    });
}

// Each fetch overwrites the same buffer, so values must be read before the next call. At the end
// it returns false and the cursor stays open until fecha, a new run or libera.
bool Comando::proximo() {
    auto& c = *impl_;
    if (!c.cursor) throw ErroBanco("Cursor não aberto", 0, 0);
    protege_em(c.conexao, [&] { c.tem_linha = c.cursor->fetchNext(&c.st, c.buf_saida.data()) == Firebird::IStatus::RESULT_OK; });
    return c.tem_linha;
}

void Comando::fecha() { impl_->fecha_cursor(); }
bool Comando::aberto() const { return impl_->cursor != nullptr; }

// Works without a current row, since the columns are known from the preparation.
std::vector<std::string> Comando::campos() const {
    std::vector<std::string> nomes;
    for (const auto& c : impl_->saida) nomes.push_back(c.nome);
    return nomes;
}

namespace {

// Ignores case; if two columns share a name, the first one wins. The reference points into saida
// and lasts until the next preparation.
const Campo& campo_de(const Comando::Impl& c, const std::string& nome) {
    if (!c.tem_linha) throw ErroBanco("Nenhum registro corrente para ler " + nome, 0, 0);
    std::string chave = maiusculas(nome);
    for (const auto& f : c.saida)
        if (f.nome == chave) return f;
    throw ErroBanco("Campo " + chave + " não existe no resultado", 0, 0);
}

// The row holds only the blob's id; the content is fetched here, in the command's transaction, and
// returned whole.
std::string le_blob(Comando::Impl& c, const void* id) {
    auto* anexo = c.conexao->anexo_ativo();
    auto* tra = transacao_ativa(c);
    return protege_em(c.conexao, [&] {
        ISC_QUAD quad;
        std::memcpy(&quad, id, sizeof quad);
        auto* blob = anexo->openBlob(&c.st, tra, &quad, 0, nullptr);
        std::string conteudo;
        try {
            char pedaco[16384];
            unsigned lidos = 0;
            for (;;) {
                int r = blob->getSegment(&c.st, sizeof pedaco, pedaco, &lidos);
                // RESULT_SEGMENT means that the segment is longer than the buffer and continues in
                // the next call. A 40000-byte segment arrives as 16384, 16384 and 7232 bytes; any
                // other result ends the loop.
                if (r != Firebird::IStatus::RESULT_OK && r != Firebird::IStatus::RESULT_SEGMENT) break;
                conteudo.append(pedaco, lidos);
            }
            blob->close(&c.st);
        } catch (...) {
            blob->release();
            throw;
        }
        return conteudo;
    });
}

// Holds a reference to the command, so it must not outlive it; the getters use it within a single
// call.
LeitorBlob leitor(Comando::Impl& c) {
    return [&c](const void* id) { return le_blob(c, id); };
}

}  // namespace

// The other getters turn a NULL into an empty text, a zero or an empty optional; this is how to
// tell it from a real "" or 0.
bool Comando::nulo(const std::string& nome) const { return le_nulo(campo_de(*impl_, nome), impl_->buf_saida.data()); }
std::string Comando::texto(const std::string& nome) const {
    return le_texto(campo_de(*impl_, nome), impl_->buf_saida.data(), leitor(*impl_));
}
int64_t Comando::inteiro(const std::string& nome) const {
    return le_inteiro(campo_de(*impl_, nome), impl_->buf_saida.data(), leitor(*impl_));
}
Centavos Comando::centavos(const std::string& nome) const {
    return le_centavos(campo_de(*impl_, nome), impl_->buf_saida.data(), leitor(*impl_));
}
std::optional<Data> Comando::data(const std::string& nome) const { return le_data(campo_de(*impl_, nome), impl_->buf_saida.data()); }
std::optional<Hora> Comando::hora(const std::string& nome) const { return le_hora(campo_de(*impl_, nome), impl_->buf_saida.data()); }
std::optional<DataHora> Comando::data_hora(const std::string& nome) const {
    return le_data_hora(campo_de(*impl_, nome), impl_->buf_saida.data());
}
Valor Comando::valor(const std::string& nome) const {
    return le_valor(campo_de(*impl_, nome), impl_->buf_saida.data(), leitor(*impl_));
}

}  // namespace db
