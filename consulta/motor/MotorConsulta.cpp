/*
 * Takes one consultation from the operator's confirmation to its journal row, and offers the same
 * steps singly for callers that run their own loop. In executa the raw answer becomes a page in
 * Responde, the front end is asked whether to keep it, and Jornaliza writes it. A refused
 * connection follows the same path as an answer, with an empty product. The journal writer is
 * created on first use and kept between calls until a write fails.
 */
#include "consulta/motor/MotorConsulta.h"

#include "consulta/resposta/LinhaOperador.h"
#include "consulta/resposta/PaginaResposta.h"

#include "bureau/LigacaoVelune.h"
#include "shell/comum/ArquivoConfiguracao.h"

namespace consulta {

MotorConsulta::MotorConsulta(ContextoConsulta contexto) : contexto_(std::move(contexto)) {}

std::string MotorConsulta::Linha_operador() const {
    return Nome_operador(contexto_.transacao, contexto_.operador.usuario);
}

Resposta MotorConsulta::Prepara(const std::string& produto, const QString& bruta, const std::string& nome_operador,
                                const ParesSubstituicao& pares) const {
    const auto tratada = Trata_resposta(bruta, QString::fromStdString(nome_operador), pares);
    const auto exibicao = Regra_exibicao(tratada.retorno, tratada.texto);
    // Status and page are those of the display rule, which may differ from what Trata_resposta
    // found. The path stays empty; Responde fills it in.
    return {produto, exibicao.retorno, exibicao.pagina, {}};
}

Resposta MotorConsulta::Responde(const std::string& produto, const QString& bruta,
                                 const std::string& nome_operador) const {
    Resposta r = Prepara(produto, bruta, nome_operador, Le_pares_substituicao(contexto_.configuracao));
    r.arquivo = QString::fromStdString(contexto_.dir_trabalho) + arquivo_pagina_atual;
    Grava_pagina(r.arquivo, r.pagina);
    return r;
}

int MotorConsulta::Jornaliza(const Resposta& resposta, const LinhaJornal& linha) const {
    // Created inside a const method, which is why the member is mutable.
    if (!diario_) diario_ = std::make_unique<DiarioConsultas>(contexto_.transacao);
    try {
        return diario_->grava({contexto_.dir_trabalho, resposta.produto, contexto_.codusuario, contexto_.operador.usuario},
                              linha, resposta.pagina, contexto_.relogio);
    } catch (const ErroJornal&) {
        diario_.reset();   // its statements may belong to an attachment that is gone: prepared again next time
        throw;
    }
}

Resultado MotorConsulta::executa(const ItemConsulta& item, Acompanhamento& acompanhamento) {
    Resultado resultado;
    if (!acompanhamento.confirma(Pergunta_consulta(item.legenda))) return resultado;
    resultado.nome_operador = Linha_operador();
    acompanhamento.inicio(resultado.nome_operador);

    std::string produto;
    QString bruta;
    {
        // The inner block destroys the session before the answer is handled, so over X.25 the
        // dialling state is reported as over before any page is shown, also on an early return or
        // a throw.
        SessaoBureau sessao(contexto_.ligacao, contexto_.param, contexto_.operador,
                            [&](bool ativo) { acompanhamento.discando(ativo); });
        try {
            if (auto recusa = sessao.abre()) {
                // The connect was refused: its text is the answer, nothing was chosen or sent.
                bruta = *recusa;
            } else if (acompanhamento.abandonada()) {
                resultado.fim = Resultado::Fim::Abandonada;
                return resultado;
            } else {
                const Envio envio = item.envio();
                produto = envio.produto;
                bruta = sessao.consulta(envio.valores);
                sessao.encerra();
            }
        } catch (...) {
            // With the front end gone, whatever was thrown is dropped and the run ends as
            // Abandonada; otherwise the exception goes on unchanged.
            if (acompanhamento.abandonada()) {
                resultado.fim = Resultado::Fim::Abandonada;
                return resultado;
            }
            throw;
        }
    }
    // Asked again because the front end may have gone while the query ran; past this point the
    // page file and the journal are written.
    if (acompanhamento.abandonada()) {
        resultado.fim = Resultado::Fim::Abandonada;
        return resultado;
    }

    resultado.fim = Resultado::Fim::Respondida;
    resultado.resposta = Responde(produto, bruta, resultado.nome_operador);
    // Called for every status, failures and refused connections included. The journal needs both a
    // retorno_respondida status and a true from here, so an answered page the front end declines
    // ends as Respondida without a code.
    const bool guarda = acompanhamento.resposta(*resultado.resposta);
    if (resultado.resposta->retorno != retorno_respondida || !guarda) return resultado;
    resultado.codigo = Jornaliza(*resultado.resposta, item.linha());
    resultado.restricao = Tem_restricao(resultado.resposta->pagina);
    return resultado;
}

}  // namespace consulta
