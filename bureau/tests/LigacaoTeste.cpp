/*
 * Checks the binding between the bureau code and its link library from both sides: what the built
 * libraries export, read through nm, and what LigacaoVelune does when it loads and calls them.
 * velune::EXPORTACOES is the reference list for the names, the argument counts and the order of
 * the calls. Load failures must surface as exceptions whose text names the file or function
 * concerned.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "bureau/LigacaoVelune.h"
#include "veluneskt/ListaExportacoes.h"

using namespace quiral::bureau;
using namespace quiral::bureau::teste;

namespace {

std::set<std::string> simbolos_exportados(const std::string& biblioteca) {
    std::set<std::string> nomes;
    // A failed popen leaves the set empty, so the comparison in the test fails instead of the
    // helper crashing.
    FILE* p = popen(("nm -D --defined-only '" + biblioteca + "'").c_str(), "r");
    char linha[512];
    while (p && fgets(linha, sizeof linha, p)) {
        std::string l(linha);
        l.erase(l.find_last_not_of("\r\n") + 1);
        // The name is what follows the last space: "0000000000001139 T ConsultaX25" gives
        // "ConsultaX25".
        nomes.insert(l.substr(l.rfind(' ') + 1));
    }
    if (p) pclose(p);
    return nomes;
}

std::set<std::string> onze_nomes() {
    std::set<std::string> s;
    for (const auto& e : velune::EXPORTACOES) s.insert(std::string(e.nome));
    return s;
}

}  // namespace

TEST(Ligacao, BibliotecasExportamExatamenteOsOnzeNomes) {
    for (const auto& arquivo : {biblioteca_velune(), biblioteca_gravador()}) {
        // Set equality catches a missing name as well as an extra symbol that leaked out of the
        // library.
        EXPECT_EQ(simbolos_exportados(arquivo), onze_nomes()) << arquivo;
    }
}

TEST(Ligacao, ResolveTodosOsNomesDaBibliotecaConstruida) {
    LigacaoVelune ligacao(biblioteca_velune());
    // The cast to void* lets pointers of different signatures share one list.
    for (auto f : {(void*)ligacao.ConectarX25, (void*)ligacao.ConsultaSocket, (void*)ligacao.ConsultaX25,
                   (void*)ligacao.CancelarDiscagemX25, (void*)ligacao.DialUPGetConexoes, (void*)ligacao.DialUPConectar,
                   (void*)ligacao.DialUPDesconectar, (void*)ligacao.RegistroCheque, (void*)ligacao.CancelamentoCheque,
                   (void*)ligacao.RegistroSPC, (void*)ligacao.CancelamentoSPC})
        EXPECT_NE(f, nullptr);
    // A call through the binding with a bad address answers a failure, not a crash.
    std::vector<std::string> slots(30);
    slots[3] = "host inválido";
    slots[4] = "1";
    std::string r = LigacaoVelune::chama<30>(ligacao.ConsultaSocket, slots);
    EXPECT_EQ(r.substr(0, 2), "99");
}

TEST(Ligacao, ArquivoAusenteDizQualArquivo) {
    PastaTemporaria pasta;
    std::string caminho = pasta.arquivo("libVeluneSkt.so");
    try {
        LigacaoVelune ligacao(caminho);
        // FAIL returns from the test without throwing, so the catch below cannot hide it.
        FAIL() << "carregou um arquivo que não existe";
    } catch (const ErroLigacao& e) {
        EXPECT_NE(std::string(e.what()).find(caminho), std::string::npos) << e.what();
    }
}

TEST(Ligacao, NomeAusenteDizQualFuncao) {
    try {
        LigacaoVelune ligacao(BIBLIOTECA_INCOMPLETA);
        FAIL() << "aceitou uma biblioteca sem CancelamentoSPC";
    } catch (const ErroLigacao& e) {
        EXPECT_NE(std::string(e.what()).find("CancelamentoSPC"), std::string::npos) << e.what();
    }
}

TEST(Ligacao, ChamadaPorNomeConfereQuantidadeDeArgumentos) {
    // Declared before the binding, so the recording variables are already set when the library is
    // loaded.
    GravadorVelune gravador;
    LigacaoVelune ligacao(biblioteca_gravador());
    EXPECT_THROW(ligacao.chama("CancelamentoSPC", std::vector<std::string>(6)), std::invalid_argument);
    EXPECT_THROW(ligacao.chama("NaoExiste", {}), std::invalid_argument);
    for (const auto& e : velune::EXPORTACOES) ligacao.chama(e.nome, std::vector<std::string>(e.argumentos, "x"));
    auto chamadas = gravador.chamadas();
    // The two refused calls must leave no record: the sizes match only if the argument check
    // throws before the library is reached.
    ASSERT_EQ(chamadas.size(), velune::EXPORTACOES.size());
    for (std::size_t i = 0; i < chamadas.size(); ++i) {
        EXPECT_EQ(chamadas[i].nome, velune::EXPORTACOES[i].nome);
        EXPECT_EQ(chamadas[i].argumentos, std::vector<std::string>(velune::EXPORTACOES[i].argumentos, "x"));
    }
}
