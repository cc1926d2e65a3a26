/*
 * Builds one radio button per choice and uses the choice's index as its button id, so the checked
 * id is the position in the list.
 */
#include "shell/comum/GrupoOpcoes.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quiral {

GrupoOpcoes::GrupoOpcoes(QGroupBox* grupo, const QStringList& opcoes, int marcada)
    : botoes_(new QButtonGroup(grupo)) {
    QLayout* disposicao = grupo->layout() ? grupo->layout() : new QVBoxLayout(grupo);
    for (qsizetype i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes[i], grupo);
        opcao->setObjectName(QStringLiteral("%1_%2").arg(grupo->objectName()).arg(i));
        disposicao->addWidget(opcao);
        botoes_->addButton(opcao, int(i));
    }
    marca(marcada);
}

void GrupoOpcoes::marca(int posicao) {
    // A position without a button leaves the current mark unchanged; from the constructor that
    // means nothing is checked and marcada() gives -1.
    if (auto* botao = botoes_->button(posicao)) botao->setChecked(true);
}

}  // namespace quiral
