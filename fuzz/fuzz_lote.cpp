// Any bytes as a document lot file: each line gives one field of at most 14 characters, and
// importing them into a lot only ever adds valid, distinct documents, never more than the lines.
#include "consulta/lote/ImportaLote.h"

#include "shell/comum/Erro.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace consulta;

namespace {

const std::string& arquivo() {
    static const std::string caminho = (std::filesystem::temp_directory_path() /
                                        ("fuzz-lote-" + std::to_string(::getpid()) + ".txt")).string();
    return caminho;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    {
        std::ofstream saida(arquivo(), std::ios::binary | std::ios::trunc);
        saida.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
    }
    std::vector<QString> documentos;
    try {
        documentos = Le_arquivo_lote(arquivo());
    } catch (const quiral::Erro&) {
        return 0;   // not text: refused whole, by design
    }
    for (const QString& d : documentos)
        if (d.size() > 14 || d != d.trimmed()) std::abort();
    for (const char* produto : {"1", "5"}) {
        LoteDocumentos lote;
        std::size_t avisos = 0;
        const int incluidos = Importa_documentos(lote, documentos, produto, [&](const QString&) { ++avisos; });
        if (incluidos < 0 || static_cast<std::size_t>(incluidos) + avisos > documentos.size()) std::abort();
    }
    return 0;
}
