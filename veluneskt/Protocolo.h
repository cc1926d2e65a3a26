#pragma once
// Bureau request/answer encoding shared by the link library, the simulator and the X.25 path.
// Wire format described in PROTOCOLO.md. No Qt, no I/O: pure byte handling.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velune::protocolo {

enum class Operacao { Consulta, RegistroCheque, CancelamentoCheque, RegistroSPC, CancelamentoSPC };

// Arguments each operation carries (a consultation always travels with its 30 slots).
constexpr std::size_t SLOTS_CONSULTA = 30;
std::size_t quantidade_argumentos(Operacao op);

// Operation name on the wire ("consulta", "registro-cheque", ...) and back.
std::string_view nome(Operacao op);
std::optional<Operacao> operacao_por_nome(std::string_view nome);

// Path of the HTTP request for an operation: "/velune/" + nome(op).
std::string caminho_http(Operacao op);

struct Requisicao {
    Operacao operacao = Operacao::Consulta;
    std::vector<std::string> argumentos;  // Windows-1252 bytes, exactly quantidade_argumentos()
};

// Request bytes: "op=<nome>&a01=<arg>&a02=...", form-urlencoded (RFC 3986 unreserved kept,
// everything else %XX). The same bytes are the HTTP body and the X.25 message.
// Throws std::invalid_argument when the argument count does not match the operation.
std::string codifica(const Requisicao& r);
// nullopt when the bytes are not a well-formed request (unknown op, bad escape, missing,
// repeated or extra arguments).
std::optional<Requisicao> decodifica(std::string_view bytes);

// Shorthands for the consultation (30 slots in the order of ConsultaSocket).
std::string codifica_consulta(const std::vector<std::string>& slots30);
// Throws std::invalid_argument when the bytes are not a consultation request.
std::vector<std::string> decodifica_consulta(std::string_view bytes);

// Form-urlencoding of one value and its inverse (nullopt on a malformed escape).
std::string escapa(std::string_view bytes);
std::optional<std::string> desescapa(std::string_view texto);

// ConsultaX25 carries the slots without 4 (host) and 5 (port) plus one trailing empty
// argument: 29 in all. These map between the two shapes (host/port empty on the way back).
std::vector<std::string> slots_de_x25(const std::vector<std::string>& args29);
std::vector<std::string> x25_de_slots(const std::vector<std::string>& slots30);

// Answers. A consultation answer is "NN" + page; a registration answer "NNN" + reason.
// These build the library's own failure answers so callers see a non-success status
// and a readable reason where they look for one.
std::string erro_consulta(std::string_view motivo_cp1252);   // "99" + motivo
std::string erro_registro(std::string_view motivo_cp1252);   // "999" + motivo
// Registration reason field: 45 characters (positions 4 to 48), padded with blanks.
std::string resposta_registro(std::string_view status3, std::string_view motivo_cp1252);
// Status prefix of an answer ("" when the answer is shorter than the status).
std::string_view status_consulta(std::string_view resposta);
std::string_view status_registro(std::string_view resposta);
// Characters 4 to 48 of a registration answer, blanks trimmed.
std::string motivo_registro(std::string_view resposta);

// Framing over a byte stream (X.25 virtual call): a netstring, "<length>:<bytes>,",
// length in decimal ASCII without leading zeros. Used both ways.
constexpr std::size_t TAMANHO_MAXIMO_QUADRO = 16u * 1024u * 1024u;
std::string enquadra(std::string_view mensagem);

// Incremental reader of frames. Feed bytes as they arrive; take complete messages.
class Desenquadrador {
public:
    void alimenta(std::string_view bytes);
    // Next complete message, or nullopt when more bytes are needed.
    // After a malformed frame invalido() is true and nothing more is returned.
    std::optional<std::string> proxima();
    bool invalido() const { return invalido_; }
    std::size_t pendentes() const { return buffer_.size(); }

private:
    std::string buffer_;
    bool invalido_ = false;
};

}  // namespace velune::protocolo
