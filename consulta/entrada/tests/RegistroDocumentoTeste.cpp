/*
 * Covers the document record, its check before a run and the Enter decisions. The last two tests
 * put the same texts through the document and the cheque record side by side, so that a change to
 * how one of them takes a document or a telephone cannot pass unnoticed in the other.
 */
#include "consulta/entrada/RegistroCheque.h"
#include "consulta/entrada/RegistroDocumento.h"
#include "consulta/entrada/Slots.h"
#include "consulta/entrada/TeclaEnter.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace consulta;
using C = CampoEntrada;

TEST(RegistroDocumento, RegraDoDocumentoEMaiusculas) {
    RegistroDocumento tb;
    // An empty document is accepted at the edit even for the product that takes a CNPJ only.
    EXPECT_FALSE(tb.define(C::CIC, "", "6").recusa);
    EXPECT_EQ(tb.define(C::CIC, "52998224725", "6").recusa,
              (Recusa{C::CIC, "Documento inválido."}));   // Jurídica Nacional takes a CNPJ only
    EXPECT_FALSE(tb.define(C::CIC, "11222333000181", "6").recusa);
    EXPECT_EQ(tb.CIC, "11222333000181");
    tb.define(C::PLACA, "abc1234", "8");
    tb.define(C::UF, "sp", "8");
    // Not a plausible DDD on purpose: define changes the case but does not check the characters.
    tb.define(C::DDD, "1a", "8");
    EXPECT_EQ(tb.PLACA, "ABC1234");
    EXPECT_EQ(tb.UF, "SP");
    EXPECT_EQ(tb.DDD, "1A");
}

TEST(RegistroDocumento, VerificaCampos) {
    struct Caso { const char* produto; RegistroDocumento tb; std::optional<Recusa> esperado; };
    // The record's texts are in the order CIC, DDD, TELEFONE, PLACA, UF. A blank telephone counts
    // as missing, and product "5" passes with nothing filled, since what a document must be is
    // left to define.
    const Caso casos[] = {
        {"7", {"", "", "55551234", "", ""}, Recusa{C::DDD, "Informe o DDD do telefone."}},
        {"7", {"", "11", " ", "", ""}, Recusa{C::TELEFONE, "Informe o número do telefone."}},
        {"7", {"", "11", "55551234", "", ""}, std::nullopt},   // Tele Confirma by phone alone
        {"8", {"", "", "", "", "SP"}, Recusa{C::PLACA, "Informe a placa do veículo."}},
        {"8", {"", "", "", "ABC1234", ""}, Recusa{C::UF, "Informe a unidade da federação da placa."}},
        {"8", {"", "", "", "ABC1234", "SP"}, std::nullopt},
        {"5", {"", "", "", "", ""}, std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(Verifica_campos(c.tb, c.produto), c.esperado) << c.produto;
}

TEST(TeclaEnter, QuandoEnterConsulta) {
    EXPECT_TRUE(Enter_consulta_documento(false, C::TELEFONE, "1"));
    EXPECT_FALSE(Enter_consulta_documento(false, C::TELEFONE, ""));
    EXPECT_FALSE(Enter_consulta_documento(false, C::DDD, "1"));
    // With the plate shown the telephone is no longer the last edit, so the same key press does
    // not start the run.
    EXPECT_FALSE(Enter_consulta_documento(true, C::TELEFONE, "1"));
    EXPECT_TRUE(Enter_consulta_documento(true, C::UF, "1"));

    const QStringList cheios(9, "x");
    QStringList falta_um = cheios;
    // Empties the last of the nine texts, the due date, so the loop has to reach the end to
    // notice.
    falta_um[8] = "";
    EXPECT_TRUE(Enter_consulta_cheque(C::TELEFONE, cheios));
    EXPECT_FALSE(Enter_consulta_cheque(C::TELEFONE, falta_um));
    EXPECT_FALSE(Enter_consulta_cheque(C::DDD, cheios));
}

// Both records take a pasted CPF/CNPJ as its digits; anything else that is not a digit is refused
// and the old value kept.
TEST(RegistroDocumento, DocumentoColadoComPontuacaoGuardaOsDigitos) {
    struct Caso { const char* colado; const char* produto; std::optional<QString> guardado; };
    // Points, slash, hyphen and outer blanks are dropped; a comma or a letter causes a refusal.
    // "-" leaves no digits at all, yet it is refused and not taken as an empty document, which
    // would have erased the old value.
    const Caso casos[] = {
        {"529.982.247-25", "1", "52998224725"},
        {"11.444.777/0001-61", "1", "11444777000161"},
        {"11.444.777/0001-61", "6", "11444777000161"},
        {" 529.982.247-25 ", "1", "52998224725"},
        {"529.982.247-25", "6", std::nullopt},     // a CPF still is no CNPJ
        {"529.982.247-26", "1", std::nullopt},
        {"529,982,247-25", "1", std::nullopt},
        {"529.982.247-2x", "1", std::nullopt},
        {"-", "1", std::nullopt},
    };
    const QString anterior = "11222333000181";
    for (const auto& c : casos) {
        RegistroDocumento documento;
        RegistroCheque cheque;
        // Assigned directly, so both records start from the same old value whatever product the
        // case uses.
        documento.CIC = cheque.CIC = anterior;
        const auto d = documento.define(C::CIC, c.colado, c.produto);
        const auto k = cheque.define(C::CIC, c.colado, c.produto);
        // A case without a stored value expects the same refusal from both records.
        const std::optional<Recusa> recusa =
            c.guardado ? std::nullopt : std::optional<Recusa>(Recusa{C::CIC, "Documento inválido."});
        EXPECT_EQ(d.recusa, recusa) << c.colado;
        EXPECT_EQ(k.recusa, recusa) << c.colado;
        EXPECT_EQ(documento.CIC, c.guardado.value_or(anterior)) << c.colado;
        EXPECT_EQ(cheque.CIC, c.guardado.value_or(anterior)) << c.colado;
    }
}

// A mobile number has nine digits: both records keep them all and send them in slot 21.
TEST(RegistroDocumento, TelefoneDeNoveDigitos) {
    EXPECT_EQ(Tamanho_campo(C::TELEFONE), 9);
    for (const char* numero : {"55551234", "987654321"}) {
        RegistroDocumento documento;
        RegistroCheque cheque;
        documento.define(C::DDD, "11", "1");
        documento.define(C::TELEFONE, numero, "1");
        cheque.define(C::DDD, "11", "2");
        cheque.define(C::TELEFONE, numero, "2");
        EXPECT_EQ(documento.texto(C::TELEFONE), numero);
        EXPECT_EQ(cheque.texto(C::TELEFONE), numero);
        // DDD and telephone are enough here; the document is still empty.
        EXPECT_FALSE(Verifica_campos(documento, "1"));
        const DadosBureau bureau{"10.0.0.1", "8085", "1", "1234", "segredo"};
        EXPECT_EQ(Slots_documento(bureau, "CCF Bacen", documento)[20], numero);
        // The telephone goes out even when the cheque's own data does not.
        EXPECT_EQ(Slots_cheque(bureau, "CCF Bacen", cheque, false)[20], numero);
    }
}
