// The control panel's rules, without windows: the editable copy of the PARAM row and how it is
// written back, the modem speeds and the positions stored for them, the bureau login range,
// which groups the bound values enable, and the dial-up connection list the link returns.
#pragma once

#include "db/Banco.h"
#include "db/tabelas/Param.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace config {

// Columns the panel edits. Every one is a fixed name: nothing typed ever reaches the SQL text.
enum class Coluna {
    NOME_FANTASIA, DIR_TRABALHO, DIR_IMAGEM, FORMA_ACESSO, USUARIO, SENHA,
    UTILIZA_LEITORA, EXIGE_USUARIO_SENHA, OCULTA_SENHA,
    HOST, PORTA, CONEXAO_TCP, PROVEDOR,
    TELEFONE, LINHA_EXTERNA, TIPO_DISCAGEM, NIU_1, SENHA_NIU_1, DTE, STR_INICIALIZACAO, VELOCIDADE, PORTA_COM,
    CONSULTA_PARAMETRIZADA, VR_LIMITE_BACEN, VR_LIMITE_CONFIRMEI,
};
const char* nome_coluna(Coluna coluna);

// The PARAM row as the panel's controls hold it: texts as stored, check boxes "T"/"F", radio
// groups "0"/"1", values in centavos. Only the columns changed here are written back, so a
// setting the screen never touched keeps its stored value, null included.
class EdicaoParam {
public:
    // From the typed row. CONEXAO_TCP comes apart because the typed row keeps it only folded
    // into the access mode, which loses it while X.25 is chosen.
    EdicaoParam(const db::Param& param, const std::string& conexao_tcp);
    static EdicaoParam Le(db::Transacao& transacao);

    const std::string& texto(Coluna coluna) const;
    std::optional<int64_t> centavos(Coluna coluna) const;
    bool marcada(Coluna coluna) const { return texto(coluna) == "T"; }

    void define(Coluna coluna, const std::string& valor);
    void define_centavos(Coluna coluna, std::optional<int64_t> valor);
    void marca(Coluna coluna, bool marcada) { define(coluna, marcada ? "T" : "F"); }

    bool editando() const { return !alteradas_.empty(); }
    // Writes the changed columns and commits retaining; a failure rolls back retaining and is
    // passed on, the changes kept for another try.
    void Grava(db::Transacao& transacao);
    void Cancela();

private:
    std::map<Coluna, std::string> textos_;
    std::map<Coluna, std::optional<int64_t>> valores_;
    std::map<Coluna, std::string> textos_lidos_;
    std::map<Coluna, std::optional<int64_t>> valores_lidos_;
    std::set<Coluna> alteradas_;
};

// Modem speeds in list order; the position ("0" to "9") is what PARAM.VELOCIDADE keeps and the
// X.25 connection passes on.
const QStringList& Velocidades();
// Position of a stored VELOCIDADE; nothing for a value outside the list.
std::optional<int> Posicao_velocidade(const std::string& velocidade);

// A bureau operator login typed into the panel: throws quiral::Erro with the refusal. Only a
// whole number in one of the two ranges passes; empty text is not a number.
void Confere_usuario_bureau(const QString& texto);

// The link's answer, one connection per line: the names up to the first empty line.
QStringList Conexoes_discadas(const std::string& resposta_win1252);

// Groups whose enabling follows a bound value: enabled while `coluna` holds `valor`.
struct RegraHabilitacao {
    const char* grupo;
    Coluna coluna;
    const char* valor;
};
const std::vector<RegraHabilitacao>& Regras_habilitacao();
bool Habilitado(const RegraHabilitacao& regra, const EdicaoParam& edicao);

// Screen resolution choices, as kept in the configuration file ("Tela"/"Resolucao").
const QStringList& Resolucoes();
int Posicao_resolucao(const QString& valor);   // "1024x768" is the second; anything else the first

}  // namespace config
