/*
 * Journals an answered consultation: it reads a new code from the database, derives the page
 * file's name from it, and binds that name and the page's restriction flag into one CONSULTA
 * insert. DiarioConsultas::grava chooses the cheque or the document statement by the alternative
 * held in LinhaJornal, and a matching helper binds the columns of that kind. The statements are
 * kept in the DiarioConsultas object beside a reference to the caller's transaction, which must
 * outlive it. Grava_consulta does the same through an object made for one call.
 */
#include "consulta/resposta/GravaConsulta.h"

#include "consulta/resposta/PaginaResposta.h"
#include "consulta/resposta/TrataResposta.h"

#include "shell/comum/Relogio.h"

namespace consulta {
namespace {

const std::string sql_insere_documento =
    "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, DDD, TELEFONE, RESULTADO,\n"
    "  RESULTADO_HTML, TIPO_CONSULTA, PLACA, AUTO_UF, COD_USUARIO, LOGIN)\n"
    "VALUES (:COD_CONSULTA, :DATA, :HORA, :DOCUMENTO, :DDD, :TELEFONE, :RESULTADO,\n"
    "  :RESULTADO_HTML, :TIPO_CONSULTA, :PLACA, :AUTO_UF, :COD_USUARIO, :LOGIN)";

const std::string sql_insere_cheque =
    "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML,\n"
    "  TIPO_CONSULTA, CMC7, GRUPO1, GRUPO2, GRUPO3, COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO,\n"
    "  DV, VALOR, DT_VENCIMENTO, DDD, TELEFONE, COD_USUARIO, LOGIN)\n"
    "VALUES (:COD_CONSULTA, :DATA, :HORA, :DOCUMENTO, :RESULTADO, :RESULTADO_HTML,\n"
    "  :TIPO_CONSULTA, :CMC7, :GRUPO1, :GRUPO2, :GRUPO3, :COMP, :BANCO, :AGENCIA, :CONTA_CORRENTE,\n"
    "  :NUMERO, :DV, :VALOR, :DT_VENCIMENTO, :DDD, :TELEFONE, :COD_USUARIO, :LOGIN)";

std::string aparado(const std::string& texto) {
    return QString::fromStdString(texto).trimmed().toStdString();
}

// Groups of the typed line, by position; the dots between them are not stored.
std::string grupo(const std::string& linha_digitada, int inicio, int tamanho) {
    // inicio counts from 1, mid() from 0. In a line such as "12345678.1234567890.123456789012" the
    // groups start at 1, 10 and 21, stepping over the dots at 9 and 20. A line that is too short
    // yields shorter or empty groups.
    return QString::fromStdString(linha_digitada).mid(inicio - 1, tamanho).toStdString();
}

// Looks for a digit rather than for any text, so a line holding only dots or blanks counts as not
// given.
bool linha_dada(const std::string& linha) {
    for (char c : linha)
        if (c >= '0' && c <= '9') return true;
    return false;
}

db::Valor data_ou_nulo(const std::optional<db::Data>& data) {
    if (data) return *data;
    return std::monostate{};
}

void define_documento(db::Comando& qr, const JornalDocumento& d) {
    qr.define("DOCUMENTO", aparado(d.cic));
    qr.define("DDD", d.ddd);
    qr.define("TELEFONE", d.telefone);
    qr.define("PLACA", d.placa);
    qr.define("AUTO_UF", d.uf);
}

void define_cheque(db::Comando& qr, const JornalCheque& c) {
    const bool digitada = linha_dada(c.cmc7_digitado);
    qr.define("DOCUMENTO", aparado(c.cic));
    qr.define("CMC7", c.cmc7);
    // The three groups are bound on each call, empty when no line was typed, because the same
    // prepared statement serves one cheque after another.
    qr.define("GRUPO1", digitada ? grupo(c.cmc7_digitado, 1, 8) : std::string());
    qr.define("GRUPO2", digitada ? grupo(c.cmc7_digitado, 10, 10) : std::string());
    qr.define("GRUPO3", digitada ? grupo(c.cmc7_digitado, 21, 12) : std::string());
    qr.define("COMP", c.comp);
    qr.define("BANCO", c.banco);
    qr.define("AGENCIA", c.agencia);
    qr.define("CONTA_CORRENTE", c.conta_corrente);
    qr.define("NUMERO", c.numero);
    qr.define("DV", c.digito);
    qr.define("VALOR", c.valor);
    qr.define("DT_VENCIMENTO", data_ou_nulo(c.dt_vencimento));
    qr.define("DDD", c.ddd);
    qr.define("TELEFONE", c.telefone);
}

db::Data dia(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// Qt gives milliseconds, while the last field is filled in tenths of a millisecond: 250 ms becomes
// 2500.
db::Hora hora(const QTime& t) { return {t.hour(), t.minute(), t.second(), t.msec() * 10}; }

}  // namespace

std::string Caminho_pagina_jornal(const std::string& dir_trabalho, int codigo) {
    return dir_trabalho + "Consulta/nc_" + std::to_string(codigo) + ".htm";
}

DiarioConsultas::DiarioConsultas(db::Transacao& transacao) : transacao_(transacao) {}

DiarioConsultas::~DiarioConsultas() = default;

// The SQL text matters only on the first call for a slot; after that the kept statement is
// returned, so a slot must stay paired with the same text.
db::Comando& DiarioConsultas::prepara(std::unique_ptr<db::Comando>& comando, const std::string& sql) {
    if (!comando) comando = std::make_unique<db::Comando>(transacao_, sql);
    return *comando;
}

int DiarioConsultas::grava(const ContextoJornal& contexto, const LinhaJornal& linha, const QString& pagina,
                           const quiral::Relogio& relogio) {
    transacao_.inicia_se_inativa();
    try {
        // The code is read first because the page's file name is built from it: code 42 gives
        // "Consulta/nc_42.htm" under the working folder.
        db::Comando& proximo = prepara(codigo_, sql_codigo_consulta);
        proximo.abre();
        if (!proximo.proximo()) throw std::runtime_error("V_COD_CONSULTA não retornou código.");
        const int codigo = int(proximo.inteiro("COD_CONSULTA"));
        proximo.fecha();
        const bool cheque = std::holds_alternative<JornalCheque>(linha);
        db::Comando& qr = cheque ? prepara(cheque_, sql_insere_cheque) : prepara(documento_, sql_insere_documento);
        const std::string caminho = Caminho_pagina_jornal(contexto.dir_trabalho, codigo);
        qr.define("COD_CONSULTA", int32_t(codigo));
        const QDateTime agora = relogio.agora();
        qr.define("DATA", dia(agora.date()));
        qr.define("HORA", hora(agora.time()));
        qr.define("RESULTADO_HTML", caminho);
        // stoi throws on a product that does not begin with a number; the catch below turns that
        // into ErroJornal.
        qr.define("TIPO_CONSULTA", int32_t(std::stoi(contexto.produto)));
        qr.define("COD_USUARIO", int32_t(contexto.codusuario));
        qr.define("LOGIN", contexto.usuario);
        if (cheque)
            define_cheque(qr, std::get<JornalCheque>(linha));
        else
            define_documento(qr, std::get<JornalDocumento>(linha));

        Protege_pasta_paginas(std::filesystem::path(caminho).parent_path());
        // Written before the insert, so a failed write cannot leave a row that points at a missing
        // page.
        Grava_pagina(QString::fromStdString(caminho), pagina);
        qr.define("RESULTADO", std::string(Tem_restricao(pagina) ? "1" : "0"));
        qr.executa();
        transacao_.commit_retaining();
        return codigo;
    } catch (const std::exception& e) {
        // A failing rollback is swallowed so that the caller still gets the first cause. The
        // rollback also undoes whatever else was pending in the caller's transaction.
        try { transacao_.rollback_retaining(); } catch (...) {}
        throw ErroJornal(e.what());
    }
}

int Grava_consulta(db::Transacao& transacao, const ContextoJornal& contexto, const LinhaJornal& linha,
                   const QString& pagina, const quiral::Relogio& relogio) {
    return DiarioConsultas(transacao).grava(contexto, linha, pagina, relogio);
}

}  // namespace consulta
