/*
 * Runs the dated migration steps on an installed database and checks which were applied, the
 * version reached and the resulting catalogue. The fixture gives each test a fresh database, and
 * migra() returns the names of the steps in the order they were reported. Besides the full run,
 * the tests cover starting midway, running twice, another launcher at work, a failing step and a
 * version outside the chain. A message box that no test scripted counts as a failure.
 */
#include "launcher/tests/apoio/BancoInstalado.h"
#include "launcher/Migrador.h"
#include "db/esquema/tests/apoio/CatalogoEsperado.h"
#include "shell/comum/MensagemRoteiro.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using lancador::teste::BancoInstalado;
using Linhas = std::vector<std::string>;

// What the installed database becomes once every step has run.
esquema::teste::Catalogo catalogo_final() {
    // Starts from the installed catalogue and adds only what the steps change, so anything else
    // that differs shows up as an error.
    auto c = esquema::teste::catalogo_instalado();
    auto& param = c.colunas["PARAM"];
    // Listed in the order the steps add them, the order in which they follow the installed
    // columns.
    param.insert(param.end(), {
        "CONEXAO_TCP CHAR(1)", "PROVEDOR VARCHAR(30)", "NIU_1 VARCHAR(10)", "SENHA_NIU_1 VARCHAR(10)",
        "DTE VARCHAR(12)", "VELOCIDADE VARCHAR(6)", "PORTA_COM VARCHAR(6)", "TIPO_DISCAGEM CHAR(6)",
        "STR_INICIALIZACAO VARCHAR(6)", "LINHA_EXTERNA VARCHAR(6)", "TELEFONE VARCHAR(10)",
        "NOME_FANTASIA VARCHAR(45)", "VR_LIMITE_BACEN NUMERIC(15,2)", "CONSULTA_PARAMETRIZADA CHAR(1)",
        "VR_LIMITE_CONFIRMEI NUMERIC(15,2)", "DT_APLICATIVO1 DATE", "DT_APLICATIVO2 DATE", "DT_DLL DATE",
        "DT_IMAGEM DATE"});
    c.colunas["CONSULTA"].push_back("LOGIN VARCHAR(10)");
    c.colunas["LOGIN"] = {"COD_LOGIN INTEGER", "LOGIN VARCHAR(10)", "NOME_USUARIO VARCHAR(60)",
                          "SENHA VARCHAR(30)"};
    c.colunas["REGISTRO"] = {
        "COD_REGISTRO INTEGER", "CIC VARCHAR(14)", "NOME VARCHAR(60)", "BANCO VARCHAR(3)",
        "AGENCIA VARCHAR(4)", "CHEQUE VARCHAR(8)", "QTD_CHEQUE INTEGER", "VR_CHEQUE NUMERIC(15,2)",
        "COD_MOTIVO INTEGER", "DT_VENCIMENTO DATE", "DT_DENUNCIA DATE", "LOGRADOURO VARCHAR(60)",
        "COMPLEMENTO VARCHAR(30)", "BAIRRO VARCHAR(30)", "CIDADE VARCHAR(30)", "UF VARCHAR(2)",
        "CEP VARCHAR(9)", "TELEFONE VARCHAR(15)", "COD_TIPO_DEVEDOR INTEGER", "RG VARCHAR(30)",
        "DT_NASCIMENTO DATE", "NOME_PAI VARCHAR(60)", "NOME_MAE VARCHAR(60)", "CONTRATO VARCHAR(20)",
        "TIPO_REGISTRO CHAR(1)", "COD_USUARIO INTEGER", "DT_EXCLUSAO DATE", "STATUS CHAR(1)",
        "COD_USUARIO_EXCLUSAO INTEGER"};
    c.colunas["V_COD_LOGIN"] = {"COD_LOGIN BIGINT"};
    c.colunas["V_COD_REGISTRO"] = {"COD_REGISTRO BIGINT"};
    c.geradores.insert({"G_LOGIN", "G_COD_REGISTRO"});
    c.visoes.insert({"V_COD_LOGIN", "V_COD_REGISTRO"});
    return c;
}

// Screen, description and the four flags for consult, insert, change and delete: FTFF allows
// inserting only.
const Linhas telas_das_migracoes{
    "F_DEFELIMINA|Elimina Histórico de Consultas|FTFF",
    "F_DEFEXCLUSAO|Rel. Registro de Exclusão|TFFF",
    "F_DEFHISTORICO|Rel. Histórico de Consultas|TFFF",
    "F_DEFINCLUSAO|Rel. Registro de Inclusão|TFFF",
    "F_HISTORICO|Rel. Histórico de Consultas|TFFF",
    "F_LOGIN|Cadastro de Login|TTTT",
    "F_REGEXCLUSAO|Cheque - Registro de Exclusão|FTFF",
    "F_REGEXCSCPC|SCPC - Registro Exclusão|FTFF",
    "F_REGINCLUSAO|Cheque - Registro de Inclusão|FTFF",
    "F_REGINCSCPC|SCPC - Registro Inclusão|FTFF",
};

