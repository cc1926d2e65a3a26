/*
 * Writes the query journal to spreadsheet files and reads them back, to check that the export
 * holds the whole filtered list, with the right cell types and in the list's order. The fixture
 * fills a test database with rows computed from a counter n, so expected counts and values can be
 * worked out from it. The tests pass a filter to grava, which runs the export on the shared
 * transaction and returns the file's path, and a reader helper turns that file into cells or
 * lines. The last test also opens the list model on the same rows and compares the two.
 */
#include "historico/ExportaHistorico.h"
#include "historico/ModeloHistorico.h"

#include "consulta/tests/apoio/BancoConsulta.h"
#include "exportacao/FormatoPlanilha.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "launcher/IndicesConsulta.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace historico;

// More rows than the list reads at once, on two days; every seventh a cheque with its value.
class ExportaHistoricoTeste : public testing::Test {
protected:
    static constexpr int registros = 250;

    ExportaHistoricoTeste() {
        migracao::cria_indices_consulta(banco.transacao());
        // One insert command serves all the rows: it takes the key from V_COD_CONSULTA, and the
        // loop sets every parameter again before each run, VALOR included, as a value or as null.
        db::Comando ins(banco.transacao(),
                        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML,\n"
                        "TIPO_CONSULTA, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DV, VALOR, COD_USUARIO, LOGIN)\n"
                        "SELECT COD_CONSULTA, :DATA, :HORA, :DOCUMENTO, :RESULTADO, 'x', :TIPO, :BANCO, '0001',\n"
                        "'01234567', '000123', '5', :VALOR, 1, :LOGIN FROM V_COD_CONSULTA");
        for (int n = 0; n < registros; ++n) {
            const bool cheque = n % 7 == 0;
            ins.define("DATA", n < 200 ? db::Data{2024, 3, 5} : db::Data{2024, 3, 6});
            // The time grows with n and 249 / 60 is only 4, so no time repeats within a day and
            // the newest-first order has no ties.
            ins.define("HORA", db::Hora{n / 60 % 24, n % 60, 7, 0});
            ins.define("DOCUMENTO", std::string(n == 1 ? "01234567890" : "52998224725"));
            ins.define("RESULTADO", std::string(n % 2 ? "1" : "0"));
            ins.define("TIPO", int32_t{cheque ? 2 : 5});
            ins.define("BANCO", std::string(cheque ? "341" : ""));
            if (cheque) ins.define("VALOR", db::Centavos{123456 + n});
            else ins.define_nulo("VALOR");
            ins.define("LOGIN", std::string(n % 3 ? "11001" : "11002"));
            ins.executa();
        }
        // The rows are committed but the transaction stays in use: the export and the list model
        // read through the same one.
        banco.transacao().commit_retaining();
    }

    // The output is chosen from the path alone, so the extension in nome must match the reader the
    // test uses. The output object goes out of scope here, before the caller opens the file.
    std::string grava(const FiltroHistorico& filtro, const char* nome) {
        const std::string arquivo = pasta.filePath(QString::fromLatin1(nome)).toStdString();
        auto saida = exportacao::Cria_saida(QString::fromStdString(arquivo));
        Exporta_historico(banco.transacao(), filtro, *saida);
        EXPECT_GE(saida->linhas(), 0);
        return arquivo;
    }

    consulta::teste::BancoConsulta banco;
    QTemporaryDir pasta;
};

// Looks a column up by its heading, so the tests don't depend on positions. An unknown heading
// fails the test but still gives 0, so the caller's next read has an index to use.
int coluna(const char* titulo) {
    const auto t = Tabela_historico();
    for (std::size_t i = 0; i < t.colunas.size(); ++i)
        if (t.colunas[i].titulo == QString::fromUtf8(titulo)) return int(i);
    ADD_FAILURE() << titulo;
    return 0;
}

