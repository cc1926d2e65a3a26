/*
 * Turns a release notification into text and back. Corpo_notificacao writes the dates and file
 * entries and Com_assinatura adds the closing signature line; Le_notificacao goes the other way,
 * checking the signature over the exact bytes above that line before it interprets any of them.
 * Le_data and Texto_data handle the date format for both directions. Malformed text is thrown as
 * ErroNotificacao and a signature that does not match as ErroAssinaturaNotificacao.
 */
#include "atualizacao/Notificacao.h"

#include "atualizacao/AssinaturaRelease.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace atualizacao {
namespace {

constexpr std::string_view chave_assinatura = "ASSINATURA=";
constexpr std::string_view chave_arquivo = "ARQUIVO";

// Returns a view into the same characters, so the text must outlive it. Dropping '\r' lets lines
// with Windows endings parse.
std::string_view apara(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> numero(std::string_view s) {
    T valor{};
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), valor);
    // The whole text must be a number: "12a", an empty text and a value too large for T give
    // nullopt. A minus sign is accepted, so callers test for negatives themselves.
    if (erro != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return valor;
}

bool data_valida(int ano, int mes, int dia) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index into dias.
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return false;
    // 2000 is divisible by 400 and gets a 29 February; 1900 is divisible by 100 only and does not.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

bool hex_sha256(std::string_view s) {
    // Upper-case digits are refused; Sha256_arquivo writes lower case.
    return s.size() == 64 && std::ranges::all_of(s, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

ArquivoPublicado le_arquivo(std::string_view valor, std::string& nome) {
    const auto p1 = valor.find(';');
    // A missing first ';' carries over into p2, so one test covers both. In "Quiral;265000;..." p1
    // is 6 and p2 is 13, and the size is the 6 characters from position 7. A further ';' would end
    // up in the digest and fail its check.
    const auto p2 = p1 == std::string_view::npos ? p1 : valor.find(';', p1 + 1);
    if (p2 == std::string_view::npos) throw ErroNotificacao("linha ARQUIVO malformada");
    nome = std::string(apara(valor.substr(0, p1)));
    const auto tamanho = numero<int64_t>(apara(valor.substr(p1 + 1, p2 - p1 - 1)));
    const std::string_view resumo = apara(valor.substr(p2 + 1));
    if (nome.empty() || !tamanho || *tamanho < 0 || !hex_sha256(resumo))
        throw ErroNotificacao("linha ARQUIVO malformada");
    return {*tamanho, std::string(resumo)};
}

}  // namespace

const ArquivoPublicado* Notificacao::arquivo(const std::string& remoto) const {
    const auto it = arquivos.find(remoto);
    // The pointer leads into the map, so it is good only while this Notificacao keeps the entry;
    // null means the file is not listed.
    return it == arquivos.end() ? nullptr : &it->second;
}

std::optional<db::DataHora> Le_data(std::string_view texto) {
    texto = apara(texto);
    // Settles the length first, so the fixed positions used below exist: 10 characters for a date
    // alone, 19 with the time.
    if (texto.size() != 10 && texto.size() != 19) return std::nullopt;
    if (texto[4] != '-' || texto[7] != '-' || (texto.size() == 19 && (texto[10] != ' ' || texto[13] != ':' || texto[16] != ':')))
        return std::nullopt;
    const auto ano = numero<int>(texto.substr(0, 4)), mes = numero<int>(texto.substr(5, 2)),
               dia = numero<int>(texto.substr(8, 2));
    if (!ano || !mes || !dia || !data_valida(*ano, *mes, *dia)) return std::nullopt;
    db::DataHora d{{*ano, *mes, *dia}, {}};
    if (texto.size() == 19) {
        const auto h = numero<int>(texto.substr(11, 2)), m = numero<int>(texto.substr(14, 2)),
                   s = numero<int>(texto.substr(17, 2));
        if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59) return std::nullopt;
        d.hora = {*h, *m, *s, 0};
    }
    return d;
}

std::string Texto_data(const db::DataHora& d) {
    char texto[32];
    // Zero padding gives the fixed columns Le_data expects, so a date with a four-digit year reads
    // back the same to the second.
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", d.data.ano, d.data.mes, d.data.dia, d.hora.hora,
                  d.hora.minuto, d.hora.segundo);
    return texto;
}