class Migracao : public testing::Test {
protected:
    // Runs every step; any message box fails the test (none is scripted unless a test says so).
    Linhas migra() {
        Linhas aplicados;
        // The listener is told of each step as it is applied; a skipped step does not appear in
        // the list.
        migracao::Migrador(banco.transacao(), [&](const migracao::Aplicado& a) {
            aplicados.push_back(a.nome);
        }).executa();
        return aplicados;
    }
    Linhas telas_novas() {
        // Tells new screens from installed ones by the missing grant to profile 1: the steps
        // insert the screens without giving that profile any right.
        return banco.consulta(
            "SELECT TELA, DESCRICAO, CONSULTA || INCLUSAO || ALTERACAO || EXCLUSAO FROM TELAS\n"
            "WHERE TELA NOT IN (SELECT TELA FROM TELAPERFIL WHERE COD_PERFIL = 1) ORDER BY TELA");
    }

    quiral::RoteiroInstalado roteiro;
    BancoInstalado banco;
};

TEST_F(Migracao, BancoInstaladoChegaAUltimaVersaoNumaSoExecucao) {
    EXPECT_EQ(migra(), (Linhas{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(banco.dt_versao(), "18/06/2007");
    EXPECT_EQ(migracao::data_br(migracao::versao_atual()), "18/06/2007");

    // Compared part by part, so that a failure names the kind of object that differs.
    const auto real = esquema::teste::le_catalogo(banco.transacao());
    const auto esperado = catalogo_final();
    EXPECT_EQ(real.colunas, esperado.colunas);
    EXPECT_EQ(real.indices, esperado.indices);
    EXPECT_EQ(real.geradores, esperado.geradores);
    EXPECT_EQ(real.visoes, esperado.visoes);

    EXPECT_EQ(telas_novas(), telas_das_migracoes);
    // The underscore is a wildcard in LIKE, so it is escaped to match only names that really begin
    // with F_OFF_.
    EXPECT_EQ(banco.consulta("SELECT COUNT(*) FROM TELAS WHERE TELA LIKE 'F\\_OFF\\_%' ESCAPE '\\'"), Linhas{"0"});
    EXPECT_EQ(banco.consulta("SELECT DESCRICAO FROM TELAS WHERE TELA = 'F_CONCENTRE'"), Linhas{"Consulta Cartorial"});
    // The ten screens above, without a grant to profile 1, and thirteen that have one.
    EXPECT_EQ(banco.consulta("SELECT COUNT(*) FROM TELAS"), Linhas{"23"});
    // The new generator views work.
    EXPECT_EQ(banco.consulta("select cod_login from v_cod_login"), Linhas{"1"});
    EXPECT_EQ(banco.consulta("SELECT COD_REGISTRO\nFROM V_COD_REGISTRO"), Linhas{"1"});
}

TEST_F(Migracao, DezDeOutubroDe2005RodaSoOsPassosOnzeAQuinze) {
    // Brings the database up to 10 October 2005 first; only steps with a later date may then run.
    banco.leva_ate({2005, 10, 10});
    EXPECT_EQ(migra(), (Linhas{"11", "12", "13", "14", "15"}));
    EXPECT_EQ(banco.dt_versao(), "18/06/2007");
    EXPECT_EQ(esquema::teste::le_catalogo(banco.transacao()).colunas, catalogo_final().colunas);
}

TEST_F(Migracao, SegundaExecucaoNaoMudaNada) {
    migra();
    const auto antes = esquema::teste::le_catalogo(banco.transacao()).colunas;
    // Whole rows are kept, so a repeated run that rewrote a single value would be noticed.
    const auto telas = banco.consulta("SELECT * FROM TELAS ORDER BY TELA");
    const auto param = banco.consulta("SELECT * FROM PARAM");

    EXPECT_EQ(migra(), Linhas{});
    EXPECT_EQ(esquema::teste::le_catalogo(banco.transacao()).colunas, antes);
    EXPECT_EQ(banco.consulta("SELECT * FROM TELAS ORDER BY TELA"), telas);
    EXPECT_EQ(banco.consulta("SELECT * FROM PARAM"), param);
}

TEST_F(Migracao, PassoQueOutroLancadorEstaAplicandoEsperadoEPulado) {
    // Another workstation's launcher is in the middle of the first step: it holds PARAM and
    // commits a moment later.
    db::Conexao outra;
    outra.define_nome(banco.arquivo());
    outra.define_parametros({"user_name=SYSDBA"});
    outra.conecta();
    outra.transacao().inicia();
    // Left uncommitted, this update holds the PARAM row, so the migration below meets a conflict
    // until the thread commits.
    outra.transacao().executa_direto("UPDATE PARAM SET DT_VERSAO = '06/06/2005'");
    std::thread conclui([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        outra.transacao().commit();
    });
    Linhas aplicados;
    // Catches any exception, so the join below is reached; destroying a thread that was not joined
    // would end the whole test program.
    EXPECT_NO_THROW(aplicados = migra()) << "the conflict reached the operator";
    conclui.join();
    // Step 1 is missing: after the wait the version reads 06/06/2005, so the migration goes on
    // with step 2.
    EXPECT_EQ(aplicados, (Linhas{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(banco.dt_versao(), "18/06/2007");
}

TEST_F(Migracao, PassoQueFalhaVoltaAtrasMostraSuaDataEPassaOErro) {
    banco.leva_ate({2005, 7, 7});
    // The step of 08/07/2005 creates a LOGIN table itself, so this one makes it fail partway.
    banco.executa("CREATE TABLE LOGIN (COD_LOGIN INTEGER)");
    roteiro->espera(quiral::TipoCaixa::Erro, "Estrutura",
                    "Problemas na atualização do banco de dados de 08/07/2005.");

    EXPECT_THROW(migra(), db::ErroBanco);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(banco.dt_versao(), "07/07/2005");
    // Nothing of the step survived: neither its column, its generator nor its screen row.
    const auto cat = esquema::teste::le_catalogo(banco.transacao());
    // Thirteen installed columns and the eleven added from CONEXAO_TCP to TELEFONE make 24; one
    // more would be left over from the failed step.
    EXPECT_EQ(cat.colunas.at("PARAM").size(), 24u);   // up to TELEFONE
    EXPECT_FALSE(cat.geradores.contains("G_LOGIN"));
    EXPECT_EQ(banco.consulta("SELECT COUNT(*) FROM TELAS WHERE TELA = 'F_LOGIN'"), Linhas{"0"});
    // The rollback must leave a usable transaction behind, since the caller goes on working with
    // it.
    EXPECT_TRUE(banco.transacao().ativa());
}

TEST_F(Migracao, DireitosSobreTelasRetiradasSaoApagados) {
    banco.leva_ate({2005, 6, 8});
    // A right to a screen that a later step withdraws, added by hand so that there is something to
    // delete.
    banco.executa("INSERT INTO TELAPERFIL (COD_PERFIL, TELA, CONSULTA) VALUES (1, 'F_OFF_INFOAUTO', 'T')");
    migra();
    EXPECT_EQ(banco.consulta("SELECT COUNT(*) FROM TELAPERFIL WHERE TELA STARTING WITH 'F_OFF_'"), Linhas{"0"});
}

TEST_F(Migracao, CorrecaoDasDatasDosArquivosUmaVezSo) {
    migra();
    // Firebird reads a date with slashes as month first, so this is 11 April 2006, not 4 November.
    banco.executa("UPDATE PARAM SET DT_APLICATIVO1 = '04/11/2006', DT_APLICATIVO2 = '04/11/2006',"
                  " DT_DLL = '04/11/2006'");
    const char* datas = "SELECT DT_APLICATIVO1, DT_APLICATIVO2, DT_DLL FROM PARAM";

    // The version is already the last one, yet 13a runs: it is chosen by the file dates and not by
    // DT_VERSAO.
    EXPECT_EQ(migra(), Linhas{"13a"});
    EXPECT_EQ(banco.consulta(datas), Linhas{"2006-04-20|2006-04-20|2006-04-12"});
    // The corrected dates no longer call for the step, so it does not run again.
    EXPECT_EQ(migra(), Linhas{});
    EXPECT_EQ(banco.consulta(datas), Linhas{"2006-04-20|2006-04-20|2006-04-12"});
    EXPECT_EQ(banco.dt_versao(), "18/06/2007");
}

TEST_F(Migracao, DataForaDaCadeiaNaoRodaPassoNenhum) {
    // 13a still reads DT_APLICATIVO1, which an old database lacks: an error without a step message.
    banco.executa("UPDATE PARAM SET DT_VERSAO = '01/01/2005'");
    // No box is scripted here: the error comes from outside a dated step, so it reaches the caller
    // without the message that names a step.
    EXPECT_THROW(migra(), db::ErroBanco);
    EXPECT_EQ(banco.dt_versao(), "01/01/2005");
    // The columns are still those of the installed database, which shows that no step ran before
    // the error.
    EXPECT_EQ(esquema::teste::le_catalogo(banco.transacao()).colunas,
              esquema::teste::catalogo_instalado().colunas);
}

}  // namespace
