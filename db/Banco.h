// Thin RAII layer over the Firebird OO API: connection, transaction, statements with
// :NAMED parameters, exact money, and errors carrying Firebird's own text and codes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "db/Centavos.h"
#include "db/MotorBanco.h"

namespace db {

// Firebird error: the engine's text (after OrientacaoErro's sentence for common failures), SQLCODE, GDS code.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const std::string& texto, int sqlcode, intptr_t gdscode, bool conexao_perdida = false)
        : std::runtime_error(texto), sqlcode_(sqlcode), gdscode_(gdscode), conexao_perdida_(conexao_perdida) {}
    int sqlcode() const { return sqlcode_; }
    intptr_t gdscode() const { return gdscode_; }
    // The attachment is gone (network broken, server stopped or restarted, database shut
    // down) or could not be made again: the connection's next use attaches again.
    bool conexao_perdida() const { return conexao_perdida_; }
    // Another transaction holds what this one tried to change (a no-wait lock or an update
    // conflict): once that one ends, trying again may succeed.
    bool conflito() const {
        constexpr intptr_t deadlock = 335544336, lock_conflict = 335544345, update_conflict = 335545096;
        return gdscode_ == deadlock || gdscode_ == lock_conflict || gdscode_ == update_conflict;
    }
    // A metadata change refused, which also happens while another transaction changes the same
    // object.
    bool metadados_recusados() const { return gdscode_ == 335544351; }
private:
    int sqlcode_;
    intptr_t gdscode_;
    bool conexao_perdida_;
};

// The operator's words when an attachment is lost or cannot be made again; the engine's own
// text follows them as the detail.
inline const char* const texto_conexao_perdida =
    "A conexão com o banco de dados foi perdida. A operação não foi concluída; a próxima operação "
    "conecta de novo ao banco de dados.";
inline const char* const texto_reconexao_falhou =
    "A conexão com o banco de dados foi perdida e não pôde ser restabelecida. Verifique o servidor e "
    "tente novamente.";

struct Data { int ano = 0, mes = 0, dia = 0; auto operator<=>(const Data&) const = default; };
struct Hora { int hora = 0, minuto = 0, segundo = 0, decimilesimo = 0; auto operator<=>(const Hora&) const = default; };
struct DataHora { Data data; Hora hora; auto operator<=>(const DataHora&) const = default; };

using Valor = std::variant<std::monostate, std::string, int32_t, int64_t, Data, Hora, DataHora, Centavos>;

class Transacao;

// One attachment. Name: a plain path uses the embedded engine; "host:/path" or
// "host/port:/path" reaches a server. Parameters are "user_name=..." / "password=..." lines
// (also "sql_role_name=", and "force_write=0|1" which changes the database's forced writes,
// on by default); any other key is refused. Texts travel as UTF-8; the engine converts
// them to and from the columns' WIN1252. Constructing one prepares the shared engine (Motor.h).
// Disconnecting rolls back its transactions and lets its statements' engine handles go; a
// statement is prepared again on its first use after the next attachment.
// A lost attachment (see ErroBanco::conexao_perdida) is let go the same way, with the error
// that found it told in Portuguese; the next use of the connection attaches again by itself.
class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    void define_nome(const std::string& nome);
    const std::string& nome() const;
    void define_parametros(const std::vector<std::string>& linhas);  // replaces the account lines
    void limpa_parametros();
    // The installation's site key (hex, db/SenhaCifrada.h) for the bureau passwords stored in
    // this database; empty when the installation has none yet.
    void define_chave_site(const std::string& chave);
    const std::string& chave_site() const;

    void conecta();                 // SQL dialect 3, connection charset UTF8
    void desconecta();              // rolls back an active default transaction first
    bool conectada() const;

    // Creates a new database file (default charset WIN1252, dialect 3) and leaves it attached.
    void cria_banco();

    // The connection's default transaction (read_committed, rec_version, nowait, write).
    Transacao& transacao();

    struct Impl;
    Impl& impl();
private:
    std::unique_ptr<Impl> impl_;
};

class Transacao {
public:
    explicit Transacao(Conexao& conexao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void inicia();
    void inicia_se_inativa();       // "start unless active"
    bool ativa() const;
    void commit();
    void rollback();
    void commit_retaining();
    void rollback_retaining();

    // Runs a statement that needs no parameters and returns no rows (DDL included).
    void executa_direto(const std::string& sql);

    Conexao& conexao();
    struct Impl;
    Impl& impl();
private:
    std::unique_ptr<Impl> impl_;
};

// A prepared statement with :NAME parameters (a name may repeat). Prepare once, run many times,
// also across a reconnection of its connection (it is prepared again when first used there; an
// open cursor does not survive it).
// Values keep their own type on the wire and the engine converts them to the column's type;
// a parameter never defined travels as null. Statements start their transaction when it is
// not active. A hard commit or rollback closes the transaction's open cursors.
class Comando {
public:
    Comando(Transacao& transacao, const std::string& sql);
    ~Comando();
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    void define(const std::string& nome, const Valor& valor);   // name without the colon, any case
    void define_nulo(const std::string& nome);

    void executa();                 // runs it; RETURNING values or a SELECT's first row become the current row
    void abre();                    // opens the cursor; positions before the first row
    bool proximo();                 // fetches the next row; false at the end
    void fecha();
    bool aberto() const;

    // Fields of the current row, by name (case-insensitive).
    bool nulo(const std::string& campo) const;
    // "" for null; CHAR keeps its blanks; numbers "-1234.57"; dates "YYYY-MM-DD";
    // times "HH:MM:SS" (".ffff" when there are fractions); timestamps "YYYY-MM-DD HH:MM:SS"; blobs whole.
    std::string texto(const std::string& campo) const;
    int64_t inteiro(const std::string& campo) const;     // 0 for null; decimals truncated
    Centavos centavos(const std::string& campo) const;   // any scale to 2 places (a 3rd decimal rounds half away from zero)
    std::optional<Data> data(const std::string& campo) const;
    std::optional<Hora> hora(const std::string& campo) const;
    std::optional<DataHora> data_hora(const std::string& campo) const;
    Valor valor(const std::string& campo) const;          // scale 2 gives Centavos; other scales, floats, blobs: text
    std::vector<std::string> campos() const;             // output column names in order

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace db
