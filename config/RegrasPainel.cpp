/*
 * Holds the panel's decisions apart from its widgets: conversions between stored text and what is
 * shown, checks on typed input, and the write of the edited row. EdicaoParam compares two copies
 * of the row to know whether there is anything to write, and the other functions keep no state
 * beyond fixed tables.
 */
#include "config/RegrasPainel.h"

#include "db/TrabalhoConfirmado.h"
#include "seguranca/CredenciaisOnLine.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

namespace config {

void EdicaoParam::Grava(db::Transacao& transacao) {
    if (!editando()) return;
    transacao.inicia_se_inativa();
    // If the write throws, the lines below are skipped: both copies stay as they were and
    // editando() remains true.
    db::executa_confirmando(transacao, [&] { db::Grava_param(transacao, lido_, atual_); });
    // Done before lido_ takes the copy; the other way round, an added separator would count as a
    // new pending change.
    atual_.DIR_TRABALHO = db::Pasta_com_separador(atual_.DIR_TRABALHO);
    lido_ = atual_;
}

const QStringList& Velocidades() {
    static const QStringList lista{"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    return lista;
}

std::optional<int> Posicao_velocidade(const std::string& velocidade) {
    bool ok = false;
    const int posicao = QString::fromStdString(velocidade).trimmed().toInt(&ok);
    // "5" gives 5, which is 9600 in the list; "9600" itself is out of range, and empty text fails
    // the conversion.
    if (!ok || posicao < 0 || posicao >= Velocidades().size()) return std::nullopt;
    return posicao;
}

void Confere_usuario_bureau(const QString& texto) {
    bool ok = false;
    // A number too large for long long also clears ok, so it gets the first message.
    const long long codigo = texto.trimmed().toLongLong(&ok);
    if (!ok) throw quiral::Erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    if (!seguranca::Codigo_operador_valido(codigo)) throw quiral::Erro("Usuário inválido.");
}

QStringList Conexoes_discadas(const std::string& resposta_win1252) {
    const QString texto = QString::fromStdString(quiral::win1252_para_utf8(resposta_win1252));
    QStringList nomes;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        // The "\r" goes before the empty test, so "A\r\nB\r\n\r\nC" yields A and B.
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (linha.isEmpty()) break;
        nomes << linha;
    }
    return nomes;
}

namespace {
// Only an exact "0" is dial-up; empty or other text counts as broadband.
bool discada(const db::Param& p) { return p.CONEXAO_TCP == "0"; }
}  // namespace

const std::vector<RegraHabilitacao>& Regras_habilitacao() {
    static const std::vector<RegraHabilitacao> regras{
        {"gb_provedor", discada},   // dial-up only
        {"gb_disponibilidade", discada},
        {"gb_limites", [](const db::Param& p) { return p.CONSULTA_PARAMETRIZADA; }},
    };
    return regras;
}

}  // namespace config
