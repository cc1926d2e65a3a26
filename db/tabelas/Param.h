// The PARAM row, typed: read in one place and handed to whoever needs it, and written back
// through the same column list. CHAR columns lose their padding (VARCHAR texts such as passwords
// are kept as stored), flags are bools (only an exact "T" counts), money is centavos, dates are
// dates. A column the database does not have yet reads as empty.
#pragma once

#include "db/Banco.h"

#include <cstdint>
#include <optional>
#include <string>

namespace db {

// How the bureau is reached: X.25 through a dialling modem, or TCP over dial-up or broadband.
enum class FormaAcesso { X25, Discada, BandaLarga };

struct Param {
    // Working folder; ends with "/" whenever it is not empty, however it was stored.
    std::string DIR_TRABALHO;
    std::string DIR_IMAGEM;
    std::string HOST, PORTA;
    std::string USUARIO, SENHA;   // default bureau operator login
    std::string NOME_FANTASIA;

    // As stored: FORMA_ACESSO "0" is TCP/IP, "1" X.25; CONEXAO_TCP "0" dial-up, "1" broadband.
    std::string FORMA_ACESSO, CONEXAO_TCP;
    // Derived from the two columns above when the row is read: FORMA_ACESSO "0" is TCP/IP, over
    // dial-up when CONEXAO_TCP is "0", else broadband; any other value takes the X.25 path.
    FormaAcesso forma_acesso = FormaAcesso::X25;
    // FORMA_ACESSO is exactly "1": an empty one dials X.25 without offering the Cancela button.
    bool x25_declarado = false;

    // Dial-up and X.25 line settings, sent to the link library as they are.
    std::string PROVEDOR;
    std::string PORTA_COM, STR_INICIALIZACAO, VELOCIDADE, LINHA_EXTERNA, TELEFONE;
    std::string NIU_1, SENHA_NIU_1, DTE;
    std::string TIPO_DISCAGEM;   // "0" pulse, "1" tone

    bool UTILIZA_LEITORA = false;
    bool EXIGE_USUARIO_SENHA = false;
    bool OCULTA_SENHA = false;
    bool CONSULTA_PARAMETRIZADA = false;
    std::optional<Centavos> VR_LIMITE_BACEN;       // empty counts as 0 where compared
    std::optional<Centavos> VR_LIMITE_CONFIRMEI;

    std::optional<int> MARGEM_INFERIOR, MARGEM_SUPERIOR;

    std::optional<Data> DT_VERSAO;
    std::optional<Data> DT_APLICATIVO1, DT_APLICATIVO2, DT_DLL, DT_IMAGEM;

    bool x25() const { return forma_acesso == FormaAcesso::X25; }
    bool discada() const { return forma_acesso == FormaAcesso::Discada; }
    bool banda_larga() const { return forma_acesso == FormaAcesso::BandaLarga; }

    bool operator==(const Param&) const = default;
};

inline const std::string sql_param = "SELECT * FROM PARAM";

// The first row the server returns; with no row, every field is empty.
Param Le_param(Transacao& transacao);

// Writes the columns whose values differ between `lido` (as read) and `novo`, in one UPDATE,
// so a setting nobody changed keeps its stored value, null included. An empty text or value is
// written as null, a flag as "T"/"F", the working folder with its trailing "/". Runs in
// `transacao` and leaves committing to the caller. Nothing to write: no statement at all.
void Grava_param(Transacao& transacao, const Param& lido, const Param& novo);

// A folder as every reader expects it: "" stays "", anything else ends with "/".
std::string Pasta_com_separador(std::string pasta);

}  // namespace db
