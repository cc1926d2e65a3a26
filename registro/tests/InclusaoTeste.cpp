// Cheque and PEFIN inclusions: the checks in their order, the exact texts of the library calls,
// the REGISTRO row of an accepted registration, and the recovery file when that row cannot be
// written.
#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"

#include "consulta/tests/apoio/BancoConsulta.h"
#include "shell/comum/Relogio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace registro;

// The fixed day the dates here are counted from, so expected texts can be literals: 45 days
// earlier is 29/01/2027 and 1800 days earlier is 10/04/2022.
const QDate hoje(2027, 3, 15);
// Host and port go second and third in the library calls, the other two texts close the list. The
// recovery test searches its file for "segredo".
const AcessoBureau acesso{"127.0.0.1", "8080", "11001", "segredo"};

// A record that passes validation with both optional fields filled too. QTD_CHEQUE 2 and
// COD_MOTIVO 4 differ from the 1 a new record starts with, so a default used by mistake would
// show.
InclusaoCheque cheque_completo() {
    InclusaoCheque r = Nova_inclusao_cheque(hoje);
    r.CIC = "52998224725";
    r.NOME = QStringLiteral("JOÃO DA SILVA");
    r.BANCO = "341";
    r.AGENCIA = "0123";
    r.CHEQUE = "000451";
    r.QTD_CHEQUE = 2;
    // Counted in centavos. The tests expect three spellings of it: "123456" for the library,
    // 1234.56 in the table and 1234,56 in the recovery file.
    r.VR_CHEQUE = db::Centavos{123456};
    r.COD_MOTIVO = 4;
    r.DT_VENCIMENTO = hoje.addDays(-45);
    r.ENDERECO = "RUA DAS FLORES, 10";
    r.COMPLEMENTO = "APTO 3";
    r.BAIRRO = "CENTRO";
    r.CIDADE = QStringLiteral("SÃO PAULO");
    r.UF = "SP";
    r.CEP = "01310-100";
    r.TELEFONE = "(11)98765-4321";
    return r;
}

// Counts as a company because the CIC is a 14-digit CNPJ. RG and DT_NASCIMENTO stay unset, and
// tests below depend on that, both in the validation and in the date used for a missing birth
// date.
InclusaoPefin empresa_completa() {
    InclusaoPefin r = Nova_inclusao_pefin(hoje);
    r.CIC = "11444777000161";
    r.NOME = "COMERCIO XYZ LTDA";
    r.DT_VENCIMENTO = hoje.addDays(-1800);
    r.VALOR = db::Centavos{1};
    r.CONTRATO = "CT-2026/77";
    r.ENDERECO = "AV. BRASIL, 500";
    r.BAIRRO = "JARDIM";
    r.CIDADE = "CAMPINAS";
    r.UF = "SP";
    r.CEP = "13000-000";
    return r;
}

// Drops the field and keeps the text. An accepted record stays nullopt, so comparing it with an
// expected message fails the check instead of reading an empty optional.
std::optional<QString> mensagem(const std::optional<RecusaRegistro>& r) {
    return r ? std::optional(r->mensagem) : std::nullopt;
}

