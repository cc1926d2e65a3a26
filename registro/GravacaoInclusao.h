// The local copy of an accepted registration: one REGISTRO row written by one insert whose
// columns are named in a fixed order, with the next code of V_COD_REGISTRO. When that row
// cannot be written the registration is already in force at the bureau, so it is appended to
// a recovery file in the installation (every column and the bureau's answer) to be entered
// later, instead of leaving no trace of it.
#pragma once

#include "db/Banco.h"

#include <QString>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quiral { class Relogio; }

namespace registro {

// The columns of the insert in their order (COD_REGISTRO's value is filled in by Grava_inclusao).
struct LinhaInclusao {
    std::vector<std::pair<std::string, db::Valor>> colunas;
    void poe(const std::string& coluna, db::Valor valor) { colunas.emplace_back(coluna, std::move(valor)); }
    // An empty text goes as null, as an untouched field of the form.
    void poe_texto(const std::string& coluna, const QString& texto);
};

// "INSERT INTO REGISTRO (A, B, ...)" / "VALUES (:A, :B, ...)".
std::string Comando_inclusao(const LinhaInclusao& linha);

// Within the transaction (started if inactive): reads the next COD_REGISTRO, inserts the row
// and commits with the context retained; returns the code. On failure rolls back with the
// context retained and passes the error on.
int Grava_inclusao(db::Transacao& transacao, LinhaInclusao linha);

// The recovery file of an installation folder.
std::filesystem::path Arquivo_recuperacao(const std::filesystem::path& pasta);

// What one block of the recovery file says happened, in its heading.
inline const std::string ACEITO_NAO_GRAVADO = "registro aceito pelo bureau e não gravado";
inline const std::string INCLUSAO_INCERTA = "registro sem resposta do bureau: resultado desconhecido";
inline const std::string EXCLUSAO_NAO_MARCADA = "exclusão aceita pelo bureau e não marcada";
inline const std::string EXCLUSAO_INCERTA = "exclusão sem resposta do bureau: resultado desconhecido";

using CamposRecuperacao = std::vector<std::pair<std::string, std::string>>;

// Every column but COD_REGISTRO as text: dates dd/mm/yyyy, values with a decimal comma, null
// as empty.
CamposRecuperacao Campos_recuperacao(const LinhaInclusao& linha);

// Appends one block to the recovery file: "[moment heading]", each field as "NAME=value" and
// "RESPOSTA=" the bureau's answer (empty when none came). Throws std::runtime_error when the
// file cannot be written.
void Acrescenta_bloco(const std::filesystem::path& arquivo, const std::string& cabecalho,
                      const CamposRecuperacao& campos, const QString& resposta, const quiral::Relogio& relogio);

// The block of a registration accepted and not written.
void Acrescenta_recuperacao(const std::filesystem::path& arquivo, const LinhaInclusao& linha,
                            const QString& resposta, const quiral::Relogio& relogio);

// Grava_inclusao could not write the row of a registration the bureau accepted.
struct FalhaGravacaoInclusao : std::runtime_error {
    FalhaGravacaoInclusao(const std::string& causa, std::filesystem::path arquivo, bool guardado,
                          std::string falha_arquivo);
    std::filesystem::path arquivo;   // the recovery file
    bool guardado;                   // the registration is in it
    std::string falha_arquivo;       // why not, when it is not
    // What the operator is told: "Problemas na gravação da inclusão." and where the
    // registration was kept (or that it could not be kept).
    QString mensagem() const;
};

// Grava_inclusao; when it fails, Acrescenta_recuperacao, then throws FalhaGravacaoInclusao
// carrying the database's error.
int Guarda_inclusao(db::Transacao& transacao, const LinhaInclusao& linha, const QString& resposta,
                    const std::filesystem::path& arquivo_recuperacao, const quiral::Relogio& relogio);

}  // namespace registro
