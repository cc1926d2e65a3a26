/*
 * Follows an answer through the steps that make it a page: reading the replacement pairs from the
 * ini file, splitting the status from the body, applying the pairs, then the length rule and the
 * restriction flag. The last test covers the operator's name, looked up in a test database and
 * returned with the two trailing blanks that the header tests also use. The other tests work on
 * plain strings and need no files or database.
 */
#include "consulta/resposta/TrataResposta.h"
#include "consulta/resposta/LinhaOperador.h"

#include "consulta/tests/apoio/BancoConsulta.h"
#include "shell/comum/ArquivoConfiguracao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace consulta;

namespace {

// The two blanks after JOSE belong to the name passed in; the header adds none there.
const QString cabecalho = QStringLiteral("<font face=\"verdana\" size=\"2\"> Usuário: JOSE  </font> <hr>");

// Fills the pairs from the first on; those not given stay empty and are skipped. The list may hold
// six at most, since the index is not checked.
ParesSubstituicao pares(std::initializer_list<ParSubstituicao> lista) {
    ParesSubstituicao p;
    int i = 0;
    for (const auto& par : lista) p[i++] = par;
    return p;
}

}  // namespace

TEST(TrataResposta, SeparaStatusECabecalhoDoOperador) {
    const auto r = Trata_resposta(QStringLiteral("00<b>corpo</b>"), QStringLiteral("JOSE  "), {});
    EXPECT_EQ(r.retorno, "00");
    EXPECT_EQ(r.texto, cabecalho + "<b>corpo</b>");

    // With a single character, left(2) returns it and mid(2) is empty, so only the header remains
    // as text.
    const auto curta = Trata_resposta(QStringLiteral("0"), QStringLiteral("JOSE  "), {});
    EXPECT_EQ(curta.retorno, "0");
    EXPECT_EQ(curta.texto, cabecalho);
}

TEST(TrataResposta, ParesDeSubstituicao) {
    struct Caso {
        const char* nome;
        ParesSubstituicao pares;
        QString corpo;
        QString esperado;
    };
    // In the chained case, ab becomes bb with the first pair and cc with the second. The empty
    // search has to be skipped because QString::replace would otherwise insert the replacement
    // around the characters.
    const Caso casos[] = {
        {"ignora caixa", pares({{"Restricao", "Aviso"}}), "RESTRICAO e restricao", "Aviso e Aviso"},
        {"acentos sem caixa", pares({{"atenção", "ok"}}), "ATENÇÃO !!!", "ok !!!"},
        {"vazio apaga", pares({{"<img src=x>", ""}}), "a<IMG SRC=X>b", "ab"},
        {"procura vazia pulada", pares({{"", "nada"}, {"b", "c"}}), "abb", "acc"},
        {"pares em cadeia", pares({{"a", "b"}, {"b", "c"}}), "ab", "cc"},
        {"sexto par", pares({{}, {}, {}, {}, {}, {"fim", "FIM"}}), "o fim", "o FIM"},
    };
    for (const auto& c : casos) {
        // The leading 00 is split off as the status, so the pairs see the body alone.
        const auto r = Trata_resposta("00" + c.corpo, QStringLiteral("JOSE  "), c.pares);
        EXPECT_EQ(r.texto, cabecalho + c.esperado) << c.nome;
    }
}

TEST(TrataResposta, StatusNaoESubstituido) {
    // Applied before the split, this pair would turn the status 01 into 91.
    const auto r = Trata_resposta(QStringLiteral("01x"), QStringLiteral("JOSE  "), pares({{"0", "9"}}));
    EXPECT_EQ(r.retorno, "01");
}

TEST(TrataResposta, LeOsDozeValoresDoArquivoDeConfiguracao) {
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("Quiral.ini"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Windows-1252 bytes: "Atenção" and "Notícia".
    arquivo.write("[Procurar]\r\nExpressao_1=Aten\xe7\xe3o\r\nExpressao_6= fim \r\n"
                  "[substituir]\r\nexpressao_1=Not\xed" "cia\r\n");
    // Closed first, so that the bytes are on disk when the configuration is read by file name.
    arquivo.close();
    // Three of the twelve values are in the file. The lower-case section and key must still be
    // found, and the blanks around fim must be gone.
    const auto p = Le_pares_substituicao(quiral::ArquivoConfiguracao(arquivo.fileName()));
    EXPECT_EQ(p[0].procurar, QStringLiteral("Atenção"));
    EXPECT_EQ(p[0].substituir, QStringLiteral("Notícia"));
    EXPECT_EQ(p[5].procurar, "fim");
    EXPECT_EQ(p[5].substituir, "");
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(p[i].procurar.isEmpty());

    // A missing file gives six empty pairs and no error, so an answer's body would pass through
    // unchanged.
    const auto sem_arquivo = Le_pares_substituicao(quiral::ArquivoConfiguracao(pasta.filePath("nada.ini")));
    for (const auto& par : sem_arquivo) EXPECT_TRUE(par.procurar.isEmpty());
}

TEST(RegraExibicao, LimiteDeDoisMilCaracteres) {
    const QString banner = QStringLiteral(
        "<font face=\"verdana\" size=\"4\" color=\"RED\"> <center> ATENÇÃO <BR> Falha na conexão após "
        "requisição </center> </font>");
    // 1999 is the longest answer still flagged, and the 2000 below is the shortest one accepted.
    const QString curto(1999, QLatin1Char('x'));
    const auto e1 = Regra_exibicao("00", curto);
    EXPECT_EQ(e1.retorno, "XX");
    EXPECT_EQ(e1.pagina, curto + banner);

    const QString exato(2000, QLatin1Char('x'));
    const auto e2 = Regra_exibicao("00", exato);
    EXPECT_EQ(e2.retorno, "00");
    EXPECT_EQ(e2.pagina, exato);

    // A refusal is shown as the bureau sent it, however short.
    const auto e3 = Regra_exibicao("01", "recusada");
    EXPECT_EQ(e3.retorno, "01");
    EXPECT_EQ(e3.pagina, "recusada");
}

TEST(RegraExibicao, ContaCaracteresNaoBytes) {
    // 1999 accented characters are 1999 characters, whatever their size in UTF-8.
    const auto e = Regra_exibicao("00", QString(1999, QChar(0x00C7)));
    // Counted in UTF-8 bytes, the text would be 3998 long and would keep its 00.
    EXPECT_EQ(e.retorno, "XX");
}

TEST(RegraExibicao, RestricaoSoComCaixaExata) {
    // Capitals and all three exclamation marks are required; unlike the replacement pairs, this
    // search heeds case.
    EXPECT_TRUE(Tem_restricao(QStringLiteral("... ATENÇÃO !!! ...")));
    EXPECT_FALSE(Tem_restricao(QStringLiteral("... Atenção !!! ...")));
    EXPECT_FALSE(Tem_restricao(QStringLiteral("... ATENÇÃO !! ...")));
}

TEST(LinhaOperador, NomeDoLoginOuNaoLocalizado) {
    consulta::teste::BancoConsulta banco;
    banco.cria_login("1234", "JOSE DA SILVA");
    // A name made only of blanks is treated like a login that does not exist.
    banco.cria_login("5678", "   ");
    EXPECT_EQ(Nome_operador(banco.transacao(), "1234"), "JOSE DA SILVA  ");
    EXPECT_EQ(Nome_operador(banco.transacao(), "5678"), "Usuário não localizado  ");
    EXPECT_EQ(Nome_operador(banco.transacao(), "9999"), "Usuário não localizado  ");
    EXPECT_EQ(Nome_operador(banco.transacao(), ""), "Usuário não localizado  ");
}
