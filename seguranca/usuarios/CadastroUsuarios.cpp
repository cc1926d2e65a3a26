/*
 * Maps USUARIO rows to Usuario values and back, with the rules that apply between reading and
 * saving. Reativa and Cancela change only the value in memory; the table sees the change when
 * Grava_usuario runs. Valida_usuario is a separate step that Grava_usuario does not call, so a
 * caller has to run it first. The converters at the top carry absent dates both ways.
 */
#include "seguranca/usuarios/CadastroUsuarios.h"

#include "db/TrabalhoConfirmado.h"
#include "shell/comum/Erro.h"

namespace seguranca {

namespace {

// A missing date becomes an invalid QDate, which valor() below turns back into a default
// db::Valor, so an absent date stays absent through a read and a save.
QDate dia(const std::optional<db::Data>& d) { return d ? QDate(d->ano, d->mes, d->dia) : QDate(); }

db::Valor valor(const QDate& d) {
    if (!d.isValid()) return {};
    return db::Data{d.year(), d.month(), d.day()};
}

db::Valor valor(const QString& texto) {
    if (texto.isEmpty()) return {};
    return texto.toStdString();
}

}  // namespace

std::vector<Usuario> Le_usuarios(db::Transacao& transacao) {
    db::Comando qr(transacao,
                   "SELECT COD_USUARIO, COD_PERFIL, NOME, DT_INCLUSAO, DT_ATUALIZACAO, CANCELADO, DT_CANCELAMENTO\n"
                   "FROM USUARIO\n"
                   "ORDER BY COD_USUARIO");
    qr.abre();
    std::vector<Usuario> usuarios;
    while (qr.proximo()) {
        Usuario u;
        u.cod_usuario = int(qr.inteiro("COD_USUARIO"));
        // Filled only when the column is not null, so a user without a profile stays distinct from
        // one whose profile code is 0.
        if (!qr.nulo("COD_PERFIL")) u.cod_perfil = int(qr.inteiro("COD_PERFIL"));
        u.nome = QString::fromStdString(qr.texto("NOME"));
        u.dt_inclusao = dia(qr.data("DT_INCLUSAO"));
        u.dt_atualizacao = dia(qr.data("DT_ATUALIZACAO"));
        u.cancelado = QString::fromStdString(qr.texto("CANCELADO"));
        u.dt_cancelamento = dia(qr.data("DT_CANCELAMENTO"));
        usuarios.push_back(u);
    }
    return usuarios;
}

int Proximo_codigo_usuario(db::Transacao& transacao) {
    db::Comando qr(transacao,
                   "SELECT MAX(COD_USUARIO) COD_USUARIO\n"
                   "FROM USUARIO");
    qr.executa();
    return int(qr.inteiro("COD_USUARIO")) + 1;
}

void Reativa(Usuario& usuario) {
    usuario.cancelado = QStringLiteral("F");
    usuario.dt_cancelamento = QDate();
}

void Cancela(Usuario& usuario, const QDate& hoje) {
    // Checked before either field changes, so a refused call keeps the first cancellation date.
    if (usuario.esta_cancelado()) throw quiral::Erro(MSG_USUARIO_JA_CANCELADO);
    usuario.cancelado = QStringLiteral("T");
    usuario.dt_cancelamento = hoje;
}

void Valida_usuario(db::Transacao& transacao, const Usuario& usuario) {
    if (usuario.nome.trimmed().isEmpty()) throw quiral::Erro(MSG_INFORME_NOME_USUARIO);
    // The user's own row is left out of the count: user 7 can be saved again under an unchanged
    // name, while the same name held by user 8 is refused.
    db::Comando qr(transacao,
                   "SELECT COUNT(*) QTD FROM USUARIO\n"
                   "WHERE NOME = :NOME AND COD_USUARIO <> :COD_USUARIO");
    qr.define("NOME", usuario.nome.toStdString());
    qr.define("COD_USUARIO", usuario.cod_usuario);
    qr.executa();
    if (qr.inteiro("QTD") > 0) throw quiral::Erro(MSG_NOME_USUARIO_REPETIDO);
}

void Grava_usuario(db::Transacao& transacao, const Usuario& usuario, bool novo) {
    db::executa_confirmando(transacao, [&] {
        const std::string sql = novo
            ? "INSERT INTO USUARIO (COD_USUARIO, COD_PERFIL, NOME, DT_INCLUSAO, DT_ATUALIZACAO, CANCELADO, "
              "DT_CANCELAMENTO)\n"
              "VALUES (:COD_USUARIO, :COD_PERFIL, :NOME, :DT_INCLUSAO, :DT_ATUALIZACAO, :CANCELADO, :DT_CANCELAMENTO)"
            : "UPDATE USUARIO SET COD_PERFIL = :COD_PERFIL, NOME = :NOME, DT_INCLUSAO = :DT_INCLUSAO,\n"
              "DT_ATUALIZACAO = :DT_ATUALIZACAO, CANCELADO = :CANCELADO, DT_CANCELAMENTO = :DT_CANCELAMENTO\n"
              "WHERE COD_USUARIO = :COD_USUARIO";
        // Both statements use the same parameter names, so one set of values serves either.
        db::Comando cmd(transacao, sql);
        cmd.define("COD_USUARIO", usuario.cod_usuario);
        cmd.define("COD_PERFIL", usuario.cod_perfil ? db::Valor(*usuario.cod_perfil) : db::Valor());
        cmd.define("NOME", valor(usuario.nome));
        cmd.define("DT_INCLUSAO", valor(usuario.dt_inclusao));
        cmd.define("DT_ATUALIZACAO", valor(usuario.dt_atualizacao));
        cmd.define("CANCELADO", valor(usuario.cancelado));
        cmd.define("DT_CANCELAMENTO", valor(usuario.dt_cancelamento));
        cmd.executa();
        // The reset shares the unit of work with the row, so a failure here undoes both. The flag
        // stays set on the const `usuario`; saving the same value again empties SENHA again.
        if (usuario.limpa_senha) {
            db::Comando senha(transacao, "UPDATE USUARIO SET SENHA = NULL WHERE COD_USUARIO = :COD_USUARIO");
            senha.define("COD_USUARIO", usuario.cod_usuario);
            senha.executa();
        }
    });
}

}  // namespace seguranca
