#include "seguranca/codec/CifraBlowfish.h"

#include "seguranca/codec/ErroCodec.h"

#include <openssl/blowfish.h>
#include <openssl/crypto.h>

#include <stdexcept>

// The low-level Blowfish calls are deprecated in OpenSSL 3 but are the exact published
// cipher we need (the EVP route needs the legacy provider loaded at run time).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace seguranca {

struct CifraBlowfish::Agenda {
    BF_KEY chave;
};

CifraBlowfish::CifraBlowfish(std::string_view chave) : agenda_(std::make_unique<Agenda>()) {
    if (chave.size() < CHAVE_MINIMA || chave.size() > CHAVE_MAXIMA)
        throw ErroCodec("Blowfish: a chave deve ter de 1 a 56 bytes.");
    BF_set_key(&agenda_->chave, static_cast<int>(chave.size()),
               reinterpret_cast<const unsigned char*>(chave.data()));
}

CifraBlowfish::~CifraBlowfish() {
    // The key schedule is key material: do not leave it in freed memory.
    OPENSSL_cleanse(&agenda_->chave, sizeof agenda_->chave);
}

std::string CifraBlowfish::processa(std::string_view entrada, bool cifrar) const {
    if (entrada.size() % TAMANHO_BLOCO != 0)
        throw std::invalid_argument("Blowfish: entrada fora de blocos de 8 bytes");
    std::string saida(entrada.size(), '\0');
    for (std::size_t i = 0; i < entrada.size(); i += TAMANHO_BLOCO) {
        BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(entrada.data() + i),
                       reinterpret_cast<unsigned char*>(saida.data() + i), &agenda_->chave,
                       cifrar ? BF_ENCRYPT : BF_DECRYPT);
    }
    return saida;
}

std::string CifraBlowfish::cifra(std::string_view claro) const { return processa(claro, true); }

std::string CifraBlowfish::decifra(std::string_view cifrado) const { return processa(cifrado, false); }

}  // namespace seguranca

#pragma GCC diagnostic pop
