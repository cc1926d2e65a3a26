/*
 * Runs one update check in a fixed order: fetch the notification, complete the installed days with
 * recorded times, compare, download, close the connection, write the dates and keep a copy of the
 * notification. Com_horas_registradas reads that copy on the next run, so the last step of one
 * check feeds the comparison of the next. Failures leave as distinct types, so the caller can tell
 * a stage that failed from dates that could not be written.
 */
#include "atualizacao/SequenciaAtualizacao.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> le_texto(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return std::nullopt;
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

// The notification of the release just recorded, kept so the next check knows its times.
void registra_instalada(const fs::path& notificacao) {
    const fs::path pasta = notificacao.parent_path();
    const fs::path temporario = pasta / (std::string(nome_notificacao_instalada) + ".parcial");
    std::error_code erro;
    // copy_file without options fails on an existing target, so a leftover from an interrupted run
    // has to go first.
    fs::remove(temporario, erro);
    fs::copy_file(notificacao, temporario, erro);
    if (!erro) fs::rename(temporario, pasta / nome_notificacao_instalada, erro);
    // Without the record the next check compares days only, as before this release.
    if (erro) fs::remove(temporario, erro);
}

}  // namespace

DatasInstaladas Com_horas_registradas(DatasInstaladas dias, const fs::path& pasta, std::string_view chave_publica) {
    const auto texto = le_texto(pasta / nome_notificacao_instalada);
    if (!texto) return dias;
    try {
        const Notificacao registrada = Le_notificacao(*texto, chave_publica);
        for (std::size_t i = 0; i < dias.size(); ++i) {
            const db::DataHora& momento = registrada.datas[i];
            // A bare day of 15/12 stands for the end of that day and would hide a release
            // published at 14:00. If the record says 10:30 on 15/12, the installed moment becomes
            // 10:30 and the 14:00 release counts as newer. A record of another day changes
            // nothing.
            if (dias[i] && dias[i]->valor.data == momento.data) dias[i] = DataInstalada(momento);
        }
    } catch (const ErroNotificacao&) {
        // Not what the key signed: the days alone.
    }
    return dias;
}

DesfechoAtualizacao Executa_atualizacao(VerificacaoAtualizacao& verificacao, const DatasInstaladas& dias,
                                        db::Transacao& transacao, AoAtualizar& ao) {
    try {
        ao.busca([&] { verificacao.Verifica(); });
    } catch (const ErroChaveAtualizacao&) {
        // Caught ahead of std::exception, which would otherwise report a missing key as a
        // connection failure.
        throw;
    } catch (const ErroAtualizacao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroAtualizacao(Etapa::Conexao, e.what());
    }
    const DatasInstaladas instaladas =
        Com_horas_registradas(dias, verificacao.pasta(), verificacao.servidor().chave_publica);
    if (!Ha_versao_nova(instaladas, verificacao.notificacao())) return DesfechoAtualizacao::SemVersaoNova;
    try {
        ao.baixa(verificacao, instaladas);
    } catch (const ErroAtualizacao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroAtualizacao(Etapa::Atualizacao, e.what());
    }
    verificacao.Fecha();
    try {
        // PARAM changes only after the download succeeded; after a failed one the old dates remain
        // and the next check finds the release again.
        Grava_datas(transacao, verificacao.notificacao());
    } catch (const std::exception& e) {
        throw ErroDatasAtualizacao(e.what());
    }
    // Comes after the dates are written, so the record does not get ahead of PARAM.
    registra_instalada(verificacao.arquivo_notificacao());
    return DesfechoAtualizacao::Baixada;
}

}  // namespace atualizacao
