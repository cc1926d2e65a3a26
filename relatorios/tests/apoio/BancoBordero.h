// Test support: a migrated embedded database whose PARAM names the trade and the margins, and
// a quick way to journal consultations into CONSULTA.
#pragma once

#include "db/tests/apoio/BancoTemporario.h"

#include <optional>
#include <string>

namespace relatorios::teste {

struct ConsultaGravada {
    int tipo = 5;
    db::Data data{2027, 3, 10};
    db::Hora hora{9, 15, 0, 0};
    std::string documento = "11144477735";
    std::string resultado = "0";
    std::string login = "11001";
    // Cheque products only.
    std::string comp, banco, agencia, conta, numero, dv;
    std::optional<int64_t> valor_centavos;
    std::optional<db::Data> vencimento;
};

// A consultation of a document product (no cheque columns).
inline ConsultaGravada consulta_documento(int tipo, db::Data data, db::Hora hora, std::string documento,
                                          std::string resultado, std::string login) {
    ConsultaGravada c;
    c.tipo = tipo;
    c.data = data;
    c.hora = hora;
    c.documento = std::move(documento);
    c.resultado = std::move(resultado);
    c.login = std::move(login);
    return c;
}

// Journals one consultation in any database with the installed schema; commits (retaining).
void grava_consulta(db::Transacao& transacao, const ConsultaGravada& consulta);

class BancoBordero : public db::teste::BancoTemporario {
public:
    BancoBordero();
    // PARAM's trade name and margins (mm); commits.
    void define_param(const std::string& nome_fantasia, int margem_superior, int margem_inferior);
    void grava(const ConsultaGravada& consulta);   // commits
};

}  // namespace relatorios::teste
