/*
 * Runs one complete update check and turns its outcome into a bool and message boxes. The server
 * settings are read first; a VerificacaoAtualizacao built from them then goes to
 * Executa_atualizacao with an AtualizacaoJanela, which supplies the fetch and the download window.
 * Failures travel back as exceptions, and their type picks the message; after one, the result is
 * false and the program goes on. A namespace constant registers the check with nucleo when the
 * program loads.
 */
#include "atualizacao/telas/ExecucaoAtualizacao.h"

#include "atualizacao/SequenciaAtualizacao.h"
#include "atualizacao/telas/TF_ATUALIZA.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/TrabalhoParalelo.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/VerificacaoVersao.h"

#include <exception>
#include <functional>
#include <optional>

namespace atualizacao {
namespace {

// Whatever happens, the check ends with the connection closed.
class FimVerificacao {
public:
    // Holds the optional itself, so the guard can be set up while it is still empty and still
    // covers a check created later.
    explicit FimVerificacao(std::optional<VerificacaoAtualizacao>& verificacao) : verificacao_(verificacao) {}
    ~FimVerificacao() {
        if (verificacao_) verificacao_->Fecha();
    }
    FimVerificacao(const FimVerificacao&) = delete;
    FimVerificacao& operator=(const FimVerificacao&) = delete;

private:
    std::optional<VerificacaoAtualizacao>& verificacao_;
};

// The release dates of the parameter row the session was opened with.
DatasInstaladas datas_instaladas(const db::Param& p) {
    // The order is that of CampoData, whose values index this array: Aplicativo1, Aplicativo2,
    // Dll, Imagem.
    return {p.DT_APLICATIVO1, p.DT_APLICATIVO2, p.DT_DLL, p.DT_IMAGEM};
}

// The notification is fetched without freezing the window; the download runs in TF_ATUALIZA.
class AtualizacaoJanela : public AoAtualizar {
public:
    explicit AtualizacaoJanela(QWidget* principal) : principal_(principal) {}
    void busca(const std::function<void()>& etapas) override { quiral::executa_sem_bloquear(etapas); }
    void baixa(VerificacaoAtualizacao& verificacao, const DatasInstaladas& instaladas) override {
        TF_ATUALIZA janela(verificacao, instaladas, principal_);
        if (janela.exec() == QDialog::Accepted) return;
        // Rethrowing the stored exception keeps its concrete type, which the handlers in
        // Verifica_atualizacao choose by.
        if (janela.falha()) std::rethrow_exception(janela.falha());
        // A rejection with no stored exception must not pass for a finished download either.
        throw ErroAtualizacao(Etapa::Atualizacao, janela.motivo());
    }

private:
    QWidget* principal_;
};

}  // namespace

bool Verifica_atualizacao(const nucleo::ContextoTela& contexto, QWidget* principal) {
    // Declared before the guard so that it is destroyed after it: the guard's destructor still
    // reads it.
    std::optional<VerificacaoAtualizacao> verificacao;
    FimVerificacao fim(verificacao);
    try {
        const ServidorAtualizacao servidor = ServidorAtualizacao::Da_implantacao(quiral::Implantacao(
            std::filesystem::path(contexto.sessao_ativa().pasta_instalacao) / quiral::nomes::implantacao.toStdString()));
        // An installation with no update server has nothing to check.
        if (!servidor.configurado()) return false;
        verificacao.emplace(servidor, contexto.sessao_ativa().pasta_instalacao);
        AtualizacaoJanela janela(principal);
        if (Executa_atualizacao(*verificacao, datas_instaladas(contexto.sessao_ativa().param),
                                contexto.dm.IBT_sorvaneconsulta(), janela) == DesfechoAtualizacao::SemVersaoNova)
            return false;
        quiral::Mensagem::aviso(titulo_atualizacao, MSG_FINALIZA);
        return true;
    } catch (const ErroChaveAtualizacao&) {
        quiral::Mensagem::alerta(titulo_notificacao, MSG_CHAVE_NAO_CONFIGURADA);
    } catch (const ErroAtualizacao& erro) {
        quiral::Mensagem::alerta(titulo_notificacao, erro.mensagem());
    } catch (const ErroDatasAtualizacao&) {
        // Two boxes in this order: the first names the PARAM failure, the second the stage that
        // was lost.
        quiral::Mensagem::erro(QStringLiteral("Estrutura"), MSG_FALHA_PARAM);
        quiral::Mensagem::alerta(titulo_notificacao, Mensagem_etapa(Etapa::Atualizacao));
    } catch (const std::exception&) {
        // Whatever has no handler of its own above is reported as a connection failure. This
        // handler has to stay last, or it would take the exceptions derived from std::exception.
        quiral::Mensagem::alerta(titulo_notificacao, Mensagem_etapa(Etapa::Conexao));
    }
    return false;
}

namespace {
// The comma expression makes the registration a side effect of initializing the constant, so it
// happens only in programs that link this object file.
const bool instalada = (nucleo::Define_verificacao_versao(&Verifica_atualizacao), true);
}  // namespace

}  // namespace atualizacao
