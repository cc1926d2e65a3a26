/*
 * Keeps an answered consultation on disk as JSON and later turns it back into a journal row.
 * Guarda_pendente writes the file, Consultas_pendentes lists what is waiting, and Grava_pendente
 * reads one file, looks for its row, inserts it if absent and then removes the file. The moment of
 * the answer ties these together: it orders the files, identifies the row and dates it on
 * insertion.
 */
#include "consulta/lote/ConsultasPendentes.h"

#include "consulta/resposta/PaginaResposta.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Relogio.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <atomic>

namespace consulta {
namespace {

namespace fs = std::filesystem;

// Milliseconds must survive the round trip, because ja_gravada compares the time of the row down
// to them.
constexpr const char* formato_momento = "yyyy-MM-ddTHH:mm:ss.zzz";

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QJsonObject& o, const char* chave) { return o.value(QLatin1String(chave)).toString().toStdString(); }

QJsonObject de_linha(const LinhaJornal& linha) {
    if (const auto* d = std::get_if<JornalDocumento>(&linha))
        return {{"tipo", "documento"}, {"cic", q(d->cic)},     {"ddd", q(d->ddd)},
                {"telefone", q(d->telefone)}, {"placa", q(d->placa)}, {"uf", q(d->uf)}};
    const auto& c = std::get<JornalCheque>(linha);
    // The amount is stored as text, since a JSON number may pass through a double and lose digits
    // of a large 64-bit count; a valor of 1234 is written as "1234".
    QJsonObject o{{"tipo", "cheque"},
                  {"cic", q(c.cic)},
                  {"ddd", q(c.ddd)},
                  {"telefone", q(c.telefone)},
                  {"cmc7", q(c.cmc7)},
                  {"cmc7_digitado", q(c.cmc7_digitado)},
                  {"comp", q(c.comp)},
                  {"banco", q(c.banco)},
                  {"agencia", q(c.agencia)},
                  {"conta_corrente", q(c.conta_corrente)},
                  {"numero", q(c.numero)},
                  {"digito", q(c.digito)},
                  {"valor_centavos", QString::number(c.valor.valor)}};
    // The key is left out when there is no due date; para_linha reads its absence back as no date.
    if (c.dt_vencimento)
        o.insert("dt_vencimento", QDate(c.dt_vencimento->ano, c.dt_vencimento->mes, c.dt_vencimento->dia).toString(Qt::ISODate));
    return o;
}

// Any type other than "documento" is read as a cheque. Absent text fields come back empty and an
// absent amount as 0.
LinhaJornal para_linha(const QJsonObject& o) {
    if (o.value("tipo").toString() == QLatin1String("documento"))
        return JornalDocumento{s(o, "cic"), s(o, "ddd"), s(o, "telefone"), s(o, "placa"), s(o, "uf")};
    // The values are matched to the members of JornalCheque by position, so this order must follow
    // the struct.
    JornalCheque c{s(o, "cic"),  s(o, "ddd"),     s(o, "telefone"),       s(o, "cmc7"),   s(o, "cmc7_digitado"),
                   s(o, "comp"), s(o, "banco"),   s(o, "agencia"),        s(o, "conta_corrente"),
                   s(o, "numero"), s(o, "digito"), {o.value("valor_centavos").toString().toLongLong()}, std::nullopt};
    const QDate vencimento = QDate::fromString(o.value("dt_vencimento").toString(), Qt::ISODate);
    if (vencimento.isValid()) c.dt_vencimento = db::Data{vencimento.year(), vencimento.month(), vencimento.day()};
    return c;
}

const std::string& documento_de(const LinhaJornal& linha) {
    return std::visit([](const auto& l) -> const std::string& { return l.cic; }, linha);
}

[[noreturn]] void ilegivel(const fs::path& arquivo) {
    throw quiral::Erro(QStringLiteral("O arquivo de consulta pendente \"%1\" não pôde ser lido.").arg(q(arquivo.string())));
}

// A row written for this consultation by an earlier try that committed before its file went.
std::optional<int> ja_gravada(db::Transacao& transacao, const ConsultaNaoJornalizada& c) {
    // Moment, document, product and login together identify the consultation, as the file carries
    // no row code of its own.
    db::Comando qr(transacao,
                   "SELECT COD_CONSULTA FROM CONSULTA WHERE DATA = :DATA AND HORA = :HORA AND DOCUMENTO = :DOCUMENTO\n"
                   "  AND TIPO_CONSULTA = :TIPO AND LOGIN = :LOGIN");
    const QDate d = c.momento.date();
    const QTime t = c.momento.time();
    qr.define("DATA", db::Data{d.year(), d.month(), d.day()});
    // The last part of the time counts ten-thousandths of a second, so 123 ms is passed as 1230.
    qr.define("HORA", db::Hora{t.hour(), t.minute(), t.second(), t.msec() * 10});
    qr.define("DOCUMENTO", QString::fromStdString(documento_de(c.linha)).trimmed().toStdString());
    qr.define("TIPO", int32_t(std::stoi(c.contexto.produto)));
    qr.define("LOGIN", c.contexto.usuario);
    qr.abre();
    if (!qr.proximo()) return std::nullopt;
    return int(qr.inteiro("COD_CONSULTA"));
}

}  // namespace

