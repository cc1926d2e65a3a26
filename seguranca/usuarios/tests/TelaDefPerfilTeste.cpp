/*
 * Drives the screen that sets a profile's rights and compares its grid with the rows of
 * TELAPERFIL. The fixture opens it by its key and keeps the grid and the profile box at hand;
 * choosing a profile fills the grid, double clicks and column buttons change cells, and F1 saves.
 * Cells are read with celulas() and stored flags with gravado(), which list the four rights in
 * different orders. Error boxes are announced before the key that raises them.
 */
#include "seguranca/usuarios/TF_DEFPERFIL.h"
#include "seguranca/usuarios/tests/apoio/AmbienteUsuarios.h"

#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quiral::TipoCaixa;
using Strings = std::vector<std::string>;
using Linha = std::array<QString, 4>;   // Inclusao, Consulta, Alteracao, Exclusao

// "*" stands for a right that the screen in that row does not have; clicks must leave it as it is.
const QString sim = QStringLiteral("Sim"), nao = QStringLiteral("Não"), sem = QStringLiteral("*");
const QString perfil_tela = QStringLiteral("Cadastro de Perfil");            // F_PERFIL: no consult right
const QString historico_tela = QStringLiteral("Rel. Histórico de Consultas");  // F_HISTORICO: consult only

class TelaDefPerfilTeste : public TesteTelaUsuarios {
protected:
    QWidget* tela = nullptr;
    QTableWidget* grade = nullptr;
    QComboBox* perfil = nullptr;

    void abre() {
        tela = amb.abre("F_DEFPERFIL");
        grade = filho<QTableWidget>(tela, "dbg_telas");
        perfil = filho<QComboBox>(tela, "cb_perfil");
    }

    int linha(const QString& descricao) {
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, 0)->text() == descricao) return i;
        // The failure is recorded without stopping the test; row 0 is returned so that the caller
        // still has an index.
        ADD_FAILURE() << "no row " << descricao.toStdString();
        return 0;
    }
    Linha celulas(const QString& descricao) {
        const int l = linha(descricao);
        // Column 0 is the description, so grid column n is element n - 1 here. Inclusion comes
        // first and consult second, while gravado() puts consult first: {Sim, *, Sim, Sim} is
        // stored as "FTTT".
        return {grade->item(l, 1)->text(), grade->item(l, 2)->text(), grade->item(l, 3)->text(), grade->item(l, 4)->text()};
    }
    void duplo_clique(const QString& descricao, int coluna) {
        // Emits the grid's signal directly, so the test does not depend on where the cell is
        // drawn.
        emit grade->cellDoubleClicked(linha(descricao), coluna);
    }
    // TELAPERFIL's flags "CONSULTA INCLUSAO ALTERACAO EXCLUSAO" of one screen.
    std::string gravado(int cod_perfil, const std::string& tela_) {
        // Joining a null in SQL makes the whole string null, so each flag is replaced by "-" on
        // its own. A row with four nulls reads "----".
        return amb.valor("SELECT COALESCE(CONSULTA, '-') || COALESCE(INCLUSAO, '-') || COALESCE(ALTERACAO, '-') || "
                         "COALESCE(EXCLUSAO, '-') FROM TELAPERFIL WHERE COD_PERFIL = " + std::to_string(cod_perfil) +
                         " AND TELA = '" + tela_ + "'");
    }
};

TEST_F(TelaDefPerfilTeste, PrimeiraEscolhaCompletaAsTelasDoPerfilEmOrdemDeDescricao) {
    amb.cria_perfil(2, "CAIXA");
    // Gives the profile one row before the screen opens, to tell rows that were there from rows
    // the screen adds.
    amb.concede(2, "F_HISTORICO", "T");
    abre();
    EXPECT_EQ(tela->windowTitle(), "Definição de Perfil");
    EXPECT_EQ(perfil->currentIndex(), -1);
    EXPECT_EQ(perfil->placeholderText(), "Selecione um perfill");
    EXPECT_EQ(perfil->itemText(1), "CAIXA");
    EXPECT_EQ(grade->rowCount(), 0);

    // Position 0 is the seeded administrator. The choice itself writes the missing TELAPERFIL
    // rows, before any confirmation.
    perfil->setCurrentIndex(1);
    EXPECT_EQ(amb.valor("SELECT COUNT(*) FROM TELAPERFIL WHERE COD_PERFIL = 2"), amb.valor("SELECT COUNT(*) FROM TELAS"));
    EXPECT_EQ(gravado(2, "F_PERFIL"), "----") << "added with every right null";
    EXPECT_EQ(gravado(2, "F_HISTORICO"), "TFFF") << "an existing row is left alone";

    // The expected order is taken from the database, so the test does not rest on its own idea of
    // how accents sort.
    const auto descricoes = amb.coluna("SELECT DESCRICAO FROM TELAS ORDER BY DESCRICAO");
    ASSERT_EQ(grade->rowCount(), int(descricoes.size()));
    for (int i = 0; i < grade->rowCount(); ++i) EXPECT_EQ(grade->item(i, 0)->text().toStdString(), descricoes[std::size_t(i)]);
    EXPECT_EQ(grade->currentRow(), 0);
    // A null right is shown as "Não", just like a stored F.
    EXPECT_EQ(celulas(perfil_tela), (Linha{nao, sem, nao, nao}));
    EXPECT_EQ(celulas(historico_tela), (Linha{sem, sim, sem, sem}));
}

