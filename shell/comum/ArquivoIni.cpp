/*
 * Parses, queries and edits INI text as a list of raw lines, then saves it by replacing the file
 * whole. Each query or edit classifies the lines again through analisa, so no parsed copy has to
 * be kept in step with the bytes. Names arrive as UTF-8, are converted to Windows-1252 and are
 * compared case-folded. Saving runs read, define, bytes and atomic write in that order, and a
 * refused name or value stops it before the disk is touched.
 */
#include "shell/comum/ArquivoIni.h"

#include "shell/comum/Win1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace quiral {
namespace {

// Lowercases one Windows-1252 byte. Capitals from 0xC0 to 0xDE lie 0x20 below their small letters,
// so É (0xC9) becomes é (0xE9). 0xD7 is the multiplication sign and must stay out, or it would
// match the division sign at 0xF7. The four letters in the switch do not follow that distance.
unsigned char dobra(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
        case 0x8A: return 0x9A;  // Š
        case 0x8C: return 0x9C;  // Œ
        case 0x8E: return 0x9E;  // Ž
        case 0x9F: return 0xFF;  // Ÿ
        default: return c;
    }
}

bool branco(char c) { return c == ' ' || c == '\t'; }

std::string_view apara(std::string_view s) {
    while (!s.empty() && branco(s.front())) s.remove_prefix(1);
    while (!s.empty() && branco(s.back())) s.remove_suffix(1);
    return s;
}

// Removes one line ending, "\n" or "\r\n", and also a lone "\r" closing an unterminated last line.
std::string_view sem_fim_de_linha(std::string_view linha) {
    if (!linha.empty() && linha.back() == '\n') linha.remove_suffix(1);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    return linha;
}

bool tem_fim_de_linha(std::string_view linha) { return !linha.empty() && linha.back() == '\n'; }

enum class Tipo { branca, comentario, secao, chave, outra };

struct Analise {
    Tipo tipo = Tipo::outra;
    std::string_view nome;      // section or key name, trimmed
    std::string_view valor;     // key value, trimmed
    std::size_t fim_prefixo = 0;  // key lines: position just after '='
};

// Classifies one raw line. The name and value are views into the argument, so the line must
// outlive the result and stay unmodified while they are used. For "  Porta = 21\r\n" the name is
// "Porta", the value "21" and fim_prefixo 9, counted from the start of the untrimmed line so that
// define can cut the original there.
Analise analisa(std::string_view linha) {
    Analise a;
    const std::string_view conteudo = sem_fim_de_linha(linha);
    const std::string_view texto = apara(conteudo);
    if (texto.empty()) { a.tipo = Tipo::branca; return a; }
    if (texto.front() == ';') { a.tipo = Tipo::comentario; return a; }
    if (texto.front() == '[') {
        std::string_view nome = texto.substr(1);
        // A header without its closing bracket is still a section, named by the rest of the line;
        // text after the bracket is ignored.
        if (const auto fecha = nome.find(']'); fecha != std::string_view::npos) nome = nome.substr(0, fecha);
        a.tipo = Tipo::secao;
        a.nome = apara(nome);
        return a;
    }
    // The first '=' divides the line, so a value may itself contain '='.
    const auto igual = conteudo.find('=');
    if (igual == std::string_view::npos) return a;
    a.tipo = Tipo::chave;
    a.nome = apara(conteudo.substr(0, igual));
    a.valor = apara(conteudo.substr(igual + 1));
    a.fim_prefixo = igual + 1;
    return a;
}

// Names from the API are UTF-8; a name with no Windows-1252 form cannot be in the file.
std::optional<std::string> nome_win1252(std::string_view utf8) {
    try {
        return std::string(apara(utf8_para_win1252(utf8)));
    } catch (const ErroCodificacao&) {
        return std::nullopt;
    }
}

// Writing must refuse what it cannot encode, unlike lookups, where such a name simply counts as
// not found.
std::string exige_win1252(std::string_view utf8, const char* oque) {
    try {
        return utf8_para_win1252(utf8);
    } catch (const ErroCodificacao& e) {
        throw ErroIni(std::string(oque) + ": " + e.what());
    }
}

void recusa_quebra(std::string_view texto, const char* oque) {
    if (texto.find_first_of("\r\n") != std::string_view::npos)
        throw ErroIni(std::string(oque) + " com quebra de linha");
}

// Takes the cause from errno, so nothing that could change errno may run between the failed call
// and this one.
[[noreturn]] void falha_sistema(const std::string& oque, const std::filesystem::path& caminho) {
    throw std::system_error(errno, std::generic_category(), oque + " " + caminho.string());
}

}  // namespace

