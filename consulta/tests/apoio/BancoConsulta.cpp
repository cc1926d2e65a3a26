/*
 * Prepares a database for consultation tests in a fixed order: structure, seed rows, migrations
 * and the recent-screens table, then the folder on disk and its path in PARAM. The other methods
 * insert or count rows through the same inherited transaction, so a count sees logins and set-up
 * already made on it.
 */
#include "consulta/tests/apoio/BancoConsulta.h"

#include "db/esquema/Esquema.h"
#include "launcher/Migrador.h"
#include "launcher/TelasRecentes.h"

#include <QDate>

#include <filesystem>

namespace consulta::teste {

BancoConsulta::BancoConsulta() {
    const QDate d = QDate::currentDate();
    esquema::cria_estrutura(transacao());
    esquema::grava_sementes(transacao(), {pasta().string(), {d.year(), d.month(), d.day()}});
    migracao::Migrador(transacao()).executa();
    migracao::cria_telas_recentes(transacao());
    std::filesystem::create_directories(pasta() / "trabalho" / "Consulta");
    // There is no WHERE, so the path reaches every PARAM row.
    db::Comando qr(transacao(), "UPDATE PARAM SET DIR_TRABALHO = :DIR");
    qr.define("DIR", dir_trabalho());
    qr.executa();
    transacao().commit_retaining();
}

void BancoConsulta::cria_login(const std::string& login, const std::string& nome) {
    // The new code is read from V_COD_LOGIN inside the INSERT itself; if the view gave no row,
    // nothing would be inserted.
    db::Comando qr(transacao(),
                   "INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO) "
                   "SELECT COD_LOGIN, :LOGIN, :NOME FROM V_COD_LOGIN");
    qr.define("LOGIN", login);
    qr.define("NOME", nome);
    qr.executa();
    transacao().commit_retaining();
}

int BancoConsulta::conta_consultas() {
    db::Comando qr(transacao(), "SELECT COUNT(*) AS N FROM CONSULTA");
    qr.abre();
    qr.proximo();
    return int(qr.inteiro("N"));
}

}  // namespace consulta::teste
