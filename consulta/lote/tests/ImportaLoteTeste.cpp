// The import file: the first 14 characters of each line, CR LF or LF, UTF-8 or Windows-1252,
// invalid documents told one by one, repeats and blank lines skipped; and quiralctl's cheque file.
#include "consulta/lote/ArquivoCheques.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/validacao/DigitoC3.h"
#include "shell/comum/Erro.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace consulta;

namespace {

std::string grava(const PastaTemporaria& pasta, const std::string& bytes) {
    const std::string caminho = pasta.arquivo("LOTE.TXT");
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
}

}  // namespace

TEST(ImportaLote, PrimeirosQuatorzeCaracteresDeCadaLinha) {
    PastaTemporaria pasta;
    const std::string arquivo = grava(pasta,
                                      "52998224725   resto ignorado\r\n"
                                      "   11144477735\n"
                                      "\r\n"
                                      "11444777000161 Empresa \xc7\xe3o\r\n"   // Windows-1252 after position 14
                                      "12345678901\n"
                                      "52998224725\n"
                                      "529.982.247-2");                         // no line end at the end
    EXPECT_EQ(Le_arquivo_lote(arquivo),
              (std::vector<QString>{"52998224725", "11144477735", "", "11444777000161", "12345678901", "52998224725",
                                    "529.982.247-2"}));

    LoteDocumentos lote;
    std::vector<QString> avisos;
    const int n = Importa_documentos(lote, Le_arquivo_lote(arquivo), "5", [&](const QString& a) { avisos.push_back(a); });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(lote.legenda(), "&Lote [ 3 consultas ]");
    EXPECT_EQ(lote[2].dados.CIC, "11444777000161");
    EXPECT_EQ(lote[2].ordem, 3);
    EXPECT_EQ(avisos, (std::vector<QString>{"12345678901 - Documento inválido. Não será incluído no lote.",
                                            "529.982.247-2 - Documento inválido. Não será incluído no lote."}))
        << "one warning per invalid line; the repeat and the blank line say nothing";
}

TEST(ImportaLote, JuridicaNacionalSoAceitaCnpjEUtf8ELido) {
    PastaTemporaria pasta;
    const std::string arquivo = grava(pasta, "52998224725\n11444777000161 Ação\n");
    LoteDocumentos lote;
    std::vector<QString> avisos;
    Importa_documentos(lote, Le_arquivo_lote(arquivo), "6", [&](const QString& a) { avisos.push_back(a); });
    ASSERT_EQ(lote.tamanho(), 1u);
    EXPECT_EQ(lote[0].dados.CIC, "11444777000161");
    EXPECT_EQ(avisos.size(), 1u);
}

TEST(ImportaLote, ArquivoIlegivelDizSeuNome) {
    PastaTemporaria pasta;
    const std::string ausente = pasta.arquivo("NAOEXISTE.TXT");
    try {
        Le_arquivo_lote(ausente);
        FAIL() << "a missing file was read";
    } catch (const quiral::Erro& e) {
        EXPECT_TRUE(e.texto().contains(QString::fromStdString(ausente))) << e.what();
    }
    EXPECT_THROW(Le_arquivo_lote(pasta.caminho().string()), quiral::Erro) << "a folder";
}

TEST(ArquivoCheques, DuasFormasDeLinhaComAsRegrasDaTela) {
    PastaTemporaria pasta;
    const QString c3 = QString::fromStdString(validacao::Digito_c3("000123"));
    const std::string arquivo = grava(pasta,
                                      "# lote de cheques\r\n"
                                      "<34100011<0180001235>600123456782:;52998224725;1.234,57;30/04/2027;11;33334444\r\n"
                                      "34100010.0180001245.600123456782 ; 52998224725 ; 0,29 ; ; ;\n"
                                      "\n"
                                      "018;341;0001;0123456789;000123;" + c3.toStdString() + ";;150,00;04/03/2027;;\n"
                                      "018;341;0001;0123456789;000124;" + validacao::Digito_c3("000124") + ";;150,00;03/03/2027;;\n"
                                      "<34100011<0180001235>600123456782:;52998224725;0;;;\n"
                                      "só um campo\n");
    LoteCheques lote;
    const auto recusadas = Le_arquivo_cheques(arquivo, "2", QDate(2027, 3, 4), lote);
    ASSERT_EQ(lote.tamanho(), 3u);
    EXPECT_EQ(lote[0].dados.CMC7, "<34100011<0180001235>600123456782:");
    EXPECT_EQ(lote[0].dados.UTILIZA_CMC7, "S");
    EXPECT_EQ(lote[0].dados.BANCO, "341");
    EXPECT_EQ(lote[0].dados.VR_INTEIRO(), 123457);
    EXPECT_EQ(lote[1].dados.CMC7_DIGITADO, "34100010.0180001245.600123456782");
    EXPECT_EQ(lote[1].dados.CIC, "52998224725") << "the same drawer twice is two cheques";
    EXPECT_EQ(lote[1].dados.DT_VENCIMENTO, QDate(2027, 3, 4)) << "no due date: today";
    EXPECT_EQ(lote[1].dados.VR_INTEIRO(), 29);
    EXPECT_EQ(lote[2].dados.NUMERO + lote[2].dados.DIGITO, "000123" + c3);
    EXPECT_EQ(lote[2].dados.UTILIZA_CMC7, "N");
    ASSERT_EQ(recusadas.size(), 3u);
    EXPECT_EQ(recusadas[0].numero, 6);
    EXPECT_EQ(recusadas[0].mensagem, QStringLiteral("O vencimento do cheque não pode ser inferior a data corrente."));
    EXPECT_EQ(recusadas[1].numero, 7);
    EXPECT_EQ(recusadas[1].mensagem, QStringLiteral("O valor do cheque não pode ser zero."));
    EXPECT_EQ(recusadas[2].numero, 8);
}

