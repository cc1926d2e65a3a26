/*
 * Takes a registration or a cancellation from the operator's question to one DesfechoRegistro that
 * tells how it ended. inclui and exclui settle what concerns the local copy, ask, then pass the
 * call to chama and its answer to aceita; the local write comes after an answer that aceita let
 * through. chama and aceita fill the same desfecho their caller returns, so an empty or false
 * result means it is ready to go back as it stands. Registrations accepted without a local row are
 * remembered in the object itself, so they are known for as long as this MotorRegistro lives.
 */
#include "registro/MotorRegistro.h"

#include "registro/AcessoBureau.h"
#include "registro/InclusaoCheque.h"
#include "registro/RespostaRegistro.h"

#include "bureau/ExecutorChamada.h"
#include "shell/comum/Relogio.h"

#include <algorithm>

namespace registro {
namespace {

using Fim = DesfechoRegistro::Fim;

QString caminho(const std::filesystem::path& arquivo) { return QString::fromStdString(arquivo.string()); }

AvisoRegistro erro_transacao(const QString& texto) {
    return {quiral::TipoCaixa::Erro, quiral::titulo_transacao, texto};
}

// Restores the front end's word that the call is over however the call ends.
class ChamadaAtiva {
public:
    explicit ChamadaAtiva(AcompanhamentoRegistro& a) : a_(a) { a_.chamada(true); }
    ~ChamadaAtiva() { a_.chamada(false); }
    ChamadaAtiva(const ChamadaAtiva&) = delete;
    ChamadaAtiva& operator=(const ChamadaAtiva&) = delete;

private:
    AcompanhamentoRegistro& a_;
};

}  // namespace

QString Mensagem_incerta(bool exclusao, const QString& resposta, const QString& anotacao) {
    // Takes at most 45 characters after the three of the status: "999Tempo esgotado aguardando o
    // bureau." gives the sentence without its 999. An answer of three characters or fewer gives an
    // empty text, and the fixed sentence below takes its place.
    QString motivo = resposta.mid(3, 45).trimmed();
    if (motivo.isEmpty()) motivo = QStringLiteral("A resposta do bureau não chegou.");
    return QStringLiteral("Não se sabe se o registro de %1 foi efetivado no bureau.\r")
               .arg(exclusao ? QStringLiteral("exclusão") : QStringLiteral("inclusão")) +
           motivo + QLatin1Char('\r') + anotacao + QLatin1Char('\r') +
           QStringLiteral("Confirme com o bureau antes de enviar de novo.");
}

QString Mensagem_ja_enviado(const std::filesystem::path& arquivo) {
    return QStringLiteral("Este registro já foi efetivado no bureau e não será enviado de novo.\r"
                          "A cópia local não pôde ser gravada; os dados estão em %1 para serem lançados depois.")
        .arg(caminho(arquivo));
}

QString Mensagem_exclusao_sem_marca(int codigo, const QString& anotacao) {
    return QStringLiteral("Problemas na exclusão do registro.\rO registro foi excluído no bureau, mas a cópia local "
                          "(código %1) continua ativa.\r")
               .arg(codigo) +
           anotacao;
}

MotorRegistro::MotorRegistro(ContextoRegistro contexto) : contexto_(std::move(contexto)) {}

// Turns a std::exception from the write into the returned sentence, so callers can use it inside a
// catch block, or while building a message, without losing the outcome they are reporting.
QString MotorRegistro::anota(const std::string& cabecalho, const CamposRecuperacao& campos, const QString& resposta) {
    try {
        Acrescenta_bloco(contexto_.arquivo_recuperacao, cabecalho, campos, resposta, contexto_.relogio);
        return QStringLiteral("Os dados estão anotados em %1.").arg(caminho(contexto_.arquivo_recuperacao));
    } catch (const std::exception& falha) {
        // Both values go into one arg call, so a "%2" inside the path is not taken for the second
        // placeholder, as it would be with two chained calls.
        return QStringLiteral("Os dados também não puderam ser anotados em %1 (%2): anote-os antes de fechar a tela.")
            .arg(caminho(contexto_.arquivo_recuperacao), QString::fromStdString(falha.what()));
    }
}

std::optional<QString> MotorRegistro::chama(const std::string& exportacao, const std::vector<std::string>& argumentos,
                                            const QString& recusa, const std::string& cabecalho_incerto,
                                            const CamposRecuperacao& campos, AcompanhamentoRegistro& acompanhamento,
                                            DesfechoRegistro& desfecho) {
    try {
        // Lives inside the try block, so the front end hears chamada(false) before a handler below
        // writes to the recovery file or fills the desfecho.
        ChamadaAtiva ativa(acompanhamento);
        return Chama_registro(contexto_.ligacao, exportacao, argumentos);
    } catch (const quiral::bureau::ChamadaAbandonada&) {
        // The program is ending: whether the bureau got it is unknown, so it is noted.
        anota(cabecalho_incerto, campos, {});
        desfecho.fim = Fim::Abandonada;
    } catch (const std::exception& erro) {
        desfecho.fim = Fim::Falha;
        // An inclusion tells its refusal line first, with no answer to add.
        if (!recusa.isEmpty()) desfecho.aviso = erro_transacao(Mensagem_recusa(recusa, {}));
        // With an empty recusa, as exclui passes it, aviso stays unset and this text is all there
        // is to show.
        desfecho.erro = QString::fromStdString(erro.what());
    }
    return std::nullopt;
}

bool MotorRegistro::aceita(bool exclusao, const QString& recusa, const std::string& cabecalho_incerto,
                           const CamposRecuperacao& campos, DesfechoRegistro& d) {
    // Has to come before the acceptance check: these answers start with 999, which
    // Le_resposta_registro would count as a refusal, and the operator would read that nothing was
    // registered when that is not known.
    if (Resultado_incerto(d.resposta)) {
        d.fim = Fim::Incerta;
        d.aviso = erro_transacao(Mensagem_incerta(exclusao, d.resposta, anota(cabecalho_incerto, campos, d.resposta)));
        return false;
    }
    if (!Le_resposta_registro(d.resposta).aceita) {
        d.fim = Fim::Recusada;
        d.aviso = erro_transacao(Mensagem_recusa(recusa, d.resposta));
        return false;
    }
    return true;
}

DesfechoRegistro MotorRegistro::inclui(const PedidoInclusao& pedido, AcompanhamentoRegistro& acompanhamento) {
    DesfechoRegistro d;
    // The same fields identify the record in aceitos_sem_linha_ and go to the recovery file if the
    // outcome is unknown.
    const CamposRecuperacao campos = Campos_recuperacao(pedido.linha);
    // The fields are compared as a whole: a record that differs in one of them counts as another
    // and goes on to the question.
    if (std::find(aceitos_sem_linha_.begin(), aceitos_sem_linha_.end(), campos) != aceitos_sem_linha_.end()) {
        d.fim = Fim::JaEnviado;
        d.aviso = AvisoRegistro{quiral::TipoCaixa::Alerta, quiral::titulo_transacao,
                                Mensagem_ja_enviado(contexto_.arquivo_recuperacao)};
        return d;
    }
    if (!acompanhamento.confirma(pedido.pergunta)) return d;

    const auto resposta =
        chama(pedido.exportacao, pedido.argumentos, pedido.recusa, INCLUSAO_INCERTA, campos, acompanhamento, d);
    if (!resposta) return d;
    d.resposta = *resposta;
    if (!aceita(false, pedido.recusa, INCLUSAO_INCERTA, campos, d)) return d;
    try {
        // The recovery file goes along because the bureau has already accepted the record: if the
        // row cannot be written, its data must still be kept somewhere.
        d.codigo = Guarda_inclusao(contexto_.transacao, pedido.linha, d.resposta, contexto_.arquivo_recuperacao,
                                   contexto_.relogio);
    } catch (const FalhaGravacaoInclusao& falha) {
        // In force at the bureau: the same record must not go out again from here.
        aceitos_sem_linha_.push_back(campos);
        d.fim = Fim::SemCopiaLocal;
        d.aviso = erro_transacao(falha.mensagem());
        d.erro = QString::fromStdString(falha.what());
        return d;
    }
    d.fim = Fim::Efetivada;
    d.aviso = AvisoRegistro{quiral::TipoCaixa::Aviso, quiral::titulo_atencao, SUCESSO_INCLUSAO};
    return d;
}

DesfechoRegistro MotorRegistro::exclui(const PedidoExclusao& pedido, AcompanhamentoRegistro& acompanhamento) {
    DesfechoRegistro d;
    // 0 stands for no local row to mark; the cancellation can still be sent.
    int codigo = 0;
    switch (Selecao_de(pedido.ativos)) {
        case Selecao::nenhum: break;   // the bureau may hold registrations made elsewhere
        case Selecao::um: codigo = pedido.ativos.front().COD_REGISTRO; break;
        case Selecao::lista:
            // An empty choice becomes 0 and ends the run before the question, which is also what
            // the default escolhe leads to.
            codigo = acompanhamento.escolhe(pedido.ativos).value_or(0);
            if (codigo <= 0) {
                d.fim = Fim::NadaEscolhido;
                d.erro = pedido.nenhum_selecionado;
                return d;
            }
            break;
    }
    if (!acompanhamento.confirma(pedido.pergunta)) return d;

    CamposRecuperacao campos = pedido.identificacao;
    // Added once the choice is made, so a note in the recovery file names the row that is left to
    // mark.
    if (codigo > 0) campos.emplace_back("COD_REGISTRO", std::to_string(codigo));
    // The refusal line is held back here, so a failed call shows its error text alone; aceita gets
    // the line below for an actual refusal.
    const auto resposta = chama(pedido.exportacao, pedido.argumentos, {}, EXCLUSAO_INCERTA, campos, acompanhamento, d);
    if (!resposta) return d;
    d.resposta = *resposta;
    if (!aceita(true, pedido.recusa, EXCLUSAO_INCERTA, campos, d)) return d;
    // With codigo 0 an accepted cancellation skips the mark and still ends as Efetivada, with
    // d.codigo empty.
    if (codigo > 0) {
        try {
            Marca_excluido(contexto_.transacao, codigo, contexto_.relogio.hoje(), pedido.cod_usuario);
        } catch (const std::exception& erro) {
            d.fim = Fim::SemCopiaLocal;
            d.aviso = erro_transacao(
                Mensagem_exclusao_sem_marca(codigo, anota(EXCLUSAO_NAO_MARCADA, campos, d.resposta)));
            d.erro = QString::fromStdString(erro.what());
            return d;
        }
        d.codigo = codigo;
    }
    d.fim = Fim::Efetivada;
    d.aviso = AvisoRegistro{quiral::TipoCaixa::Aviso, quiral::titulo_atencao, SUCESSO_EXCLUSAO};
    return d;
}

}  // namespace registro
