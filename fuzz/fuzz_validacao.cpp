// Any text through the document and CMC-7 checks: no crash, no read outside the input,
// and every verdict consistent with the checks it came from.
#include "consulta/validacao/Caracteres.h"
#include "consulta/validacao/Cmc7.h"
#include "consulta/validacao/DigitoC3.h"
#include "consulta/validacao/Documento.h"
#include "consulta/validacao/LinhaCmc7.h"
#include "consulta/validacao/Mensagens.h"
#include "consulta/validacao/RegrasCampo.h"
#include "consulta/validacao/ValidaLinhas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace validacao;

namespace {

void exige(bool condicao) {
    if (!condicao) std::abort();
}

// True for an empty string too, so callers check the length as well.
bool so_digitos(const std::string& s) { return std::all_of(s.begin(), s.end(), E_digito); }

// Holds each of the three outcomes to its evidence: a valid line must pass the group check again
// when cut anew, an invalid one must name the failed check (1 to 3) with its matching message, and
// the remaining outcome is allowed only for a blank line with no cheque data.
void confere_regra_cmc7(std::string_view linha, LayoutCmc7 layout) {
    const auto r = Regra_cmc7(linha, layout);
    if (r.situacao == ResultadoRegraCmc7::Situacao::Valida) {
        const auto g = Corta_grupos(linha, layout);
        exige(Valida_cmc7(g.grupo1, g.grupo2, g.grupo3).valido());
        exige(g.grupo1.size() == 8 && g.grupo2.size() == 10 && g.grupo3.size() == 12);
        const auto& d = r.dados;
        exige(d.comp.size() == 3 && d.banco.size() == 3 && d.agencia.size() == 4);
        exige(d.numero.size() == 6 && d.conta_corrente.size() == 8 && d.digito.size() == 1);
        exige(so_digitos(d.numero) && d.digito == Digito_c3(d.numero));
        exige(!r.recusa);
    } else if (r.situacao == ResultadoRegraCmc7::Situacao::Invalida) {
        exige(r.recusa && r.recusa->mensagem == Mensagem_cmc7(r.verificacao_falha, layout));
        exige(r.verificacao_falha >= 1 && r.verificacao_falha <= 3);
    } else {
        exige(Apara(linha).empty() && r.dados == DadosCheque{});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho == 0) return 0;
    // The first byte becomes the product code, so unknown and unprintable codes are tried too; the
    // rest is the text.
    const std::string produto(1, static_cast<char>(dados[0]));
    const std::string texto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);

    if (Valida_documento(texto, produto)) {
        exige((texto.size() == 11 || texto.size() == 14) && so_digitos(texto));
        // Product "6" takes only the 14-digit document.
        exige(produto != "6" || texto.size() == 14);
    }
    const auto c3 = Digito_c3(texto);
    exige(c3.empty() || (c3.size() == 1 && E_digito(c3[0])));

    // The same text goes through both layouts, since the cut into groups and the message depend on
    // the layout.
    confere_regra_cmc7(texto, LayoutCmc7::Leitora);
    confere_regra_cmc7(texto, LayoutCmc7::Digitado);

    const auto veredito = Valida_linha(texto, produto);
    exige(veredito == "OK" || veredito == MSG_DOCUMENTO_INVALIDO || veredito == MSG_CMC7_GRUPO1 ||
          veredito == MSG_CMC7_GRUPO2 || veredito == MSG_CMC7_GRUPO3_LEITORA ||
          veredito == MSG_CMC7_GRUPO3_DIGITADO);

    std::istringstream entrada(texto);
    std::ostringstream saida;
    const int retorno = executa_valida(entrada, saida, produto);
    exige(retorno == 0 || retorno == 1);
    // A last line without a break still counts: "a\nb" is 2 lines, "a\n" is 1 and empty text is 0.
    const auto linhas_entrada = std::count(texto.begin(), texto.end(), '\n') +
                                (texto.empty() || texto.back() == '\n' ? 0 : 1);
    const auto saida_texto = saida.str();
    // One verdict line per input line, blank ones included, so output can be matched to input by
    // position.
    exige(std::count(saida_texto.begin(), saida_texto.end(), '\n') == linhas_entrada);
    return 0;
}
