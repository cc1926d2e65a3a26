/*
 * Writes and reads the recording and script lines, and supplies the built-in answers. Fields are
 * escaped before they are joined, so a raw TAB in a recorded line is always a separator and a raw
 * line feed always ends the line; readers therefore split first and unescape each field
 * afterwards. The script lookup keeps no state between calls: it rereads the file and relies on
 * the caller's count of earlier calls.
 */
#include "veluneskt/Gravacao.h"

#include <fstream>

#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

namespace velune::gravacao {

std::string escapa(std::string_view b) {
    std::string s;
    s.reserve(b.size());
    for (char c : b) {
        switch (c) {
            // The backslash must be escaped too, or a field holding a backslash followed by the
            // letter t would come back as a TAB.
            case '\\': s += "\\\\"; break;
            case '\t': s += "\\t"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            default: s += c;
        }
    }
    return s;
}

std::string desescapa(std::string_view campo) {
    std::string s;
    s.reserve(campo.size());
    for (std::size_t i = 0; i < campo.size(); ++i) {
        // A lone backslash at the end of the field has nothing to combine with and is kept as it
        // is.
        if (campo[i] != '\\' || i + 1 == campo.size()) {
            s += campo[i];
            continue;
        }
        switch (campo[++i]) {
            case 't': s += '\t'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case '\\': s += '\\'; break;
            // An unknown escape keeps its backslash, so a hand-written \x stays \x.
            default: s += '\\'; s += campo[i];
        }
    }
    return s;
}

std::string linha_chamada(const Chamada& c) {
    std::string s = escapa(c.nome);
    for (const auto& a : c.argumentos) {
        s += '\t';
        s += escapa(a);
    }
    return s;
}

Chamada le_linha(std::string_view linha) {
    // A carriage return inside a field is written escaped, so a raw one here comes from a CRLF
    // line end.
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    Chamada c;
    std::size_t tab = linha.find('\t');
    c.nome = desescapa(linha.substr(0, tab));
    // A name without TAB yields no arguments, while a name followed by one TAB yields one empty
    // argument.
    while (tab != std::string_view::npos) {
        std::size_t proximo = linha.find('\t', tab + 1);
        c.argumentos.push_back(desescapa(linha.substr(tab + 1, proximo == std::string_view::npos ? std::string_view::npos : proximo - tab - 1)));
        tab = proximo;
    }
    return c;
}

std::vector<Chamada> le_gravacao(const std::string& caminho) {
    std::vector<Chamada> v;
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    while (std::getline(f, linha))
        if (!linha.empty()) v.push_back(le_linha(linha));
    return v;
}

std::string linha_roteiro(std::string_view nome, std::string_view resposta) {
    return escapa(nome) + "\t" + escapa(resposta);
}

// n counts from 0. With two lines for a name, n = 0 gives the first, and n = 1 or n = 5 the
// second, because ultima holds the latest match when the file runs out.
std::optional<std::string> resposta_do_roteiro(const std::string& caminho, std::string_view nome, std::size_t n) {
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    std::optional<std::string> ultima;
    std::size_t vistas = 0;
    while (std::getline(f, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.empty() || linha[0] == '#') continue;
        std::size_t tab = linha.find('\t');
        if (tab == std::string::npos || desescapa(std::string_view(linha).substr(0, tab)) != nome) continue;
        // Only the first TAB separates, so further raw TABs stay in the answer.
        ultima = desescapa(std::string_view(linha).substr(tab + 1));
        if (vistas++ == n) return ultima;
    }
    return ultima;
}

std::string resposta_padrao(std::string_view nome) {
    if (nome == "ConsultaSocket" || nome == "ConsultaX25") {
        // Written here in UTF-8; leaves in Windows-1252, as the bureau's pages do.
        std::string p = "00<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=windows-1252\">\r\n</head>\r\n<body><font face=\"verdana\" size=\"2\"><b>Resposta "
                        "gravada</b>: nada consta para o documento consultado.</font>\r\n<table border=\"1\">\r\n";
        // The size is measured in UTF-8, before the closing tags are added and the accented
        // letters shrink to one byte each.
        for (int i = 1; p.size() < 2400; ++i)
            p += "<tr><td>Informação de preenchimento da página de teste, linha " + std::to_string(i) + "</td></tr>\r\n";
        return para_cp1252(p + "</table></body></html>\r\n");
    }
    if (nome == "RegistroCheque" || nome == "CancelamentoCheque" || nome == "RegistroSPC" || nome == "CancelamentoSPC")
        return protocolo::resposta_registro("000", "Registro efetuado");
    if (nome == "ConectarX25") return "00 - Conectado";
    return {};
}

}  // namespace velune::gravacao
