// The installation's log file: one line per event, private, rotated, never through a planted
// link; and the error boxes shown to an operator reach it.
#include "shell/comum/DiarioEventos.h"
#include "shell/comum/Mensagem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using quiral::DiarioEventos;

// A file that cannot be opened reads as an empty string, so a missing log fails the text searches
// instead of crashing.
std::string le(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// lstat describes a link itself, not its target. The zeroed struct makes a missing path yield mode
// 0, and the mask keeps the permission and special bits while dropping the file type.
mode_t modo(const fs::path& caminho) {
    struct stat st {};
    ::lstat(caminho.c_str(), &st);
    return st.st_mode & 07777;
}

// Gives each test a temporary installation. The log is process-wide, so TearDown closes it before
// the members, and with them the folder, are destroyed. The fields must stay in this order, since
// each one is initialised from the one before.
class DiarioEventosTeste : public testing::Test {
protected:
    // This file is what makes the folder count as an installation; the folder without it, further
    // down, gets no log.
    void SetUp() override { std::ofstream(pasta / "Implantacao.ini") << "[Banco]\n"; }
    void TearDown() override { DiarioEventos::fecha(); }
    QTemporaryDir temporaria;
    fs::path pasta{temporaria.path().toStdString()};
    fs::path arquivo = DiarioEventos::arquivo_de(pasta);
};

TEST_F(DiarioEventosTeste, UmaLinhaPorEventoNumArquivoPrivado) {
    DiarioEventos::abre(pasta, "Zelvo");
    DiarioEventos::registra("banco", "Não foi possível conectar.\n\nDetalhe: recusada");
    const std::string texto = le(arquivo);
    EXPECT_NE(texto.find(" Zelvo["), std::string::npos) << texto;
    // The two line breaks in the message become a single " / ", which keeps one event on one line.
    EXPECT_NE(texto.find("] banco: Não foi possível conectar. / Detalhe: recusada\n"), std::string::npos) << texto;
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 1);
    EXPECT_EQ(modo(arquivo), 0600u);
    EXPECT_EQ(modo(arquivo.parent_path()), 0700u);
}

TEST_F(DiarioEventosTeste, SemInstalacaoOuFechadoNadaEEscrito) {
    DiarioEventos::registra("x", "antes de abrir");
    DiarioEventos::abre(pasta / "nao-existe", "quiralctl");
    DiarioEventos::registra("x", "sem instalação");
    EXPECT_FALSE(fs::exists(pasta / "nao-existe"));
    // A folder that is not an installation (the programs' folder, say) gets no Log folder.
    fs::create_directories(pasta / "programas");
    DiarioEventos::abre(pasta / "programas", "quiralctl");
    DiarioEventos::registra("x", "pasta dos programas");
    EXPECT_FALSE(fs::exists(pasta / "programas" / "Log"));
    DiarioEventos::abre(pasta, "quiralctl");
    DiarioEventos::fecha();
    DiarioEventos::registra("x", "fechado");
    // Holds whether abre creates an empty file at once or leaves it to the first event; only
    // written text would fail.
    EXPECT_FALSE(fs::exists(arquivo) && !le(arquivo).empty());
}

TEST_F(DiarioEventosTeste, RodaGuardandoSoAsCopiasPedidas) {
    // The limits are 300 bytes per file and 2 old copies.
    DiarioEventos::abre(pasta, "quiralctl", {300, 2});
    // Counting just the program name, category and text, 40 lines take more than 1,100 bytes.
    // Three files of 300 hold 900, so the oldest lines must be gone while the newest is in the
    // current file.
    for (int i = 0; i < 40; ++i) DiarioEventos::registra("lote", "linha " + std::to_string(i));
    EXPECT_TRUE(fs::exists(arquivo.string() + ".1"));
    EXPECT_TRUE(fs::exists(arquivo.string() + ".2"));
    EXPECT_FALSE(fs::exists(arquivo.string() + ".3"));
    EXPECT_LE(fs::file_size(arquivo), 300u);
    EXPECT_NE(le(arquivo).find("linha 39\n"), std::string::npos);
    EXPECT_EQ(le(arquivo).find("linha 0\n"), std::string::npos);
}

TEST_F(DiarioEventosTeste, LinkPlantadoNoLugarDoArquivoNaoESeguido) {
    // The Log folder is made by hand because the link has to be in place before the log is opened.
    fs::create_directories(arquivo.parent_path());
    const fs::path fora = pasta / "fora.txt";
    std::ofstream(fora) << "intacto";
    fs::create_symlink(fora, arquivo);
    DiarioEventos::abre(pasta, "Zelvo");
    DiarioEventos::registra("erro", "nada vai para fora");
    EXPECT_EQ(le(fora), "intacto");
}

// Answers without recording anything, so whatever reaches the log was put there by Mensagem and
// not by the back-end.
struct MensagemMuda : quiral::Mensagem {
    quiral::Botao mostra(const quiral::Caixa&) override { return quiral::Botao::Ok; }
};

TEST_F(DiarioEventosTeste, CaixaDeErroOuAlertaVaiParaOLog) {
    DiarioEventos::abre(pasta, "Zelvo");
    quiral::Mensagem::instala(std::make_unique<MensagemMuda>());
    quiral::Mensagem::erro("Atenção", "Não foi possível estabelecer conexão com o servidor.");
    quiral::Mensagem::alerta("Backup", "Destino inexistente.");
    quiral::Mensagem::aviso("Atenção", "Consulta concluída.");
    // The installed back-end is process-wide; removing it keeps the mute one out of later tests.
    quiral::Mensagem::instala(nullptr);
    const std::string texto = le(arquivo);
    EXPECT_NE(texto.find("mensagem: Atenção: Não foi possível estabelecer conexão com o servidor."), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("mensagem: Backup: Destino inexistente."), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Consulta concluída"), std::string::npos) << "information boxes are not errors";
}

}  // namespace
