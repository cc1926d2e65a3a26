// The run of a registration or a cancellation without any window: the choice of the local copy,
// the question, the bureau call, the answer rule, the local row or mark, and the recovery file
// when the bureau's records changed and the local copy could not follow (or when nobody knows
// whether they changed). Screens hand in what they send, answer through AcompanhamentoRegistro
// and show the one box the outcome carries. Nothing here shows a box.
//
// What is sent is what is kept: the request holds the texts and the row as they stood when the
// call started, so nothing edited meanwhile reaches the bureau or the local copy.
#pragma once

#include "registro/ExclusaoRegistro.h"
#include "registro/GravacaoInclusao.h"

#include "shell/comum/Mensagem.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quiral { class Relogio; }
namespace quiral::bureau { class LigacaoVelune; }

namespace registro {

struct PedidoInclusao {
    std::string exportacao;               // "RegistroCheque", "RegistroSPC"
    std::vector<std::string> argumentos;
    LinhaInclusao linha;                  // the REGISTRO row of an accepted registration
    QString pergunta;
    QString recusa;                       // first line of the refusal box
};

struct PedidoExclusao {
    std::vector<RegistroAtivo> ativos;    // the local look-up's rows
    QString nenhum_selecionado;           // the list closed without a choice
    QString pergunta;
    std::string exportacao;               // "CancelamentoCheque", "CancelamentoSPC"
    std::vector<std::string> argumentos;
    QString recusa;
    CamposRecuperacao identificacao;      // who was cancelled, for the recovery file (no password)
    int cod_usuario = 0;                  // who marks the copy cancelled
};

// What the front end decides and is told while a registration runs.
class AcompanhamentoRegistro {
public:
    virtual ~AcompanhamentoRegistro() = default;
    // The question before anything is sent; false ends the run.
    virtual bool confirma(const QString& pergunta) = 0;
    // More than one active copy: the code of the one to mark, nothing when none was chosen.
    virtual std::optional<int> escolhe(const std::vector<RegistroAtivo>& ativos) {
        (void)ativos;
        return std::nullopt;
    }
    // The call starts (true) or has returned (false).
    virtual void chamada(bool ativa) { (void)ativa; }
};

// One box for the operator.
struct AvisoRegistro {
    quiral::TipoCaixa tipo = quiral::TipoCaixa::Aviso;
    QString titulo;
    QString texto;
    bool operator==(const AvisoRegistro&) const = default;
};

struct DesfechoRegistro {
    enum class Fim {
        NaoConfirmada,   // No at the question: nothing sent
        NadaEscolhido,   // the list closed without a choice: nothing sent
        JaEnviado,       // this very record was registered already and its row is missing: not sent again
        Falha,           // the call failed before an answer: nothing done at the bureau
        Recusada,        // the bureau refused: nothing written
        Efetivada,       // accepted, and the local row written or marked
        SemCopiaLocal,   // accepted, but the local row could not be written or marked
        Incerta,         // no answer in time: nobody knows whether the bureau did it
        Abandonada,      // the program ended during the call: noted, nothing to show
    };
    Fim fim = Fim::NaoConfirmada;
    QString resposta;                 // the bureau's answer as received
    std::optional<int> codigo;        // COD_REGISTRO written or marked
    std::optional<AvisoRegistro> aviso;   // the box that tells the outcome
    std::optional<QString> erro;      // shown after it in the standard error box
};

struct ContextoRegistro {
    quiral::bureau::LigacaoVelune& ligacao;
    db::Transacao& transacao;          // the shared local transaction
    std::filesystem::path arquivo_recuperacao;
    const quiral::Relogio& relogio;
};

class MotorRegistro {
public:
    explicit MotorRegistro(ContextoRegistro contexto);

    DesfechoRegistro inclui(const PedidoInclusao& pedido, AcompanhamentoRegistro& acompanhamento);
    DesfechoRegistro exclui(const PedidoExclusao& pedido, AcompanhamentoRegistro& acompanhamento);

    const ContextoRegistro& contexto() const { return contexto_; }

private:
    // Runs the call; the desfecho is filled when it did not come back with an answer (with
    // `recusa`'s box first when one is given).
    std::optional<QString> chama(const std::string& exportacao, const std::vector<std::string>& argumentos,
                                 const QString& recusa, const std::string& cabecalho_incerto,
                                 const CamposRecuperacao& campos, AcompanhamentoRegistro& acompanhamento,
                                 DesfechoRegistro& desfecho);
    // Reads an answer that came back: false, with the desfecho filled, when its outcome is
    // unknown (noted in the recovery file) or the bureau refused the record.
    bool aceita(bool exclusao, const QString& recusa, const std::string& cabecalho_incerto,
                const CamposRecuperacao& campos, DesfechoRegistro& desfecho);
    // Appends to the recovery file; the text that says where it went, or why it could not.
    QString anota(const std::string& cabecalho, const CamposRecuperacao& campos, const QString& resposta);

    ContextoRegistro contexto_;
    // Registrations the bureau accepted whose row could not be written, by their fields.
    std::vector<CamposRecuperacao> aceitos_sem_linha_;
};

QString Mensagem_incerta(bool exclusao, const QString& resposta, const QString& anotacao);
QString Mensagem_ja_enviado(const std::filesystem::path& arquivo);
QString Mensagem_exclusao_sem_marca(int codigo, const QString& anotacao);

}  // namespace registro
