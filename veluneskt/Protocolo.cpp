/*
 * Turns a request into a form-style text and back, builds and picks apart the answers, and frames
 * messages for a byte stream. The OPERACOES table drives both directions: it gives the name sent
 * as "op" and the exact argument count, which codifica demands and decodifica enforces. Argument
 * bytes are percent-escaped without regard to their text encoding, so they survive unchanged.
 * Framing is separate from the request format: enquadra adds length and comma, and Desenquadrador
 * recovers whole messages from pieces of any size.
 */
#include "veluneskt/Protocolo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace velune::protocolo {

namespace {

struct InfoOperacao {
    Operacao op;
    std::string_view nome;
    std::size_t argumentos;
};

// The names are part of the encoded request and of the HTTP path, so both ends must agree on them.
// The counts also fix how many aNN keys a request carries.
constexpr std::array<InfoOperacao, 5> OPERACOES{{
    {Operacao::Consulta, "consulta", SLOTS_CONSULTA},
    {Operacao::RegistroCheque, "registro-cheque", 26},
    {Operacao::CancelamentoCheque, "cancelamento-cheque", 7},
    {Operacao::RegistroSPC, "registro-spc", 22},
    {Operacao::CancelamentoSPC, "cancelamento-spc", 7},
}};

const InfoOperacao& info(Operacao op) {
    for (const auto& i : OPERACOES)
        if (i.op == op) return i;
    // Reached only by an enum value that has no row in the table, such as a new operation added
    // without one.
    throw std::invalid_argument("operação desconhecida");
}

bool nao_reservado(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int valor_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "aNN" with NN from 01 to 99 -> index from 0; -1 otherwise.
int indice_argumento(std::string_view chave) {
    if (chave.size() != 3 || chave[0] != 'a') return -1;
    int n = 0;
    auto [p, ec] = std::from_chars(chave.data() + 1, chave.data() + 3, n);
    // from_chars accepts a minus sign, so "a-1" parses as -1 and falls to the n < 1 test, as "a00"
    // does. "a1x" stops after one digit and fails the pointer test.
    if (ec != std::errc() || p != chave.data() + 3 || n < 1) return -1;
    return n - 1;
}

// Inverse of indice_argumento: index 0 gives "a01" and index 29 gives "a30". Two digits suffice up
// to index 98.
std::string nome_argumento(std::size_t i) {
    std::string s = "a00";
    s[1] = static_cast<char>('0' + (i + 1) / 10);
    s[2] = static_cast<char>('0' + (i + 1) % 10);
    return s;
}

}  // namespace

std::size_t quantidade_argumentos(Operacao op) { return info(op).argumentos; }

std::string_view nome(Operacao op) { return info(op).nome; }

std::optional<Operacao> operacao_por_nome(std::string_view n) {
    for (const auto& i : OPERACOES)
        if (i.nome == n) return i.op;
    return std::nullopt;
}

std::string caminho_http(Operacao op) { return "/velune/" + std::string(nome(op)); }

std::string escapa(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 3);
    // The unsigned type matters: a negative char would make c >> 4 a negative index into HEX. Byte
    // 0xE7 becomes "%E7".
    for (unsigned char c : bytes) {
        if (nao_reservado(c)) {
            s += static_cast<char>(c);
        } else {
            s += '%';
            s += HEX[c >> 4];
            s += HEX[c & 15];
        }
    }
    return s;
}

// Accepts more than escapa produces: lower-case hex digits, '+' for a space and unescaped bytes. A
// cut or non-hex escape such as "%4" or "%G1" makes the whole value fail.
std::optional<std::string> desescapa(std::string_view texto) {
    std::string s;
    s.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (c == '%') {
            if (i + 2 >= texto.size()) return std::nullopt;
            int a = valor_hex(texto[i + 1]), b = valor_hex(texto[i + 2]);
            if (a < 0 || b < 0) return std::nullopt;
            s += static_cast<char>(a * 16 + b);
            i += 2;
        } else if (c == '+') {
            s += ' ';
        } else if (c == '&' || c == '=') {
            // These separate pairs and keys, so inside a value they must come escaped; "a01=x=y"
            // is refused here.
            return std::nullopt;
        } else {
            s += c;
        }
    }
    return s;
}

