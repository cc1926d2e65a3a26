// The cipher against the published Blowfish test vectors (Eric Young's set).
#include "seguranca/codec/CifraBlowfish.h"
#include "seguranca/codec/ErroCodec.h"

#include <gtest/gtest.h>

#include <string>

using seguranca::CifraBlowfish;

namespace {

// Reads two digits per byte, so hex needs an even length. Going through std::string rather than a
// C string keeps zero bytes in the keys and blocks.
std::string de_hex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// One known answer, all three values in hex; the key length is half the number of digits in chave.
struct Vetor {
    const char* chave;
    const char* claro;
    const char* cifrado;
};

// Carries no state; it exists so that both vector lists below run through the same test body.
class VetoresBlowfish : public testing::TestWithParam<Vetor> {};

// Checks both directions with one object, which shows that enciphering leaves the key schedule fit
// for deciphering.
TEST_P(VetoresBlowfish, CifraEDecifraComoPublicado) {
    const auto& v = GetParam();
    const CifraBlowfish cifra(de_hex(v.chave));
    EXPECT_EQ(cifra.cifra(de_hex(v.claro)), de_hex(v.cifrado));
    EXPECT_EQ(cifra.decifra(de_hex(v.cifrado)), de_hex(v.claro));
}

// Every key and block here is 8 bytes, so each case is exactly one block.
INSTANTIATE_TEST_SUITE_P(
    ChavesDe8Bytes, VetoresBlowfish,
    testing::Values(Vetor{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                    Vetor{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                    Vetor{"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
                    Vetor{"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
                    Vetor{"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
                    Vetor{"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
                    Vetor{"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
                    Vetor{"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
                    Vetor{"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
                    Vetor{"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
                    Vetor{"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
                    Vetor{"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
                    Vetor{"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"}));

// Variable key length: prefixes of one key, same plain block.
constexpr const char* CHAVE_LONGA = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
// The key lengths are 1, 8, 11, 16 and 24 bytes. The one-byte key also covers the lower limit that
// the constructor accepts.
INSTANTIATE_TEST_SUITE_P(
    ChavesDeTamanhoVariavel, VetoresBlowfish,
    testing::Values(Vetor{"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
                    Vetor{"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
                    Vetor{"F0E1D2C3B4A5968778695A", "FEDCBA9876543210", "3A833C9AFFC537F6"},
                    Vetor{"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210",
                          "93142887EE3BE15C"},
                    Vetor{CHAVE_LONGA, "FEDCBA9876543210", "05044B62FA52D080"}));

// The expected text is the two single-block answers listed above for this key, joined. With any
// chaining between blocks the second half would differ.
TEST(CifraBlowfish, ProcessaVariosBlocosIndependentes) {
    const CifraBlowfish cifra(de_hex("0000000000000000"));
    const auto dois = cifra.cifra(de_hex("0000000000000000FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(dois, de_hex("4EF997456198DD78014933E0CDAFF6E4"));
    // Zero is a multiple of 8, so empty input passes the length check and the loop never runs.
    EXPECT_EQ(cifra.cifra(""), "");
}

// Tries both sides of the upper limit, 56 and 57 bytes, and the empty key just below the lower
// one.
TEST(CifraBlowfish, RecusaChaveForaDe1a56Bytes) {
    EXPECT_THROW(CifraBlowfish(""), seguranca::ErroCodec);
    EXPECT_THROW(CifraBlowfish(std::string(57, 'k')), seguranca::ErroCodec);
    EXPECT_NO_THROW(CifraBlowfish(std::string(56, 'k')));
}

// One byte less and one byte more than a block. The error is std::invalid_argument, not ErroCodec,
// because a wrong length is a mistake of the calling code and not of the stored data.
TEST(CifraBlowfish, RecusaBlocoIncompleto) {
    const CifraBlowfish cifra("chave");
    EXPECT_THROW(cifra.cifra("1234567"), std::invalid_argument);
    EXPECT_THROW(cifra.decifra("123456789"), std::invalid_argument);
}

}  // namespace
