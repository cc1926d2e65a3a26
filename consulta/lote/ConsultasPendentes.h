// Answered consultations the journal could not take (the database went away during a lot and
// did not come back in time): one file each in the installation's "Pendentes" folder, with the
// row, the page and the moment of the answer, until `quiralctl lote --pendentes` journals them.
#pragma once

#include "consulta/motor/ExecucaoLote.h"

#include <filesystem>
#include <string>
#include <vector>

namespace consulta {

inline constexpr const char* pasta_pendentes = "Pendentes";

// Writes the consultation to a new file of "<instalacao>/Pendentes" and returns its path.
// Throws quiral::Erro when it cannot be written.
std::filesystem::path Guarda_pendente(const std::filesystem::path& instalacao, const ConsultaNaoJornalizada& consulta);

// The pending files, oldest first.
std::vector<std::filesystem::path> Consultas_pendentes(const std::filesystem::path& instalacao);

struct PendenteGravada {
    int codigo = 0;            // COD_CONSULTA of its row
    bool ja_gravada = false;   // the row was already there (an earlier try committed it)
};

// Journals one pending file into the journal (page in `dir_trabalho`'s "Consulta" folder, the
// row dated by the answer's moment, committed) and removes the file. A row of the same moment,
// document, product and login already there is taken as this one. Throws quiral::Erro for a
// file it cannot read and ErroJornal when the journal fails; the file then stays.
PendenteGravada Grava_pendente(db::Transacao& transacao, const std::filesystem::path& arquivo,
                               const std::string& dir_trabalho);

}  // namespace consulta
