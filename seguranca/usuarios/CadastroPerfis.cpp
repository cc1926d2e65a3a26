/*
 * Keeps an editable copy of the profiles in memory and writes it back in one operation. carrega
 * reads the table into lidos_, and descarta rebuilds the working lines from it, so edits can be
 * dropped without the database. Adding, typing and removing touch only the lines and the list of
 * recorded profiles to delete. aplica validates all lines, runs the deletions, updates and
 * insertions together and then reloads. Refusals are exceptions, and those about a line carry its
 * index and column.
 */
#include "seguranca/usuarios/CadastroPerfis.h"

#include "db/TrabalhoConfirmado.h"
#include "shell/comum/Erro.h"

namespace seguranca {

namespace {

// Key for comparing descriptions only: " Caixa " and "CAIXA" both become "CAIXA".
QString chave(const QString& descricao) { return descricao.trimmed().toUpper(); }

// Returns nothing for empty text, letters, zero, negatives or numbers too large for int. "007"
// gives 7, so it counts as a duplicate of "7".
std::optional<int> codigo_valido(const QString& texto) {
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok || codigo <= 0) return std::nullopt;
    return codigo;
}

}  // namespace

std::vector<Perfil> Le_perfis(db::Transacao& transacao) {
    db::Comando qr(transacao, "select * from PERFIL");
    qr.abre();
    std::vector<Perfil> perfis;
    while (qr.proximo())
        perfis.push_back({int(qr.inteiro("COD_PERFIL")), QString::fromStdString(qr.texto("DESCRICAO"))});
    return perfis;
}

// COUNT yields a row even when nobody has the profile, so zero falls through both tests and the
// deletion may go on.
void Verifica_exclusao_perfil(db::Transacao& transacao, int cod_perfil) {
    db::Comando qr(transacao,
                   "SELECT COUNT(COD_USUARIO) QTD_USUARIO\n"
                   "FROM USUARIO\n"
                   "WHERE COD_PERFIL = :COD_PERFIL");
    qr.define("COD_PERFIL", cod_perfil);
    qr.executa();
    const auto usuarios = qr.inteiro("QTD_USUARIO");
    if (usuarios == 1) throw quiral::Erro(MSG_PERFIL_DE_UM_USUARIO);
    if (usuarios > 1) throw quiral::Erro(MSG_PERFIL_DE_USUARIOS);
}

void EdicaoPerfis::carrega(db::Transacao& transacao) {
    lidos_ = Le_perfis(transacao);
    descarta();
}

void EdicaoPerfis::descarta() {
    linhas_.clear();
    excluidos_.clear();
    for (const auto& p : lidos_) linhas_.push_back({p, QString::number(p.cod_perfil), p.descricao});
}

int EdicaoPerfis::inclui() {
    // An empty gravado marks the line as new; define, exclui and aplica all decide by it.
    linhas_.push_back({std::nullopt, {}, {}});
    return int(linhas_.size()) - 1;
}

void EdicaoPerfis::define(int linha, int coluna, const QString& texto) {
    auto& l = linhas_.at(std::size_t(linha));
    // A recorded profile keeps its code: its users and screen rights refer to it.
    if (coluna == 0 && !l.gravado) l.codigo = texto;
    if (coluna == 1) l.descricao = texto;
}

// The index must be valid, as it is not checked here, and later lines move down by one. A recorded
// profile is copied to excluidos_ before erase destroys the line; a new one just disappears.
void EdicaoPerfis::exclui(int linha) {
    const auto it = linhas_.begin() + linha;
    if (it->gravado) excluidos_.push_back(*it->gravado);
    linhas_.erase(it);
}

void EdicaoPerfis::valida(int linha) const {
    const auto& l = linhas_.at(std::size_t(linha));
    const auto codigo = codigo_valido(l.codigo);
    if (!codigo) throw ErroLinhaPerfil(linha, 0, MSG_INFORME_CODIGO_PERFIL);
    if (l.descricao.trimmed().isEmpty()) throw ErroLinhaPerfil(linha, 1, MSG_INFORME_DESCRICAO_PERFIL);
    if (l.gravado && l.descricao == l.gravado->descricao) return;   // as recorded: the other row is at fault
    // Duplicates are refused: the sign-on, the rights screen and the user screen tell profiles
    // apart by description, and TELAPERFIL rows by code.
    for (int i = 0; i < int(linhas_.size()); ++i) {
        if (i == linha) continue;
        // codigo has a value here, so a line whose own code is still invalid never matches it.
        if (codigo_valido(linhas_[std::size_t(i)].codigo) == codigo)
            throw ErroLinhaPerfil(linha, 0, MSG_CODIGO_PERFIL_REPETIDO);
        if (chave(linhas_[std::size_t(i)].descricao) == chave(l.descricao))
            throw ErroLinhaPerfil(linha, 1, MSG_DESCRICAO_PERFIL_REPETIDA);
    }
}

void EdicaoPerfis::aplica(db::Transacao& transacao) {
    // Validation comes before any write, so a bad line leaves both the table and the edits
    // untouched.
    for (int i = 0; i < int(linhas_.size()); ++i) valida(i);
    db::executa_confirmando(transacao, [&] {
        for (const auto& p : excluidos_) {
            // Checked again: another workstation may have given the profile to a user meanwhile.
            Verifica_exclusao_perfil(transacao, p.cod_perfil);
            // Its rights go with it, so a profile later typed with the same code starts empty.
            for (const char* sql : {"DELETE FROM TELAPERFIL WHERE COD_PERFIL = :COD_PERFIL",
                                    "DELETE FROM PERFIL WHERE COD_PERFIL = :COD_PERFIL"}) {
                db::Comando del(transacao, sql);
                del.define("COD_PERFIL", p.cod_perfil);
                del.executa();
            }
        }
        // Deletions come first so that a code removed and typed again in the same edit, say 7, can
        // be inserted anew.
        db::Comando upd(transacao, "UPDATE PERFIL SET DESCRICAO = :DESCRICAO WHERE COD_PERFIL = :COD_PERFIL");
        db::Comando ins(transacao, "INSERT INTO PERFIL (COD_PERFIL, DESCRICAO) VALUES (:COD_PERFIL, :DESCRICAO)");
        for (const auto& l : linhas_) {
            const std::string descricao = l.descricao.trimmed().toStdString();
            if (l.gravado && l.descricao == l.gravado->descricao) continue;
            auto& cmd = l.gravado ? upd : ins;
            // The code can be dereferenced because valida has already refused lines without a
            // valid one.
            cmd.define("COD_PERFIL", *codigo_valido(l.codigo));
            cmd.define("DESCRICAO", descricao);
            cmd.executa();
        }
    });
    // Reloading turns inserted lines into recorded ones and empties excluidos_, so a second aplica
    // does not repeat the work.
    carrega(transacao);
}

}  // namespace seguranca