fs::path Guarda_pendente(const fs::path& instalacao, const ConsultaNaoJornalizada& consulta) {
    // The counter separates files of the same millisecond within one process, and the process id
    // in the name separates processes. It is atomic so that concurrent calls get different
    // numbers.
    static std::atomic<int> sequencia{0};
    const fs::path pasta = instalacao / pasta_pendentes;
    std::error_code erro;
    // Errors from creating the folder or setting its mode are not reported here; a folder that
    // cannot be written to makes the open below fail, which throws.
    fs::create_directories(pasta, erro);
    // The kept answer is a page of third parties' credit data: the owner's alone, like its folder.
    fs::permissions(pasta, fs::perms(modo_pasta_paginas), erro);
    // The moment comes first, from year down to millisecond with fixed widths, as in
    // consulta_20270304_101530123_4711_1.json, so sorting by name sorts by time.
    const QString nome = QStringLiteral("consulta_%1_%2_%3.json")
                             .arg(consulta.momento.toString(QStringLiteral("yyyyMMdd_HHmmsszzz")))
                             .arg(QCoreApplication::applicationPid())
                             .arg(++sequencia);
    const fs::path caminho = pasta / nome.toStdString();
    const QJsonObject o{{"produto", q(consulta.contexto.produto)},
                        {"codusuario", consulta.contexto.codusuario},
                        {"login", q(consulta.contexto.usuario)},
                        {"momento", consulta.momento.toString(QString::fromLatin1(formato_momento))},
                        {"linha", de_linha(consulta.linha)},
                        {"pagina", consulta.pagina}};
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half file under the final name. The permissions are narrowed before the page is written.
    QSaveFile arquivo(q(caminho.string()));
    if (!arquivo.open(QIODevice::WriteOnly) || !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        arquivo.write(QJsonDocument(o).toJson()) < 0 || !arquivo.commit())
        throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                               .arg(q(caminho.string()), arquivo.errorString()));
    return caminho;
}

std::vector<fs::path> Consultas_pendentes(const fs::path& instalacao) {
    std::vector<fs::path> arquivos;
    std::error_code erro;
    // With an error code passed, a folder that does not exist gives an empty range, and so an
    // empty list instead of an exception.
    for (const auto& entrada : fs::directory_iterator(instalacao / pasta_pendentes, erro))
        if (entrada.path().extension() == ".json") arquivos.push_back(entrada.path());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

PendenteGravada Grava_pendente(db::Transacao& transacao, const fs::path& arquivo, const std::string& dir_trabalho) {
    QFile entrada(q(arquivo.string()));
    if (!entrada.open(QIODevice::ReadOnly)) ilegivel(arquivo);
    // Broken JSON yields an empty object, which the check on momento below then rejects.
    const QJsonObject o = QJsonDocument::fromJson(entrada.readAll()).object();
    entrada.close();
    const QDateTime momento = QDateTime::fromString(o.value("momento").toString(), QString::fromLatin1(formato_momento));
    if (!momento.isValid() || !o.value("linha").isObject() || o.value("produto").toString().isEmpty()) ilegivel(arquivo);
    const ConsultaNaoJornalizada c{{dir_trabalho, s(o, "produto"), o.value("codusuario").toInt(), s(o, "login")},
                                   para_linha(o.value("linha").toObject()),
                                   o.value("pagina").toString(),
                                   momento};
    PendenteGravada r;
    // The search for an existing row already needs an active transaction.
    transacao.inicia_se_inativa();
    // A row found here means only the file was left behind; inserting again would journal the
    // consultation twice.
    if (auto codigo = ja_gravada(transacao, c)) {
        r = {*codigo, true};
    } else {
        // The clock is fixed at the answer's moment, so the row carries that time and not the time
        // of this retry, and a later ja_gravada can find it.
        const quiral::RelogioFixo relogio(momento);
        r.codigo = Grava_consulta(transacao, c.contexto, c.linha, c.pagina, relogio);
    }
    // Reached only once the row exists; an exception above leaves the file in place. If the
    // removal fails, the next pass finds the row and tries the removal again.
    std::error_code erro;
    fs::remove(arquivo, erro);
    return r;
}

}  // namespace consulta
