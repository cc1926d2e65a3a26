// The run of a consultation without any window: the question, the operator line, the bureau
// call over the access mode, the answer page and the journal. Screens and tools are front ends:
// they hand in the context, answer through Acompanhamento and show the outcome. Nothing here
// shows a box or writes the shared run-time state.
//
// A single consultation is `executa`; a lot is `Executa_lote` (ExecucaoLote.h), built on the
// same pieces: one SessaoBureau for the lot, `Prepara` and, for an answered item, `Jornaliza`.
#pragma once

#include "consulta/motor/SessaoBureau.h"
#include "consulta/resposta/GravaConsulta.h"
#include "consulta/resposta/TrataResposta.h"
#include "db/tabelas/Param.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quiral {
class ArquivoConfiguracao;
class Relogio;
}  // namespace quiral
namespace quiral::bureau { class LigacaoVelune; }

namespace consulta {

// What goes out for one item, decided right before its query (the cheque screens choose the
// product by value there).
struct Envio {
    std::string produto;   // the product actually consulted
    Slots valores;        // the 30 slots
};

struct ItemConsulta {
    QString legenda;                   // the caption trimmed, as the question names it
    std::function<Envio()> envio;
    std::function<LinhaJornal()> linha;   // the journal row, taken when the answer is kept
};

struct ContextoConsulta {
    quiral::bureau::LigacaoVelune& ligacao;
    db::Transacao& transacao;          // the shared local transaction
    const db::Param& param;
    Operador operador;                 // v_usuario, v_senha
    std::string dir_trabalho;          // v_dir_trabalho, ending with "/"
    int codusuario = 0;                // v_codusuario
    const quiral::ArquivoConfiguracao& configuracao;   // find-and-replace pairs, read on every answer
    const quiral::Relogio& relogio;
};

// The page an answer becomes, whatever its status.
struct Resposta {
    std::string produto;   // the product actually consulted
    QString retorno;       // status after the display rule: "00" kept, "XX" too short, else the bureau's
    QString pagina;        // as written to consultatmp.htm and shown
    QString arquivo;       // the full path of consultatmp.htm
};

struct Resultado {
    enum class Fim {
        NaoConfirmada,   // the operator answered No: nothing was sent
        Abandonada,      // the front end went away during the call: the answer was dropped
        Respondida,      // an answer came back and was handled
    };
    Fim fim = Fim::NaoConfirmada;
    std::string nome_operador;           // the operator line's name (v_nome_usuario)
    std::optional<Resposta> resposta;
    std::optional<int> codigo;           // COD_CONSULTA when journaled
    bool restricao = false;              // RESULTADO "1" (only meaningful when journaled)
};

// What the front end decides and shows while the run goes on.
class Acompanhamento {
public:
    virtual ~Acompanhamento() = default;
    // The question before anything is sent; false abandons the run.
    virtual bool confirma(const QString& pergunta) = 0;
    // The call is about to start (the operator line is known).
    virtual void inicio(const std::string& nome_operador) { (void)nome_operador; }
    // An X.25 dial or query is under way (true), or over (false).
    virtual void discando(bool ativo) { (void)ativo; }
    // The front end went away: the answer is dropped, nothing is shown or kept.
    virtual bool abandonada() const { return false; }
    // The page is written and may be shown; false keeps it out of the journal.
    virtual bool resposta(const Resposta& resposta) {
        (void)resposta;
        return true;
    }
};

class MotorConsulta {
public:
    explicit MotorConsulta(ContextoConsulta contexto);

    // One item from the question to the journal. Failures are thrown: quiral::Erro (the link
    // library, the packet network, a refused text), ErroJornal (the journal, rolled back),
    // quiral::bureau::ChamadaAbandonada (the program is ending).
    Resultado executa(const ItemConsulta& item, Acompanhamento& acompanhamento);

    // The pieces of a run, for a lot.
    std::string Linha_operador() const;   // the operator's display name (v_nome_usuario)
    // Trata_resposta and the display rule on a raw answer; writes consultatmp.htm.
    Resposta Responde(const std::string& produto, const QString& bruta, const std::string& nome_operador) const;
    // The same without writing any file, with the replacement pairs read once by the caller.
    Resposta Prepara(const std::string& produto, const QString& bruta, const std::string& nome_operador,
                     const ParesSubstituicao& pares) const;
    // Journals an answered item: page file, CONSULTA row, commit retaining. Returns the code.
    int Jornaliza(const Resposta& resposta, const LinhaJornal& linha) const;

    const ContextoConsulta& contexto() const { return contexto_; }

private:
    ContextoConsulta contexto_;
    mutable std::unique_ptr<DiarioConsultas> diario_;   // prepared on the first answer journaled
};

inline QString Pergunta_consulta(const QString& legenda) {
    return QStringLiteral("Deseja realmente consultar ") + legenda + QStringLiteral(" ?");
}

}  // namespace consulta
