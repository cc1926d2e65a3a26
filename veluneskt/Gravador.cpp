// libVeluneSktGravador.so: the 11 exports of the link library, for screen tests. Each call
// is appended to the file named by VELUNE_GRAVACAO and answered from VELUNE_ROTEIRO
// (formats in Gravacao.h); nothing is sent anywhere. While VELUNE_PORTAO names a file, each
// call is held after being recorded until that file exists (at most 30 s), so a test can look
// at the program while a call is under way.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "veluneskt/Exportacoes.h"
#include "veluneskt/Gravacao.h"

namespace {

namespace g = velune::gravacao;

thread_local std::string resultado;
std::mutex arquivo;  // calls may come from several threads (cancel while a call runs)

std::string variavel(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

void espera_portao() {
    const std::string portao = variavel("VELUNE_PORTAO");
    if (portao.empty()) return;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (!std::filesystem::exists(portao, ec) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

const char* atende(const char* nome, std::initializer_list<const char*> argumentos) {
    g::Chamada chamada{nome, {}};
    for (const char* a : argumentos) chamada.argumentos.emplace_back(a ? a : "");
    std::size_t anteriores = 0;
    {
        std::lock_guard trava(arquivo);
        // The n-th call of a name is counted from the recording itself, so a fresh
        // recording file starts the script over.
        if (std::string gravacao = variavel("VELUNE_GRAVACAO"); !gravacao.empty()) {
            for (const auto& c : g::le_gravacao(gravacao))
                if (c.nome == chamada.nome) ++anteriores;
            std::ofstream(gravacao, std::ios::binary | std::ios::app) << g::linha_chamada(chamada) << '\n';
        }
    }
    espera_portao();
    std::string roteiro = variavel("VELUNE_ROTEIRO");
    auto resposta = roteiro.empty() ? std::nullopt : g::resposta_do_roteiro(roteiro, nome, anteriores);
    resultado = resposta ? *resposta : g::resposta_padrao(nome);
    return resultado.c_str();
}

}  // namespace

VELUNE_EXPORTA const char* ConectarX25(VELUNE_P12) { return atende("ConectarX25", {VELUNE_A12}); }
VELUNE_EXPORTA const char* ConsultaSocket(VELUNE_P30) { return atende("ConsultaSocket", {VELUNE_A30}); }
VELUNE_EXPORTA const char* ConsultaX25(VELUNE_P29) { return atende("ConsultaX25", {VELUNE_A29}); }
VELUNE_EXPORTA const char* CancelarDiscagemX25() { return atende("CancelarDiscagemX25", {}); }
VELUNE_EXPORTA const char* DialUPGetConexoes() { return atende("DialUPGetConexoes", {}); }
VELUNE_EXPORTA const char* DialUPConectar(VELUNE_P1) { return atende("DialUPConectar", {VELUNE_A1}); }
VELUNE_EXPORTA const char* DialUPDesconectar() { return atende("DialUPDesconectar", {}); }
VELUNE_EXPORTA const char* RegistroCheque(VELUNE_P26) { return atende("RegistroCheque", {VELUNE_A26}); }
VELUNE_EXPORTA const char* CancelamentoCheque(VELUNE_P7) { return atende("CancelamentoCheque", {VELUNE_A7}); }
VELUNE_EXPORTA const char* RegistroSPC(VELUNE_P22) { return atende("RegistroSPC", {VELUNE_A22}); }
VELUNE_EXPORTA const char* CancelamentoSPC(VELUNE_P7) { return atende("CancelamentoSPC", {VELUNE_A7}); }
