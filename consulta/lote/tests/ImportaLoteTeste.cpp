// The import file: the first 14 characters of each line, CR LF or LF, UTF-8 or Windows-1252,
// invalid documents told one by one, repeats and blank lines skipped; and quiralctl's cheque file.
#include "consulta/lote/ArquivoCheques.h"
#include "consulta/entrada/LimitesCampos.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/validacao/DigitoC3.h"
#include "shell/comum/Erro.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace consulta;

namespace {

// Binary mode keeps CR LF and the single-byte characters exactly as given. The stream is a
// temporary, so the file is flushed and closed before the path is returned. The name is fixed: a
// second call with the same folder replaces the earlier file.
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
    // Reading judges nothing: blank, invalid and repeated lines all keep their place, so an index
    // plus one is the line number. Blanks are trimmed after the cut, as in the second line, where
    // three spaces and eleven digits fill the 14 characters.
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
    // Under code "6" the valid CPF of the first line is refused with a warning, while code "5" in
    // the test above accepts both kinds of document.
    Importa_documentos(lote, Le_arquivo_lote(arquivo), "6", [&](const QString& a) { avisos.push_back(a); });
    ASSERT_EQ(lote.tamanho(), 1u);
    EXPECT_EQ(lote[0].dados.CIC, "11444777000161");
    EXPECT_EQ(avisos.size(), 1u);
}

TEST(ImportaLote, ArquivoIlegivelDizSeuNome) {
    PastaTemporaria pasta;
    const std::string ausente = pasta.arquivo("NAOEXISTE.TXT");
    // Caught by hand because the message must be checked too; FAIL covers the case where nothing
    // is thrown.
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
    // Computed rather than written out, so the lines giving separate bank fields carry a check
    // digit that agrees with their number.
    const QString c3 = QString::fromStdString(validacao::Digito_c3("000123"));
    const std::string arquivo = grava(pasta,
                                      "# lote de cheques\r\n"
                                      "<34100011<0180001235>600123456782:;52998224725;1.234,57;30/04/2027;11;33334444\r\n"
                                      "34100011.0180001235.600123456782 ; 52998224725 ; 0,29 ; ; ;\n"
                                      "\n"
                                      "018;341;0001;0123456789;000123;" + c3.toStdString() + ";;150,00;04/03/2027;;\n"
                                      "018;341;0001;0123456789;000123;" + c3.toStdString() + ";;150,00;03/03/2027;;\n"
                                      "<34100011<0180001235>600123456782:;52998224725;0;;;\n"
                                      "só um campo\n");
    LoteCheques lote;
    const auto recusadas = Le_arquivo_cheques(arquivo, "2", QDate(2027, 3, 4), lote);
    ASSERT_EQ(lote.tamanho(), 2u);
    EXPECT_EQ(lote[0].dados.CMC7, "<34100011<0180001235>600123456782:");
    EXPECT_EQ(lote[0].dados.UTILIZA_CMC7, "S");
    EXPECT_EQ(lote[0].dados.BANCO, "341");
    // In "1.234,57" the dot separates thousands and the comma the centavos, giving 123457
    // centavos.
    EXPECT_EQ(lote[0].dados.VR_INTEIRO(), 123457);
    EXPECT_EQ(lote[1].dados.CIC, "") << "the document may be empty";
    EXPECT_EQ(lote[1].dados.NUMERO + lote[1].dados.DIGITO, "000123" + c3);
    EXPECT_EQ(lote[1].dados.UTILIZA_CMC7, "N");
    EXPECT_EQ(lote[1].dados.DT_VENCIMENTO, QDate(2027, 3, 4));
    ASSERT_EQ(recusadas.size(), 4u);
    EXPECT_EQ(recusadas[0],
              (LinhaRecusada{3, "cheque repetido (o mesmo da linha 2): pulado."}))
        << "the typed line of the cheque the reader line gave";
    EXPECT_EQ(recusadas[1].numero, 6);
    EXPECT_EQ(recusadas[1].mensagem, QStringLiteral("O vencimento do cheque não pode ser inferior a data corrente."));
    EXPECT_EQ(recusadas[2].numero, 7);
    EXPECT_EQ(recusadas[2].mensagem, QStringLiteral("O valor do cheque não pode ser zero."));
    EXPECT_EQ(recusadas[3].numero, 8);
}

