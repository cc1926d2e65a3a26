/*
 * Answers bureau requests in memory, with faults that can be provoked on purpose. A request is
 * decoded in responde, matched by document against the rules in Regras, and then either replaced
 * by a faulty text or passed to processa, which checks the login and dispatches on the operation.
 * Registrations and cancellations change a map of records keyed by document digits, and later
 * consultations read it to list occurrences. That map and the protocol counter are shared and are
 * touched under the mutex. Literals are UTF-8 and are converted to CP-1252 on the way out.
 */
#include "simulador/Bureau.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "veluneskt/Cp1252.h"
#include "simulador/DadosFicticios.h"
#include "simulador/Paginas.h"
#include "veluneskt/Protocolo.h"

namespace simulador {

namespace proto = velune::protocolo;
using proto::Operacao;

namespace {

struct NomeFalha { Falha falha; const char* nome; };
// Read in both directions, by nome_falha and falha_por_nome. A Falha value without a row here is
// reported as "nenhuma" and cannot be named in a rules file.
constexpr NomeFalha NOMES_FALHA[] = {{Falha::Nenhuma, "nenhuma"}, {Falha::Atraso, "atraso"}, {Falha::Trava, "trava"},
                                     {Falha::Queda, "queda"},     {Falha::Curta, "curta"},   {Falha::Lixo, "lixo"},
                                     {Falha::Recusa, "recusa"}};

// The cast matters because CP-1252 accents can be negative as char, which isdigit does not accept.
// It also makes the lookup keys: "123.456.789-09" and "12345678909" become the same document.
std::string so_digitos(std::string_view s) {
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    return d;
}

std::string minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string_view apara(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Operator codes the bureau knows: the same ranges the credentials dialog accepts.
bool operador_valido(std::string_view login) {
    login = apara(login);
    // With digits only and at most nine of them, stol below can neither throw nor overflow.
    // Leading zeros pass, so "012345" is read as 12345 and accepted.
    if (login.empty() || login.size() > 9 || so_digitos(login).size() != login.size()) return false;
    long n = std::stol(std::string(login));
    return (n >= 11000 && n <= 15999) || (n >= 29000 && n <= 29999);
}

// The simulated bureau refuses an empty password and the word "errada" (any case).
bool senha_valida(std::string_view senha) {
    std::string s(apara(senha));
    return !s.empty() && minusculas(s) != "errada";
}

// CPF/CNPJ as sent: digits with optional punctuation, 11 or 14 digits.
bool documento_bem_formado(std::string_view doc) {
    // Checks only the digit count and the permitted characters; check digits and the position of
    // the punctuation are not examined.
    std::string d = so_digitos(doc);
    if (d.size() != 11 && d.size() != 14) return false;
    return std::all_of(doc.begin(), doc.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '/' || c == ' '; });
}

bool data_valida(std::string_view d) {
    if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
    std::string dig = so_digitos(d);
    // Ten characters with two slashes leave eight positions, so eight digits prove that each of
    // those is a digit and the stoi calls cannot throw. The day limit is 31 whatever the month.
    if (dig.size() != 8) return false;
    int dia = std::stoi(dig.substr(0, 2)), mes = std::stoi(dig.substr(2, 2)), ano = std::stoi(dig.substr(4));
    return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && ano >= 1800 && ano <= 2200;
}

// Accepts plain digits that are not all zero: "1500" passes, while "15,00" and "000" are refused.
bool valor_valido(std::string_view v) { return !v.empty() && so_digitos(v).size() == v.size() && so_digitos(v) != std::string(v.size(), '0'); }

std::string texto(std::string_view utf8) { return velune::para_cp1252(utf8); }

std::string recusa_registro(const char* status, std::string_view motivo_utf8) {
    return proto::resposta_registro(status, texto(motivo_utf8));
}

// Where each operation carries the CPF/CNPJ (1-based argument).
std::size_t posicao_documento(Operacao op) {
    // The caller subtracts 1 to index the arguments, so 4 means argumentos[3]. A new Operacao
    // needs a case here, because the final 0 would wrap to a huge index.
    switch (op) {
        case Operacao::Consulta: return 9;
        case Operacao::RegistroCheque: return 4;
        case Operacao::RegistroSPC: return 4;
        case Operacao::CancelamentoCheque: return 3;
        case Operacao::CancelamentoSPC: return 3;
    }
    return 0;
}

// Bytes that are no bureau answer: no status digits, no NUL (the library's callers use C strings).
std::string lixo(std::string_view requisicao) {
    Sorteio s(requisicao);
    std::string r = "\x7f\x1b";
    for (int i = 0; i < 3000; ++i) r += static_cast<char>(s.entre(1, 255));
    return r;
}

// Both views point into the strings of the Requisicao, so a Login must not outlive it.
struct Login { std::string_view codigo, senha; };

Login login_de(const proto::Requisicao& r) {
    const auto& a = r.argumentos;
    // These indexes are zero-based, unlike posicao_documento, and are not checked here. The
    // decoded request must hold at least 30 arguments for a consultation, 26 for a cheque, 22 for
    // an SPC record and 7 for a cancellation.
    switch (r.operacao) {
        case Operacao::Consulta: return {a[28], a[29]};
        case Operacao::RegistroCheque: return {a[24], a[25]};
        case Operacao::RegistroSPC: return {a[20], a[21]};
        case Operacao::CancelamentoCheque:
        case Operacao::CancelamentoSPC: return {a[5], a[6]};
    }
    return {};
}

}  // namespace

const char* nome_falha(Falha f) {
    for (const auto& n : NOMES_FALHA)
        if (n.falha == f) return n.nome;
    return "nenhuma";
}

// The match is case-sensitive, and f is left untouched when the name is unknown, so callers must
// test the result before reading it.
bool falha_por_nome(std::string_view nome, Falha& f) {
    for (const auto& n : NOMES_FALHA)
        if (nome == n.nome) {
            f = n.falha;
            return true;
        }
    return false;
}

Regras Regras::padrao() {
    using std::chrono::milliseconds;
    Regras r;
    const std::pair<char, PorDocumento> magicos[] = {{'1', {Falha::Atraso, milliseconds(3000)}},
                                                      {'2', {Falha::Trava, {}}},
                                                      {'3', {Falha::Queda, {}}},
                                                      {'4', {Falha::Curta, {}}},
                                                      {'5', {Falha::Lixo, {}}},
                                                      {'6', {Falha::Recusa, {}}}};
    // Documents made of one repeated digit trigger a fault without a rules file: 11111111111 is
    // delayed by 3000 ms and 22222222222 gets Trava. Keys hold digits only, as responde looks them
    // up that way.
    for (const auto& [digito, falha] : magicos) {
        r.por_documento[std::string(11, digito)] = falha;  // CPF
        r.por_documento[std::string(14, digito)] = falha;  // CNPJ
    }
    return r;
}

void Regras::carrega_arquivo(const std::string& caminho) {
    std::ifstream f(caminho);
    if (!f) throw std::runtime_error("não foi possível ler o arquivo de regras " + caminho);
    std::string linha;
    // n also counts blank and comment lines, so the error message points at the real line. Rules
    // read before a bad line stay in force when the exception is thrown.
    for (int n = 1; std::getline(f, linha); ++n) {
        std::string_view l = apara(linha);
        if (l.empty() || l.front() == '#') continue;
        std::istringstream campos{std::string(l)};
        std::string doc, nome;
        long ms = 0;
        campos >> doc >> nome;
        Falha falha;
        bool ok = falha_por_nome(nome, falha);
        // Only "atraso" reads a number, and it must have one. For other faults a number stays in
        // the stream and is caught as surplus: "12345678909 atraso 500" is accepted, "12345678909
        // queda 500" is rejected.
        if (ok && falha == Falha::Atraso) ok = static_cast<bool>(campos >> ms) && ms >= 0;
        std::string resto;
        if (!ok || (campos >> resto))
            throw std::runtime_error(caminho + ":" + std::to_string(n) + ": esperado 'documento falha [ms]'");
        PorDocumento p{falha, std::chrono::milliseconds(ms)};
        // A "*" line sets the fault for documents without a rule of their own. The general delay
        // changes only with "atraso", so a later "* queda" keeps a delay set earlier.
        if (doc == "*") {
            falha_geral = falha;
            if (falha == Falha::Atraso) atraso = p.atraso;
        } else {
            por_documento[so_digitos(doc)] = p;
        }
    }
}

Bureau::Bureau(Regras regras) : regras_(std::move(regras)) {}

// Drops the fault and the delay, so a caller that must act on them needs responde instead.
std::string Bureau::atende(std::string_view requisicao) { return responde(requisicao).texto; }

Resposta Bureau::responde(std::string_view requisicao) {
    auto req = proto::decodifica(requisicao);
    if (!req) return {texto("99Requisição inválida: a mensagem não segue o protocolo do bureau."), Falha::Nenhuma, {}};

    Resposta r;
    r.atraso = regras_.atraso;
    r.falha = regras_.falha_geral;
    std::string doc = so_digitos(req->argumentos[posicao_documento(req->operacao) - 1]);
    // A document's own rule replaces the general fault, but its delay is added: with "* atraso
    // 200" loaded, 11111111111 waits 3200 ms.
    if (auto it = regras_.por_documento.find(doc); it != regras_.por_documento.end()) {
        r.falha = it->second.falha;
        r.atraso += it->second.atraso;
    }
    // Curta and Lixo skip processa, so no login is checked and nothing is stored. Faults that
    // reach the default case still get the full answer and any change to the records, and r.falha
    // tells the caller what to do with it.
    switch (r.falha) {
        case Falha::Curta:
            r.texto = req->operacao == Operacao::Consulta
                          ? "00" + texto(pagina_curta(DadosConsulta::de_slots(req->argumentos)))
                          : std::string("000");
            break;
        case Falha::Lixo: r.texto = lixo(requisicao); break;
        case Falha::Recusa:
            r.falha = Falha::Nenhuma;   // an ordinary answer for the transport
            // A consultation is still answered normally; registrations and cancellations get
            // status 210 before any login check.
            r.texto = req->operacao == Operacao::Consulta
                          ? processa(*req)
                          : recusa_registro("210", "Documento impedido de registro pelo bureau");
            break;
        default: r.texto = processa(*req);
    }
    return r;
}

std::string Bureau::processa(const proto::Requisicao& req) {
    Login login = login_de(req);
    bool consulta = req.operacao == Operacao::Consulta;
    // The operator is checked before the password, so a request with both wrong gets 10 or 101.
    // Consultations answer with two status digits and a page, the other operations with a
    // three-digit status through resposta_registro.
    if (!operador_valido(login.codigo)) {
        if (!consulta) return recusa_registro("101", "Operador não autorizado");
        DadosConsulta d = DadosConsulta::de_slots(req.argumentos);
        return "10" + texto(pagina_recusa(d, "operador não autorizado",
                                          "O código de operador <b>" + escapa_html(d.operador) +
                                              "</b> não está habilitado para consultas neste bureau."));
    }
    if (!senha_valida(login.senha)) {
        if (!consulta) return recusa_registro("102", "Senha do operador incorreta");
        DadosConsulta d = DadosConsulta::de_slots(req.argumentos);
        return "11" + texto(pagina_recusa(d, "senha incorreta",
                                          "A senha informada não confere com a do operador <b>" +
                                              escapa_html(d.operador) + "</b>."));
    }
    switch (req.operacao) {
        case Operacao::Consulta: return consulta_produto(req.argumentos);
        case Operacao::RegistroCheque: return registra_cheque(req.argumentos);
        case Operacao::RegistroSPC: return registra_spc(req.argumentos);
        case Operacao::CancelamentoCheque: return cancela(req.argumentos[2], 'C');
        case Operacao::CancelamentoSPC: return cancela(req.argumentos[2], 'S');
    }
    return recusa_registro("999", "Operação desconhecida");
}

std::string Bureau::consulta_produto(const std::vector<std::string>& slots) {
    DadosConsulta d = DadosConsulta::de_slots(slots);
    if (d.produto.size() != 1 || d.produto[0] < '1' || d.produto[0] > '8')
        return "20" + texto(pagina_recusa(d, "produto inválido",
                                          "O produto <b>" + escapa_html(d.produto) + "</b> não é oferecido por este bureau."));
    // Product 8 needs the plate even when a document is given.
    if (d.produto == "8" && d.placa.empty())
        return "21" + texto(pagina_recusa(d, "dados insuficientes", "A consulta Info Auto exige a placa do veículo."));
    // The first source with digits wins: document, then telephone, then plate. Plate ABC1234 gives
    // 1234, whose last digit is even, so it adds no restriction. The empty test below also
    // protects chave.back().
    std::string chave = d.documento_digitos();
    if (chave.empty()) chave = so_digitos(d.telefone);
    if (chave.empty()) chave = so_digitos(d.placa);
    if (chave.empty())
        return "21" + texto(pagina_recusa(d, "dados insuficientes",
                                          "Informe o CPF/CNPJ, o telefone ou a placa a consultar."));

    std::vector<Ocorrencia> ocorrencias;
    // For a consultation by telephone or plate the document is empty and finds nothing, since
    // registra is reached only with documents of 11 or 14 digits.
    for (const auto& reg : registros_de(d.documento_digitos())) {
        const auto& a = reg.argumentos;
        // Anything other than 'C' is treated as SPC. The indexes must stay in step with those
        // checked in registra_cheque and registra_spc.
        if (reg.tipo == 'C')
            ocorrencias.push_back({'C', a[16], a[18], "BANCO " + a[20] + " AG " + a[21] + " CHEQUE " + a[23]});
        else
            ocorrencias.push_back({'S', a[16], a[18], "CONTRATO " + a[19]});
    }
    // Stored fields are still in CP-1252, while the page is built in UTF-8 and converted once at
    // the end. Without this step accented letters would be converted twice.
    for (auto& o : ocorrencias) o.detalhe = velune::de_cp1252(o.detalhe);
    // Odd last digit of the consulted key: the documented "with restriction" rule.
    bool restricao = ((chave.back() - '0') % 2 == 1) || !ocorrencias.empty();
    return "00" + texto(pagina_consulta(d, restricao, ocorrencias));
}

std::string Bureau::registra_cheque(const std::vector<std::string>& a) {
    // Checks run in order and the first failure decides the status. Nothing is stored until all
    // have passed, and names made only of blanks count as missing.
    if (!documento_bem_formado(a[3])) return recusa_registro("201", "CPF/CNPJ do emitente inválido");
    if (std::string(apara(a[19])).empty()) return recusa_registro("202", "Nome do emitente não informado");
    if (!data_valida(a[16]) || !data_valida(a[17])) return recusa_registro("203", "Data de denúncia ou vencimento inválida");
    if (!valor_valido(a[18])) return recusa_registro("204", "Valor do cheque inválido");
    if (apara(a[20]).empty() || apara(a[21]).empty() || apara(a[23]).empty())
        return recusa_registro("205", "Banco, agência ou número do cheque ausente");
    return registra('C', a[3], a);
}

std::string Bureau::registra_spc(const std::vector<std::string>& a) {
    // The debtor type must be exactly "C" or "F"; lower case or added blanks are refused.
    if (a[0] != "C" && a[0] != "F") return recusa_registro("206", "Tipo de devedor inválido");
    if (!documento_bem_formado(a[3])) return recusa_registro("201", "CPF/CNPJ do devedor inválido");
    if (std::string(apara(a[4])).empty()) return recusa_registro("202", "Nome do devedor não informado");
    if (!data_valida(a[5]) || !data_valida(a[16]) || !data_valida(a[17]))
        return recusa_registro("203", "Data de nascimento, denúncia ou vencimento inválida");
    if (!valor_valido(a[18])) return recusa_registro("204", "Valor da dívida inválido");
    if (apara(a[19]).empty()) return recusa_registro("207", "Número do contrato não informado");
    return registra('S', a[3], a);
}

std::string Bureau::registra(char tipo, const std::string& documento, const std::vector<std::string>& argumentos) {
    long protocolo;
    {
        // One lock covers both the insertion and the number, so simultaneous registrations cannot
        // share a protocol. Duplicates are kept: the same cheque sent twice makes two records. The
        // reply uses the local copy of the number, outside the lock.
        std::lock_guard trava(mutex_);
        registros_[so_digitos(documento)].push_back({tipo, argumentos});
        protocolo = ++protocolos_;
    }
    return proto::resposta_registro("000", texto(tipo == 'C' ? "Registro de cheque incluído" : "Registro PEFIN incluído")) +
           " Protocolo " + std::to_string(protocolo);
}

std::string Bureau::cancela(const std::string& documento, char tipo) {
    if (!documento_bem_formado(documento)) return recusa_registro("201", "CPF/CNPJ inválido");
    std::size_t removidos = 0;
    {
        std::lock_guard trava(mutex_);
        auto it = registros_.find(so_digitos(documento));
        if (it != registros_.end()) {
            auto& v = it->second;
            // remove_if moves the records to keep to the front and erase cuts off the rest, so the
            // count must be taken between the two. Cancelling 'C' on C, S, C removes 2 and leaves
            // the S record.
            auto fim = std::remove_if(v.begin(), v.end(), [&](const Registro& r) { return r.tipo == tipo; });
            removidos = static_cast<std::size_t>(v.end() - fim);
            v.erase(fim, v.end());
        }
    }
    // A document never registered and one with records only of the other type both end here with
    // 301, as does a repeated cancellation.
    if (removidos == 0)
        return recusa_registro("301", tipo == 'C' ? "Documento sem registro de cheque ativo" : "Documento sem registro PEFIN ativo");
    return proto::resposta_registro("000", texto("Registro excluído")) + texto(" Registros excluídos: ") +
           std::to_string(removidos);
}

// Returns a copy made under the lock, so consulta_produto can go through it while another thread
// registers or cancels.
std::vector<Bureau::Registro> Bureau::registros_de(const std::string& documento) const {
    std::lock_guard trava(mutex_);
    auto it = registros_.find(so_digitos(documento));
    return it == registros_.end() ? std::vector<Registro>{} : it->second;
}

}  // namespace simulador
