// A lot through the engine: the question, one connection for the whole lot, one query per item
// in order, each answered item journaled and committed on its own, and the connection closed on
// every way out. A failed item ("9") is neither journaled nor kept, and the run goes on.
// An answered item is paid for: when its journal write fails, the front end may attach the
// database again and have it written again, or keep it elsewhere; the run then stops.
#pragma once

#include "consulta/motor/MotorConsulta.h"

#include <QDateTime>

#include <cstddef>
#include <functional>
#include <optional>

namespace consulta {

// The items of the run, by their place in the run (0 to quantidade - 1).
struct ItensLote {
    std::size_t quantidade = 0;
    std::function<Envio(std::size_t)> envio;          // decided right before the item's query
    std::function<LinhaJornal(std::size_t)> linha;    // taken when the item's answer is kept
};

// What became of one item.
struct DesfechoItem {
    std::string produto;        // the product actually consulted
    QString retorno;            // "00" when journaled; otherwise the status ("XX": cut short)
    std::optional<int> codigo;  // COD_CONSULTA when journaled
    bool restricao = false;     // RESULTADO "1"
    QString arquivo;            // the journal's page, when journaled
    QString pendente;           // answered but not journaled: where the front end kept it
    QString motivo;             // failed: why, in the operator's words (Motivo_falha)
    bool falhou() const { return !codigo.has_value() && pendente.isEmpty(); }
};

// An answered item whose journal write failed, with all it takes to journal it later.
struct ConsultaNaoJornalizada {
    ContextoJornal contexto;
    LinhaJornal linha;
    QString pagina;
    QDateTime momento;   // of the answer: the row's DATA and HORA
};

struct ResultadoLote {
    enum class Fim {
        NaoConfirmada,   // No to the question: nothing sent, the lot not consulted
        Recusada,        // the X.25 connect was refused before the first item
        Concluida,       // every item was reached
        Interrompida,    // the front end stopped the run between two items
        SemJornal,       // an answered item could not be journaled and was kept elsewhere: stopped after it
    };
    Fim fim = Fim::NaoConfirmada;
    std::string nome_operador;
    QString recusa;             // Recusada: the packet-network sentence, a line break, the library's text
    std::size_t consultados = 0;
    int ocorrencias = 0, falhas = 0;
};

class AcompanhamentoLote {
public:
    virtual ~AcompanhamentoLote() = default;
    virtual bool confirma(const QString& pergunta) = 0;
    // The run starts: the lot is consulted from here on.
    virtual void inicio(const std::string& nome_operador) { (void)nome_operador; }
    virtual void discando(bool ativo) { (void)ativo; }
    // Item n is about to be sent.
    virtual void antes_do_item(std::size_t n) { (void)n; }
    // Item n was answered (and journaled) or failed.
    virtual void item(std::size_t n, const DesfechoItem& desfecho) {
        (void)n;
        (void)desfecho;
    }
    // Asked before each item: true stops the run there.
    virtual bool interrompe() const { return false; }
    // The journal write of an answered item failed (`tentativa` times so far): true when the
    // database was attached again and the write should be tried again.
    virtual bool religa_banco(int tentativa, const ErroJornal& erro) {
        (void)tentativa;
        (void)erro;
        return false;
    }
    // Still not journaled: where the item was kept for a later journal, or nothing, and the run
    // throws the ErroJornal.
    virtual std::optional<QString> guarda_nao_jornalizado(std::size_t n, const ConsultaNaoJornalizada& consulta,
                                                          const ErroJornal& erro) {
        (void)n;
        (void)consulta;
        (void)erro;
        return std::nullopt;
    }
};

// Journal failures that the front end neither mends nor keeps throw ErroJornal after the items
// before it were reported; library failures
// throw quiral::Erro; quiral::bureau::ChamadaAbandonada when the program ends during a call.
ResultadoLote Executa_lote(const MotorConsulta& motor, const QString& legenda, const ItensLote& itens,
                           AcompanhamentoLote& acompanhamento);

}  // namespace consulta
