/*
 * Compares each box shown with the front of a queue of expectations and replies with the answer
 * stored there. A mismatch throws and leaves the queue untouched, so pendentes() still lists the
 * expectation that failed. RoteiroInstalado hands a script to the message seam and keeps a plain
 * pointer through which the test fills and inspects it.
 */
#include "shell/comum/MensagemRoteiro.h"

namespace quiral {
namespace {

QString descreve(TipoCaixa tipo, const QString& titulo, const QString& texto) {
    return nome_tipo(tipo) + " [" + titulo + "] \"" + texto + "\"";
}

}  // namespace

MensagemRoteiro& MensagemRoteiro::espera(TipoCaixa tipo, const QString& texto, Botao resposta) {
    roteiro_.push_back({tipo, texto, std::nullopt, resposta});
    return *this;
}

MensagemRoteiro& MensagemRoteiro::espera(TipoCaixa tipo, const QString& titulo, const QString& texto,
                                         Botao resposta) {
    // The struct holds the text before the title, the reverse of this parameter list.
    roteiro_.push_back({tipo, texto, titulo, resposta});
    return *this;
}

MensagemRoteiro& MensagemRoteiro::espera_pergunta(const QString& texto, bool sim) {
    return espera(TipoCaixa::Pergunta, texto, sim ? Botao::Sim : Botao::Nao);
}

Botao MensagemRoteiro::mostra(const Caixa& caixa) {
    // Recorded before any check, so caixas() also contains a box that is about to be rejected.
    caixas_.push_back(caixa);
    const QString vinda = descreve(caixa.tipo, caixa.titulo, caixa.texto);
    if (roteiro_.empty())
        throw CaixaInesperada(("caixa não prevista no roteiro: " + vinda).toStdString());
    // A copy, because pop_front() below destroys the queued element while the answer is still
    // needed.
    const Esperada esperada = roteiro_.front();
    if (esperada.tipo != caixa.tipo || esperada.texto != caixa.texto ||
        (esperada.titulo && *esperada.titulo != caixa.titulo)) {
        throw CaixaInesperada(("caixa diferente da prevista: veio " + vinda + ", esperava " +
                               descreve(esperada.tipo, esperada.titulo.value_or("*"), esperada.texto))
                                  .toStdString());
    }
    // Catches a script that answers, say, Ok to a box offering Sim and Não, which an operator
    // could not do.
    if (!caixa.botoes.contains(esperada.resposta))
        throw CaixaInesperada(("a resposta do roteiro não é um botão da caixa: " + vinda).toStdString());
    roteiro_.pop_front();
    return esperada.resposta;
}

QString MensagemRoteiro::pendentes() const {
    QString texto;
    for (const auto& e : roteiro_) texto += descreve(e.tipo, e.titulo.value_or("*"), e.texto) + "\n";
    return texto;
}

RoteiroInstalado::RoteiroInstalado() {
    auto roteiro = std::make_unique<MensagemRoteiro>();
    // The seam owns the script, so this pointer is valid only until another back-end is installed.
    roteiro_ = roteiro.get();
    Mensagem::instala(std::move(roteiro));
}

// This frees the script and goes back to the default, not to a script that was installed before
// this one.
RoteiroInstalado::~RoteiroInstalado() { Mensagem::instala(nullptr); }

}  // namespace quiral
