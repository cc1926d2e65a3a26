// The changes-of-situation report's parameter screen driven by its controls against a real
// journal: reached through the registry, the period's enabling, F1 building the report with
// what was chosen (the preview is a seam here), the factoring database's exposure when the
// installation uses one (and a note when it cannot be opened), F2 and Esc closing it.
#include "relatorios/telas/TF_DEFMUDANCAS.h"
#include "relatorios/telas/tests/apoio/TelaRelatorio.h"

#include "consulta/lote/DemoFactoring.h"
#include "exportacao/telas/ExportaTela.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using relatorios::DocumentoPosto;
using relatorios::TF_DEFMUDANCAS;
using relatorios::TipoBanda;
using relatorios::teste::consulta_documento;

namespace {

// Adds to the shared screen fixture a journal with three changed documents and an optional
// factoring database. The tests that want the factoring settings call com_factoring before abre(),
// so they are already in the configuration file when the screen is created.
class TelaMudancas : public relatorios::teste::TelaRelatorio<TF_DEFMUDANCAS> {
protected:
    TelaMudancas() : TelaRelatorio("F_DEFMUDANCAS") {}
    void SetUp() override {
        // The base has to run first: it creates the data module and connects the test database
        // that prepara writes to.
        TelaRelatorio::SetUp();
        const db::Hora hora{9, 15, 0, 0};
        // Each document is journaled twice with opposite results, so each gives one change:
        // 52998224725 goes from "0" on 10/02 to "1" on 10/03. The product 8 pair lies in January,
        // so a filter on product 5 or on March leaves it out.
        prepara("FOMENTO TESTE", {consulta_documento(5, {2027, 2, 10}, hora, "52998224725", "0", "11001"),
                                  consulta_documento(5, {2027, 3, 10}, hora, "52998224725", "1", "11001"),
                                  consulta_documento(5, {2027, 3, 2}, hora, "98765432100", "1", "11001"),
                                  consulta_documento(5, {2027, 3, 12}, hora, "98765432100", "0", "11001"),
                                  consulta_documento(8, {2027, 1, 2}, hora, "11144477735", "0", "11001"),
                                  consulta_documento(8, {2027, 1, 3}, hora, "11144477735", "1", "11001")});
    }
    // A factoring database where 52998224725 owes 700,00, named in the configuration.
    void com_factoring(bool existe = true) {
        const auto pasta = amb.pasta() / "korvex";
        std::filesystem::create_directories(pasta);
        // Without `existe` the folder is there and configured but holds no Dados.gdb, which is how
        // a test gets a database that cannot be opened.
        if (existe) {
            db::Conexao korvex;
            korvex.define_nome((pasta / "Dados.gdb").string());
            korvex.cria_banco();
            auto& t = korvex.transacao();
            consulta::Cria_tabelas_factoring(t);
            t.inicia_se_inativa();
            t.executa_direto("INSERT INTO CEDENTE VALUES (1, 'Alfa Fomento Mercantil Ltda')");
            t.executa_direto("INSERT INTO SACADO VALUES (1, '52998224725')");
            t.executa_direto("INSERT INTO OPEITE VALUES (1, 1, 700.00, 'DO', '2027-05-10', NULL, 'F', 0, 'DUP')");
            // The screen reads the file through another connection, so the rows must be committed
            // and this connection closed before the screen gets to it.
            t.commit();
            korvex.desconecta();
        }
        amb.grava_ini("Servidor", "korvexIB", "Sim");
        // The setting names the folder, not the Dados.gdb file inside it.
        amb.grava_ini("Servidor", "Endereco_korvexIB", pasta.string());
    }
};

}  // namespace

TEST_F(TelaMudancas, PeriodoEProdutoComResponsabilidadeDoFactoring) {
    com_factoring();
    ASSERT_TRUE(abre());
    EXPECT_EQ(tela->windowTitle(), "Mudanças de Situação");
    EXPECT_EQ(w<QComboBox>("cb_consulta")->currentText(), " Todas");
    EXPECT_FALSE(w("dtp_inicio")->isEnabled());
    clica("cb_periodo");
    EXPECT_TRUE(w("dtp_inicio")->isEnabled());
    EXPECT_TRUE(w("dtp_final")->isEnabled());
    // The end date stays as the screen set it from the fixture's fixed clock, 31/03/2027, which is
    // the end the header below prints.
    w<QDateEdit>("dtp_inicio")->setDate(QDate(2027, 3, 1));
    w<QComboBox>("cb_consulta")->setCurrentIndex(5);
    QTest::keyClick(w("cb_consulta"), Qt::Key_F1);
    processa_eventos();
    ASSERT_TRUE(visto) << "F1 builds and shows the report";
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(textos(TipoBanda::cabecalho_pagina),
              QStringList{"FOMENTO TESTE | Mudanças de Situação | 01/03/2027 à 31/03/2027 | Tipo de consulta: Cartorial"});
    // The period is matched against the later consultation: 52998224725 is listed with its earlier
    // answer of 10/02, before the 01/03 start, because its last one is of 10/03. 98765432100 has
    // no row in SACADO, so its exposure cell is present but blank.
    EXPECT_EQ(textos(TipoBanda::detalhe),
              (QStringList{"52998224725 | Cartorial | 10/02/2027 | 09:15:00 | NC | 10/03/2027 | 09:15:00 | RG | 700,00",
                           "98765432100 | Cartorial | 02/03/2027 | 09:15:00 | RG | 12/03/2027 | 09:15:00 | NC | "}));

    // The end before the start is refused, the report not built.
    visto.reset();
    // visto was emptied just above so that the last check speaks of this click and not of the
    // report already shown.
    w<QDateEdit>("dtp_final")->setDate(QDate(2027, 2, 1));
    // The box has to be scripted before the click that raises it; cumprido() then tells whether it
    // really came up.
    roteiro->espera(quiral::TipoCaixa::Erro, "A data inicial não pode ser superior a data final.");
    clica("sb_visualiza");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_FALSE(visto);
}

