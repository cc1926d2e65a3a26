// The CPF/CNPJ edits of the consultation screens: what is pasted is cleaned before the length
// limit applies, so no digit is lost; the limit still holds for what is typed.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/CampoDocumento.h"
#include "consulta/telas/TF_CONSULTA.h"
#include "consulta/telas/TF_CONSULTA2.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

class CampoDocumentoTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;

    // Pastes `texto` into the screen's empty document edit as the operator does, then leaves it.
    QLineEdit* cola(QWidget* tela, const QString& texto) {
        auto* cic = filho<QLineEdit>(tela, "dbe_cic");
        cic->clear();
        cic->setFocus();
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(cic, Qt::Key_V, Qt::ControlModifier);
        return cic;
    }
};

}  // namespace

TEST_F(CampoDocumentoTeste, ColadoComEspacosGuardaTodosOsDigitos) {
    const struct {
        const char* colado;
        const char* na_caixa;   // right after the paste
    } casos[] = {
        {" 11.222.333/0001-81 ", "11.222.333/0001-81"},
        {"\t11.222.333/0001-81\r\n", "11.222.333/0001-81"},
        {"  11 . 222 . 333 / 0001 - 81  ", "11.222.333/0001-81"},
        {"11 222 333 0001 81", "11222333000181"},
        {" 529.982.247-25 ", "529.982.247-25"},
    };
    for (const char* produto : {"5", "2"}) {
        QWidget* tela = amb.abre_produto(produto);
        for (const auto& c : casos) {
            QLineEdit* cic = cola(tela, QString::fromUtf8(c.colado));
            EXPECT_EQ(cic->text().toStdString(), c.na_caixa) << produto << ": '" << c.colado << "'";
            // Storing the digits on leaving the edit is the screens' rule, covered by
            // TelaConsultaTeste.DocumentoColadoComPontuacaoViraDigitos.
        }
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    }
}

// Typing past the field is refused as before: the edit keeps its 18 characters.
TEST_F(CampoDocumentoTeste, DigitadoNaoPassaDoCampo) {
    QWidget* tela = amb.abre_produto("5");
    auto* cic = filho<QLineEdit>(tela, "dbe_cic");
    cic->setFocus();
    QTest::keyClicks(cic, "11.222.333/0001-819");
    EXPECT_EQ(cic->text(), "11.222.333/0001-81");
    QTest::keyClick(cic, Qt::Key_Home);
    QTest::keyClicks(cic, " 7");
    EXPECT_EQ(cic->text(), "11.222.333/0001-81") << "a blank is dropped, a digit past the field refused";
    cic->clear();
    QTest::keyClicks(cic, "529 982");
    EXPECT_EQ(cic->text(), "529982");
    EXPECT_EQ(cic->cursorPosition(), 6);
}
