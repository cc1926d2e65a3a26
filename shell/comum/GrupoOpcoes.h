// A radio group built from its choices: one button per choice inside a group box, the
// buttons named "<group>_<position>" so tests reach them by name, exactly one checked.
#pragma once

#include <QButtonGroup>
#include <QStringList>

class QGroupBox;

namespace quiral {

class GrupoOpcoes {
public:
    GrupoOpcoes(QGroupBox* grupo, const QStringList& opcoes, int marcada = 0);

    int marcada() const { return botoes_->checkedId(); }
    void marca(int posicao);
    // Emits idClicked when the operator picks a choice.
    QButtonGroup* botoes() const { return botoes_; }

private:
    QButtonGroup* botoes_;
};

}  // namespace quiral