TEST_F(ExportaHistoricoTeste, XlsxTrazTodasAsLinhasDoFiltroComTipos) {
    const auto lida = exportacao::teste::Le_xlsx(grava({}, "todas.xlsx"));
    // One extra line for the headings, which makes row 1 the first journal row.
    ASSERT_EQ(lida.linhas(), registros + 1);   // not only the first page the list reads
    EXPECT_EQ(lida.folhas.front(), nome_planilha_historico);
    EXPECT_EQ(lida.celula(0, coluna("Valor")).valor, QStringLiteral("Valor"));

    // Newest first: the last row inserted (n = 249, 6 March, 04:09:07) leads.
    EXPECT_EQ(lida.celula(1, coluna("Data")).tipo, QStringLiteral("data"));
    EXPECT_EQ(lida.celula(1, coluna("Data")).valor, QStringLiteral("06/03/2024"));
    EXPECT_EQ(lida.celula(1, coluna("Hora")).tipo, QStringLiteral("hora"));
    EXPECT_EQ(lida.celula(1, coluna("Hora")).valor, QStringLiteral("04:09:07"));
    EXPECT_EQ(lida.celula(1, coluna("Tipo Consulta")).valor, QStringLiteral("Cartorial"));

    int cheques = 0;
    for (int l = 1; l <= registros; ++l) {
        const auto valor = lida.celula(l, coluna("Valor"));
        // A null VALOR must come out as an empty cell, not as zero.
        if (valor.tipo == QLatin1String("vazio")) continue;
        ++cheques;
        EXPECT_EQ(valor.tipo, QStringLiteral("numero"));
        EXPECT_EQ(valor.formato, QStringLiteral("#,##0.00"));
        EXPECT_EQ(lida.celula(l, coluna("Tipo Consulta")).valor, QStringLiteral("Cheque + Confirmei"));
    }
    // Division rounded up: n = 0, 7, ... 245 gives 256 / 7 = 36 cheques.
    EXPECT_EQ(cheques, (registros + 6) / 7);
}

TEST_F(ExportaHistoricoTeste, CsvSegueOFiltroEAOrdemDaLista) {
    FiltroHistorico filtro;
    filtro.LOGIN = QStringLiteral("11002");
    filtro.periodo = true;
    // Equal dates select that one day, which drops the rows from n = 200 on.
    filtro.inicio = filtro.fim = QDate(2024, 3, 5);
    filtro.ordem = OrdemHistorico::cpf_cnpj;
    const auto lido = exportacao::teste::Le_csv(grava(filtro, "filtro.csv"));
    EXPECT_TRUE(lido.bom);
    ASSERT_EQ(lido.linhas.size(), 1u + 67u);   // n % 3 == 0 below 200
    EXPECT_EQ(lido.linhas[0].size(), qsizetype(Tabela_historico().colunas.size()));
    // n = 0 (a cheque of 1.234,56) and n = 1 (the document with a leading zero) do not both
    // pass the login; n = 0 does.
    bool achou_cheque = false;
    for (std::size_t l = 1; l < lido.linhas.size(); ++l) {
        const QStringList& c = lido.linhas[l];
        EXPECT_EQ(c[coluna("Data")], QStringLiteral("05/03/2024"));
        EXPECT_EQ(c[coluna("Login")], QStringLiteral("11002"));
        // Only n = 0 is worth 123456 cents; the CSV has it without the thousands separator that
        // the list shows.
        if (c[coluna("Valor")] == QStringLiteral("1234,56")) achou_cheque = true;
    }
    EXPECT_TRUE(achou_cheque);

    FiltroHistorico documento;
    documento.CIC = QStringLiteral("01234567890");
    const auto um = exportacao::teste::Le_csv(grava(documento, "documento.csv"));
    ASSERT_EQ(um.linhas.size(), 2u);
    EXPECT_EQ(um.linhas[1][coluna("CPF / CNPJ")], QStringLiteral("01234567890"));
}

// The spreadsheet keeps the list's order, whatever order the list is in: the columns that make
// the order, row by row, as the list model shows them.
TEST_F(ExportaHistoricoTeste, MesmaOrdemDaLista) {
    const struct {
        OrdemHistorico ordem;
        std::vector<const char*> chave;
    } casos[] = {
        {OrdemHistorico::data_consulta, {"Data", "Hora"}},
        {OrdemHistorico::cpf_cnpj, {"CPF / CNPJ"}},
        {OrdemHistorico::dados_cheque, {"Banco", "Agência", "C.Corrente", "N.Cheque"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.ordem));
        FiltroHistorico filtro;
        filtro.ordem = c.ordem;
        ModeloHistorico modelo(banco.transacao());
        // abre reads just the first page, so the loop below must fetch the rest before the row
        // counts can match.
        modelo.abre(filtro);
        while (modelo.canFetchMore()) modelo.fetchMore();
        const auto lido = exportacao::teste::Le_csv(grava(filtro, "ordem.csv"));
        ASSERT_EQ(int(lido.linhas.size()), modelo.rowCount() + 1);
        // Only the ordering columns are compared: 249 rows share one document, and rows with equal
        // keys may come in a different order in the two queries.
        for (int l = 0; l < modelo.rowCount(); ++l)
            for (const char* titulo : c.chave)
                ASSERT_EQ(lido.linhas[size_t(l) + 1][coluna(titulo)],
                          modelo.data(modelo.index(l, coluna(titulo))).toString())
                    << "linha " << l << ", " << titulo;
        modelo.fecha();
    }
}

}  // namespace
