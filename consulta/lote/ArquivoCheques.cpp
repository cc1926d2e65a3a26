/*
 * Reads a cheque file into a lot, line by line, and collects a message for each refused line
 * instead of stopping. preenche builds a new record from the fields, Verifica_campos checks it as
 * a whole, the identity is looked up among the cheques already taken, and Inclui_cheque has the
 * last word. The order matters, because a line counts as read only once it is in the lot.
 */
#include "consulta/lote/ArquivoCheques.h"
#include "consulta/lote/IdentidadeCheque.h"

#include "consulta/entrada/LimitesCampos.h"
#include "consulta/lote/InclusaoLote.h"
#include "consulta/lote/LinhasArquivo.h"

#include <optional>
#include <unordered_map>
#include <utility>

namespace consulta {
namespace {

using C = CampoEntrada;

// The arrays follow the columns of the file, and their sizes, 6 and 11, tell the layouts apart.
// CMC7 here stands for either kind of line until campo_da_linha decides.
constexpr C campos_cmc7[] = {C::CMC7, C::CIC, C::VALOR, C::DT_VENCIMENTO, C::DDD, C::TELEFONE};
constexpr C campos_banco[] = {C::COMP, C::BANCO, C::AGENCIA, C::CONTA_CORRENTE, C::NUMERO, C::DIGITO,
                              C::CIC, C::VALOR, C::DT_VENCIMENTO, C::DDD, C::TELEFONE};

// The reader's line starts with '<'; anything else in that place is a typed line.
C campo_da_linha(const QString& texto) { return texto.startsWith(u'<') ? C::CMC7 : C::CMC7_DIGITADO; }

std::optional<QString> preenche(RegistroCheque& registro, const QStringList& valores, const QString& produto) {
    const auto quantos = static_cast<std::size_t>(valores.size());
    const bool com_cmc7 = quantos == std::size(campos_cmc7);
    // Empty fields count too, so an extra ';' at the end of a good line makes 7 or 12 and is
    // refused.
    if (!com_cmc7 && quantos != std::size(campos_banco))
        return QStringLiteral("a linha deve ter 6 campos (CMC-7) ou 11 (dados do cheque), separados por ';'.");
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QString valor = valores[i].trimmed();
        C campo = com_cmc7 ? campos_cmc7[i] : campos_banco[i];
        if (campo == C::CMC7) campo = campo_da_linha(valor);
        // The limit comes before define, so an overlong text never reaches the field rules. The
        // first failure ends the line.
        if (auto r = Confere_limite(campo, valor)) return r;
        if (auto r = registro.define(campo, valor, produto).recusa) return r->mensagem;
    }
    return std::nullopt;
}

}  // namespace

std::vector<LinhaRecusada> Le_arquivo_cheques(const std::string& caminho, const QString& produto, const QDate& hoje,
                                              LoteCheques& lote) {
    std::vector<LinhaRecusada> recusadas;
    std::unordered_map<QString, int> linha_do_cheque;
    int numero = 0;
    for (const QString& linha : Le_linhas_arquivo(caminho)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++numero;
        const QString texto = linha.trimmed();
        if (texto.isEmpty() || texto.startsWith(u'#')) continue;
        RegistroCheque registro;
        if (auto erro = preenche(registro, texto.split(u';'), produto)) {
            // The message can quote what the file holds, hence Texto_visivel; the repeat message
            // below carries only a number.
            recusadas.push_back({numero, Texto_visivel(*erro, 200)});
            continue;
        }
        // The line's own faults first, so that a repeat is only ever a sound cheque read twice.
        if (auto r = Verifica_campos(registro, hoje)) {
            recusadas.push_back({numero, Texto_visivel(r->mensagem, 200)});
            continue;
        }
        const QString identidade = Identidade_cheque(registro);
        // A record with an empty identity takes no part in the repeat check, neither here nor at
        // the end of the loop.
        if (!identidade.isEmpty()) {
            if (auto ja = linha_do_cheque.find(identidade); ja != linha_do_cheque.end()) {
                recusadas.push_back({numero, QStringLiteral("cheque repetido (o mesmo da linha %1): pulado.").arg(ja->second)});
                continue;
            }
        }
        if (auto r = Inclui_cheque(lote, registro, hoje, [] { return true; })) {
            recusadas.push_back({numero, Texto_visivel(r->mensagem, 200)});
            continue;
        }
        if (!identidade.isEmpty()) linha_do_cheque.emplace(identidade, numero);
    }
    return recusadas;
}

}  // namespace consulta