std::string codifica(const Requisicao& r) {
    const auto& i = info(r.operacao);
    // Checked before anything is written, so a wrong count throws instead of producing a request
    // that decodifica would refuse.
    if (r.argumentos.size() != i.argumentos)
        throw std::invalid_argument("número de argumentos diferente do esperado pela operação");
    std::string s = "op=";
    s += i.nome;
    for (std::size_t k = 0; k < r.argumentos.size(); ++k) {
        s += '&';
        s += nome_argumento(k);
        s += '=';
        s += escapa(r.argumentos[k]);
    }
    return s;
}

std::optional<Requisicao> decodifica(std::string_view bytes) {
    // Accept a trailing line end some clients add to form bodies.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
    Requisicao r;
    bool tem_op = false;
    std::vector<std::optional<std::string>> args;
    std::size_t inicio = 0;
    // The <= gives an empty input or a trailing '&' one more round with an empty pair, which is
    // refused for lacking '='. After the last pair inicio is size + 1 and the loop ends.
    while (inicio <= bytes.size()) {
        std::size_t fim = bytes.find('&', inicio);
        if (fim == std::string_view::npos) fim = bytes.size();
        std::string_view par = bytes.substr(inicio, fim - inicio);
        std::size_t igual = par.find('=');
        if (igual == std::string_view::npos) return std::nullopt;
        std::string_view chave = par.substr(0, igual);
        auto valor = desescapa(par.substr(igual + 1));
        if (!valor) return std::nullopt;
        if (chave == "op") {
            if (tem_op) return std::nullopt;
            auto op = operacao_por_nome(*valor);
            if (!op) return std::nullopt;
            r.operacao = *op;
            tem_op = true;
            // Sizing the slots from the operation is what lets later keys be range-checked, hence
            // op must come first. Each slot stays empty until its key arrives, so the argument
            // keys may come in any order.
            args.resize(quantidade_argumentos(*op));
        } else {
            if (!tem_op) return std::nullopt;  // op comes first
            int k = indice_argumento(chave);
            // Refuses a malformed key, a number beyond this operation's count and a repeated key,
            // since args[k] is already filled.
            if (k < 0 || static_cast<std::size_t>(k) >= args.size() || args[k]) return std::nullopt;
            args[k] = std::move(*valor);
        }
        inicio = fim + 1;
    }
    if (!tem_op) return std::nullopt;
    r.argumentos.reserve(args.size());
    for (auto& a : args) {
        // A missing argument fails the request; an empty one must still be sent, as "a04=".
        if (!a) return std::nullopt;
        r.argumentos.push_back(std::move(*a));
    }
    return r;
}

std::string codifica_consulta(const std::vector<std::string>& slots30) {
    return codifica(Requisicao{Operacao::Consulta, slots30});
}

std::vector<std::string> decodifica_consulta(std::string_view bytes) {
    auto r = decodifica(bytes);
    // A well-formed request for another operation is refused as well.
    if (!r || r->operacao != Operacao::Consulta)
        throw std::invalid_argument("requisição de consulta mal formada");
    return std::move(r->argumentos);
}

// Widens the X.25 arguments to the 30-slot layout: 3 copied, 2 empty for host and port, then 25
// more. The 29th argument is not carried over.
std::vector<std::string> slots_de_x25(const std::vector<std::string>& args29) {
    if (args29.size() != SLOTS_CONSULTA - 1)
        throw std::invalid_argument("ConsultaX25 leva 29 argumentos");
    std::vector<std::string> slots;
    slots.reserve(SLOTS_CONSULTA);
    slots.insert(slots.end(), args29.begin(), args29.begin() + 3);  // slots 1-3
    slots.emplace_back();                                            // 4 host
    slots.emplace_back();                                            // 5 port
    slots.insert(slots.end(), args29.begin() + 3, args29.begin() + 28);  // slots 6-30
    return slots;
}

// Reverse of slots_de_x25: drops slots 4 and 5 and appends an empty 29th argument, so an original
// 29th value does not survive a round trip.
std::vector<std::string> x25_de_slots(const std::vector<std::string>& slots30) {
    if (slots30.size() != SLOTS_CONSULTA) throw std::invalid_argument("a consulta leva 30 posições");
    std::vector<std::string> args;
    args.reserve(SLOTS_CONSULTA - 1);
    args.insert(args.end(), slots30.begin(), slots30.begin() + 3);
    args.insert(args.end(), slots30.begin() + 5, slots30.end());
    args.emplace_back();
    return args;
}

