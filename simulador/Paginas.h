#pragma once
// Answer pages of the simulated bureau, built in UTF-8 (the caller converts to Windows-1252).
#include <string>
#include <vector>

namespace simulador {

// What the operator asked, taken from the 30 consultation slots (converted to UTF-8).
struct DadosConsulta {
    std::string produto, rotulo, documento, comp, banco, agencia, conta, cheque, vencimento, valor,
        cmc7, ddd, telefone, placa, uf, operador;
    static DadosConsulta de_slots(const std::vector<std::string>& slots_cp1252);
    std::string documento_digitos() const;
};

// A negative record registered during this run (shown as an occurrence).
struct Ocorrencia {
    char tipo;                // 'C' returned cheque, 'S' PEFIN debt
    std::string data, valor;  // dd/mm/yyyy, centavos
    std::string detalhe;      // bank/branch/cheque or contract
};

// Complete answer page of products "1" to "8"; "ATENÇÃO !!!" when com_restricao.
std::string pagina_consulta(const DadosConsulta& d, bool com_restricao, const std::vector<Ocorrencia>& registradas);
// Readable page for a refused consultation.
std::string pagina_recusa(const DadosConsulta& d, const std::string& titulo, const std::string& explicacao);
// A page that stops early: what a broken exchange leaves behind.
std::string pagina_curta(const DadosConsulta& d);

// HTML-escapes text taken from the request.
std::string escapa_html(const std::string& texto);
// "123457" centavos -> "1.234,57".
std::string formata_valor(const std::string& centavos);

}  // namespace simulador
