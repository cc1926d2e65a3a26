// Paints a laid-out report on any paged device: a PDF writer here, a printer or the preview
// in VisualizaRelatorio. The device's page is set to the report's paper with no margins, so
// millimetres are counted from the paper's corner as the layout counts them.
#pragma once

#include "relatorios/Paginador.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace relatorios {

// Paper size and zero margins on the device (call before painting starts).
void prepara_dispositivo(QPagedPaintDevice& dispositivo, const DocumentoPosto& documento);

// Paints every page on a painter already active on `dispositivo`, asking for a new page
// between pages.
void desenha(const DocumentoPosto& documento, QPainter& pintor, QPagedPaintDevice& dispositivo);

// Writes the report to a PDF file; throws std::runtime_error when the file cannot be written.
void grava_pdf(const DocumentoPosto& documento, const QString& arquivo);

}  // namespace relatorios
