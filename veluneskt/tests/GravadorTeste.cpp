// The recording twin of the library, as screen tests use it.
#include <gtest/gtest.h>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "veluneskt/Cp1252.h"
#include "bureau/LigacaoVelune.h"
#include "veluneskt/Protocolo.h"

using quiral::bureau::LigacaoVelune;
using namespace quiral::bureau::teste;

namespace {

// The function-local static loads the library once, on first use, and the tests share it until the
// program ends. Recording state therefore has to be renewed by each GravadorVelune, not by
// reloading.
LigacaoVelune& gravador() {
    static LigacaoVelune ligacao(biblioteca_gravador());
    return ligacao;
}

}  // namespace

TEST(Gravador, GravaOsArgumentosExatos) {
    GravadorVelune g;
    std::vector<std::string> slots(30);
    // Tabs, line breaks and backslashes are what a text recording could confuse. The fourth value
    // is a backslash followed by the letter t and must not come back as a tab.
    const std::string dificeis[] = {"tab\taqui", "linha\nnova", "cr\r", "barra\\t não é tab", "",
                                    velune::para_cp1252("  CONCEIÇÃO  "), "\\", "fim\\"};
    // Eight values repeat over 30 slots, so slot 8 gets the first again and slot 29 gets the
    // sixth.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = dificeis[i % std::size(dificeis)];
    LigacaoVelune::chama<30>(gravador().ConsultaSocket, slots);
    // One empty argument and no argument at all must stay distinct in the recording: the first
    // reads back as a list holding "", the second as an empty list.
    LigacaoVelune::chama<1>(gravador().DialUPConectar, {""});
    LigacaoVelune::chama<0>(gravador().DialUPDesconectar, {});
    auto c = g.chamadas();
    // Stops here on a wrong count, because the lines below index three entries.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].nome, "ConsultaSocket");
    EXPECT_EQ(c[0].argumentos, slots);
    EXPECT_EQ(c[1].nome, "DialUPConectar");
    EXPECT_EQ(c[1].argumentos, std::vector<std::string>{""});
    EXPECT_EQ(c[2].nome, "DialUPDesconectar");
    EXPECT_TRUE(c[2].argumentos.empty());
}

// Answers queue up per function name. With two lines for RegistroCheque, the third call gets the
// second line again, and ConectarX25 has its own queue.
TEST(Gravador, RespondeDoRoteiroNaOrdemERepeteAUltima) {
    GravadorVelune g;
    g.responde("RegistroCheque", "101Operador não autorizado");
    g.responde("RegistroCheque", "000Registro\tcom tab");
    g.responde("ConectarX25", "01 - Linha ocupada");
    std::vector<std::string> vinte_e_seis(26);
    EXPECT_EQ(LigacaoVelune::chama<26>(gravador().RegistroCheque, vinte_e_seis), "101Operador não autorizado");
    EXPECT_EQ(LigacaoVelune::chama<26>(gravador().RegistroCheque, vinte_e_seis), "000Registro\tcom tab");
    EXPECT_EQ(LigacaoVelune::chama<26>(gravador().RegistroCheque, vinte_e_seis), "000Registro\tcom tab");
    EXPECT_EQ(LigacaoVelune::chama<12>(gravador().ConectarX25, std::vector<std::string>(12)), "01 - Linha ocupada");
    // Names without script lines get the default answers.
    std::string pagina = LigacaoVelune::chama<29>(gravador().ConsultaX25, std::vector<std::string>(29));
    EXPECT_EQ(velune::protocolo::status_consulta(pagina), "00");
    EXPECT_GT(pagina.size(), 2000u);
    // Searches for the Windows-1252 form: a UTF-8 literal could not match the page, and the check
    // would pass for nothing.
    EXPECT_EQ(pagina.find(velune::para_cp1252("ATENÇÃO !!!")), std::string::npos);
    EXPECT_EQ(LigacaoVelune::chama<7>(gravador().CancelamentoSPC, std::vector<std::string>(7)).substr(0, 3), "000");
    EXPECT_EQ(LigacaoVelune::chama<0>(gravador().DialUPGetConexoes, {}), "");
}

TEST(Gravador, NovaGravacaoRecomecaORoteiro) {
    std::vector<std::string> sete(7);
    for (int vez = 0; vez < 2; ++vez) {
        // Built inside the loop: the second round must begin at the first answer again although
        // the library stays loaded.
        GravadorVelune g;
        g.responde("CancelamentoCheque", "301primeira");
        g.responde("CancelamentoCheque", "000segunda");
        EXPECT_EQ(LigacaoVelune::chama<7>(gravador().CancelamentoCheque, sete), "301primeira") << vez;
        EXPECT_EQ(LigacaoVelune::chama<7>(gravador().CancelamentoCheque, sete), "000segunda") << vez;
    }
}

TEST(Gravador, InstaladoNoLugarDaBibliotecaReal) {
    GravadorVelune g;
    PastaTemporaria instalacao;
    g.instala_como_velune(instalacao.caminho());
    // Declared after the folder, so it is destroyed before the folder that holds its file.
    LigacaoVelune ligacao(instalacao.arquivo("libVeluneSkt.so"));
    // The call goes through the second handle, yet must appear in the recording of g.
    LigacaoVelune::chama<7>(ligacao.CancelamentoSPC, {"h", "1", "doc", "nome", "30/12/1899", "l", "s"});
    auto c = g.chamadas();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].argumentos[4], "30/12/1899");
}

TEST(Gravador, PaginaPadraoEmWindows1252ComoADoBureau) {
    GravadorVelune g;
    const std::string socket = LigacaoVelune::chama<30>(gravador().ConsultaSocket, std::vector<std::string>(30));
    const std::string x25 = LigacaoVelune::chama<29>(gravador().ConsultaX25, std::vector<std::string>(29));
    for (const std::string& pagina : {socket, x25}) {
        EXPECT_EQ(velune::protocolo::status_consulta(pagina), "00");
        // "Informação ... página" with ç, ã, á as single Windows-1252 bytes E7, E3, E1.
        EXPECT_NE(pagina.find("Informa\xE7\xE3o de preenchimento da p\xE1gina de teste"), std::string::npos);
        // No UTF-8 sequence anywhere (its lead bytes for Latin letters are C2 and C3).
        EXPECT_EQ(pagina.find('\xC3'), std::string::npos);
        EXPECT_EQ(pagina.find('\xC2'), std::string::npos);
        EXPECT_NE(pagina.find("charset=windows-1252"), std::string::npos);
        // The round trip shows that the bytes of the page survive conversion to UTF-8 and back,
        // not just the phrase searched above.
        EXPECT_EQ(velune::para_cp1252(velune::de_cp1252(pagina)), pagina);
    }
}
