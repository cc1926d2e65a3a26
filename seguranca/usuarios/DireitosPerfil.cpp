/*
 * Turns the database flags of a profile's screens into three-state captions and back.
 * Completa_telas_perfil has to run before Le_telas_perfil, which lists only screens that already
 * have a TELAPERFIL row. The flips then work on the captions in memory, and Grava_telas_perfil
 * writes them back as "T" or "F". Completing and writing are separate units of work, so abandoned
 * flips do not remove the rows that were added.
 */
#include "seguranca/usuarios/DireitosPerfil.h"

#include "db/TrabalhoConfirmado.h"

namespace seguranca {

namespace {

// Tests only for "Sim", so "*" would come out as "Sim"; Inverte_direito filters it out beforehand.
QString alterna(const QString& legenda) { return legenda == DIREITO_SIM ? DIREITO_NAO : DIREITO_SIM; }

// The screen's own flag decides first: has "F" with permits "T" gives "*", has "T" with permits
// "F" gives "Não".
QString celula(const db::Comando& qr, const char* tem, const char* permite) {
    if (qr.texto(tem) != "T") return DIREITO_AUSENTE;
    return qr.texto(permite) == "T" ? DIREITO_SIM : DIREITO_NAO;
}

}  // namespace

void Completa_telas_perfil(db::Transacao& transacao, int cod_perfil) {
    db::executa_confirmando(transacao, [&] {
        db::Comando qr(transacao,
                       "SELECT TELA\n"
                       "FROM   TELAS\n"
                       "WHERE  TELA NOT IN ( SELECT TELA\n"
                       "FROM TELAPERFIL\n"
                       "WHERE COD_PERFIL = :CODPERFIL)\n"
                       "ORDER BY TELA");
        qr.define("CODPERFIL", cod_perfil);
        qr.abre();
        // The missing screens are collected and the query closed before inserting, because the
        // query itself reads TELAPERFIL, the table the inserts change. With screens A, B and C and
        // a row for B, the list is A and C; a second run finds nothing to add.
        std::vector<std::string> faltam;
        while (qr.proximo()) faltam.push_back(qr.texto("TELA"));
        qr.fecha();
        db::Comando ins(transacao, "INSERT INTO TELAPERFIL (COD_PERFIL, TELA) VALUES (:COD_PERFIL, :TELA)");
        for (const auto& tela : faltam) {
            ins.define("COD_PERFIL", cod_perfil);
            ins.define("TELA", tela);
            ins.executa();
        }
    });
}

std::vector<TelaPerfil> Le_telas_perfil(db::Transacao& transacao, int cod_perfil) {
    db::Comando qr(transacao,
                   "SELECT PER.DESCRICAO,TPE.TELA,TPE.COD_PERFIL,\n"
                   "TEL.DESCRICAO DESC_TELA, TEL.INCLUSAO TEM_INCLUSAO, TEL.CONSULTA TEM_CONSULTA, "
                   "TEL.ALTERACAO TEM_ALTERACAO, TEL.EXCLUSAO TEM_EXCLUSAO,\n"
                   "TPE.INCLUSAO PERMITE_INC, TPE.CONSULTA PERMITE_CON, TPE.ALTERACAO PERMITE_ALT, "
                   "TPE.EXCLUSAO PERMITE_EXC\n"
                   "FROM   PERFIL PER, TELAS TEL, TELAPERFIL TPE\n"
                   "WHERE  (PER.COD_PERFIL = TPE.COD_PERFIL) AND\n"
                   "(TPE.TELA = TEL.TELA) AND\n"
                   "(PER.COD_PERFIL = :CODPERFIL)\n"
                   "ORDER BY TEL.DESCRICAO");
    qr.define("CODPERFIL", cod_perfil);
    qr.abre();
    std::vector<TelaPerfil> telas;
    while (qr.proximo()) {
        // The four cells must follow the order of ColunaDireito, since the array is later indexed
        // by that enum.
        telas.push_back({QString::fromStdString(qr.texto("TELA")),
                         QString::fromStdString(qr.texto("DESC_TELA")),
                         {celula(qr, "TEM_INCLUSAO", "PERMITE_INC"), celula(qr, "TEM_CONSULTA", "PERMITE_CON"),
                          celula(qr, "TEM_ALTERACAO", "PERMITE_ALT"), celula(qr, "TEM_EXCLUSAO", "PERMITE_EXC")}});
    }
    return telas;
}

void Grava_telas_perfil(db::Transacao& transacao, int cod_perfil, const std::vector<TelaPerfil>& telas) {
    db::executa_confirmando(transacao, [&] {
        db::Comando upd(transacao,
                        "UPDATE TELAPERFIL\n"
                        "SET CONSULTA = :CONSULTA, ALTERACAO = :ALTERACAO, INCLUSAO = :INCLUSAO, EXCLUSAO = :EXCLUSAO\n"
                        "WHERE COD_PERFIL = :COD_PERFIL AND TELA = :TELA");
        // "*" is written as "F" too, so a permission stored for a right the screen lacks is
        // cleared on the next save.
        const auto flag = [](const QString& c) { return std::string(c == DIREITO_SIM ? "T" : "F"); };
        // One command serves all rows, with every parameter set again on each pass. It only
        // updates: a screen without a TELAPERFIL row is not added here.
        for (const auto& t : telas) {
            upd.define("CONSULTA", flag(t.direitos[Consulta]));
            upd.define("ALTERACAO", flag(t.direitos[Alteracao]));
            upd.define("INCLUSAO", flag(t.direitos[Inclusao]));
            upd.define("EXCLUSAO", flag(t.direitos[Exclusao]));
            upd.define("COD_PERFIL", cod_perfil);
            upd.define("TELA", t.tela.toStdString());
            upd.executa();
        }
    });
}

QString Inverte_direito(const QString& celula) {
    return celula == DIREITO_AUSENTE ? celula : alterna(celula);
}

// With `legenda` "Sim", the cells "Não", "*", "Sim" become "Sim", "*", "Sim" and the result is
// "Não", so the next press does the opposite.
QString Marca_coluna(std::vector<TelaPerfil>& telas, ColunaDireito coluna, const QString& legenda) {
    for (auto& t : telas)
        if (t.direitos[coluna] != DIREITO_AUSENTE) t.direitos[coluna] = legenda;
    return alterna(legenda);
}

}  // namespace seguranca
