// Test support: REGISTRO rows as the registration screens write them, and a small set of
// cheque and PEFIN registrations, active and cancelled, that the report tests share.
#pragma once

#include "db/Banco.h"

#include <optional>
#include <string>
#include <vector>

namespace registro::teste {

struct RegistroGravado {
    std::string tipo = "C";     // TIPO_REGISTRO
    std::string status = "K";
    std::string cic, nome;
    db::Data denuncia;
    std::optional<db::Data> exclusao;
    std::optional<int32_t> motivo;        // COD_MOTIVO (cheque)
    std::optional<int32_t> tipo_devedor;  // COD_TIPO_DEVEDOR (PEFIN)
    std::string banco, agencia, cheque;
    std::optional<int32_t> quantidade;
    std::optional<int64_t> valor_centavos;
    std::optional<db::Data> vencimento, nascimento;
    std::string rg, pai, mae, contrato;
    std::string logradouro, complemento, bairro, cidade, uf, cep, telefone;
};

// Inserts one row with the next code of V_COD_REGISTRO; commits (retaining).
void grava_registro(db::Transacao& transacao, const RegistroGravado& registro);

// Five cheque registrations (three active, two cancelled: reasons 1, 4, 7, 5, 5) and three
// PEFIN ones (two active, one cancelled: debtor types 1, 0, 3), dates in March 2027.
std::vector<RegistroGravado> registros_exemplo();

}  // namespace registro::teste
