// Any bytes into the protocol readers: no crash, and whatever is accepted survives a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

using namespace velune::protocolo;

namespace {

void confere(bool condicao) {
    if (!condicao) __builtin_trap();
}

void requisicao(std::string_view bytes) {
    auto r = decodifica(bytes);
    if (!r) return;
    confere(r->argumentos.size() == quantidade_argumentos(r->operacao));
    // Compares the decoded parts and not the bytes, so an accepted request need not be in the
    // exact form codifica writes.
    auto volta = decodifica(codifica(*r));
    confere(volta && volta->operacao == r->operacao && volta->argumentos == r->argumentos);
    if (r->operacao == Operacao::Consulta) confere(slots_de_x25(x25_de_slots(r->argumentos)).size() == SLOTS_CONSULTA);
}

void quadros(std::string_view bytes) {
    // Fed in two pieces, the reader must give the same messages as fed at once.
    std::vector<std::string> inteiro, partido;
    Desenquadrador a, b;
    a.alimenta(bytes);
    while (auto m = a.proxima()) inteiro.push_back(*m);
    // An odd size gives the second half the extra byte: 5 bytes split as 2 and 3. Draining b
    // between the halves makes it hold a partial frame across calls.
    std::size_t meio = bytes.size() / 2;
    b.alimenta(bytes.substr(0, meio));
    while (auto m = b.proxima()) partido.push_back(*m);
    b.alimenta(bytes.substr(meio));
    while (auto m = b.proxima()) partido.push_back(*m);
    // The two lists may differ only if one of the readers has declared the stream invalid.
    confere(inteiro == partido || a.invalido() || b.invalido());
    std::string reenquadrado;
    for (const auto& m : inteiro) reenquadrado += enquadra(m);
    // The messages framed again must be a prefix of the input; an unfinished frame at the end is
    // left out of the comparison.
    confere(std::string_view(bytes).substr(0, reenquadrado.size()) == reenquadrado);
}

void respostas(std::string_view bytes) {
    // A status is whole or empty: a reply too short for its 2 or 3 bytes gives nothing, not a
    // fragment.
    confere(status_consulta(bytes).size() == (bytes.size() >= 2 ? 2u : 0u));
    confere(status_registro(bytes).size() == (bytes.size() >= 3 ? 3u : 0u));
    confere(motivo_registro(bytes).size() <= 45);
    auto d = desescapa(bytes);
    if (d) confere(desescapa(escapa(*d)) == d);
    // Run only to show that neither conversion crashes; the result is not compared.
    std::string utf8 = velune::de_cp1252(bytes);
    (void)velune::para_cp1252(utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
    requisicao(bytes);
    quadros(bytes);
    respostas(bytes);
    return 0;
}
