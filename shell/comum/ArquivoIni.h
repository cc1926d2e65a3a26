// Configuration files with Windows INI rules: Windows-1252 bytes on disk, UTF-8 in the API,
// section and key names matched without regard to case (accented letters too), values trimmed,
// a missing key reads empty. Editing one key leaves every other line byte for byte.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quiral {

// A name or value that cannot be written without changing the file's structure
// (a line break, '=' in a key, ']' in a section, a character outside Windows-1252).
class ErroIni : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ArquivoIni {
public:
    ArquivoIni() = default;
    static ArquivoIni de_bytes(std::string bytes);

    // nullopt when the file does not exist; std::system_error when it exists but cannot be read.
    static std::optional<ArquivoIni> le(const std::filesystem::path& caminho);

    // The first occurrence wins for repeated sections and keys, as on Windows.
    std::optional<std::string> valor(std::string_view secao, std::string_view chave) const;
    std::string le_valor(std::string_view secao, std::string_view chave) const;
    bool tem_secao(std::string_view secao) const;
    std::vector<std::string> chaves(std::string_view secao) const;

    // Replaces the key's value, or adds the key at the end of its section, or adds the section
    // at the end of the file.
    void define(std::string_view secao, std::string_view chave, std::string_view valor);

    std::string bytes() const;

private:
    std::vector<std::string> linhas_;   // Windows-1252 bytes, each with its own line ending

    std::string fim_de_linha() const;
};

struct OpcoesGravacao {
    // When set, the file gets exactly this mode (also when it already existed with another).
    std::optional<unsigned> modo;
};

// Reads the file (absent: empty), sets one key and writes it back atomically, keeping the
// existing file's mode. Throws ErroIni for unwritable names/values, std::system_error on I/O.
void grava_valor_ini(const std::filesystem::path& caminho, std::string_view secao,
                     std::string_view chave, std::string_view valor, OpcoesGravacao opcoes = {});

// Temp file in the same folder, fsync, rename: a crash leaves the old file or the new one.
void grava_arquivo_atomico(const std::filesystem::path& caminho, std::string_view bytes,
                           OpcoesGravacao opcoes = {});

// Case folding used for names: ASCII and the Windows-1252 accented letters.
bool nomes_iguais_win1252(std::string_view a, std::string_view b);

}  // namespace quiral
