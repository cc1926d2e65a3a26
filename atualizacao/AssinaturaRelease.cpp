/*
 * Hashes files, makes and reads Ed25519 keys, and signs and checks messages through OpenSSL's EVP
 * functions. Public keys and signatures leave as text through Base64 and come back through
 * De_base64. Gera_chaves writes the PEM file that le_privada later loads for Assina and
 * Chave_publica. Failures are thrown as ErroAssinatura, except that Confere and
 * Chave_publica_valida answer false for text that does not decode. The functions share no state
 * between calls.
 */
#include "atualizacao/AssinaturaRelease.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace atualizacao {
namespace {

// The three deleters serve the unique_ptr aliases below, so a throw in the middle of a function
// still frees the OpenSSL object or closes the stream. unique_ptr does not call them for a null
// pointer, so none of them checks.
struct LiberaChave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LiberaContexto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FechaArquivo {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Chave = std::unique_ptr<EVP_PKEY, LiberaChave>;
using ContextoMd = std::unique_ptr<EVP_MD_CTX, LiberaContexto>;
using Arquivo = std::unique_ptr<FILE, FechaArquivo>;

// Raw sizes in bytes; in base64 a key takes 44 characters and a signature 88.
constexpr std::size_t tamanho_chave = 32;
constexpr std::size_t tamanho_assinatura = 64;

Chave le_privada(const std::filesystem::path& caminho) {
    Arquivo f(std::fopen(caminho.c_str(), "rb"));
    if (!f) throw ErroAssinatura("não foi possível ler a chave privada " + caminho.string());
    Chave chave(PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr));
    // PEM can carry other key types, so a file that loads is not enough: an RSA key, for example,
    // is refused here.
    if (!chave || EVP_PKEY_id(chave.get()) != EVP_PKEY_ED25519)
        throw ErroAssinatura("o arquivo " + caminho.string() + " não contém uma chave privada Ed25519");
    return chave;
}

std::string publica_de(EVP_PKEY* chave) {
    std::string bruta(tamanho_chave, '\0');
    // Goes in as the capacity of the buffer and comes back as the number of bytes written.
    std::size_t tamanho = bruta.size();
    if (EVP_PKEY_get_raw_public_key(chave, reinterpret_cast<unsigned char*>(bruta.data()), &tamanho) != 1 ||
        tamanho != tamanho_chave)
        throw ErroAssinatura("não foi possível obter a chave pública");
    return Base64(bruta);
}

}  // namespace

std::string Sha256_arquivo(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) throw ErroAssinatura("não foi possível ler " + arquivo.string());
    ContextoMd md(EVP_MD_CTX_new());
    if (!md || EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr) != 1) throw ErroAssinatura("SHA-256 indisponível");
    std::vector<char> bloco(1 << 16);
    while (entrada) {
        // The last read usually falls short and fails the stream, yet gcount still holds what
        // arrived, so the block is hashed before the loop tests the stream again. A file of 70000
        // bytes gives blocks of 65536 and 4464.
        entrada.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        if (entrada.gcount() > 0) EVP_DigestUpdate(md.get(), bloco.data(), static_cast<std::size_t>(entrada.gcount()));
    }
    // End of file also ends the loop; only bad() tells a real read error from it, and without this
    // test a partial digest would be returned.
    if (entrada.bad()) throw ErroAssinatura("erro de leitura em " + arquivo.string());
    std::array<unsigned char, EVP_MAX_MD_SIZE> resumo{};
    unsigned int tamanho = 0;
    EVP_DigestFinal_ex(md.get(), resumo.data(), &tamanho);
    static constexpr char hex[] = "0123456789abcdef";
    std::string texto;
    // Two digits per byte, high half first: 0x3F becomes "3f", and the 32 bytes of SHA-256 become
    // the 64 characters that hex_sha256 in Notificacao.cpp requires.
    for (unsigned int i = 0; i < tamanho; ++i) {
        texto += hex[resumo[i] >> 4];
        texto += hex[resumo[i] & 0xF];
    }
    return texto;
}

