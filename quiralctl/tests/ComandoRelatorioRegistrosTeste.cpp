// quiralctl relatorio registros end to end: a real installation with cheque and PEFIN
// registrations, the built program, the PDF read back as text.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"
#include "relatorios/tests/apoio/LeituraPdf.h"
#include "shell/comum/ArquivoIni.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Execucao;

// The expectations below are tied to the rows of registros_exemplo, which are written before each
// test; changing a sample there shifts the listed documents, their order and the counts here.
class ComandoRelatorioRegistros : public quiralctl::teste::Instalada {
protected:
    void SetUp() override {
        Instalada::SetUp();
        if (HasFatalFailure()) return;
        const auto c = conecta();
        for (const auto& registro : registro::teste::registros_exemplo())
            registro::teste::grava_registro(c->transacao(), registro);
    }
    QString pdf() const { return em_qt(raiz / "registros.pdf"); }
    // The caller's options go after the common ones, and --pdf is always included; the case that
    // lacks it builds its list by hand.
    QStringList relatorio(const QStringList& mais) const {
        return QStringList{"relatorio", "registros", "--pasta", em_qt(pasta), "--pdf", pdf()} + mais;
    }
    // The PDF's text, lines with blanks collapsed.
    QStringList linhas() const { return relatorios::teste::le_pdf(pdf()).linhas_todas(); }
};

// Where a document's row starts (its first line begins with the document), or -1.
qsizetype linha_do_documento(const QStringList& linhas, const QString& documento) {
    // The document must be the whole line or be followed by a blank, so a number that merely
    // begins with the same digits does not match, nor does one in the middle of a row. The first
    // match wins.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i] == documento || linhas[i].startsWith(documento + ' ')) return i;
    return -1;
}

}  // namespace

// Each report and filter: the title, the documents listed (in this order) and left out, the count.
TEST_F(ComandoRelatorioRegistros, RelatoriosEFiltros) {
    // listados is in print order and fora must not begin any row. The first two cases list the
    // same three cheques by date and by document. Document order is that of text: 11222333000181
    // comes before 52998224725 although it is the larger number. A document can have registrations
    // in both situations, as 11144477735 does among the cheques, so the reports select by
    // registration and not by document.
    const struct {
        const char* nome;
        QStringList opcoes;
        QString titulo;
        QStringList listados, fora;
        QString contagem;
    } casos[] = {
        {"inclusão de cheques, por data",
         {"--tipo", "cheque", "--situacao", "inclusao"},
         "Registro de Inclusão [Cheque]",
         {"52998224725", "11144477735", "11222333000181"},
         {"22233344405"},
         "3 Registro(s)"},
        {"inclusão de cheques, por documento",
         {"--tipo", "cheque", "--situacao", "inclusao", "--ordem", "documento"},
         "Registro de Inclusão [Cheque]",
         {"11144477735", "11222333000181", "52998224725"},
         {},
         "3 Registro(s)"},
        {"um documento, pontuado",
         {"--tipo", "cheque", "--situacao", "inclusao", "--cic", "529.982.247-25"},
         "Registro de Inclusão [Cheque]",
         {"52998224725"},
         {"11144477735", "11222333000181"},
         "1 Registro(s)"},
        {"exclusão de cheques no período da exclusão",
         {"--tipo", "cheque", "--situacao", "exclusao", "--inicio", "01/03/2027", "--final", "10/03/2027"},
         "Registro de Exclusão [Cheque]",
         {"11144477735"},
         {"22233344405", "52998224725"},
         "1 Registro(s)"},
        {"exclusão de PEFIN",
         {"--tipo", "pefin", "--situacao", "exclusao"},
         "Registro de Exclusão [PEFIN]",
         {"52998224725"},
         {"33344455560", "11144477735"},
         "1 Registro(s)"},
        {"inclusão de PEFIN",
         {"--tipo", "pefin", "--situacao", "inclusao"},
         "Registro de Inclusão [PEFIN]",
         {"11144477735", "33344455560"},
         {"52998224725"},
         "2 Registro(s)"},
    };
    for (const auto& c : casos) {
        // The PDF of the previous case would otherwise be read again if this run wrote none.
        // Removing a file that does not exist, as in the first case, is no error.
        fs::remove(raiz / "registros.pdf");
        const Execucao r = roda(relatorio(c.opcoes));
        // Without a PDF the checks below mean nothing, so a failed run ends the test and the
        // remaining cases are not tried.
        ASSERT_EQ(r.codigo, 0) << c.nome << ": " << r.erro;
        const QStringList texto = linhas();
        // The case name and the full text go into each failure message, since all cases share the
        // same expectations.
        const std::string todo = std::string(c.nome) + "\n" + texto.join('\n').toStdString();
        EXPECT_TRUE(texto.contains(c.titulo)) << todo;
        // On a string list, contains compares whole lines, so "1 Registro(s)" is not satisfied by
        // "11 Registro(s)".
        EXPECT_TRUE(texto.contains(c.contagem)) << todo;
        // Starting at -1 lets one comparison check presence and order: a missing document gives
        // -1, which is not greater than anterior, and a row printed too early gives a smaller line
        // number than the one before it.
        qsizetype anterior = -1;
        for (const QString& documento : c.listados) {
            const qsizetype aqui = linha_do_documento(texto, documento);
            EXPECT_GT(aqui, anterior) << documento.toStdString() << " missing or out of order: " << todo;
            anterior = aqui;
        }
        for (const QString& documento : c.fora) EXPECT_EQ(linha_do_documento(texto, documento), -1) << todo;
    }
}

