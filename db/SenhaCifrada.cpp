/*
 * Encrypts and decrypts stored passwords with OpenSSL's AES-256-GCM. Writing goes from
 * senha_para_gravar to cifra_senha, reading from senha_lida to decifra_senha, both with the site
 * key held by the transaction's connection. The two directions must agree on the byte layout, the
 * base64 form and the column name, or the tag check fails. Failures reach the caller as ErroBanco.
 */
#include "db/SenhaCifrada.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

namespace db {
namespace {

constexpr int tamanho_chave = 32;
constexpr int tamanho_nonce = 12;
constexpr int tamanho_tag = 16;

[[noreturn]] void falha(const std::string& texto) { throw ErroBanco(texto, 0, 0); }

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Contexto novo_contexto() {
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) falha("Não foi possível preparar a cifra das senhas.");
    return ctx;
}

// A key of the wrong length leaves the vector empty and a bad digit stops it short, so the single
// size check below catches both. Either letter case is accepted: "fF" gives 15 * 16 + 15 = 255.
std::vector<unsigned char> bytes_da_chave(const std::string& chave) {
    const auto digito = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes;
    if (chave.size() == 2 * tamanho_chave) {
        for (size_t i = 0; i < chave.size(); i += 2) {
            const int alto = digito(chave[i]), baixo = digito(chave[i + 1]);
            if (alto < 0 || baixo < 0) break;
            bytes.push_back(static_cast<unsigned char>(alto * 16 + baixo));
        }
    }
    if (bytes.size() != tamanho_chave)
        falha("A chave do site (\"Seguranca\"/\"Chave_site\" de Implantacao.ini) não tem 64 dígitos hexadecimais.");
    return bytes;
}

std::string base64(const std::vector<unsigned char>& dados) {
    // Four characters for each started group of three bytes: 88 bytes make 30 groups and 120
    // characters. EVP_EncodeBlock also writes a closing NUL, which falls on the string's own
    // terminator.
    std::string saida(4 * ((dados.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(saida.data()), dados.data(), int(dados.size()));
    saida.resize(size_t(n));
    return saida;
}

std::vector<unsigned char> de_base64(std::string_view texto) {
    // An empty result stands for unreadable text; decifra_senha then rejects it by its size check.
    if (texto.empty() || texto.size() % 4 != 0) return {};
    std::vector<unsigned char> dados(texto.size() / 4 * 3);
    const int n = EVP_DecodeBlock(dados.data(), reinterpret_cast<const unsigned char*>(texto.data()), int(texto.size()));
    if (n < 0) return {};
    size_t tamanho = size_t(n);
    // EVP_DecodeBlock counts padding as zero bytes. "QQ==" decodes to 3, and the two '=' bring it
    // down to the 1 real byte.
    for (size_t i = texto.size(); i > 0 && texto[i - 1] == '='; --i) --tamanho;   // padding
    dados.resize(tamanho);
    return dados;
}

const unsigned char* em_bytes(std::string_view texto) { return reinterpret_cast<const unsigned char*>(texto.data()); }

}  // namespace

std::string nova_chave_site() {
    unsigned char bytes[tamanho_chave];
    if (RAND_bytes(bytes, sizeof bytes) != 1) falha("Gerador de números aleatórios indisponível.");
    static const char hex[] = "0123456789abcdef";
    std::string chave;
    for (unsigned char b : bytes) {
        chave.push_back(hex[b >> 4]);
        chave.push_back(hex[b & 15]);
    }
    return chave;
}

bool senha_cifrada(std::string_view guardada) { return guardada.starts_with(prefixo_senha_cifrada); }

std::string cifra_senha(const std::string& chave, std::string_view coluna, std::string_view clara) {
    const auto k = bytes_da_chave(chave);
    // GCM ciphertext is as long as the clear text, so the size is known beforehand: 60 bytes need
    // 12 + 60 + 16 = 88, stored as 3 + 120 = 123 characters.
    std::vector<unsigned char> saida(tamanho_nonce + clara.size() + tamanho_tag);
    // A fresh nonce for each call: repeating one under the same key would break GCM's protection.
    // It also makes equal passwords look different when stored.
    if (RAND_bytes(saida.data(), tamanho_nonce) != 1) falha("Gerador de números aleatórios indisponível.");
    auto ctx = novo_contexto();
    int n = 0, fim = 0;
    // The order matters: key and nonce, then the column name, then the password. A null output
    // pointer marks the name as associated data, authenticated but not written. The tag exists
    // only after the final call.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k.data(), saida.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, em_bytes(coluna), int(coluna.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), saida.data() + tamanho_nonce, &n, em_bytes(clara), int(clara.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), saida.data() + tamanho_nonce + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tamanho_tag,
                            saida.data() + tamanho_nonce + clara.size()) != 1)
        falha("Não foi possível cifrar a senha.");
    return std::string(prefixo_senha_cifrada) + base64(saida);
}

std::string decifra_senha(const std::string& chave, std::string_view coluna, const std::string& guardada) {
    // Comes before the key check, so a station without a key can still read clear values.
    if (!senha_cifrada(guardada)) return guardada;
    if (chave.empty())
        falha("A senha do operador do bureau (" + std::string(coluna) +
              ") está cifrada e esta estação não tem a chave do site: copie o arquivo Implantacao.ini "
              "de uma estação que a tenha (\"Seguranca\"/\"Chave_site\").");
    const auto k = bytes_da_chave(chave);
    const auto dados = de_base64(std::string_view(guardada).substr(prefixo_senha_cifrada.size()));
    const auto ilegivel = [&] {
        falha("A senha do operador do bureau (" + std::string(coluna) +
              ") não confere com a chave do site desta estação (outra chave, ou o valor foi alterado).");
    };
    // Must precede the subtraction below, which would wrap around on shorter data.
    if (dados.size() < size_t(tamanho_nonce + tamanho_tag)) ilegivel();
    const size_t tamanho = dados.size() - tamanho_nonce - tamanho_tag;
    std::string clara(tamanho, '\0');
    auto ctx = novo_contexto();
    int n = 0, fim = 0;
    std::vector<unsigned char> tag(dados.end() - tamanho_tag, dados.end());
    unsigned char* destino = reinterpret_cast<unsigned char*>(clara.data());
    // Only the final call compares the tag, so the bytes already written to clara may not be used
    // before it succeeds. A different key, column name or altered byte all end in the same error.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k.data(), dados.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, em_bytes(coluna), int(coluna.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), destino, &n, dados.data() + tamanho_nonce, int(tamanho)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tamanho_tag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), destino + n, &fim) != 1)
        ilegivel();
    return clara;
}

std::string senha_para_gravar(Transacao& transacao, std::string_view coluna, const std::string& clara) {
    const std::string& chave = transacao.conexao().chave_site();
    // An empty password stays empty in the column instead of becoming a 28-byte ciphertext.
    if (chave.empty() || clara.empty()) return clara;
    return cifra_senha(chave, coluna, clara);
}

std::string senha_lida(Transacao& transacao, std::string_view coluna, const std::string& guardada) {
    return decifra_senha(transacao.conexao().chave_site(), coluna, guardada);
}

}  // namespace db