TEST(ImportaLote, DocumentoPontuadoPelosDigitosEAvisosComALinha) {
    PastaTemporaria pasta;
    // The punctuated CNPJ has 18 characters, so a plain cut at 14 would leave "11.444.777/000" and
    // lose its last digits. Text after the document, as in the first line, is still dropped.
    const std::string arquivo = grava(pasta,
                                      "529.982.247-25 cliente\n"
                                      "11.444.777/0001-61\n"
                                      "52998224725\n"
                                      "123.456.789-01\n"
                                      "\n"
                                      "11444777000161\n");
    LoteDocumentos lote;
    const ImportacaoDocumentos r = Importa_linhas(lote, Le_arquivo_lote(arquivo), "5");
    EXPECT_EQ(r.acrescentados, 2);
    ASSERT_EQ(lote.tamanho(), 2u);
    EXPECT_EQ(lote[0].dados.CIC, "52998224725");
    EXPECT_EQ(lote[1].dados.CIC, "11444777000161");
    // The warning quotes the document as written in the file, punctuation included, so the user
    // can find it there.
    EXPECT_EQ(r.invalidas,
              (std::vector<LinhaRecusada>{{4, "123.456.789-01 - Documento inválido. Não será incluído no lote."}}));
    EXPECT_EQ(r.repetidas, (std::vector<LinhaRecusada>{{3, "Documento repetido (linha 1): pulado."},
                                                        {6, "Documento repetido (linha 2): pulado."}}));
}

TEST(LimitesCampos, CadaCampoComSeusLimites) {
    // One text tried on one field; aceito tells whether Confere_limite must let it through.
    struct Caso {
        CampoEntrada campo;
        QString texto;
        bool aceito;
    };
    using C = CampoEntrada;
    // For the DDD, surrounding blanks are ignored and an empty text passes, so a required field
    // must be demanded elsewhere; a leading zero is refused even at two digits. Most other pairs
    // sit around a length limit: ten digits of account pass and eleven do not, six digits of
    // cheque number pass and seven do not. The CIC takes free text here.
    const Caso casos[] = {
        {C::DDD, "11", true},           {C::DDD, " 21 ", true},          {C::DDD, "", true},
        {C::DDD, "ab", false},          {C::DDD, "0011", false},         {C::DDD, "01", false},
        {C::DDD, "1", false},           {C::TELEFONE, "33334444", true}, {C::TELEFONE, "987654321", true},
        {C::TELEFONE, "1234567", false}, {C::TELEFONE, "123456789012", false}, {C::TELEFONE, "abcdefgh", false},
        {C::COMP, "018", true},         {C::COMP, "ab", false},          {C::BANCO, "xyz", false},
        {C::BANCO, "1234", false},      {C::AGENCIA, "0001", true},      {C::AGENCIA, "123456789", false},
        {C::CONTA_CORRENTE, "0123456789", true}, {C::CONTA_CORRENTE, "01234567890", false},
        {C::NUMERO, "000123", true},    {C::NUMERO, "0001234", false},   {C::DIGITO, "7", true},
        {C::DIGITO, "X", false},        {C::PLACA, "ABC1D23", true},     {C::PLACA, "ABC-123", false},
        {C::UF, "SP", true},            {C::UF, "S1", false},            {C::CIC, "qualquer", true},
    };
    for (const auto& c : casos) {
        const auto recusa = Confere_limite(c.campo, c.texto);
        EXPECT_EQ(!recusa.has_value(), c.aceito) << c.texto.toStdString();
        // A refusal must open with the field's name, so that the message makes sense on its own.
        if (recusa) {
            EXPECT_TRUE(recusa->startsWith(QString::fromUtf8(Limite_campo(c.campo).nome) + ": ")) << recusa->toStdString();
        }
    }
}

TEST(LinhasArquivo, ArquivoQueNaoETextoERecusadoInteiro) {
    PastaTemporaria pasta;
    // Explicit lengths are needed because a string built from a plain literal stops at its first
    // NUL. The literals are split after the escapes so that the digits that follow are not read as
    // part of them. The last case is one character past the limit, the shortest line that must be
    // refused.
    const struct {
        std::string bytes, motivo;
    } casos[] = {
        {std::string("52998224725\n1114\0" "4477735\n", 24), "bytes nulos"},
        {std::string("\xff\xfe" "5\0" "2\0", 6), "bytes nulos"},
        {"52998224725\n\x1b[31m11144477735\n", "a linha 2 tem um caractere de controle"},
        {"52998224725\n" + std::string(tamanho_maximo_linha_lote + 1, '1') + "\n", "a linha 2 passa de"},
    };
    for (const auto& c : casos) {
        try {
            Le_linhas_arquivo(grava(pasta, c.bytes));
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.motivo << ": read";
        } catch (const quiral::Erro& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromStdString(c.motivo))) << e.what();
            // Each refusal must also say that nothing was imported, since the valid first line of
            // some cases could suggest otherwise.
            EXPECT_TRUE(e.texto().contains(QStringLiteral("Nada foi importado dele."))) << e.what();
        }
    }
    // The escape character and the right-to-left override each become one '?', so text quoted from
    // a file cannot disturb or reorder a message. The literal is split to keep the "c" out of the
    // hexadecimal escape.
    EXPECT_EQ(Texto_visivel(QStringLiteral("ab\x1b" "c\u202e")), QStringLiteral("ab?c?"));
}

