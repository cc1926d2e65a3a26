/*
 * Walks the list of steps and applies those the database still needs, judging each by a date
 * stored in PARAM. executa() picks the aplica() overload for the step's type; each overload
 * supplies a test and the work to em_passo(), which handles retry, commit and the failure message.
 * The date is read afresh for every step, so a step sees what the one before it committed and
 * several can run in one call.
 */
#include "launcher/Migrador.h"

#include "db/TrabalhoConfirmado.h"
#include "launcher/EsperaConflito.h"
#include "shell/comum/Mensagem.h"

#include <optional>
#include <utility>

namespace migracao {
namespace {

const char* const INSERT_TELAS =
    "INSERT INTO TELAS\n"
    "(\n"
    "TELA,DESCRICAO,CONSULTA,INCLUSAO,ALTERACAO,EXCLUSAO\n"
    ")\n"
    "VALUES\n"
    "(\n"
    ":TELA,:DESCRICAO,:CONSULTA,:INCLUSAO,:ALTERACAO,:EXCLUSAO\n"
    ")";

}  // namespace

// The transaction and the list are only referred to, so both must outlive this object; the default
// list is a static and does.
Migrador::Migrador(db::Transacao& transacao, AoAplicar ao_aplicar, std::span<const Etapa> lista)
    : transacao_(transacao), ao_aplicar_(std::move(ao_aplicar)), lista_(lista) {}

std::string Migrador::mensagem_falha(const db::Data& data_nova) {
    return "Problemas na atualização do banco de dados de " + data_br(data_nova) + ".";
}

void Migrador::executa() {
    for (const auto& etapa : lista_) {
        if (interrompe_ && interrompe_()) throw Interrompida();
        // A new alternative in Etapa needs its own aplica() overload, or this does not compile.
        std::visit([this](const auto& e) { aplica(e); }, etapa);
    }
}

std::optional<db::Data> Migrador::le_data(const std::string& sql, const std::string& campo) {
    transacao_.inicia_se_inativa();
    db::Comando consulta(transacao_, sql);
    consulta.abre();
    // With no row in PARAM the result is empty, which equals no date, so the step counts as not
    // pending and is skipped.
    if (!consulta.proximo()) return std::nullopt;
    return consulta.data(campo);
}

bool Migrador::em_passo(const db::Data& data_nova, const std::function<bool()>& pendente,
                        const std::function<void()>& trabalho) {
    // The first look is not part of the step: its error carries no step message. Only after a
    // conflict is the version read again.
    if (!pendente()) return false;
    bool primeira = true;
    // The first call returns true without a query, because pendente() has just answered;
    // std::exchange clears the flag, so later calls do query. Those run inside the try, so an
    // error in them does show the step's message.
    const auto ainda_pendente = [&] { return std::exchange(primeira, false) || pendente(); };
    try {
        return repete_em_conflito(ainda_pendente, [&] {
            transacao_.inicia_se_inativa();
            db::executa_confirmando(transacao_, trabalho);
        });
    } catch (const std::exception&) {
        quiral::Mensagem::erro(QStringLiteral("Estrutura"), QString::fromStdString(mensagem_falha(data_nova)));
        throw;
    }
}

void Migrador::aplica(const Passo& passo) {
    const auto pendente = [&] { return le_data("SELECT DT_VERSAO\nFROM PARAM", "DT_VERSAO") == passo.de; };
    const bool aplicado = em_passo(passo.para, pendente, [&] {
        // The version changes in the same commit as the actions, so neither can stay without the
        // other. Being first, it also makes two launchers on the same step meet at the PARAM row
        // before either tries the structural changes.
        transacao_.executa_direto("UPDATE PARAM SET DT_VERSAO = '" + data_sql(passo.para) + "'");
        std::optional<db::Comando> insere_telas;
        for (const auto& acao : passo.acoes) {
            if (const auto* sql = std::get_if<std::string>(&acao)) {
                transacao_.executa_direto(*sql);
                continue;
            }
            const auto& linha = std::get<LinhaTelas>(acao);
            // Created at the first TELAS row and reused for the rest; a step without such rows
            // never creates it. It is local to the work, so a retry starts with a new one.
            if (!insere_telas) insere_telas.emplace(transacao_, INSERT_TELAS);
            insere_telas->define("TELA", linha.tela);
            insere_telas->define("DESCRICAO", linha.descricao);
            insere_telas->define("CONSULTA", linha.consulta);
            insere_telas->define("INCLUSAO", linha.inclusao);
            insere_telas->define("ALTERACAO", linha.alteracao);
            insere_telas->define("EXCLUSAO", linha.exclusao);
            insere_telas->executa();
        }
    });
    if (aplicado && ao_aplicar_)
        ao_aplicar_({passo.nome, "DT_VERSAO " + data_br(passo.de) + " -> " + data_br(passo.para)});
}

void Migrador::aplica(const CorrecaoDatas& correcao) {
    // The work overwrites the very date tested here: for "13a" DT_APLICATIVO1 goes from 11/04/2006
    // to 20/04/2006, so the next run finds nothing pending. A correction whose aplicativo1
    // equalled its quando would run at every start.
    const auto pendente = [&] { return le_data("SELECT DT_APLICATIVO1\nFROM PARAM", "DT_APLICATIVO1") == correcao.quando; };
    const bool aplicado = em_passo(correcao.quando, pendente, [&] {
        db::Comando atualiza(transacao_,
                             "UPDATE PARAM\n"
                             "SET DT_APLICATIVO1 = :DT_APLICATIVO1,\n"
                             "DT_APLICATIVO2 = :DT_APLICATIVO2,\n"
                             "DT_DLL = :DT_DLL");
        atualiza.define("DT_APLICATIVO1", correcao.aplicativo1);
        atualiza.define("DT_APLICATIVO2", correcao.aplicativo2);
        atualiza.define("DT_DLL", correcao.dll);
        atualiza.executa();
    });
    if (aplicado && ao_aplicar_)
        ao_aplicar_({correcao.nome, "DT_APLICATIVO1 " + data_br(correcao.quando) + " -> " +
                                        data_br(correcao.aplicativo1)});
}

}  // namespace migracao
