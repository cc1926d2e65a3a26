#include "RegistroDocumento.h"
#include "TeclaEnter.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace consulta;
using C = CampoEntrada;

TEST(RegistroDocumento, RegraDoDocumentoEMaiusculas) {
    RegistroDocumento tb;
    EXPECT_FALSE(tb.define(C::CIC, "", "6").recusa);
    EXPECT_EQ(tb.define(C::CIC, "52998224725", "6").recusa,
              (Recusa{C::CIC, "Documento inválido."}));   // Jurídica Nacional takes a CNPJ only
    EXPECT_FALSE(tb.define(C::CIC, "11222333000181", "6").recusa);
    EXPECT_EQ(tb.CIC, "11222333000181");
    tb.define(C::PLACA, "abc1234", "8");
    tb.define(C::UF, "sp", "8");
    tb.define(C::DDD, "1a", "8");
    EXPECT_EQ(tb.PLACA, "ABC1234");
    EXPECT_EQ(tb.UF, "SP");
    EXPECT_EQ(tb.DDD, "1A");
}

TEST(RegistroDocumento, VerificaCampos) {
    struct Caso { const char* produto; RegistroDocumento tb; std::optional<Recusa> esperado; };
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
    EXPECT_FALSE(Enter_consulta_documento(true, C::TELEFONE, "1"));
    EXPECT_TRUE(Enter_consulta_documento(true, C::UF, "1"));

    const QStringList cheios(9, "x");
    QStringList falta_um = cheios;
    falta_um[8] = "";
    EXPECT_TRUE(Enter_consulta_cheque(C::TELEFONE, cheios));
    EXPECT_FALSE(Enter_consulta_cheque(C::TELEFONE, falta_um));
    EXPECT_FALSE(Enter_consulta_cheque(C::DDD, cheios));
}
