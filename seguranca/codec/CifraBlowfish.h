// Blowfish in ECB mode over whole 8-byte blocks (OpenSSL's implementation: 16 rounds,
// big-endian halves, the standard key schedule).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace seguranca {

class CifraBlowfish {
public:
    static constexpr std::size_t TAMANHO_BLOCO = 8;
    static constexpr std::size_t CHAVE_MINIMA = 1;
    static constexpr std::size_t CHAVE_MAXIMA = 56;

    // chave: raw key bytes, 1 to 56 of them; anything else throws ErroCodec.
    explicit CifraBlowfish(std::string_view chave);
    ~CifraBlowfish();
    CifraBlowfish(const CifraBlowfish&) = delete;
    CifraBlowfish& operator=(const CifraBlowfish&) = delete;

    // Both take a multiple of 8 bytes (else std::invalid_argument) and return as many.
    std::string cifra(std::string_view claro) const;
    std::string decifra(std::string_view cifrado) const;

private:
    std::string processa(std::string_view entrada, bool cifrar) const;
    struct Agenda;
    std::unique_ptr<Agenda> agenda_;
};

}  // namespace seguranca
