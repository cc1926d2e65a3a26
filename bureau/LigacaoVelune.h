#pragma once
// Binding of the bureau link library (libVeluneSkt.so): loaded with dlopen at start, all 11
// names resolved at once, each available as a typed function pointer.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quiral::bureau {

namespace detalhe {
template <std::size_t, class T> using Repete = T;
template <class Seq> struct Assinatura;
template <std::size_t... I> struct Assinatura<std::index_sequence<I...>> {
    using tipo = const char* (*)(Repete<I, const char*>...);
};
}  // namespace detalhe

// const char* (*)(const char*, ... N times): the shape of every export.
template <std::size_t N>
using FuncaoVelune = typename detalhe::Assinatura<std::make_index_sequence<N>>::tipo;

// The library file or one of its names is missing; what() says which (UTF-8).
struct ErroLigacao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LigacaoVelune {
public:
    // Loads the file and resolves the 11 names. Throws ErroLigacao naming what is missing.
    // The library stays loaded for the rest of the process: its per-thread state (the kept
    // connection, the last result) must outlive every call.
    explicit LigacaoVelune(const std::string& caminho_arquivo);

    const std::string& caminho() const { return caminho_; }

    FuncaoVelune<12> ConectarX25 = nullptr;
    FuncaoVelune<30> ConsultaSocket = nullptr;
    FuncaoVelune<29> ConsultaX25 = nullptr;
    FuncaoVelune<0> CancelarDiscagemX25 = nullptr;
    FuncaoVelune<0> DialUPGetConexoes = nullptr;
    FuncaoVelune<1> DialUPConectar = nullptr;
    FuncaoVelune<0> DialUPDesconectar = nullptr;
    FuncaoVelune<26> RegistroCheque = nullptr;
    FuncaoVelune<7> CancelamentoCheque = nullptr;
    FuncaoVelune<22> RegistroSPC = nullptr;
    FuncaoVelune<7> CancelamentoSPC = nullptr;

    // Calls an export with exactly N texts; the result is copied at once.
    // Throws std::invalid_argument on a wrong count.
    template <std::size_t N>
    static std::string chama(FuncaoVelune<N> funcao, const std::vector<std::string>& argumentos) {
        if (argumentos.size() != N) throw std::invalid_argument("número de argumentos incorreto para a biblioteca");
        return chama_indices(funcao, argumentos, std::make_index_sequence<N>{});
    }

    // The same by the export's name (tests, tools).
    std::string chama(std::string_view nome, const std::vector<std::string>& argumentos) const;

private:
    template <std::size_t... I>
    static std::string chama_indices(FuncaoVelune<sizeof...(I)> f, const std::vector<std::string>& a,
                                     std::index_sequence<I...>) {
        const char* r = f(a[I].c_str()...);
        return r ? std::string(r) : std::string{};
    }

    std::string caminho_;
};

}  // namespace quiral::bureau