std::string Base64(std::string_view bytes) {
    // Four characters for each group of three bytes begun, plus one for the NUL that
    // EVP_EncodeBlock writes: 32 bytes need 4 * 11 + 1 = 45. The resize below drops the NUL.
    std::string texto(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texto.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    texto.resize(static_cast<std::size_t>(n));
    return texto;
}

std::string De_base64(std::string_view texto) {
    if (texto.empty() || texto.size() % 4 != 0) throw ErroAssinatura("texto base64 inválido");
    std::string bytes(3 * texto.size() / 4, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size()));
    if (n < 0) throw ErroAssinatura("texto base64 inválido");
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t tamanho = static_cast<std::size_t>(n);
    // A key's 44 characters decode to 33 bytes and end in one '=', leaving 32; a signature's 88
    // decode to 66 and end in two, leaving 64.
    if (texto.ends_with("==")) tamanho -= 2;
    else if (texto.ends_with('=')) tamanho -= 1;
    bytes.resize(tamanho);
    return bytes;
}

std::string Gera_chaves(const std::filesystem::path& arquivo_privado) {
    // Gives the clear message for the common case; the exclusive open below is what refuses a file
    // that appears after this test.
    if (std::filesystem::exists(arquivo_privado))
        throw ErroAssinatura("o arquivo " + arquivo_privado.string() + " já existe");
    EVP_PKEY* gerada = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                   &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &gerada) != 1)
        throw ErroAssinatura("não foi possível gerar as chaves");
    Chave chave(gerada);
    // Created with 0600 from the start: the key is never readable by others, not even briefly.
    const mode_t anterior = umask(077);
    // The "x" makes the open fail if the name exists. The umask belongs to the whole process, so
    // it is put back right after this one call.
    Arquivo f(std::fopen(arquivo_privado.c_str(), "wx"));
    umask(anterior);
    if (!f) throw ErroAssinatura("não foi possível criar " + arquivo_privado.string());
    // With a null cipher the key is stored without a passphrase, so le_privada can load it without
    // asking for one.
    if (PEM_write_PrivateKey(f.get(), chave.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw ErroAssinatura("não foi possível gravar " + arquivo_privado.string());
    return publica_de(chave.get());
}

std::string Chave_publica(const std::filesystem::path& arquivo_privado) {
    return publica_de(le_privada(arquivo_privado).get());
}

std::string Assina(std::string_view mensagem, const std::filesystem::path& arquivo_privado) {
    Chave chave = le_privada(arquivo_privado);
    ContextoMd md(EVP_MD_CTX_new());
    std::string assinatura(tamanho_assinatura, '\0');
    std::size_t tamanho = assinatura.size();
    // Ed25519 hashes internally, so the digest argument stays null and the message is signed in a
    // single call rather than in pieces.
    if (!md || EVP_DigestSignInit(md.get(), nullptr, nullptr, nullptr, chave.get()) != 1 ||
        EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(mensagem.data()), mensagem.size()) != 1)
        throw ErroAssinatura("não foi possível assinar a notificação");
    assinatura.resize(tamanho);
    return Base64(assinatura);
}

bool Chave_publica_valida(std::string_view chave_publica_base64) {
    try {
        return De_base64(chave_publica_base64).size() == tamanho_chave;
    } catch (const ErroAssinatura&) {
        return false;
    }
}

bool Confere(std::string_view mensagem, std::string_view assinatura_base64, std::string_view chave_publica_base64) {
    std::string chave_bruta, assinatura;
    try {
        chave_bruta = De_base64(chave_publica_base64);
        assinatura = De_base64(assinatura_base64);
    } catch (const ErroAssinatura&) {
        return false;
    }
    // The lengths are settled before OpenSSL sees the bytes; text can be valid base64 and still
    // hold the wrong number of them.
    if (chave_bruta.size() != tamanho_chave || assinatura.size() != tamanho_assinatura) return false;
    Chave chave(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char*>(chave_bruta.data()), chave_bruta.size()));
    ContextoMd md(EVP_MD_CTX_new());
    if (!chave || !md || EVP_DigestVerifyInit(md.get(), nullptr, nullptr, nullptr, chave.get()) != 1) return false;
    // A mismatch gives 0 and an error can give a negative value, so only a result of exactly 1
    // counts as valid.
    return EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
                            reinterpret_cast<const unsigned char*>(mensagem.data()), mensagem.size()) == 1;
}

}  // namespace atualizacao