// The same cheque again in the file, by the reader's line, the typed line or its bank data, is
// refused naming its line, and only its first line is consulted.
TEST(ArquivoCheques, MesmoChequeRepetidoRecusadoPelaLinha) {
    PastaTemporaria pasta;
    const std::string c3 = validacao::Digito_c3("000123");
    const std::string arquivo = grava(pasta,
                                      "<34100011<0180001235>600123456782:;52998224725;100,00;;;\n"
                                      "<34100011<0180001235>600123456782:;52998224725;100,00;;;\n"
                                      "34100011.0180001235.600123456782;;200,00;;;\n"
                                      "018;341;0001;12345678;000123;" + c3 + ";;300,00;;;\n"
                                      "34100010.0180001245.600123456782;52998224725;100,00;;;\n");
    LoteCheques lote;
    const auto recusadas = Le_arquivo_cheques(arquivo, "2", QDate(2027, 3, 4), lote);
    ASSERT_EQ(lote.tamanho(), 2u);
    EXPECT_EQ(lote[1].dados.NUMERO, "000124");
    const QString repetido = QStringLiteral("Este cheque já está registrado no lote.");
    EXPECT_EQ(recusadas, (std::vector<LinhaRecusada>{{2, repetido}, {3, repetido}, {4, repetido}}));
}

// A file that is not text is refused whole, with one message naming the reason and its line:
// no line is returned, so nothing of it reaches a lot. A CR before the line end does not count.
TEST(ImportaLote, ArquivoQueNaoETextoRecusadoInteiro) {
    using namespace std::string_literals;
    PastaTemporaria pasta;
    const struct {
        const char* nome;
        std::string bytes;
        const char* motivo;   // nullptr: read
    } casos[] = {
        {"byte nulo", "52998224725\n11144477735\n1114\0" "4477735\n"s, "a linha 3 tem bytes nulos"},
        {"UTF-16 LE", "\xFF\xFE" "5\0" "2\0"s, "está em UTF-16; grave-o como texto ANSI ou UTF-8"},
        {"UTF-16 BE", "\xFE\xFF" "\0" "5\0" "2"s, "está em UTF-16; grave-o como texto ANSI ou UTF-8"},
        {"UTF-16 sem marca", "5\0" "2\0" "9\0"s, "a linha 1 tem bytes nulos"},
        {"linha sem fim", "52998224725\n" + std::string(50 * 1024 * 1024, '1'), "a linha 2 passa de 4096 caracteres"},
        {"linha no limite", std::string(4096, '1') + "\r\n52998224725", nullptr},
        {"uma a mais", std::string(4097, '1') + "\r\n", "a linha 1 passa de 4096 caracteres"},
    };
    for (const auto& c : casos) {
        const std::string arquivo = grava(pasta, c.bytes);
        if (!c.motivo) {
            EXPECT_EQ(Le_arquivo_lote(arquivo).size(), 2u) << c.nome;
            continue;
        }
        try {
            Le_arquivo_lote(arquivo);
            ADD_FAILURE() << c.nome << ": read";
        } catch (const quiral::Erro& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("O arquivo \"%1\" não é um arquivo de texto (%2). Nenhuma linha foi incluída.")
                          .arg(QString::fromStdString(arquivo), QString::fromUtf8(c.motivo)))
                << c.nome;
        }
    }
}

// The import's invalid lines as one warning: each with its line, the rest counted past the limit.
TEST(ImportaLote, LinhasInvalidasNumaSoMensagem) {
    PastaTemporaria pasta;
    const std::string arquivo = grava(pasta, "12345678901\n52998224725\n\n52998224726\n");
    LoteDocumentos lote;
    std::vector<DocumentoInvalido> invalidos;
    EXPECT_EQ(Importa_documentos(lote, Le_arquivo_lote(arquivo), "5", [&](const DocumentoInvalido& d) { invalidos.push_back(d); }), 1);
    const QString sufixo = QStringLiteral(" - Documento inválido. Não será incluído no lote.");
    EXPECT_EQ(invalidos, (std::vector<DocumentoInvalido>{{1, "12345678901" + sufixo}, {4, "52998224726" + sufixo}}));
    EXPECT_EQ(Texto_documentos_invalidos(invalidos),
              "Linha 1: 12345678901" + sufixo + "\nLinha 4: 52998224726" + sufixo);
    EXPECT_EQ(Texto_documentos_invalidos(invalidos, 1),
              "Linha 1: 12345678901" + sufixo + "\n... e mais 1 linha(s) com documento inválido.");
}
