/*
 * Turns connecting, querying and hanging up into calls of the bureau library, chosen by the access
 * mode in the parameter row. Arguments are converted to Windows-1252 before a call and answers are
 * decoded after it. The calls go through ExecutorChamada with cancela as the way to stop them, and
 * those over X.25 also through chama_x25, which replaces line failures with one fixed message.
 * Callers open first, query as often as they need and close last, because the destructor does not
 * hang up.
 */
#include "consulta/motor/SessaoBureau.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <charconv>

namespace consulta {
namespace {

using quiral::bureau::ExecutorChamada;
using quiral::bureau::LigacaoVelune;

// The first argument that Windows-1252 cannot hold throws here, before the library is called.
std::vector<std::string> para_biblioteca(const std::vector<std::string>& argumentos) {
    std::vector<std::string> bytes;
    bytes.reserve(argumentos.size());
    for (const auto& a : argumentos) bytes.push_back(Para_biblioteca(a));
    return bytes;
}

// The connect status read as a whole number, blanks before it allowed; nothing when it is not one.
std::optional<int> status_numerico(const std::string& texto) {
    std::string_view s = std::string_view(texto).substr(0, 2);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int valor = 0;
    auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), valor);
    // The number must fill what is left of the two characters: "3 " stops at the blank and gives
    // nothing, as does an empty text.
    if (s.empty() || erro != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return valor;
}

QString de_biblioteca(const std::string& bytes) { return QString::fromStdString(quiral::win1252_para_utf8(bytes)); }

}  // namespace

std::string Para_biblioteca(const std::string& utf8) {
    try {
        return quiral::utf8_para_win1252(utf8);
    } catch (const quiral::ErroCodificacao&) {
        throw quiral::Erro(QStringLiteral("O texto \"%1\" tem caracteres que não podem ser enviados ao bureau.")
                               .arg(QString::fromStdString(utf8)));
    }
}

SessaoBureau::SessaoBureau(LigacaoVelune& ligacao, const db::Param& param, Operador operador,
                           std::function<void(bool)> discando)
    : ligacao_(ligacao), param_(param), operador_(std::move(operador)), discando_(std::move(discando)) {}

SessaoBureau::~SessaoBureau() {
    // Runs even when abre threw after reporting true, so the listener is not left believing that a
    // dial is under way.
    if (discando_ && param_.x25()) discando_(false);
}

void SessaoBureau::cancela() { ligacao_.CancelarDiscagemX25(); }

// Over X.25 any failure of the line becomes the packet-network message; what the operator
// typed and the runner's own refusals are reported as what they are.
std::string SessaoBureau::chama_x25(const std::function<std::string()>& chamada) {
    try {
        return ExecutorChamada::executa(chamada, [this] { cancela(); });
    } catch (const quiral::bureau::ChamadaAbandonada&) {
        // These two handlers stand before the general one so that both exceptions keep their type
        // and text.
        throw;
    } catch (const quiral::bureau::ChamadaEmAndamento&) {
        throw;
    } catch (const std::exception&) {
        // The original text is dropped here. Arguments are converted before this method is called,
        // so the message naming an unsendable text is not replaced.
        throw quiral::Erro(texto_falha_x25);
    }
}

std::optional<QString> SessaoBureau::abre() {
    const db::Param& p = param_;
    if (p.x25()) {
        if (discando_) discando_(true);
        const auto argumentos =
            para_biblioteca({p.PORTA_COM, p.STR_INICIALIZACAO, p.VELOCIDADE, p.LINHA_EXTERNA + p.TELEFONE, p.NIU_1,
                             p.SENHA_NIU_1, operador_.usuario, operador_.senha, p.TIPO_DISCAGEM, "2", "0", p.DTE});
        // The template number must match the list above: 12 arguments, with LINHA_EXTERNA and
        // TELEFONE joined into one. The function and arguments are copied into the lambda, so it
        // refers to nothing in this frame.
        const std::string texto =
            chama_x25([f = ligacao_.ConectarX25, argumentos] { return LigacaoVelune::chama<12>(f, argumentos); });
        const auto status = status_numerico(texto);
        // What the library said is the only clue to why the network refused.
        if (!status) throw quiral::Erro(texto_falha_x25 + QLatin1Char('\n') + de_biblioteca(texto));
        // A status such as 03 is not an exception: the whole text goes back to the caller, who
        // must not query after it.
        if (*status != 0) return de_biblioteca(texto);
        return std::nullopt;
    }
    if (p.discada()) {
        const auto argumentos = para_biblioteca({p.PROVEDOR});
        ExecutorChamada::executa([f = ligacao_.DialUPConectar, argumentos] { return LigacaoVelune::chama<1>(f, argumentos); },
                                 [this] { cancela(); });
    }
    return std::nullopt;
}

QString SessaoBureau::consulta(const Slots& valores) {
    if (param_.x25()) {
        const auto argumentos = para_biblioteca(Argumentos_x25(valores));
        return de_biblioteca(
            chama_x25([f = ligacao_.ConsultaX25, argumentos] { return LigacaoVelune::chama<29>(f, argumentos); }));
    }
    // Both TCP modes share this call. The same slots go out as 30 arguments here and as 29 over
    // X.25.
    const auto argumentos = para_biblioteca(Argumentos_socket(valores));
    return de_biblioteca(ExecutorChamada::executa(
        [f = ligacao_.ConsultaSocket, argumentos] { return LigacaoVelune::chama<30>(f, argumentos); },
        [this] { cancela(); }));
}

void SessaoBureau::encerra() {
    if (!param_.discada()) return;
    ExecutorChamada::executa([f = ligacao_.DialUPDesconectar] { return LigacaoVelune::chama<0>(f, {}); },
                             [this] { cancela(); });
}

}  // namespace consulta
