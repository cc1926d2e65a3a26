// Any bytes as an update notification: unsigned, they are refused; signed with the fuzz key,
// they are read or refused with ErroNotificacao only, and what is read writes back to a body
// that reads the same.
#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/Notificacao.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace atualizacao;

namespace {

struct Chave {
    std::filesystem::path privada;
    std::string publica;
    Chave() {
        std::string modelo = (std::filesystem::temp_directory_path() / "fuzz-chave-XXXXXX").string();
        if (!mkdtemp(modelo.data())) std::abort();
        privada = std::filesystem::path(modelo) / "chave.pem";
        publica = Gera_chaves(privada);
    }
    ~Chave() { std::filesystem::remove_all(privada.parent_path()); }
};

const Chave& chave() {
    static const Chave c;
    return c;
}

std::string assinado(const std::string& corpo) { return Com_assinatura(corpo, Assina(corpo, chave().privada)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::string corpo(reinterpret_cast<const char*>(dados), tamanho);
    try {
        Le_notificacao(corpo, chave().publica);
        // Only bytes signed by the key may be read; random ones never are.
        if (corpo.find("ASSINATURA=") == std::string::npos) std::abort();
    } catch (const ErroNotificacao&) {
    }

    if (!corpo.empty() && corpo.back() != '\n') corpo += '\n';
    try {
        const Notificacao lida = Le_notificacao(assinado(corpo), chave().publica);
        const std::string reescrito = Corpo_notificacao(lida);
        const Notificacao relida = Le_notificacao(assinado(reescrito), chave().publica);
        if (Corpo_notificacao(relida) != reescrito) std::abort();
    } catch (const ErroNotificacao&) {
    }
    return 0;
}
