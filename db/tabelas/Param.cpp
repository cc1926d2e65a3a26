/*
 * Reads the PARAM row into a `Param` and writes back just the columns that changed. `colunas()`
 * ties each column name to a member pointer, and std::visit uses the member's type to pick the
 * matching overload of `le`, `igual` or `valor_gravado`. The password goes through `senha_lida`
 * after reading and `senha_para_gravar` before writing, while changes are judged on the value the
 * caller handles. `Grava_param` therefore expects as `lido` the result of an earlier `Le_param`.
 */
#include "db/tabelas/Param.h"

#include "db/SenhaCifrada.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <variant>
#include <vector>

namespace db {
namespace {

constexpr std::string_view coluna_senha = "PARAM.SENHA";

std::string maiusculas(std::string s) {
    // Taken as unsigned char because std::toupper is undefined for negative values, which accented
    // letters can give.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string sem_brancos_finais(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// VARCHAR texts are kept as stored; CHAR(n) ones lose their padding.
enum class Texto { Varchar, Char };
struct CampoTexto {
    std::string Param::*membro;
    Texto forma;
};

using Membro = std::variant<CampoTexto, bool Param::*, std::optional<Centavos> Param::*, std::optional<int> Param::*,
                            std::optional<Data> Param::*>;

// The name must be in upper case, since `Linha` looks it up as is among upper-cased keys. It also
// becomes the column and the parameter name in the UPDATE.
struct ColunaParam {
    const char* nome;
    Membro membro;
};

// Every column of the row, the one list both reading and writing go through.
const std::vector<ColunaParam>& colunas() {
    static const std::vector<ColunaParam> lista{
        {"DIR_TRABALHO", CampoTexto{&Param::DIR_TRABALHO, Texto::Varchar}},
        {"DIR_IMAGEM", CampoTexto{&Param::DIR_IMAGEM, Texto::Varchar}},
        {"HOST", CampoTexto{&Param::HOST, Texto::Char}},
        {"PORTA", CampoTexto{&Param::PORTA, Texto::Varchar}},
        {"USUARIO", CampoTexto{&Param::USUARIO, Texto::Varchar}},
        {"SENHA", CampoTexto{&Param::SENHA, Texto::Varchar}},
        {"NOME_FANTASIA", CampoTexto{&Param::NOME_FANTASIA, Texto::Varchar}},
        {"FORMA_ACESSO", CampoTexto{&Param::FORMA_ACESSO, Texto::Char}},
        {"CONEXAO_TCP", CampoTexto{&Param::CONEXAO_TCP, Texto::Char}},
        {"PROVEDOR", CampoTexto{&Param::PROVEDOR, Texto::Varchar}},
        {"PORTA_COM", CampoTexto{&Param::PORTA_COM, Texto::Varchar}},
        {"STR_INICIALIZACAO", CampoTexto{&Param::STR_INICIALIZACAO, Texto::Varchar}},
        {"VELOCIDADE", CampoTexto{&Param::VELOCIDADE, Texto::Varchar}},
        {"LINHA_EXTERNA", CampoTexto{&Param::LINHA_EXTERNA, Texto::Varchar}},
        {"TELEFONE", CampoTexto{&Param::TELEFONE, Texto::Varchar}},
        {"NIU_1", CampoTexto{&Param::NIU_1, Texto::Varchar}},
        {"SENHA_NIU_1", CampoTexto{&Param::SENHA_NIU_1, Texto::Varchar}},
        {"DTE", CampoTexto{&Param::DTE, Texto::Varchar}},
        {"TIPO_DISCAGEM", CampoTexto{&Param::TIPO_DISCAGEM, Texto::Char}},
        {"UTILIZA_LEITORA", &Param::UTILIZA_LEITORA},
        {"EXIGE_USUARIO_SENHA", &Param::EXIGE_USUARIO_SENHA},
        {"OCULTA_SENHA", &Param::OCULTA_SENHA},
        {"CONSULTA_PARAMETRIZADA", &Param::CONSULTA_PARAMETRIZADA},
        {"VR_LIMITE_BACEN", &Param::VR_LIMITE_BACEN},
        {"VR_LIMITE_CONFIRMEI", &Param::VR_LIMITE_CONFIRMEI},
        {"MARGEM_INFERIOR", &Param::MARGEM_INFERIOR},
        {"MARGEM_SUPERIOR", &Param::MARGEM_SUPERIOR},
        {"DT_VERSAO", &Param::DT_VERSAO},
        {"DT_APLICATIVO1", &Param::DT_APLICATIVO1},
        {"DT_APLICATIVO2", &Param::DT_APLICATIVO2},
        {"DT_DLL", &Param::DT_DLL},
        {"DT_IMAGEM", &Param::DT_IMAGEM},
    };
    return lista;
}

// The row by column name, tolerant of columns a database at an older version lacks.
class Linha {
public:
    // Holds its own map of values, so the row can be read in any order, whatever order the query
    // returned its columns in.
    explicit Linha(Comando& qr) {
        for (const auto& campo : qr.campos()) valores_[maiusculas(campo)] = qr.valor(campo);
    }

    void le(const char* coluna, const CampoTexto& campo, Param& p) const {
        std::string& destino = p.*campo.membro;
        destino = texto(coluna);
        if (campo.forma == Texto::Char) destino = sem_brancos_finais(destino);
    }
    // Just "T" is true; null, a missing column, "F" and a lower-case "t" all read as false.
    void le(const char* coluna, bool Param::*membro, Param& p) const {
        p.*membro = sem_brancos_finais(texto(coluna)) == "T";
    }
    // Integer columns hold whole units and are scaled: 50 becomes Centavos{5000}. The reset comes
    // first so that null, a missing column or another type leaves no value instead of the default.
    void le(const char* coluna, std::optional<Centavos> Param::*membro, Param& p) const {
        const Valor* v = procura(coluna);
        auto& destino = p.*membro;
        destino.reset();
        if (!v) return;
        if (const auto* c = std::get_if<Centavos>(v)) destino = *c;
        else if (const auto* i = std::get_if<int32_t>(v)) destino = Centavos{int64_t(*i) * 100};
        else if (const auto* l = std::get_if<int64_t>(v)) destino = Centavos{*l * 100};
    }
    void le(const char* coluna, std::optional<int> Param::*membro, Param& p) const {
        const Valor* v = procura(coluna);
        auto& destino = p.*membro;
        destino.reset();
        if (!v) return;
        if (const auto* i = std::get_if<int32_t>(v)) destino = *i;
        else if (const auto* l = std::get_if<int64_t>(v)) destino = int(*l);
    }
    void le(const char* coluna, std::optional<Data> Param::*membro, Param& p) const {
        const Valor* v = procura(coluna);
        auto& destino = p.*membro;
        destino.reset();
        if (!v) return;
        if (const auto* d = std::get_if<Data>(v)) destino = *d;
    }

private:
    // Integers are accepted for text members too: a numeric 8085 reads as "8085". Null, a missing
    // column or another type gives an empty text.
    std::string texto(const char* coluna) const {
        const Valor* v = procura(coluna);
        if (!v) return {};
        if (const auto* s = std::get_if<std::string>(v)) return *s;
        if (const auto* i = std::get_if<int32_t>(v)) return std::to_string(*i);
        if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
        return {};
    }
    // Null and a missing column both come back as nullptr, so the readers treat them alike.
    const Valor* procura(const char* coluna) const {
        auto it = valores_.find(coluna);
        if (it == valores_.end() || std::holds_alternative<std::monostate>(it->second)) return nullptr;
        return &it->second;
    }
    std::map<std::string, Valor> valores_;
};

// "0" with "0" is Discada, and "0" with anything else, even empty, is BandaLarga. A `forma` other
// than "0", an empty one included, is X25.
FormaAcesso forma_acesso(const std::string& forma, const std::string& conexao_tcp) {
    if (forma != "0") return FormaAcesso::X25;
    return conexao_tcp == "0" ? FormaAcesso::Discada : FormaAcesso::BandaLarga;
}

Param converte(const Linha& l) {
    Param p;
    for (const auto& c : colunas()) std::visit([&](const auto& membro) { l.le(c.nome, membro, p); }, c.membro);
    p.DIR_TRABALHO = Pasta_com_separador(p.DIR_TRABALHO);
    // Derived from the texts the loop has just filled, so it must come after it. These two members
    // are not in `colunas()`: changing them alone writes nothing.
    p.forma_acesso = forma_acesso(p.FORMA_ACESSO, p.CONEXAO_TCP);
    // Separates a stored "1" from the empty or unknown values that also end up as X25 above.
    p.x25_declarado = p.FORMA_ACESSO == "1";
    return p;
}

// The value a column is written with; null for an empty text or value.
Valor valor_gravado(const CampoTexto& campo, const Param& p) {
    const std::string& s = p.*campo.membro;
    return s.empty() ? Valor{} : Valor{s};
}
// A bool is written as "F", not null. A null column that read as false still stays null until the
// member changes, because equal values are not written.
Valor valor_gravado(bool Param::*membro, const Param& p) { return std::string(p.*membro ? "T" : "F"); }
Valor valor_gravado(std::optional<Centavos> Param::*membro, const Param& p) {
    return (p.*membro) ? Valor{*(p.*membro)} : Valor{};
}
Valor valor_gravado(std::optional<int> Param::*membro, const Param& p) {
    return (p.*membro) ? Valor{int32_t{*(p.*membro)}} : Valor{};
}
Valor valor_gravado(std::optional<Data> Param::*membro, const Param& p) {
    return (p.*membro) ? Valor{*(p.*membro)} : Valor{};
}

bool igual(const CampoTexto& campo, const Param& a, const Param& b) { return a.*campo.membro == b.*campo.membro; }
template <class M>
bool igual(M membro, const Param& a, const Param& b) {
    return a.*membro == b.*membro;
}

}  // namespace

// An empty folder stays empty rather than turning into the root "/". Applying it twice changes
// nothing, so reading and writing can both do so.
std::string Pasta_com_separador(std::string pasta) {
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    return pasta;
}

Param Le_param(Transacao& transacao) {
    transacao.inicia_se_inativa();
    Comando qr_param(transacao, sql_param);
    qr_param.abre();
    Param p;
    // Without a row the result keeps the defaults of `Param`, and the password step below still
    // runs on its SENHA.
    if (qr_param.proximo()) p = converte(Linha(qr_param));
    qr_param.fecha();
    p.SENHA = senha_lida(transacao, coluna_senha, p.SENHA);
    return p;
}

void Grava_param(Transacao& transacao, const Param& lido, const Param& novo) {
    Param gravado = novo;
    gravado.DIR_TRABALHO = Pasta_com_separador(gravado.DIR_TRABALHO);
    // Taken before the password is converted, so SENHA is compared in the same form as in `lido`.
    // The folder is already normalised here: adding just the final "/" does not count as a change.
    const Param comparado = gravado;
    gravado.SENHA = senha_para_gravar(transacao, coluna_senha, gravado.SENHA);
    std::vector<const ColunaParam*> alteradas;
    for (const auto& c : colunas())
        if (!std::visit([&](const auto& membro) { return igual(membro, lido, comparado); }, c.membro))
            alteradas.push_back(&c);
    // With no column to set, the UPDATE would not be valid SQL.
    if (alteradas.empty()) return;
    // With HOST and PORTA changed this builds "UPDATE PARAM SET HOST = :HOST, PORTA = :PORTA".
    // There is no WHERE, so it relies on PARAM holding a single row.
    std::string sql = "UPDATE PARAM SET ";
    for (const ColunaParam* c : alteradas) {
        if (c != alteradas.front()) sql += ", ";
        sql += std::string(c->nome) + " = :" + c->nome;
    }
    Comando qr(transacao, sql);
    for (const ColunaParam* c : alteradas) {
        // Values come from `gravado`, the copy with the converted password, not from `comparado`.
        const Valor v = std::visit([&](const auto& membro) { return valor_gravado(membro, gravado); }, c->membro);
        if (std::holds_alternative<std::monostate>(v)) qr.define_nulo(c->nome);
        else qr.define(c->nome, v);
    }
    // No commit follows here; making the change permanent is left to the caller.
    qr.executa();
}

}  // namespace db