bool nomes_iguais_win1252(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (dobra(static_cast<unsigned char>(a[i])) != dobra(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Each line keeps its ending, so joining them gives back the input exactly: "a\nb" becomes "a\n"
// and "b". Empty input gives no lines.
ArquivoIni ArquivoIni::de_bytes(std::string bytes) {
    ArquivoIni ini;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const auto fim = bytes.find('\n', inicio);
        const auto corte = fim == std::string::npos ? bytes.size() : fim + 1;
        ini.linhas_.push_back(bytes.substr(inicio, corte - inicio));
        inicio = corte;
    }
    return ini;
}

std::optional<ArquivoIni> ArquivoIni::le(const std::filesystem::path& caminho) {
    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) {
        // Absence is a normal answer, but a failed check, such as a folder that may not be
        // searched, must not pass for a missing file: grava_valor_ini would then start from empty
        // contents.
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw std::system_error(ec, "não foi possível ler " + caminho.string());
        return std::nullopt;
    }
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) falha_sistema("não foi possível ler", caminho);
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    // Only the input stream is tested. Copying an empty file sets the fail bit on the output
    // stream, and an empty file is valid.
    if (arquivo.bad()) falha_sistema("não foi possível ler", caminho);
    return de_bytes(std::move(conteudo).str());
}

std::optional<std::string> ArquivoIni::valor(std::string_view secao, std::string_view chave) const {
    const auto nome_secao = nome_win1252(secao);
    const auto nome_chave = nome_win1252(chave);
    if (!nome_secao || !nome_chave) return std::nullopt;
    bool dentro = false;
    bool secao_vista = false;
    for (const auto& linha : linhas_) {
        const Analise a = analisa(linha);
        if (a.tipo == Tipo::secao) {
            if (dentro) return std::nullopt;  // only the first occurrence of a section counts
            dentro = !secao_vista && nomes_iguais_win1252(a.nome, *nome_secao);
            secao_vista = secao_vista || dentro;
        } else if (dentro && a.tipo == Tipo::chave && nomes_iguais_win1252(a.nome, *nome_chave)) {
            return win1252_para_utf8(a.valor);
        }
    }
    return std::nullopt;
}

std::string ArquivoIni::le_valor(std::string_view secao, std::string_view chave) const {
    return valor(secao, chave).value_or(std::string());
}

bool ArquivoIni::tem_secao(std::string_view secao) const {
    const auto nome = nome_win1252(secao);
    if (!nome) return false;
    for (const auto& linha : linhas_) {
        const Analise a = analisa(linha);
        if (a.tipo == Tipo::secao && nomes_iguais_win1252(a.nome, *nome)) return true;
    }
    return false;
}

std::vector<std::string> ArquivoIni::chaves(std::string_view secao) const {
    std::vector<std::string> nomes;
    const auto nome = nome_win1252(secao);
    if (!nome) return nomes;
    bool dentro = false;
    for (const auto& linha : linhas_) {
        const Analise a = analisa(linha);
        if (a.tipo == Tipo::secao) {
            if (dentro) break;
            dentro = nomes_iguais_win1252(a.nome, *nome);
        } else if (dentro && a.tipo == Tipo::chave) {
            const std::string utf8 = win1252_para_utf8(a.nome);
            bool repetida = false;
            // Keys differing only in case count as one, and the first spelling is kept. The
            // comparison goes back to Windows-1252 because the folding works on single bytes.
            for (const auto& n : nomes) repetida = repetida || nomes_iguais_win1252(utf8_para_win1252(n), a.nome);
            if (!repetida) nomes.push_back(utf8);
        }
    }
    return nomes;
}

// The first terminated line decides the ending for added lines, so a file with "\r\n" keeps that
// style. Without any terminated line the answer is "\n".
std::string ArquivoIni::fim_de_linha() const {
    for (const auto& linha : linhas_) {
        if (tem_fim_de_linha(linha))
            return linha.size() >= 2 && linha[linha.size() - 2] == '\r' ? "\r\n" : "\n";
    }
    return "\n";
}