// F3 writes the same rows, with the exposure, to the file the dialog gives; a period that ends
// before it starts is refused and leaves no file.
TEST_F(TelaMudancas, ExportaAsMesmasLinhasComResponsabilidade) {
    com_factoring();
    ASSERT_TRUE(abre());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("mudancas.csv"));
    auto* exporta = tela->findChild<exportacao::ExportaTela*>();
    ASSERT_NE(exporta, nullptr);
    // Stands in for the file dialog. The suggested name ends in .xlsx but the answer ends in .csv,
    // and the result is read back as CSV, so the format follows the name chosen.
    exporta->escolhe_arquivo = [&](QWidget*, const QString& sugestao) {
        EXPECT_EQ(sugestao, QStringLiteral("Mudancas.xlsx"));
        return arquivo;
    };
    clica("cb_periodo");
    w<QDateEdit>("dtp_inicio")->setDate(QDate(2027, 3, 1));
    w<QComboBox>("cb_consulta")->setCurrentIndex(5);
    // The 2 counts data rows; the file read back has 3 lines because the column titles come first.
    roteiro->espera(quiral::TipoCaixa::Aviso, exportacao::titulo_planilha, exportacao::Texto_planilha_gravada(2, arquivo));
    QTest::keyClick(w("cb_consulta"), Qt::Key_F3);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    const auto lido = exportacao::teste::Le_csv(arquivo.toStdString());
    ASSERT_EQ(lido.linhas.size(), 3u);
    EXPECT_EQ(lido.linhas[0].last(), QStringLiteral("Responsabilidade"));
    // The exported row has one column more than the printed one: the kind of change, "Nova
    // restrição" for NC to RG, placed before the exposure.
    EXPECT_EQ(lido.linhas[1], (QStringList{"52998224725", "Cartorial", "10/02/2027", "09:15:00", "NC", "10/03/2027",
                                           "09:15:00", "RG", "Nova restrição", "700,00"}));
    EXPECT_EQ(lido.linhas[2].first(), QStringLiteral("98765432100"));

    // A new name is needed here: mudancas.csv already exists from the first export and could not
    // show that nothing was written.
    const QString recusado = pasta.filePath(QStringLiteral("recusado.xlsx"));
    exporta->escolhe_arquivo = [&](QWidget*, const QString&) { return recusado; };
    w<QDateEdit>("dtp_final")->setDate(QDate(2027, 2, 1));
    roteiro->espera(quiral::TipoCaixa::Erro, "A data inicial não pode ser superior a data final.");
    clica("sb_exporta");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_FALSE(QFile::exists(recusado));
}

TEST_F(TelaMudancas, FactoringInacessivelAvisaESaiSemResponsabilidade) {
    com_factoring(/*existe=*/false);
    ASSERT_TRUE(abre());
    roteiro->espera(quiral::TipoCaixa::Alerta, "Não foi possível estabelecer conexão com o Korvex IB.");
    clica("sb_visualiza");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    ASSERT_TRUE(visto);
    // Without a factoring database the exposure column is dropped, not left blank: the rows end at
    // the second result with no trailing separator. No period or product is chosen, so all three
    // changes are listed.
    EXPECT_EQ(textos(TipoBanda::detalhe),
              (QStringList{"52998224725 | Cartorial | 10/02/2027 | 09:15:00 | NC | 10/03/2027 | 09:15:00 | RG",
                           "11144477735 | Info Auto | 02/01/2027 | 09:15:00 | NC | 03/01/2027 | 09:15:00 | RG",
                           "98765432100 | Cartorial | 02/03/2027 | 09:15:00 | RG | 12/03/2027 | 09:15:00 | NC"}));
}

TEST_F(TelaMudancas, SaidaPorF2OuEscFechaAJanelaFilha) {
    // Each key gets a new screen and MDI area, since the close under test destroys the screen.
    for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_Escape}) {
        QMdiArea mdi;
        ASSERT_TRUE(abre());
        QMdiSubWindow* janela = mdi.addSubWindow(tela);
        // tela is a QPointer, so it turns null once the widget is deleted, and the fixture's
        // TearDown then deletes a null pointer, which does nothing.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        mdi.show();
        janela->show();
        tela->activateWindow();
        w("cb_consulta")->setFocus();
        processa_eventos();
        QTest::keyClick(w("cb_consulta"), tecla);
        // Deletion on close is deferred to the event loop, so the pending events must run before
        // the pointer is checked.
        processa_eventos();
        EXPECT_TRUE(tela.isNull()) << "freed on close, key " << tecla;
        EXPECT_TRUE(mdi.subWindowList().isEmpty()) << tecla;
    }
}
