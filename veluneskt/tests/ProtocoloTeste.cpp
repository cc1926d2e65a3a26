/*
 * Checks the message layer from the inside out. Requests become form-style text with op first and
 * numbered arguments after it, and must decode to the same bytes; registration and consultation
 * answers carry a status at the front. Length-prefixed frames then carry such messages over a
 * stream, where a reader has to rebuild them from pieces of any size. The last test covers the
 * Windows-1252 conversion that the texts depend on.
 */
#include <gtest/gtest.h>

#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

using namespace velune::protocolo;

namespace {

// The counter is an int so that it can reach 256 and end the loop. The string includes the zero
// byte, which catches code that treats arguments as C strings.
std::string todos_os_bytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

const Operacao OPERACOES[] = {Operacao::Consulta, Operacao::RegistroCheque, Operacao::CancelamentoCheque,
                              Operacao::RegistroSPC, Operacao::CancelamentoSPC};

}  // namespace

TEST(Protocolo, RequisicaoVaiEVoltaComQualquerByte) {
    for (Operacao op : OPERACOES) {
        Requisicao r{op, {}};
        // The pattern repeats every three arguments: all 256 byte values, an empty string, then
        // text full of characters that the encoding itself uses.
        for (std::size_t i = 0; i < quantidade_argumentos(op); ++i)
            r.argumentos.push_back(i % 3 == 0 ? todos_os_bytes() : i % 3 == 1 ? "" : "a&b=c%d+e f");
        std::string bytes = codifica(r);
        // Only unreserved characters plus the escape sign and the two separators may appear, so
        // raw argument bytes can never be taken for structure.
        EXPECT_EQ(bytes.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%&="),
                  std::string::npos);
        auto volta = decodifica(bytes);
        ASSERT_TRUE(volta) << nome(op);
        EXPECT_EQ(volta->operacao, op);
        EXPECT_EQ(volta->argumentos, r.argumentos);
    }
}

TEST(Protocolo, QuantidadesDeArgumentosDasOperacoes) {
    EXPECT_EQ(quantidade_argumentos(Operacao::Consulta), 30u);
    EXPECT_EQ(quantidade_argumentos(Operacao::RegistroCheque), 26u);
    EXPECT_EQ(quantidade_argumentos(Operacao::CancelamentoCheque), 7u);
    EXPECT_EQ(quantidade_argumentos(Operacao::RegistroSPC), 22u);
    EXPECT_EQ(quantidade_argumentos(Operacao::CancelamentoSPC), 7u);
    // Six arguments where seven are required: encoding throws instead of sending a short message.
    EXPECT_THROW(codifica(Requisicao{Operacao::CancelamentoSPC, std::vector<std::string>(6)}), std::invalid_argument);
    EXPECT_EQ(caminho_http(Operacao::RegistroSPC), "/velune/registro-spc");
}

TEST(Protocolo, RecusaMensagensMalFormadas) {
    // Holds a02 to a07, so a case can supply its own faulty a01; sete adds a correct a01 to make
    // the full seven.
    const std::string resto = "&a02=&a03=&a04=&a05=&a06=&a07=";
    const std::string sete = "&a01=" + resto;
    const std::string casos[] = {
        "",                                         // nothing
        "op=desconhecida" + sete,                   // unknown operation
        "op=cancelamento-spc&a01=&a02=&a03=&a04=&a05=&a06=",  // one argument missing
        "op=cancelamento-spc" + sete + "&a08=",     // one too many
        "op=cancelamento-spc" + sete + "&a07=",     // repeated
        "a01=&op=cancelamento-spc&a02=&a03=&a04=&a05=&a06=&a07=",  // argument before op
        "op=cancelamento-spc&a01=%4" + resto,       // cut escape
        "op=cancelamento-spc&a01=%G1" + resto,      // bad hex
        "op=cancelamento-spc&x01=" + resto,         // unknown name
        "op=cancelamento-spc&a1=" + resto,          // short name
        "op=cancelamento-spc&a01" + resto,          // no '='
        "op=cancelamento-spc&a01=a=b" + resto,      // unescaped '='
        "op=consulta&op=consulta",
    };
    for (const auto& c : casos) EXPECT_FALSE(decodifica(c)) << "[" << c << "]";
    // The unaltered message decodes, even with a trailing line break, which shows that the
    // refusals above come from the one change made in each case.
    EXPECT_TRUE(decodifica("op=cancelamento-spc" + sete + "\r\n"));
}

