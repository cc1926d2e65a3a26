/*
 * Runs the bulk check over in-memory streams and compares the whole output and the return code.
 * Since verdicts carry no line number, their order and count must match the input lines exactly.
 */
#include "consulta/validacao/ValidaLinhas.h"

#include <gtest/gtest.h>

#include <sstream>

using validacao::executa_valida;

namespace {

struct Execucao {
    std::string saida;
    int retorno;
};

Execucao executa(const std::string& entrada, const std::string& produto = "1") {
    std::istringstream in(entrada);
    std::ostringstream out;
    const int retorno = executa_valida(in, out, produto);
    return {out.str(), retorno};
}

TEST(ExecutaValida, UmVereditoPorLinha) {
    // The blank third line still produces an "OK", and the last line is judged although no line
    // end follows it. A single refusal is enough to make the return code 1.
    const auto r = executa(
        "52998224725\r\n"
        "529.982.247-25\n"
        "\r\n"
        "<34100011<0180001235>600123456782:\r\n"
        "34100011.0180001235.600123456783\n"
        "<34100011<0180001235>600123456783:\n"
        "34100011.0180001235.600123456782\r\n"
        "«34100011<0180001235>600123456782\n"  // 34 bytes but 33 characters: a document
        "11222333000181");
    EXPECT_EQ(r.saida,
              "OK\n"
              "Documento inválido.\n"
              "OK\n"
              "OK\n"
              "Código CMC7 inválido. Erro no grupo 3.\n"
              "Código CMC7 inválido. Erro no grupo 3\n"
              "OK\n"
              "Documento inválido.\n"
              "OK\n");
    EXPECT_EQ(r.retorno, 1);
}

TEST(ExecutaValida, ProdutoSeisSoAceitaCnpj) {
    const auto r = executa("52998224725\n11222333000181\n", "6");
    EXPECT_EQ(r.saida, "Documento inválido.\nOK\n");
    EXPECT_EQ(r.retorno, 1);
}

TEST(ExecutaValida, TudoAceitoRetornaZero) {
    // Fourteen zeros pass as a CNPJ, as repeated digits are not refused.
    EXPECT_EQ(executa("52998224725\n00000000000000\n").retorno, 0);
    const auto vazia = executa("");
    EXPECT_EQ(vazia.saida, "");
    EXPECT_EQ(vazia.retorno, 0);
}

TEST(ExecutaValida, SoOFimDeLinhaEhRemovido) {
    // A CR is removed only together with an LF, so the one that ends the input stays in the text
    // and spoils the document.
    const auto r = executa(" 52998224725\n52998224725\t\n52998224725\r");
    EXPECT_EQ(r.saida, "Documento inválido.\nDocumento inválido.\nDocumento inválido.\n");
}

}  // namespace
