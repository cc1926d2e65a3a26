// Scripted message seam for tests: every box must have been announced, in order, with its
// answer. A box the script did not expect throws CaixaInesperada, so a test fails instead of
// blocking. Every box shown is recorded.
#pragma once

#include "shell/comum/Mensagem.h"

#include <QString>

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quiral {

// Deliberately not caught by executa_acao: a stray box must reach the test.
class CaixaInesperada : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class MensagemRoteiro : public Mensagem {
public:
    struct Esperada {
        TipoCaixa tipo;
        QString texto;
        std::optional<QString> titulo;   // unchecked when absent
        Botao resposta;
    };

    MensagemRoteiro& espera(TipoCaixa tipo, const QString& texto, Botao resposta = Botao::Ok);
    MensagemRoteiro& espera(TipoCaixa tipo, const QString& titulo, const QString& texto,
                            Botao resposta = Botao::Ok);
    MensagemRoteiro& espera_pergunta(const QString& texto, bool sim);

    Botao mostra(const Caixa& caixa) override;

    const std::vector<Caixa>& caixas() const { return caixas_; }
    bool cumprido() const { return roteiro_.empty(); }
    // Boxes still expected, as text for an assertion message.
    QString pendentes() const;

private:
    std::deque<Esperada> roteiro_;
    std::vector<Caixa> caixas_;
};

// Installs a script for the life of a test and restores the default seam afterwards.
class RoteiroInstalado {
public:
    RoteiroInstalado();
    ~RoteiroInstalado();
    RoteiroInstalado(const RoteiroInstalado&) = delete;
    RoteiroInstalado& operator=(const RoteiroInstalado&) = delete;
    MensagemRoteiro& operator*() { return *roteiro_; }
    MensagemRoteiro* operator->() { return roteiro_; }
private:
    MensagemRoteiro* roteiro_;
};

}  // namespace quiral