// The installation's paper, as for the consultation report.
TEST_F(ComandoRelatorioRegistros, PapelDaConfiguracao) {
    // Written before the run because the program takes the paper from the installation's file, not
    // from an option.
    quiral::grava_valor_ini(pasta / "Quiral.ini", "Pagina", "Tamanho_papel", "Letter");
    const Execucao r = roda(relatorio({"--tipo", "pefin", "--situacao", "inclusao"}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // The width is in millimetres. Letter is 215.9 wide and A4 210, so a tolerance of 0.5 still
    // tells them apart.
    EXPECT_NEAR(relatorios::teste::le_pdf(pdf()).largura, 215.9, 0.5);
}

TEST_F(ComandoRelatorioRegistros, UsoErradoSai2SemPdf) {
    // A valid base on its own, so each case that extends it fails because of the option it adds.
    const QStringList cheque{"--tipo", "cheque", "--situacao", "inclusao"};
    // Every case has a single fault, which ties the expected message to it. 52998224726 differs
    // from a valid document in its last check digit only, and 31/02/2027 comes with a good end
    // date. The last three cases keep the option sets apart: --ordem cheque and --produto are
    // refused for registros, and --tipo is refused for consultas.
    const struct {
        const char* nome;
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {"sem --pdf", {"relatorio", "registros", "--pasta", em_qt(pasta), "--tipo", "cheque", "--situacao", "inclusao"},
         "falta --pdf"},
        {"sem --tipo", relatorio({"--situacao", "inclusao"}), "falta --tipo"},
        {"tipo desconhecido", relatorio({"--tipo", "carro", "--situacao", "inclusao"}), "--tipo deve ser"},
        {"sem --situacao", relatorio({"--tipo", "cheque"}), "falta --situacao"},
        {"situação desconhecida", relatorio({"--tipo", "cheque", "--situacao", "ativa"}), "--situacao deve ser"},
        {"CPF com dígito errado", relatorio(cheque + QStringList{"--cic", "52998224726"}), "Documento inválido."},
        {"documento curto", relatorio(cheque + QStringList{"--cic", "123"}), "Documento inválido."},
        {"início sem final", relatorio(cheque + QStringList{"--inicio", "01/03/2027"}),
         "--inicio e --final vão juntas"},
        {"data inválida", relatorio(cheque + QStringList{"--inicio", "31/02/2027", "--final", "01/03/2027"}),
         "--inicio precisa de uma data dd/mm/aaaa"},
        {"ordem só do borderô", relatorio(cheque + QStringList{"--ordem", "cheque"}), "--ordem deve ser"},
        {"opção do borderô", relatorio(cheque + QStringList{"--produto", "5"}), "opção desconhecida"},
        {"opção dos registros no borderô",
         {"relatorio", "consultas", "--pasta", em_qt(pasta), "--pdf", pdf(), "--tipo", "cheque"},
         "opção desconhecida"},
    };
    for (const auto& c : casos) {
        const Execucao r = roda(c.argumentos);
        EXPECT_EQ(r.codigo, 2) << c.nome << ": " << r.erro;
        // The message must come right after the command's prefix on the error output, and its
        // beginning is enough: "--tipo deve ser" leaves the list of accepted values open.
        EXPECT_NE(r.erro.find(std::string("quiralctl relatorio: ") + c.mensagem), std::string::npos)
            << c.nome << ": " << r.erro;
        // Most cases do name a PDF path, so this shows that the arguments are rejected before the
        // file is created. No case may write it, hence no removal between them.
        EXPECT_FALSE(fs::exists(raiz / "registros.pdf")) << c.nome;
    }
}

// The command list and the command's help name the registration reports.
TEST_F(ComandoRelatorioRegistros, AjudaMostraOsRegistros) {
    // Help that was asked for is a success: code 0, with the text on the normal output, unlike the
    // misuse messages above.
    const Execucao lista = roda({"--help"});
    ASSERT_EQ(lista.codigo, 0) << lista.erro;
    EXPECT_NE(lista.saida.find("registros de inclusão e exclusão"), std::string::npos) << lista.saida;
    const Execucao ajuda = roda({"relatorio", "--help"});
    ASSERT_EQ(ajuda.codigo, 0) << ajuda.erro;
    EXPECT_NE(ajuda.saida.find("quiralctl relatorio registros [--pdf ARQUIVO] [--xlsx ARQUIVO] [--csv ARQUIVO]"),
              std::string::npos)
        << ajuda.saida;
    EXPECT_NE(ajuda.saida.find("--tipo cheque|pefin --situacao inclusao|exclusao"), std::string::npos) << ajuda.saida;
    // The two reports share one help text, so adding the registration usage must not push out the
    // consultation one.
    EXPECT_NE(ajuda.saida.find("quiralctl relatorio consultas"), std::string::npos) << ajuda.saida;
}
