// Any bytes as a configuration file: reading never fails, the bytes come back unchanged, and a
// key set afterwards reads back while the file stays readable.
#include "shell/comum/ArquivoIni.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using quiral::ArquivoIni;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bytes(reinterpret_cast<const char*>(dados), tamanho);
    ArquivoIni ini = ArquivoIni::de_bytes(bytes);
    if (ini.bytes() != bytes) std::abort();
    (void)ini.valor("Servidor", "Endereco");
    for (const auto& chave : ini.chaves("Servidor")) (void)ini.le_valor("Servidor", chave);

    ini.define("Servidor", "Endereco", "/srv/quiral/Tabelas");
    if (ini.valor("servidor", "ENDERECO") != "/srv/quiral/Tabelas") std::abort();
    const ArquivoIni relido = ArquivoIni::de_bytes(ini.bytes());
    if (relido.valor("Servidor", "Endereco") != "/srv/quiral/Tabelas") std::abort();
    return 0;
}