TEST(InclusaoCheque, NovoRegistroEChecagensNaOrdem) {
    EXPECT_EQ(mensagem(Valida_inclusao_cheque(Nova_inclusao_cheque(hoje), hoje)),
              QStringLiteral("Informe o CPF/CNPJ do emitente."));
    const auto novo = Nova_inclusao_cheque(hoje);
    EXPECT_EQ(novo.QTD_CHEQUE, 1);
    EXPECT_EQ(novo.COD_MOTIVO, 1);
    EXPECT_EQ(novo.DT_DENUNCIA, hoje);

    // Each row empties one more field of a complete record, from the last check back to the
    // first, so the message must be the one of the earliest field emptied.
    using C = CampoRegistro;
    // Captureless lambdas fit the plain function pointer and can still use hoje, which lives at
    // namespace scope. The blanks put in UF and NOME show that spaces count as missing. The last
    // CIC has 10 digits, one short of a CPF, and gets the check-digit message.
    const struct { void (*esvazia)(InclusaoCheque&); C campo; const char* mensagem; } casos[] = {
        {[](InclusaoCheque& r) { r.CEP.clear(); }, C::CEP, "Informe o CEP do endereço."},
        {[](InclusaoCheque& r) { r.UF = " "; }, C::UF, "Informe a UF do endereço."},
        {[](InclusaoCheque& r) { r.CIDADE.clear(); }, C::CIDADE, "Informe a cidade do endereço."},
        {[](InclusaoCheque& r) { r.BAIRRO.clear(); }, C::BAIRRO, "Informe o bairro do endereço."},
        {[](InclusaoCheque& r) { r.ENDERECO.clear(); }, C::ENDERECO, "Informe o logradouro e número."},
        {[](InclusaoCheque& r) { r.DT_VENCIMENTO = hoje.addDays(-29); }, C::DT_VENCIMENTO,
         "O vencimento do cheque não pode ser inferior a 30 dias."},
        {[](InclusaoCheque& r) { r.DT_VENCIMENTO = hoje.addDays(-1801); }, C::DT_VENCIMENTO,
         "O vencimento do cheque não pode ser superior a 5 anos."},
        {[](InclusaoCheque& r) { r.DT_VENCIMENTO.reset(); }, C::DT_VENCIMENTO, "Informe o vencimento do cheque."},
        {[](InclusaoCheque& r) { r.VR_CHEQUE.reset(); }, C::VR_CHEQUE, "Informe o valor do cheque."},
        {[](InclusaoCheque& r) { r.QTD_CHEQUE.reset(); }, C::QTD_CHEQUE, "Informe a quantidade de cheque."},
        {[](InclusaoCheque& r) { r.CHEQUE.clear(); }, C::CHEQUE, "Informe o número do primeiro cheque."},
        {[](InclusaoCheque& r) { r.AGENCIA.clear(); }, C::AGENCIA, "Informe a agência do cheque."},
        {[](InclusaoCheque& r) { r.BANCO.clear(); }, C::BANCO, "Informe o banco do cheque."},
        {[](InclusaoCheque& r) { r.NOME = "  "; }, C::NOME, "Informe o nome do emitente."},
        {[](InclusaoCheque& r) { r.CIC = "5299822472"; }, C::CIC, "Dígito verificador não confere."},
    };
    InclusaoCheque r = cheque_completo();
    EXPECT_EQ(Valida_inclusao_cheque(r, hoje), std::nullopt);
    r.COMPLEMENTO.clear();
    r.TELEFONE.clear();
    EXPECT_EQ(Valida_inclusao_cheque(r, hoje), std::nullopt);   // both optional
    // The record is not restored between rows. After the first, CEP is empty and reported; the
    // second also blanks UF, and the answer must move to UF although CEP is still empty. A row out
    // of place would get the message of an earlier field.
    for (const auto& c : casos) {
        c.esvazia(r);
        EXPECT_EQ(Valida_inclusao_cheque(r, hoje), (RecusaRegistro{c.campo, QString::fromUtf8(c.mensagem)}))
            << c.mensagem;
    }
}

// The texts are matched by position, so an unused one stays as an empty text: leaving it out would
// shift those after it. DT_DENUNCIA comes before DT_VENCIMENTO, here 15/03/2027 and then
// 29/01/2027.
TEST(InclusaoCheque, OsVinteESeisTextosDeRegistroCheque) {
    const auto a = Argumentos_RegistroCheque(cheque_completo(), acesso);
    const std::vector<std::string> esperados{
        "4", "127.0.0.1", "8080", "52998224725", "", "", "", "", "RUA DAS FLORES, 10", "APTO 3", "CENTRO",
        "SÃO PAULO", "SP", "01310-100", "(11)98765-4321", "", "15/03/2027", "29/01/2027", "123456",
        "JOÃO DA SILVA", "341", "0123", "2", "000451", "11001", "segredo"};
    EXPECT_EQ(a, esperados);
}