// All checks and conversions come before the first change to linhas_, so a refused argument leaves
// the contents as they were.
void ArquivoIni::define(std::string_view secao, std::string_view chave, std::string_view valor) {
    recusa_quebra(secao, "seção");
    recusa_quebra(chave, "chave");
    recusa_quebra(valor, "valor");
    const std::string nome_secao(apara(exige_win1252(secao, "seção")));
    const std::string nome_chave(apara(exige_win1252(chave, "chave")));
    const std::string valor_bytes = exige_win1252(valor, "valor");
    if (nome_secao.empty() || nome_secao.find(']') != std::string::npos)
        throw ErroIni("nome de seção inválido: " + std::string(secao));
    // Such a key would read back as something else: '=' would end the name early, while a leading
    // ';' or '[' would make the line a comment or a section.
    if (nome_chave.empty() || nome_chave.find('=') != std::string::npos || nome_chave.front() == ';' ||
        nome_chave.front() == '[')
        throw ErroIni("nome de chave inválido: " + std::string(chave));

    const std::string eol = fim_de_linha();
    const std::string nova_linha = nome_chave + "=" + valor_bytes + eol;

    // The line count stands for "section not found".
    std::size_t inicio_secao = linhas_.size();
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const Analise a = analisa(linhas_[i]);
        if (a.tipo == Tipo::secao && nomes_iguais_win1252(a.nome, nome_secao)) { inicio_secao = i; break; }
    }

    if (inicio_secao == linhas_.size()) {
        // Without this, the new header would be glued to an unterminated last line and would not
        // be seen as a section.
        if (!linhas_.empty() && !tem_fim_de_linha(linhas_.back())) linhas_.back() += eol;
        linhas_.push_back("[" + nome_secao + "]" + eol);
        linhas_.push_back(nova_linha);
        return;
    }

    // New keys go after the last non-blank line, so blank lines separating sections stay below
    // them. With "[A]", "x=1", a blank line and "[B]", this ends at index 1 and the new key is
    // inserted at index 2.
    std::size_t ultima_com_conteudo = inicio_secao;
    for (std::size_t i = inicio_secao + 1; i < linhas_.size(); ++i) {
        const Analise a = analisa(linhas_[i]);
        if (a.tipo == Tipo::secao) break;
        if (a.tipo == Tipo::chave && nomes_iguais_win1252(a.nome, nome_chave)) {
            const std::string_view linha = linhas_[i];
            const std::string_view final = linha.substr(sem_fim_de_linha(linha).size());
            // Keeps the original spelling up to '=' and the line's own ending, replacing
            // everything between: setting 2121 in "Porta = 21\r\n" gives "Porta =2121\r\n".
            linhas_[i] = std::string(linha.substr(0, a.fim_prefixo)) + valor_bytes + std::string(final);
            return;
        }
        if (a.tipo != Tipo::branca) ultima_com_conteudo = i;
    }
    if (!tem_fim_de_linha(linhas_[ultima_com_conteudo])) linhas_[ultima_com_conteudo] += eol;
    linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(ultima_com_conteudo + 1), nova_linha);
}

std::string ArquivoIni::bytes() const {
    std::string tudo;
    for (const auto& linha : linhas_) tudo += linha;
    return tudo;
}

void grava_valor_ini(const std::filesystem::path& caminho, std::string_view secao, std::string_view chave,
                     std::string_view valor, OpcoesGravacao opcoes) {
    ArquivoIni ini = ArquivoIni::le(caminho).value_or(ArquivoIni());
    ini.define(secao, chave, valor);
    grava_arquivo_atomico(caminho, ini.bytes(), opcoes);
}

void grava_arquivo_atomico(const std::filesystem::path& caminho, std::string_view bytes, OpcoesGravacao opcoes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Writing through a symlink must update its target, not replace the link.
    const fs::path destino = fs::is_symlink(caminho, ec) ? fs::canonical(caminho) : caminho;
    // The temporary file must share the target's folder because rename cannot cross file systems.
    const fs::path pasta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");

    struct stat atual {};
    const bool existe = ::stat(destino.c_str(), &atual) == 0;
    // The default 0666 is still reduced by the process's umask.
    const mode_t modo_criacao = opcoes.modo ? static_cast<mode_t>(*opcoes.modo) : 0666;

    std::random_device aleatorio;
    fs::path temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 20 && fd < 0; ++tentativa) {
        temporario = pasta / ("." + destino.filename().string() + "." + std::to_string(aleatorio()));
        // O_EXCL refuses a name already in use, and only that failure leads to another random
        // name, for at most 20 attempts.
        fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo_criacao);
        if (fd < 0 && errno != EEXIST) falha_sistema("não foi possível gravar", destino);
    }
    if (fd < 0) falha_sistema("não foi possível gravar", destino);

    auto desiste = [&](const char* oque) {
        // close and unlink may overwrite errno, so the original cause is restored before
        // falha_sistema throws. Control therefore does not return from this lambda.
        const int erro = errno;
        ::close(fd);
        ::unlink(temporario.c_str());
        errno = erro;
        falha_sistema(oque, destino);
    };
    if (opcoes.modo) {
        // The mode given to open is cut by the umask, so an exact mode has to be set afterwards.
        if (::fchmod(fd, static_cast<mode_t>(*opcoes.modo)) != 0) desiste("não foi possível gravar");
    } else if (existe) {
        // Ownership comes before the mode, because changing the owner can clear the set-user and
        // set-group bits.
        if (::fchown(fd, atual.st_uid, atual.st_gid) != 0) { /* another owner: keep ours */ }
        if (::fchmod(fd, atual.st_mode & 07777) != 0) desiste("não foi possível gravar");
    }
    std::size_t escrito = 0;
    while (escrito < bytes.size()) {
        // write may accept only part of the data, so the loop continues from the count already
        // written and retries after a signal.
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            desiste("não foi possível gravar");
        }
        escrito += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (::fsync(fd) != 0) desiste("não foi possível gravar");
    // From here the descriptor is no longer ours to close, so failures clean up by hand instead of
    // calling desiste.
    if (::close(fd) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        errno = erro;
        falha_sistema("não foi possível gravar", destino);
    }
    if (::rename(temporario.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        errno = erro;
        falha_sistema("não foi possível gravar", destino);
    }
    // Syncing the folder makes the rename itself durable. Its outcome is not reported, as the new
    // file is already in place.
    if (const int dir = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace quiral
