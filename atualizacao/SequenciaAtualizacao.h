// The update check from start to end, the same for the main window and quiralctl: fetch and
// read the notification, compare its dates with the installed ones, download the release and
// record its dates. Each front end says through AoAtualizar how the long steps run and how the
// download is shown; failures are thrown, for the front end to word.
#pragma once

#include "atualizacao/VerificacaoAtualizacao.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace atualizacao {

// The published dates could not be written (the files are in place).
class ErroDatasAtualizacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AoAtualizar {
public:
    virtual ~AoAtualizar() = default;
    // Runs stages 0 to 3; a window runs them off its own thread.
    virtual void busca(const std::function<void()>& etapas) { etapas(); }
    // Runs verificacao.Baixa(instaladas, ...) with the front end's progress.
    virtual void baixa(VerificacaoAtualizacao& verificacao, const DatasInstaladas& instaladas) = 0;
};

enum class DesfechoAtualizacao { SemVersaoNova, Baixada };

// `dias`: the installed release dates as PARAM keeps them (days only); the times the last
// release recorded in the install folder complete them. Throws ErroChaveAtualizacao,
// ErroAtualizacao (by stage, or a refused release) and ErroDatasAtualizacao; the server's
// connection is closed when the download ends.
DesfechoAtualizacao Executa_atualizacao(VerificacaoAtualizacao& verificacao, const DatasInstaladas& dias,
                                        db::Transacao& transacao, AoAtualizar& ao);

// The installed dates with the times of the release recorded in `pasta`, where its day is the
// one PARAM holds; a record whose signature does not match the key is passed over.
DatasInstaladas Com_horas_registradas(DatasInstaladas dias, const std::filesystem::path& pasta,
                                      std::string_view chave_publica);

inline constexpr const char* nome_notificacao_instalada = "notificacao_instalada.dat";

}  // namespace atualizacao