Notificacao Le_notificacao(std::string_view texto, std::string_view chave_publica) {
    // The signature line is the last one; what is above it is what was signed.
    std::size_t inicio_assinatura = texto.rfind(std::string("\n") + std::string(chave_assinatura));
    if (inicio_assinatura == std::string_view::npos) throw ErroNotificacao("notificação sem assinatura");
    // Steps over the newline that rfind matched, so it stays in the signed part. In
    // "A=1\nASSINATURA=x" the match is at 3 and corpo is the first 4 characters, newline included,
    // just as Corpo_notificacao ends its text.
    ++inicio_assinatura;
    const std::string_view corpo = texto.substr(0, inicio_assinatura);
    std::string_view assinatura = texto.substr(inicio_assinatura + chave_assinatura.size());
    assinatura = apara(assinatura.substr(0, assinatura.find('\n')));
    if (!Confere(corpo, assinatura, chave_publica))
        throw ErroAssinaturaNotificacao("assinatura da notificação não confere");

    Notificacao n;
    // Marks the date columns seen, since a missing one could not be told from a default date
    // afterwards.
    std::array<bool, total_campos> lidas{};
    std::size_t pos = 0;
    while (pos < corpo.size()) {
        const std::size_t fim = std::min(corpo.find('\n', pos), corpo.size());
        const std::string_view linha = apara(corpo.substr(pos, fim - pos));
        pos = fim + 1;
        if (linha.empty() || linha.front() == '#') continue;
        const auto igual = linha.find('=');
        if (igual == std::string_view::npos) throw ErroNotificacao("linha sem '='");
        const std::string_view chave = apara(linha.substr(0, igual)), valor = linha.substr(igual + 1);
        if (chave == chave_arquivo) {
            std::string nome;
            const ArquivoPublicado arquivo = le_arquivo(valor, nome);
            // A name listed twice keeps its last entry, as does a repeated date column.
            n.arquivos[nome] = arquivo;
            continue;
        }
        // A key that matches no column passes through without an error, so a notification may
        // carry additional keys.
        for (const auto& g : Arquivos_gerenciados()) {
            if (chave != g.coluna) continue;
            const auto data = Le_data(valor);
            if (!data) throw ErroNotificacao("data inválida em " + std::string(chave));
            n.data(g.campo) = *data;
            lidas[static_cast<std::size_t>(g.campo)] = true;
        }
    }
    // All four dates are required, whereas a missing ARQUIVO line shows only later, as null from
    // arquivo().
    for (const auto& g : Arquivos_gerenciados())
        if (!lidas[static_cast<std::size_t>(g.campo)]) throw ErroNotificacao(std::string("notificação sem ") + g.coluna);
    return n;
}

std::string Corpo_notificacao(const Notificacao& n) {
    std::string corpo = "# Notificação de versão\n";
    for (const auto& g : Arquivos_gerenciados())
        corpo += std::string(g.coluna) + "=" + Texto_data(n.data(g.campo)) + "\n";
    for (const auto& [nome, arquivo] : n.arquivos)
        corpo += std::string(chave_arquivo) + "=" + nome + ";" + std::to_string(arquivo.tamanho) + ";" + arquivo.sha256 + "\n";
    return corpo;
}

std::string Com_assinatura(const std::string& corpo, const std::string& assinatura_base64) {
    // corpo must end in a newline, otherwise Le_notificacao will not find the signature at the
    // start of a line.
    return corpo + std::string(chave_assinatura) + assinatura_base64 + "\n";
}

}  // namespace atualizacao
