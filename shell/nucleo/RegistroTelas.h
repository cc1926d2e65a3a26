// Screens that the main window opens from its menu, registered by instance name
// ("F_HISTORICO", "F_CONSULTA2", ...). A menu entry whose screen is not registered stays
// disabled, so nothing pretends to work before its screen exists.
//
// A screen library registers itself from its own .cpp:
//     static const bool registrada = nucleo::RegistroTelas::registra("F_HISTORICO",
//         {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_HISTORICO(c, pai); },
//          nucleo::ExibicaoTela::Filha});
// and, in its CMakeLists.txt, asks to be linked whole into Zelvo (so the registration is kept):
//     set_property(GLOBAL APPEND PROPERTY QUIRAL_TELAS_ZELVO <its library target>)
#pragma once

#include "shell/nucleo/ContextoTela.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace nucleo {

enum class ExibicaoTela {
    Filha,    // MDI child of the main window
    Modal,    // modal dialog, freed when closed
    Avulsa,   // ordinary top-level window, not an MDI child
};

struct FabricaTela {
    std::function<QWidget*(const ContextoTela& contexto, QWidget* pai)> cria;
    ExibicaoTela exibicao = ExibicaoTela::Filha;
};

namespace RegistroTelas {

bool registra(const std::string& instancia, FabricaTela fabrica);   // replaces an earlier one
void remove(const std::string& instancia);
const FabricaTela* procura(const std::string& instancia);
bool existe(const std::string& instancia);

// Called whenever the set of screens changes (the main window refreshes its menu).
using Observador = std::function<void()>;
int observa(Observador observador);
void deixa_de_observar(int id);

}  // namespace RegistroTelas

}  // namespace nucleo
