// Message seam for unattended runs of a whole program (process-level tests, scripted demos):
// with QUIRAL_MENSAGENS=<file> every box is appended to that file as one line
// "kind<TAB>caption<TAB>text" (line breaks in the text written as \n), and questions are answered
// in order from QUIRAL_RESPOSTAS ("Sim,Nao,..."). A question with no answer left ends the process
// with exit code 3 rather than guessing.
#pragma once

#include "shell/comum/Mensagem.h"

#include <QStringList>

namespace quiral {

class MensagemArquivo : public Mensagem {
public:
    MensagemArquivo(QString caminho, QStringList respostas);
    Botao mostra(const Caixa& caixa) override;

    static constexpr int codigo_saida_sem_resposta = 3;

private:
    QString caminho_;
    QStringList respostas_;
};

}  // namespace quiral
