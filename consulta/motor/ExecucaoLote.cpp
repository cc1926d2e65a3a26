/*
 * Runs a list of queries over one bureau session, strictly one after another. Each raw answer goes
 * through MotorConsulta::Prepara; an answer with the status retorno_respondida goes on to the
 * journal, and one with another status is counted as a failure with its reason. What happened to
 * an item is gathered in a DesfechoItem and handed to the front end before the next item starts.
 * The operator name and the replacement pairs are read once ahead of the loop, so the whole run
 * uses the same ones.
 */
#include "consulta/motor/ExecucaoLote.h"

#include "consulta/resposta/MotivoFalha.h"

#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Relogio.h"

namespace consulta {
namespace {

// Dial-up hangs up on every way out of the run; a failure there must not hide the first one.
void encerra_em_silencio(SessaoBureau& sessao) noexcept {
    try {
        sessao.encerra();
    } catch (...) {
    }
}

// The journal write of answered item n, tried again while the front end attaches the database
// again; nothing when it was kept elsewhere instead.
std::optional<int> jornaliza(const MotorConsulta& motor, const Resposta& resposta, const LinhaJornal& linha,
                             std::size_t n, AcompanhamentoLote& acompanhamento, DesfechoItem& desfecho) {
    // Taken once, ahead of the first attempt, so an item kept elsewhere carries the time of its
    // answer and not that of the last retry.
    const QDateTime momento = motor.contexto().relogio.agora();
    for (int tentativa = 1;; ++tentativa) {
        try {
            return motor.Jornaliza(resposta, linha);
        } catch (const ErroJornal& e) {
            // The front end alone bounds this loop: as long as it returns true, the same answer is
            // written again without a new query.
            if (acompanhamento.religa_banco(tentativa, e)) continue;
            const ContextoConsulta& c = motor.contexto();
            const ConsultaNaoJornalizada consulta{
                {c.dir_trabalho, resposta.produto, c.codusuario, c.operador.usuario}, linha, resposta.pagina, momento};
            auto onde = acompanhamento.guarda_nao_jornalizado(n, consulta, e);
            // Rethrows the ErroJornal being handled; the catch in Executa_lote then hangs up
            // before passing it on.
            if (!onde) throw;
            desfecho.pendente = *onde;
            return std::nullopt;
        }
    }
}

}  // namespace

ResultadoLote Executa_lote(const MotorConsulta& motor, const QString& legenda, const ItensLote& itens,
                           AcompanhamentoLote& acompanhamento) {
    ResultadoLote lote;
    if (!acompanhamento.confirma(Pergunta_consulta(legenda))) return lote;
    const ContextoConsulta& c = motor.contexto();
    lote.nome_operador = motor.Linha_operador();
    acompanhamento.inicio(lote.nome_operador);
    const ParesSubstituicao pares = Le_pares_substituicao(c.configuracao);

    SessaoBureau sessao(c.ligacao, c.param, c.operador, [&](bool ativo) { acompanhamento.discando(ativo); });
    try {
        // Only the X.25 branch of abre returns a text, so returning without encerra skips no
        // hang-up: encerra acts on dial-up alone.
        if (auto recusa = sessao.abre()) {
            lote.fim = ResultadoLote::Fim::Recusada;
            lote.recusa = texto_falha_x25 + QLatin1Char('\n') + *recusa;
            return lote;
        }
        // Set before the loop, so a lot with no items also ends as Concluida; the two breaks below
        // overwrite it.
        lote.fim = ResultadoLote::Fim::Concluida;
        for (std::size_t n = 0; n < itens.quantidade; ++n) {
            if (acompanhamento.interrompe()) {
                lote.fim = ResultadoLote::Fim::Interrompida;
                break;
            }
            acompanhamento.antes_do_item(n);
            const Envio envio = itens.envio(n);
            const QString bruta = sessao.consulta(envio.valores);
            const Resposta resposta = motor.Prepara(envio.produto, bruta, lote.nome_operador, pares);
            DesfechoItem desfecho{envio.produto, resposta.retorno, std::nullopt, false, {}, {}, {}};
            if (resposta.retorno == retorno_respondida) {
                // Either a code comes back or desfecho.pendente is filled; the file shown below is
                // chosen on that.
                desfecho.codigo = jornaliza(motor, resposta, itens.linha(n), n, acompanhamento, desfecho);
                desfecho.restricao = Tem_restricao(resposta.pagina);
                desfecho.arquivo = desfecho.codigo
                                       ? QString::fromStdString(Caminho_pagina_jornal(c.dir_trabalho, *desfecho.codigo))
                                       : desfecho.pendente;
                if (desfecho.restricao) ++lote.ocorrencias;
            } else {
                desfecho.motivo = Motivo_falha(resposta.retorno, bruta);
                ++lote.falhas;
            }
            ++lote.consultados;
            acompanhamento.item(n, desfecho);
            // Tested after the item was counted and reported, so the kept item is part of
            // consultados.
            if (!desfecho.pendente.isEmpty()) {
                lote.fim = ResultadoLote::Fim::SemJornal;
                break;
            }
        }
    } catch (...) {
        encerra_em_silencio(sessao);
        throw;
    }
    // Outside the try, so a hang-up that fails here reaches the caller and is not attempted a
    // second time.
    sessao.encerra();
    return lote;
}

}  // namespace consulta
