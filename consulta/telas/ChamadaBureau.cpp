/*
 * Carries one consultation to the bureau and brings its raw answer back as text. Executa_chamada
 * picks the X.25 or TCP path from the parameters; both make their library calls through chama,
 * which converts the arguments to Windows-1252 and hands the call to the runner. The answer stays
 * in Windows-1252 until the path has ended.
 */
#include "ChamadaBureau.h"

#include "ExecutorChamada.h"
#include "LigacaoVelune.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <charconv>

namespace consulta {
namespace {

using quiral::bureau::ExecutorChamada;
using quiral::bureau::LigacaoVelune;

std::vector<std::string> para_biblioteca(std::vector<std::string> argumentos) {
    for (auto& a : argumentos) a = Para_biblioteca(a);
    return argumentos;
}

// N is the number of arguments of the library function, and the list has to match it: twelve for
// the X.25 connect, none for the hang-up.
template <std::size_t N>
std::string chama(quiral::bureau::FuncaoVelune<N> funcao, std::vector<std::string> argumentos) {
    // Converted before the runner is entered, so a character that cannot be sent throws before
    // this library call is made.
    auto bytes = para_biblioteca(std::move(argumentos));
    return ExecutorChamada::executa([funcao, bytes] { return LigacaoVelune::chama<N>(funcao, bytes); });
}

// The connect status read as a whole number, blanks before it allowed; nothing when it is not one.
std::optional<int> status_numerico(const std::string& texto) {
    // Only the first two characters count. " 0" reads as 0, but "0 " is no number, because the
    // blank is left over after the digit.
    std::string_view s = std::string_view(texto).substr(0, 2);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int valor = 0;
    auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), valor);
    if (s.empty() || erro != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return valor;
}

std::string via_x25(LigacaoVelune& ligacao, const ChamadaConsulta& c) {
    const ParametrosTela& p = c.param;
    try {
        c.discando(true);
        std::string bruta = chama<12>(ligacao.ConectarX25,
                                      {p.PORTA_COM, p.STR_INICIALIZACAO, p.VELOCIDADE, p.LINHA_EXTERNA + p.TELEFONE,
                                       p.NIU_1, p.SENHA_NIU_1, c.usuario, c.senha, p.TIPO_DISCAGEM, "2", "0", p.DTE});
        const auto status = status_numerico(bruta);
        if (!status) throw quiral::Erro(texto_falha_x25);
        // After status 0 the query's answer replaces the connect text.
        if (*status == 0) bruta = chama<29>(ligacao.ConsultaX25, c.argumentos(true));
        return bruta;
    } catch (const std::exception&) {
        // Replaces the cause, so even a character refused by Para_biblioteca shows up here as the
        // connection failure; on the TCP path its own message goes through.
        throw quiral::Erro(texto_falha_x25);
    }
}

std::string via_tcp(LigacaoVelune& ligacao, const ChamadaConsulta& c) {
    if (c.param.discada()) chama<1>(ligacao.DialUPConectar, {c.param.PROVEDOR});
    std::string bruta = chama<30>(ligacao.ConsultaSocket, c.argumentos(false));
    if (c.param.discada()) chama<0>(ligacao.DialUPDesconectar, {});
    return bruta;
}

}  // namespace

std::string Para_biblioteca(const std::string& utf8) {
    try {
        return quiral::utf8_para_win1252(utf8);
    } catch (const quiral::ErroCodificacao&) {
        throw quiral::Erro(QStringLiteral("O texto \"%1\" tem caracteres que não podem ser enviados ao bureau.")
                               .arg(QString::fromStdString(utf8)));
    }
}

QString Executa_chamada(LigacaoVelune& ligacao, const ChamadaConsulta& chamada) {
    const std::string bruta = chamada.param.x25() ? via_x25(ligacao, chamada) : via_tcp(ligacao, chamada);
    return QString::fromStdString(quiral::win1252_para_utf8(bruta));
}

}  // namespace consulta
