// The start picture of a new installation (Imagem/Inicial.bmp), drawn by the project itself.
#pragma once

#include <QImage>

namespace quiralctl {

inline constexpr int largura_imagem_inicial = 347;
inline constexpr int altura_imagem_inicial = 306;

// Needs a QGuiApplication (fonts). White background: the main window may show it transparent.
QImage desenha_imagem_inicial();

}  // namespace quiralctl
