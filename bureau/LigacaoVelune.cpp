/*
 * Loads the bureau's shared library and turns its exported names into typed function pointers. The
 * constructor opens the file and then resolves each name; the first failure throws, so an object
 * that exists has all its pointers set. Calls by name go through a chain of comparisons to the
 * header's template, which checks the number of texts and copies the answer.
 */
#include "bureau/LigacaoVelune.h"

#include <dlfcn.h>


namespace quiral::bureau {

namespace {

// N cannot be deduced from `destino`, because FuncaoVelune is an alias for a nested type; callers
// must write it out, as in resolve<12>.
template <std::size_t N>
void resolve(void* biblioteca, const std::string& caminho, const char* nome, FuncaoVelune<N>& destino) {
    dlerror();
    void* simbolo = dlsym(biblioteca, nome);
    if (!simbolo)
        throw ErroLigacao("A função " + std::string(nome) + " não foi encontrada na biblioteca de comunicação " + caminho + ".");
    // dlsym gives a bare address with no signature. N must match the export's real parameter
    // count, since neither the compiler nor the loader compares them.
    destino = reinterpret_cast<FuncaoVelune<N>>(simbolo);
}

}  // namespace

LigacaoVelune::LigacaoVelune(const std::string& caminho) : caminho_(caminho) {
    // RTLD_NOW makes an unresolved function inside the library fail here instead of in the middle
    // of a call; RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded later.
    void* biblioteca = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        // Read once and kept: dlerror clears its message when read, and it may return null.
        const char* erro = dlerror();
        throw ErroLigacao("A biblioteca de comunicação " + caminho + " não pôde ser carregada" +
                          (erro ? std::string(": ") + erro : std::string()) + ".");
    }
    resolve<12>(biblioteca, caminho, "ConectarX25", ConectarX25);
    resolve<30>(biblioteca, caminho, "ConsultaSocket", ConsultaSocket);
    resolve<29>(biblioteca, caminho, "ConsultaX25", ConsultaX25);
    resolve<0>(biblioteca, caminho, "CancelarDiscagemX25", CancelarDiscagemX25);
    resolve<0>(biblioteca, caminho, "DialUPGetConexoes", DialUPGetConexoes);
    resolve<1>(biblioteca, caminho, "DialUPConectar", DialUPConectar);
    resolve<0>(biblioteca, caminho, "DialUPDesconectar", DialUPDesconectar);
    resolve<26>(biblioteca, caminho, "RegistroCheque", RegistroCheque);
    resolve<7>(biblioteca, caminho, "CancelamentoCheque", CancelamentoCheque);
    resolve<22>(biblioteca, caminho, "RegistroSPC", RegistroSPC);
    resolve<7>(biblioteca, caminho, "CancelamentoSPC", CancelamentoSPC);
}

// The match is exact, including case. An unknown name and a wrong count both end in
// std::invalid_argument: "DialUPConectar" with two texts is refused before the library is entered.
std::string LigacaoVelune::chama(std::string_view nome, const std::vector<std::string>& a) const {
    if (nome == "ConectarX25") return chama<12>(ConectarX25, a);
    if (nome == "ConsultaSocket") return chama<30>(ConsultaSocket, a);
    if (nome == "ConsultaX25") return chama<29>(ConsultaX25, a);
    if (nome == "CancelarDiscagemX25") return chama<0>(CancelarDiscagemX25, a);
    if (nome == "DialUPGetConexoes") return chama<0>(DialUPGetConexoes, a);
    if (nome == "DialUPConectar") return chama<1>(DialUPConectar, a);
    if (nome == "DialUPDesconectar") return chama<0>(DialUPDesconectar, a);
    if (nome == "RegistroCheque") return chama<26>(RegistroCheque, a);
    if (nome == "CancelamentoCheque") return chama<7>(CancelamentoCheque, a);
    if (nome == "RegistroSPC") return chama<22>(RegistroSPC, a);
    if (nome == "CancelamentoSPC") return chama<7>(CancelamentoSPC, a);
    throw std::invalid_argument("função desconhecida da biblioteca: " + std::string(nome));
}

}  // namespace quiral::bureau