// A dot never shifts a value's magnitude: a spreadsheet's decimal dot is read as such, an
// ambiguous or malformed value refuses its line with the reason.
TEST(ArquivoCheques, ValorComPontoSemMudarDeGrandeza) {
    PastaTemporaria pasta;
    // Five different cheques by their bank data, one value each.
    const auto cheque = [](int n) {
        const std::string numero = "00012" + std::to_string(n);
        return "018;341;0001;0123456789;" + numero + ";" + validacao::Digito_c3(numero) + ";52998224725;";
    };
    // In turn: 1234.56 is 123456 centavos, 1.5 is 150, and 1.234,56 is 123456 again because the
    // comma settles the dot's role. With three digits after a lone dot, 1.234 could be either, and
    // 1..5 is malformed.
    const std::string arquivo = grava(pasta, cheque(1) + "1234.56;;;\n" + cheque(2) + "1.5;;;\n" + cheque(3) +
                                                 "1.234,56;;;\n" + cheque(4) + "1.234;;;\n" + cheque(5) + "1..5;;;\n");
    LoteCheques lote;
    const auto recusadas = Le_arquivo_cheques(arquivo, "2", QDate(2027, 3, 4), lote);
    ASSERT_EQ(lote.tamanho(), 3u);
    EXPECT_EQ(lote[0].dados.VR_INTEIRO(), 123456);
    EXPECT_EQ(lote[1].dados.VR_INTEIRO(), 150);
    EXPECT_EQ(lote[2].dados.VR_INTEIRO(), 123456);
    ASSERT_EQ(recusadas.size(), 2u);
    EXPECT_EQ(recusadas[0].numero, 4);
    EXPECT_EQ(recusadas[0].mensagem, QStringLiteral("'1.234' é ambíguo: o ponto pode separar os milhares ou os "
                                                    "centavos. Escreva 1.234,00 ou use a vírgula para os centavos."));
    EXPECT_EQ(recusadas[1].numero, 5);
    EXPECT_EQ(recusadas[1].mensagem, QStringLiteral("'1..5' não é um valor válido."));
}

// The same cheque again in the file, by the reader's line, the typed line or its bank data, is
// refused naming its line, and only its first line is consulted.
TEST(ArquivoCheques, MesmoChequeRepetidoRecusadoPelaLinha) {
    PastaTemporaria pasta;
    const std::string c3 = validacao::Digito_c3("000123");
    // The first four lines are one cheque: read twice, typed, then given by its bank data with the
    // account's leading zeros left out. Their amounts and documents differ, so neither is part of
    // what identifies a cheque. The last line has number 000124 and enters.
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
    const QString repetido = QStringLiteral("cheque repetido (o mesmo da linha 1): pulado.");
    EXPECT_EQ(recusadas, (std::vector<LinhaRecusada>{{2, repetido}, {3, repetido}, {4, repetido}}));
}

// The import's invalid lines as one warning: each with its line, the rest counted past the limit.
TEST(ImportaLote, LinhasInvalidasNumaSoMensagem) {
    PastaTemporaria pasta;
    const std::string arquivo = grava(pasta, "12345678901\n52998224725\n\n52998224726\n");
    LoteDocumentos lote;
    const ImportacaoDocumentos r = Importa_linhas(lote, Le_arquivo_lote(arquivo), "5");
    EXPECT_EQ(r.acrescentados, 1);
    const auto& invalidos = r.invalidas;
    const QString sufixo = QStringLiteral(" - Documento inválido. Não será incluído no lote.");
    EXPECT_EQ(invalidos, (std::vector<LinhaRecusada>{{1, "12345678901" + sufixo}, {4, "52998224726" + sufixo}}));
    EXPECT_EQ(Texto_documentos_invalidos(invalidos),
              "Linha 1: 12345678901" + sufixo + "\nLinha 4: 52998224726" + sufixo);
    // With a limit of one, the first line is written out and the other becomes the count: two
    // invalid less one shown.
    EXPECT_EQ(Texto_documentos_invalidos(invalidos, 1),
              "Linha 1: 12345678901" + sufixo + "\n... e mais 1 linha(s) com documento inválido.");
}