TEST_F(TelaDefPerfilTeste, CliquesEBotoesPoupamOsAsteriscosEConfirmaGravaTodas) {
    amb.cria_perfil(2, "CAIXA");
    abre();
    perfil->setCurrentIndex(1);
    auto* consulta = filho<QPushButton>(tela, "sb_consulta");

    // Column 2 is the consult, a "*" for this screen, so the double click changes nothing; column
    // 1 then goes to "Sim" and back.
    duplo_clique(perfil_tela, 2);
    EXPECT_EQ(celulas(perfil_tela)[1], sem);
    duplo_clique(perfil_tela, 1);
    EXPECT_EQ(celulas(perfil_tela)[0], sim);
    duplo_clique(perfil_tela, 1);
    EXPECT_EQ(celulas(perfil_tela)[0], nao);

    struct Passo { QString celula, proxima_legenda; };
    // Each click sets the whole column to the value in the caption, then the caption turns to the
    // opposite: the first gives "Sim" and offers "Não". Three clicks end on "Sim", which is the T
    // expected for F_HISTORICO below.
    for (const auto& p : {Passo{sim, nao}, Passo{nao, sim}, Passo{sim, nao}}) {
        consulta->click();
        EXPECT_EQ(celulas(historico_tela)[1], p.celula);
        EXPECT_EQ(celulas(perfil_tela)[1], sem);
        EXPECT_EQ(consulta->text(), p.proxima_legenda);
    }
    // Sets exclusion for the screens that have it, then takes it back from one row. F_USUARIO
    // therefore ends with T in the last place and F_PERFIL with F.
    filho<QPushButton>(tela, "sb_exclusao")->click();
    duplo_clique(perfil_tela, 4);   // back to "Não"

    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_EQ(gravado(2, "F_PERFIL"), "FFFF") << "the '*' consult is written as F";
    EXPECT_EQ(gravado(2, "F_HISTORICO"), "TFFF");
    EXPECT_EQ(gravado(2, "F_USUARIO"), "FFFT");
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_EQ(perfil->currentIndex(), -1);
}

TEST_F(TelaDefPerfilTeste, ConfirmaSemMudancaReescreveEOPortaoVeNaProximaPassagem) {
    nucleo::ConsultaPermissao portao(amb.dm().IBT_sorvaneconsulta());
    EXPECT_TRUE(portao.consulta(1, "F_PERFIL")->consulta) << "seeded with every flag";
    abre();
    perfil->setCurrentIndex(0);
    EXPECT_EQ(celulas(perfil_tela), (Linha{sim, sem, sim, sim}));
    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_EQ(gravado(1, "F_PERFIL"), "FTTT");
    EXPECT_EQ(gravado(1, "F_CCFBACEN"), "TFFF");
    // The same object is asked again, so an answer kept from the first call would fail here.
    const auto direitos = portao.consulta(1, "F_PERFIL");
    ASSERT_TRUE(direitos);
    EXPECT_FALSE(direitos->consulta);
    EXPECT_TRUE(direitos->inclusao);
}

// Another workstation holds a row: the write fails at once, the grid stays for another try.
TEST_F(TelaDefPerfilTeste, LinhaPresaEmOutraEstacaoFalhaSemEsperar) {
    // The row is locked before the screen opens; the returned text is the cause expected in the
    // second box.
    const QString conflito =
        amb.trava("UPDATE TELAPERFIL SET CONSULTA = 'F' WHERE COD_PERFIL = 1 AND TELA = 'F_CCFBACEN'");
    abre();
    perfil->setCurrentIndex(0);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"),
                    QStringLiteral("Problemas na atualização das telas do perfil."));
    erro(conflito);
    QTest::keyClick(grade, Qt::Key_F1);
    cumprido();
    EXPECT_EQ(perfil->currentIndex(), 0);
    EXPECT_GT(grade->rowCount(), 0);
    // A write that had gone through would read "FTTT", as the consult "*" is stored as F. "TTTT"
    // shows that the rows other than the locked one were undone too.
    EXPECT_EQ(gravado(1, "F_PERFIL"), "TTTT") << "rolled back";
}

}  // namespace