TEST(InclusaoPefin, ChecagensDePessoaEEmpresa) {
    // A company needs neither RG nor birth date.
    EXPECT_EQ(Valida_inclusao_pefin(empresa_completa(), hoje), std::nullopt);

    // The 11-digit CIC set next turns the same record into a person. NOME is emptied with it, yet
    // RG is asked for first, then the birth date, and the name last.
    InclusaoPefin pessoa = empresa_completa();
    pessoa.CIC = "52998224725";
    pessoa.NOME.clear();
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(pessoa, hoje)), QStringLiteral("Informe o RG do devedor."));
    pessoa.RG = "12.345.678-9";
    EXPECT_EQ(Valida_inclusao_pefin(pessoa, hoje),
              (RecusaRegistro{CampoRegistro::DT_NASCIMENTO, QStringLiteral("Informe a data do nascimento do devedor.")}));
    pessoa.DT_NASCIMENTO = QDate(1980, 7, 1);
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(pessoa, hoje)), QStringLiteral("Informe o nome do devedor."));

    // One record loses fields from the later check to the earlier: zero and missing amounts have
    // separate messages, then a due date 29 days back is reported although VALOR is still empty.
    InclusaoPefin r = empresa_completa();
    r.VALOR = db::Centavos{0};
    EXPECT_EQ(Valida_inclusao_pefin(r, hoje),
              (RecusaRegistro{CampoRegistro::VALOR, QStringLiteral("O valor da dívida deve ser maior que zero.")}));
    r.VALOR.reset();
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(r, hoje)), QStringLiteral("Informe o valor da dívida."));
    r.DT_VENCIMENTO = hoje.addDays(-29);
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(r, hoje)),
              QStringLiteral("O vencimento do cheque não pode ser inferior a 30 dias."));
    r = empresa_completa();
    r.CONTRATO.clear();
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(r, hoje)), QStringLiteral("Informe o contrato."));
    r.CIC.clear();
    EXPECT_EQ(mensagem(Valida_inclusao_pefin(r, hoje)), QStringLiteral("Informe o CPF/CNPJ do devedor."));
}

TEST(InclusaoPefin, OsVinteEDoisTextosDeRegistroSPC) {
    InclusaoPefin r = empresa_completa();
    // With no birth date the sixth text is 30/12/1899, day zero of the OLE date count, not an
    // empty text. The amount goes as whole centavos, "1".
    EXPECT_EQ(Argumentos_RegistroSPC(r, acesso),
              (std::vector<std::string>{"C", "127.0.0.1", "8080", "11444777000161", "COMERCIO XYZ LTDA", "30/12/1899",
                                        "", "", "AV. BRASIL, 500", "", "JARDIM", "CAMPINAS", "SP", "13000-000", "", "",
                                        "15/03/2027", "10/04/2022", "1", "CT-2026/77", "11001", "segredo"}));
    // The CIC is still a CNPJ, yet the first text becomes F: it does not follow the length of the
    // document.
    r.COD_MOTIVO = 1;
    r.DT_NASCIMENTO = QDate(1980, 7, 1);
    const auto a = Argumentos_RegistroSPC(r, acesso);
    EXPECT_EQ(a[0], "F");
    EXPECT_EQ(a[5], "01/07/1980");
}

// Every test gets a new fixture, with the clock stopped at 14:05:09, the time the recovery heading
// has to show. The row counts below need REGISTRO to start empty.
class GravacaoTeste : public ::testing::Test {
protected:
    consulta::teste::BancoConsulta banco;
    quiral::RelogioFixo relogio{QDateTime(hoje, QTime(14, 5, 9))};

    // A column name cannot be a bound parameter, so it is joined into the SQL; the code is bound.
    // NULL comes back as "<null>", which keeps it apart from an empty text.
    std::string coluna(int codigo, const std::string& nome) {
        db::Comando c(banco.transacao(), "SELECT " + nome + " AS V FROM REGISTRO WHERE COD_REGISTRO = :C");
        c.define("C", int32_t{codigo});
        c.executa();
        return c.nulo("V") ? "<null>" : c.texto("V");
    }
    int64_t linhas() {
        db::Comando c(banco.transacao(), "SELECT COUNT(*) AS N FROM REGISTRO");
        c.executa();
        return c.inteiro("N");
    }
};

