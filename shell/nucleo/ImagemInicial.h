// The start picture, PARAM.DIR_IMAGEM followed by "inicial.bmp". File names that differ only in
// case are the same file here, as they were where the data came from.
#pragma once

#include <QString>

class QLabel;

namespace nucleo {

// The existing file in `pasta` whose name matches `nome` without regard to case (an exact
// match first); empty when there is none.
QString Localiza_arquivo(const QString& pasta, const QString& nome);

// Shows the picture scaled into the label, keeping its proportions. A missing or unreadable
// file leaves the label empty: the picture is decoration, start-up goes on without it.
bool Carrega_imagem_inicial(QLabel* imagem, const QString& dir_imagem);

}  // namespace nucleo
