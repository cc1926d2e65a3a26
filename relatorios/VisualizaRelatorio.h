// The window side of the reports: the preview from which the operator prints, and printing
// through the system's print service.
#pragma once

#include "relatorios/Paginador.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace relatorios {

// Paints the report on a printer, full page on the report's paper.
void imprime(const DocumentoPosto& documento, QPrinter& impressora);

// A preview of the report (freed when closed) that prints on the printer chosen in it; the
// caller shows it (exec() for the modal preview the report screens use).
QPrintPreviewDialog* cria_visualizacao(const DocumentoPosto& documento, QWidget* pai = nullptr);

// Shows the preview and waits until it is closed.
void Visualiza_relatorio(const DocumentoPosto& documento, QWidget* pai = nullptr);

}  // namespace relatorios
