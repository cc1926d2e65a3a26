// The bureau operators' passwords of an installation from before the site key: "cifra-senhas"
// makes the key, widens the columns and encrypts what was clear; every reader still gets the
// clear password with the key, and a backup holds only ciphertext.
#include "launcher/tests/apoio/BancoInstalado.h"
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "db/SenhaCifrada.h"
#include "db/ServicoBanco.h"
#include "db/esquema/tests/apoio/Catalogo.h"
#include "db/tabelas/Param.h"
#include "seguranca/login/CadastroLogin.h"
#include "shell/comum/Implantacao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Roda_quiralctl;

const std::string senha_param = "BureauParam77";
const std::string senha_login = "BureauLogin88";

class InstalacaoAntiga : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Roda_quiralctl({"migra", "--pasta", pasta()}).codigo, 0);
        auto c = inst.conecta();
        c->transacao().executa_direto("UPDATE PARAM SET USUARIO = '11001', SENHA = '" + senha_param + "'");
        c->transacao().executa_direto("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO, SENHA) "
                                      "VALUES (7, '11001', 'Operador', '" + senha_login + "')");
        c->transacao().commit();
    }
    QString pasta() const { return QString::fromStdString(inst.pasta().string()); }
    std::string chave() const {
        return quiral::Implantacao(inst.caminho("Implantacao.ini")).valor_opcional("Seguranca", "Chave_site").value_or("");
    }
    std::vector<std::string> linhas(const std::string& sql) const {
        auto c = inst.conecta();
        return esquema::teste::linhas(c->transacao(), sql);
    }

    lancador::teste::InstalacaoTemporaria inst;
};

TEST_F(InstalacaoAntiga, CifraSenhasCriaAChaveEGuardaSoCifra) {
    ASSERT_TRUE(chave().empty());
    const auto r = Roda_quiralctl({"cifra-senhas", "--pasta", pasta()});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_NE(r.saida.find("senhas cifradas: 1 em PARAM, 1 em LOGIN"), std::string::npos) << r.saida;
    ASSERT_EQ(chave().size(), 64u);
    EXPECT_EQ(fs::status(inst.caminho("Implantacao.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const auto guardadas = linhas("SELECT 'P' || SENHA FROM PARAM UNION ALL SELECT 'L' || SENHA FROM LOGIN");
    ASSERT_EQ(guardadas.size(), 2u);
    for (const auto& g : guardadas) {
        EXPECT_TRUE(db::senha_cifrada(g.substr(1))) << g;
        EXPECT_EQ(g.find("Bureau"), std::string::npos) << g;
    }

    // Readers with the key get the clear passwords: the default operator and the LOGIN row.
    auto c = inst.conecta();
    c->define_chave_site(chave());
    EXPECT_EQ(db::Le_param(c->transacao()).SENHA, senha_param);
    auto login = seguranca::Le_login(c->transacao(), 7);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->SENHA, senha_login);
    // A password longer than the old 30 characters fits once encrypted, and the screen's save
    // path encrypts it.
    login->SENHA = std::string(40, 's');
    seguranca::Grava_login(c->transacao(), *login);
    EXPECT_EQ(seguranca::Le_login(c->transacao(), 7)->SENHA, std::string(40, 's'));
    c->transacao().commit();
    c->desconecta();

    // A workstation without the key refuses instead of handing the bureau ciphertext.
    auto sem_chave = inst.conecta();
    try {
        db::Le_param(sem_chave->transacao());
        ADD_FAILURE() << "read without the key";
    } catch (const db::ErroBanco& e) {
        EXPECT_NE(std::string(e.what()).find("não tem a chave do site"), std::string::npos) << e.what();
    }
    sem_chave->desconecta();

    // Again: nothing left to encrypt, the same key.
    const std::string antes = chave();
    const auto de_novo = Roda_quiralctl({"cifra-senhas", "--pasta", pasta()});
    EXPECT_EQ(de_novo.codigo, 0) << de_novo.erro;
    EXPECT_NE(de_novo.saida.find("senhas cifradas: 0 em PARAM, 0 em LOGIN"), std::string::npos) << de_novo.saida;
    EXPECT_EQ(chave(), antes);
}

// The control panel's save path: a changed password is stored encrypted, an untouched one is
// not written again.
TEST_F(InstalacaoAntiga, PainelGravaASenhaCifrada) {
    ASSERT_EQ(Roda_quiralctl({"cifra-senhas", "--pasta", pasta()}).codigo, 0);
    const auto guardada = [&] { return linhas("SELECT SENHA FROM PARAM").at(0); };
    const std::string antes = guardada();
    auto c = inst.conecta();
    c->define_chave_site(chave());
    db::Param lido = db::Le_param(c->transacao());
    db::Param novo = lido;
    novo.PORTA = "9999";
    db::Grava_param(c->transacao(), lido, novo);
    c->transacao().commit();
    EXPECT_EQ(guardada(), antes);

    lido = db::Le_param(c->transacao());
    novo = lido;
    novo.SENHA = "NovaDoPainel";
    db::Grava_param(c->transacao(), lido, novo);
    c->transacao().commit();
    EXPECT_TRUE(db::senha_cifrada(guardada())) << guardada();
    EXPECT_EQ(db::Le_param(c->transacao()).SENHA, "NovaDoPainel");
}

TEST_F(InstalacaoAntiga, CopiaDeSegurancaNaoTrazASenhaLegivel) {
    const auto copia = [&](const std::string& nome) {
        const std::string arquivo = inst.caminho(nome).string();
        db::ServicoBanco("", {"SYSDBA", std::nullopt}).backup(inst.caminho("Tabelas/Dados.gdb").string(), arquivo);
        std::ifstream f(arquivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // Shows the check works: before, the backup carries both passwords.
    const std::string antes = copia("antes.gbk");
    ASSERT_NE(antes.find(senha_param), std::string::npos);
    ASSERT_NE(antes.find(senha_login), std::string::npos);

    ASSERT_EQ(Roda_quiralctl({"cifra-senhas", "--pasta", pasta()}).codigo, 0);
    const std::string depois = copia("depois.gbk");
    EXPECT_EQ(depois.find(senha_param), std::string::npos);
    EXPECT_EQ(depois.find(senha_login), std::string::npos);
}

}  // namespace
