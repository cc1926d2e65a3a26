// libVeluneSkt.so: the 11 exports. TCP calls go through ClienteHttp; X.25 and dial-up
// through the x25 part when it is built in.
#include "veluneskt/Exportacoes.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "veluneskt/ClienteHttp.h"
#include "veluneskt/Configuracao.h"
#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"
#ifdef VELUNE_COM_X25
#include "veluneskt/x25/Discada.h"
#include "veluneskt/x25/X25.h"
#endif

namespace {

using velune::protocolo::Operacao;
namespace proto = velune::protocolo;

thread_local std::string resultado;

const char* devolve(std::string texto) {
    resultado = std::move(texto);
    return resultado.c_str();
}

std::vector<std::string> textos(std::initializer_list<const char*> argumentos) {
    std::vector<std::string> v;
    v.reserve(argumentos.size());
    for (const char* a : argumentos) v.emplace_back(a ? a : "");
    return v;
}

// No exception may cross the C boundary: a failure becomes a non-success answer.
template <class F>
const char* protege(bool registro, F&& chamada) {
    try {
        return devolve(chamada());
    } catch (const std::exception& e) {
        std::string motivo = velune::para_cp1252("Falha interna da biblioteca: ") + e.what();
        return devolve(registro ? proto::erro_registro(motivo) : proto::erro_consulta(motivo));
    } catch (...) {
        std::string motivo = velune::para_cp1252("Falha interna da biblioteca");
        return devolve(registro ? proto::erro_registro(motivo) : proto::erro_consulta(motivo));
    }
}

// host and porta are 1-based positions among the arguments.
const char* via_tcp(Operacao op, std::vector<std::string> args, std::size_t host, std::size_t porta) {
    return protege(op != Operacao::Consulta, [&] {
        std::string h = args[host - 1], p = args[porta - 1];
        return velune::tcp::envia(h, p, proto::Requisicao{op, std::move(args)}, velune::Configuracao::carrega());
    });
}

#ifndef VELUNE_COM_X25
std::string indisponivel(const char* oque) { return "99" + velune::para_cp1252(oque); }
#endif

}  // namespace

VELUNE_EXPORTA const char* ConsultaSocket(VELUNE_P30) {
    return via_tcp(Operacao::Consulta, textos({VELUNE_A30}), 4, 5);
}

VELUNE_EXPORTA const char* RegistroCheque(VELUNE_P26) {
    return via_tcp(Operacao::RegistroCheque, textos({VELUNE_A26}), 2, 3);
}

VELUNE_EXPORTA const char* CancelamentoCheque(VELUNE_P7) {
    return via_tcp(Operacao::CancelamentoCheque, textos({VELUNE_A7}), 1, 2);
}

VELUNE_EXPORTA const char* RegistroSPC(VELUNE_P22) {
    return via_tcp(Operacao::RegistroSPC, textos({VELUNE_A22}), 2, 3);
}

VELUNE_EXPORTA const char* CancelamentoSPC(VELUNE_P7) {
    return via_tcp(Operacao::CancelamentoSPC, textos({VELUNE_A7}), 1, 2);
}

#ifdef VELUNE_COM_X25

VELUNE_EXPORTA const char* ConectarX25(VELUNE_P12) {
    return protege(false, [&] { return velune::x25::conectar(textos({VELUNE_A12})); });
}

VELUNE_EXPORTA const char* ConsultaX25(VELUNE_P29) {
    return protege(false, [&] {
        auto slots = proto::slots_de_x25(textos({VELUNE_A29}));
        return velune::x25::consulta(proto::codifica(proto::Requisicao{Operacao::Consulta, std::move(slots)}));
    });
}

// Stops whatever call is under way on any access mode, from any thread: a TCP exchange
// (consultation or registration), the wait for a dial-up link, the X.25 dial or consultation.
VELUNE_EXPORTA const char* CancelarDiscagemX25() {
    return protege(false, [] {
        velune::tcp::cancela();
        velune::discada::cancelar();
        velune::x25::cancelar();
        return std::string{};
    });
}

VELUNE_EXPORTA const char* DialUPGetConexoes() {
    return protege(false, [] { return velune::discada::conexoes(); });
}

VELUNE_EXPORTA const char* DialUPConectar(VELUNE_P1) {
    // The caller does not look at this result; a failed link shows in the consultation after it.
    return protege(false, [&] {
        try {
            velune::discada::conectar(a1 ? a1 : "");
            return std::string("00");
        } catch (const velune::discada::ErroDiscada& e) {
            return proto::erro_consulta(e.what());
        }
    });
}

VELUNE_EXPORTA const char* DialUPDesconectar() {
    return protege(false, [] {
        velune::discada::desconectar();
        return std::string{};
    });
}

#else  // built without the X.25 part: say so instead of pretending

VELUNE_EXPORTA const char* ConectarX25(VELUNE_P12) {
    return devolve(indisponivel("Modem indisponível: acesso X.25 não incluído nesta biblioteca"));
}
VELUNE_EXPORTA const char* ConsultaX25(VELUNE_P29) {
    return devolve(indisponivel("Modem indisponível: acesso X.25 não incluído nesta biblioteca"));
}
VELUNE_EXPORTA const char* CancelarDiscagemX25() {
    velune::tcp::cancela();  // the TCP exchanges are cancellable all the same
    return devolve("");
}
VELUNE_EXPORTA const char* DialUPGetConexoes() { return devolve(""); }
VELUNE_EXPORTA const char* DialUPConectar(VELUNE_P1) {
    return devolve(indisponivel("Discagem indisponível: acesso discado não incluído nesta biblioteca"));
}
VELUNE_EXPORTA const char* DialUPDesconectar() { return devolve(""); }

#endif