TEST_F(GravacaoTeste, ChequeAceitoViraUmaLinhaCK) {
    const LinhaInclusao linha = Linha_inclusao_cheque(cheque_completo(), 7);
    // ENDERECO goes into the column LOGRADOURO. Columns a cheque does not use, such as RG and
    // COD_TIPO_DEVEDOR, are not named at all, which is why they read as null below.
    EXPECT_EQ(Comando_inclusao(linha),
              "INSERT INTO REGISTRO (TIPO_REGISTRO, COD_REGISTRO, CIC, NOME, BANCO, AGENCIA, CHEQUE, QTD_CHEQUE, "
              "VR_CHEQUE, COD_MOTIVO, DT_VENCIMENTO, DT_DENUNCIA, LOGRADOURO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, "
              "TELEFONE, STATUS, COD_USUARIO)\n"
              "VALUES (:TIPO_REGISTRO, :COD_REGISTRO, :CIC, :NOME, :BANCO, :AGENCIA, :CHEQUE, :QTD_CHEQUE, "
              ":VR_CHEQUE, :COD_MOTIVO, :DT_VENCIMENTO, :DT_DENUNCIA, :LOGRADOURO, :COMPLEMENTO, :BAIRRO, :CIDADE, "
              ":UF, :CEP, :TELEFONE, :STATUS, :COD_USUARIO)");
    // Grava_inclusao settles COD_REGISTRO at the time of writing and returns it, so the same line
    // written twice makes two rows with consecutive codes.
    const int primeiro = Grava_inclusao(banco.transacao(), linha);
    const int segundo = Grava_inclusao(banco.transacao(), linha);
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(linhas(), 2);
    const std::pair<const char*, const char*> esperadas[] = {
        {"TIPO_REGISTRO", "C"}, {"STATUS", "K"}, {"CIC", "52998224725"}, {"NOME", "JOÃO DA SILVA"},
        {"VR_CHEQUE", "1234.56"}, {"QTD_CHEQUE", "2"}, {"COD_MOTIVO", "4"}, {"DT_VENCIMENTO", "2027-01-29"},
        {"DT_DENUNCIA", "2027-03-15"}, {"LOGRADOURO", "RUA DAS FLORES, 10"}, {"CEP", "01310-100"},
        {"TELEFONE", "(11)98765-4321"}, {"COD_USUARIO", "7"}, {"COD_TIPO_DEVEDOR", "<null>"}, {"RG", "<null>"},
        {"DT_EXCLUSAO", "<null>"}};
    for (const auto& [nome, valor] : esperadas) EXPECT_EQ(coluna(segundo, nome), valor) << nome;
}

TEST_F(GravacaoTeste, PefinDeEmpresaGuardaADataZeroEOValorNaColunaDoCheque) {
    InclusaoPefin r = empresa_completa();
    // For a PEFIN this value ends up in COD_TIPO_DEVEDOR and the COD_MOTIVO column stays null.
    // VALOR is stored in VR_CHEQUE, where one centavo reads 0.01.
    r.COD_MOTIVO = 1;
    const int codigo = Grava_inclusao(banco.transacao(), Linha_inclusao_pefin(r, 3));
    const std::pair<const char*, const char*> esperadas[] = {
        {"TIPO_REGISTRO", "S"}, {"STATUS", "K"}, {"COD_TIPO_DEVEDOR", "1"}, {"DT_NASCIMENTO", "1899-12-30"},
        {"VR_CHEQUE", "0.01"}, {"CONTRATO", "CT-2026/77"}, {"BANCO", "<null>"}, {"CHEQUE", "<null>"},
        {"QTD_CHEQUE", "<null>"}, {"COD_MOTIVO", "<null>"}, {"COD_USUARIO", "3"}};
    for (const auto& [nome, valor] : esperadas) EXPECT_EQ(coluna(codigo, nome), valor) << nome;
}