TEST(Protocolo, ConsultaX25TrocaHostEPortaPeloArgumentoFinal) {
    std::vector<std::string> slots;
    // Values are numbered from 1, so index 2 holds "s3".
    for (int i = 1; i <= 30; ++i) slots.push_back("s" + std::to_string(i));
    auto x25 = x25_de_slots(slots);
    ASSERT_EQ(x25.size(), 29u);
    EXPECT_EQ(x25[2], "s3");
    // Slots 4 and 5 are left out, so later ones move down by two: s6 lands at index 3 and s30 at
    // index 27. The added empty last argument brings 28 up to 29.
    EXPECT_EQ(x25[3], "s6");
    EXPECT_EQ(x25[27], "s30");
    EXPECT_EQ(x25[28], "");
    auto volta = slots_de_x25(x25);
    // The X.25 form does not carry these two slots, so the way back can only leave them empty.
    slots[3] = slots[4] = "";
    EXPECT_EQ(volta, slots);
    EXPECT_EQ(decodifica_consulta(codifica_consulta(volta)), volta);
    // A well-formed message of another operation is refused too, here with an exception rather
    // than an empty result.
    EXPECT_THROW(decodifica_consulta("op=cancelamento-spc&a01=&a02=&a03=&a04=&a05=&a06=&a07="), std::invalid_argument);
}

TEST(Protocolo, RespostaDeRegistroTemMotivoNasPosicoes4a48) {
    std::string r = resposta_registro("301", "Documento sem registro");
    // Three status characters plus a reason field of 45, padded when the text is shorter.
    EXPECT_EQ(r.size(), 48u);
    EXPECT_EQ(status_registro(r), "301");
    // Reading stops at position 48 and drops the padding, so the appended detail does not appear.
    EXPECT_EQ(motivo_registro(r + "detalhe depois da posição 48"), "Documento sem registro");
    // A reason of 60 characters is cut to the 45 that fit.
    EXPECT_EQ(motivo_registro(resposta_registro("999", std::string(60, 'x'))), std::string(45, 'x'));
    EXPECT_EQ(status_registro(erro_registro("falhou")), "999");
    EXPECT_EQ(status_consulta(erro_consulta("falhou")), "99");
    // Answers too short to hold the field give an empty string.
    EXPECT_EQ(status_consulta("0"), "");
    EXPECT_EQ(motivo_registro("000"), "");
}

TEST(Protocolo, QuadrosVoltamInteirosMesmoChegandoByteAByte) {
    // The payloads contain the colon and comma used by the framing, and one is 5000 commas, so
    // only the length can tell where a frame ends.
    const std::string mensagens[] = {"", "op=consulta", todos_os_bytes(), std::string(5000, ',')};
    std::string fluxo;
    for (const auto& m : mensagens) fluxo += enquadra(m);
    EXPECT_EQ(enquadra("abc"), "3:abc,");
    Desenquadrador d;
    std::vector<std::string> recebidas;
    for (char c : fluxo) {
        // Feeding single bytes splits frames at each possible point, including inside the length
        // digits.
        d.alimenta(std::string_view(&c, 1));
        while (auto m = d.proxima()) recebidas.push_back(*m);
    }
    EXPECT_FALSE(d.invalido());
    ASSERT_EQ(recebidas.size(), std::size(mensagens));
    for (std::size_t i = 0; i < recebidas.size(); ++i) EXPECT_EQ(recebidas[i], mensagens[i]);
    EXPECT_EQ(d.pendentes(), 0u);
}

TEST(Protocolo, QuadroInvalidoDerrubaALeitura) {
    // In order: a length that is not a number, a wrong terminator, a leading zero, nine digits
    // with no colon, no digits, a negative length, and a length that is too large.
    const std::string casos[] = {"abc:", "3:abc;", "01:a,", "123456789", ":x,", "-1:x,", "99999999:"};
    for (const auto& c : casos) {
        Desenquadrador d;
        d.alimenta(c);
        EXPECT_FALSE(d.proxima()) << c;
        EXPECT_TRUE(d.invalido()) << c;
        // The invalid state sticks: once framing is lost, a correct frame fed later is not
        // accepted either.
        d.alimenta("3:abc,");
        EXPECT_FALSE(d.proxima()) << c;
    }
    // Three of ten bytes is merely unfinished: no message yet, but no error, so more input may
    // follow.
    Desenquadrador incompleto;
    incompleto.alimenta("10:abc");
    EXPECT_FALSE(incompleto.proxima());
    EXPECT_FALSE(incompleto.invalido());
}

TEST(Cp1252, ConverteOsDoisSentidos) {
    EXPECT_EQ(velune::para_cp1252("ATENÇÃO !!! ção €"), "ATEN\xC7\xC3O !!! \xE7\xE3o \x80");
    EXPECT_EQ(velune::de_cp1252("ATEN\xC7\xC3O \x80"), "ATENÇÃO €");
    // One question mark per character, not per UTF-8 byte, of which there are six here.
    EXPECT_EQ(velune::para_cp1252("日本"), "??");
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;  // undefined in 1252
        std::string s(1, static_cast<char>(b));
        EXPECT_EQ(velune::para_cp1252(velune::de_cp1252(s)), s) << b;
    }
}
