// The consultation journal: one CONSULTA row plus its page file "Consulta/nc_<code>.htm" in the
// working folder, written page first, then the row, then a retaining commit.
#pragma once

#include "db/Banco.h"

#include <QString>

#include <memory>

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace quiral { class Relogio; }

namespace consulta {

// Who consulted and where the pages go: values of the run-time state at the moment of saving.
struct ContextoJornal {
    std::string dir_trabalho;   // v_dir_trabalho, ending with "/"
    std::string produto;        // v_produto: the product actually consulted
    int codusuario = 0;         // v_codusuario
    std::string usuario;        // v_usuario: bureau operator login
};

// The single consultation screen's row.
struct JornalDocumento {
    std::string cic, ddd, telefone, placa, uf;
};

// The cheque screens' row.
struct JornalCheque {
    std::string cic, ddd, telefone;
    std::string cmc7;            // reader line as read; empty when typed or not given
    std::string cmc7_digitado;   // typed line with its dots; empty when read or not given
    std::string comp, banco, agencia, conta_corrente, numero, digito;
    db::Centavos valor;
    std::optional<db::Data> dt_vencimento;
};

using LinhaJornal = std::variant<JornalDocumento, JornalCheque>;

inline const std::string sql_codigo_consulta = "SELECT COD_CONSULTA\nFROM V_COD_CONSULTA";
inline const QString texto_falha_gravacao = QStringLiteral("Problemas na gravação da consulta.");

// "<dir_trabalho>Consulta/nc_<codigo>.htm"
std::string Caminho_pagina_jornal(const std::string& dir_trabalho, int codigo);

// The journal could not be written: the transaction was rolled back (context retained) and no
// row remains. what() is the cause's own message; the screen shows texto_falha_gravacao in a
// "Transação" box before it.
class ErroJornal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The journal's statements, prepared on first use and kept for every answer a run journals
// (a lot journals thousands through one).
class DiarioConsultas {
public:
    explicit DiarioConsultas(db::Transacao& transacao);
    ~DiarioConsultas();
    DiarioConsultas(const DiarioConsultas&) = delete;
    DiarioConsultas& operator=(const DiarioConsultas&) = delete;

    // As Grava_consulta.
    int grava(const ContextoJornal& contexto, const LinhaJornal& linha, const QString& pagina,
              const quiral::Relogio& relogio);

private:
    db::Comando& prepara(std::unique_ptr<db::Comando>& comando, const std::string& sql);

    db::Transacao& transacao_;
    std::unique_ptr<db::Comando> codigo_, documento_, cheque_;
};

// Journals one answered consultation, dated by `relogio`, and returns its code. On any failure:
// rollback retaining and ErroJornal. A page file already written stays behind.
int Grava_consulta(db::Transacao& transacao, const ContextoJornal& contexto, const LinhaJornal& linha,
                   const QString& pagina, const quiral::Relogio& relogio);

}  // namespace consulta