// The bureau has registered; the local insert fails. Nothing half-written stays in the
// database, and the registration (without the operator's password) is in the recovery file.
TEST_F(GravacaoTeste, LinhaQueNaoPodeSerGravadaVaiParaOArquivoDeRecuperacao) {
    // The exception has to exist before a trigger that raises it can be created. From then on
    // inserts into REGISTRO fail while reads still work, so linhas() can count.
    banco.executa("CREATE EXCEPTION E_REGISTRO 'registro bloqueado'");
    banco.executa("CREATE TRIGGER T_REGISTRO FOR REGISTRO BEFORE INSERT AS BEGIN EXCEPTION E_REGISTRO; END");
    const auto arquivo = Arquivo_recuperacao(banco.pasta());
    const QString resposta = QStringLiteral("000Registro de cheque incluído Protocolo 12");
    // The second round shows two things: the transaction can be used again after a failed write,
    // and the file grows by one more block.
    for (int vez = 1; vez <= 2; ++vez) {
        try {
            Guarda_inclusao(banco.transacao(), Linha_inclusao_cheque(cheque_completo(), 7), resposta, arquivo, relogio);
            ADD_FAILURE() << "a gravação deveria falhar";
        } catch (const FalhaGravacaoInclusao& falha) {
            EXPECT_TRUE(falha.guardado);
            EXPECT_NE(std::string(falha.what()).find("registro bloqueado"), std::string::npos) << falha.what();
            EXPECT_TRUE(falha.mensagem().startsWith(QStringLiteral("Problemas na gravação da inclusão.\r")));
            EXPECT_TRUE(falha.mensagem().contains(QString::fromStdString(arquivo.string())));
        }
    }
    EXPECT_EQ(linhas(), 0);
    std::ifstream entrada(arquivo);
    std::stringstream texto;
    texto << entrada.rdbuf();
    // A heading with the clock's time, NAME=value lines, the bureau's answer and an empty line
    // that parts the blocks. Amounts and dates are written as 1234,56 and 29/01/2027, not as the
    // table returns them.
    const std::string bloco =
        "[15/03/2027 14:05:09 registro aceito pelo bureau e não gravado]\n"
        "TIPO_REGISTRO=C\nCIC=52998224725\nNOME=JOÃO DA SILVA\nBANCO=341\nAGENCIA=0123\nCHEQUE=000451\n"
        "QTD_CHEQUE=2\nVR_CHEQUE=1234,56\nCOD_MOTIVO=4\nDT_VENCIMENTO=29/01/2027\nDT_DENUNCIA=15/03/2027\n"
        "LOGRADOURO=RUA DAS FLORES, 10\nCOMPLEMENTO=APTO 3\nBAIRRO=CENTRO\nCIDADE=SÃO PAULO\nUF=SP\n"
        "CEP=01310-100\nTELEFONE=(11)98765-4321\nSTATUS=K\nCOD_USUARIO=7\n"
        "RESPOSTA=000Registro de cheque incluído Protocolo 12\n\n";
    EXPECT_EQ(texto.str(), bloco + bloco);   // appended, never overwritten
    EXPECT_EQ(texto.str().find("segredo"), std::string::npos);

    // The database takes rows again: the retained context still works.
    banco.executa("DROP TRIGGER T_REGISTRO");
    Grava_inclusao(banco.transacao(), Linha_inclusao_cheque(cheque_completo(), 7));
    EXPECT_EQ(linhas(), 1);
}

TEST_F(GravacaoTeste, ArquivoDeRecuperacaoQueNaoPodeSerEscritoEDito) {
    banco.executa("CREATE EXCEPTION E_REGISTRO 'registro bloqueado'");
    banco.executa("CREATE TRIGGER T_REGISTRO FOR REGISTRO BEFORE INSERT AS BEGIN EXCEPTION E_REGISTRO; END");
    const auto arquivo = banco.pasta() / "nao-existe" / "recuperacao.txt";
    try {
        Guarda_inclusao(banco.transacao(), Linha_inclusao_pefin(empresa_completa(), 1), "000", arquivo, relogio);
        ADD_FAILURE() << "a gravação deveria falhar";
    } catch (const FalhaGravacaoInclusao& falha) {
        // The folder in the path does not exist, so the file cannot be opened. The message must
        // say the record was not kept, or the operator would look for a file that is not there.
        EXPECT_FALSE(falha.guardado);
        EXPECT_TRUE(falha.mensagem().contains(QStringLiteral("também não pôde ser guardado")));
    }
}

}  // namespace