std::string erro_consulta(std::string_view motivo) { return "99" + std::string(motivo); }

std::string erro_registro(std::string_view motivo) { return resposta_registro("999", motivo); }

// The result is always 48 bytes, 3 of status and 45 of reason, cut or padded with spaces.
// "Registro efetuado" has 17 bytes and gets 28 spaces.
std::string resposta_registro(std::string_view status3, std::string_view motivo) {
    std::string s(status3.substr(0, 3));
    s.resize(3, ' ');
    std::string m(motivo.substr(0, 45));
    m.resize(45, ' ');
    return s + m;
}

// Returns a view into resposta, valid only while that text lives; an answer too short for a status
// gives an empty view. status_registro works the same way.
std::string_view status_consulta(std::string_view resposta) {
    return resposta.size() < 2 ? std::string_view{} : resposta.substr(0, 2);
}

std::string_view status_registro(std::string_view resposta) {
    return resposta.size() < 3 ? std::string_view{} : resposta.substr(0, 3);
}

// Undoes the padding of resposta_registro; a reason made only of blanks comes back empty.
std::string motivo_registro(std::string_view resposta) {
    if (resposta.size() <= 3) return {};
    std::string_view m = resposta.substr(3, 45);
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!m.empty() && branco(m.front())) m.remove_prefix(1);
    while (!m.empty() && branco(m.back())) m.remove_suffix(1);
    return std::string(m);
}

// Writes the length in decimal, a colon, the bytes and a comma: "abc" becomes "3:abc,". The length
// covers the message alone, which may itself hold colons and commas.
std::string enquadra(std::string_view mensagem) {
    if (mensagem.size() > TAMANHO_MAXIMO_QUADRO) throw std::length_error("mensagem grande demais");
    std::string s = std::to_string(mensagem.size());
    s += ':';
    s.append(mensagem);
    s += ',';
    return s;
}

void Desenquadrador::alimenta(std::string_view bytes) {
    // Once the stream is invalid there is no known frame boundary to resume from, so later bytes
    // are dropped.
    if (!invalido_) buffer_.append(bytes);
}

// Gives one message per call, so after alimenta it should be called until it returns nullopt. That
// result means either that more bytes are needed or that the stream is invalid.
std::optional<std::string> Desenquadrador::proxima() {
    if (invalido_) return std::nullopt;
    std::size_t dois_pontos = buffer_.find(':');
    constexpr std::size_t DIGITOS_MAX = 8;  // 16 MiB fits in 8 digits
    if (dois_pontos == std::string::npos) {
        bool so_digitos = std::all_of(buffer_.begin(), buffer_.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Without a colon yet, up to 8 digits may still be the start of a length. Anything else is
        // refused at once, so a bad prefix cannot make the buffer grow.
        if (!so_digitos || buffer_.size() > DIGITOS_MAX) {
            invalido_ = true;
            buffer_.clear();
        }
        return std::nullopt;
    }
    std::size_t tamanho = 0;
    auto [p, ec] = std::from_chars(buffer_.data(), buffer_.data() + dois_pontos, tamanho);
    // A single "0" is allowed, so "0:," yields an empty message, but "03:abc," is refused.
    bool zero_a_esquerda = dois_pontos > 1 && buffer_[0] == '0';
    if (dois_pontos == 0 || dois_pontos > DIGITOS_MAX || ec != std::errc() || p != buffer_.data() + dois_pontos ||
        zero_a_esquerda || tamanho > TAMANHO_MAXIMO_QUADRO) {
        invalido_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // Prefix, colon, message and comma: for "3:abc," this is 1 + 1 + 3 + 1 = 6.
    std::size_t total = dois_pontos + 1 + tamanho + 1;
    // Nothing is consumed from a partial frame; the next call parses its length again.
    if (buffer_.size() < total) return std::nullopt;
    if (buffer_[total - 1] != ',') {
        invalido_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    std::string msg = buffer_.substr(dois_pontos + 1, tamanho);
    // Bytes after the comma belong to the next frame and stay in the buffer.
    buffer_.erase(0, total);
    return msg;
}

}  // namespace velune::protocolo
