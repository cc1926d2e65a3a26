/*
 * Holds two process-wide maps, screen factories by instance name and observers by number. A
 * registration, or a removal that found its name, runs the observers, which are not told what
 * changed.
 */
#include "shell/nucleo/RegistroTelas.h"

#include <map>

namespace nucleo {

namespace {

// Function-local statics: registrations run during static initialisation of other libraries.
std::map<std::string, FabricaTela>& fabricas() {
    static std::map<std::string, FabricaTela> m;
    return m;
}

std::map<int, RegistroTelas::Observador>& observadores() {
    static std::map<int, RegistroTelas::Observador> m;
    return m;
}

void avisa() {
    // Runs over a copy, so a callback may add or drop observers without invalidating the loop.
    auto copia = observadores();
    for (auto& [id, o] : copia) o();
}

}  // namespace

namespace RegistroTelas {

bool registra(const std::string& instancia, FabricaTela fabrica) {
    fabricas()[instancia] = std::move(fabrica);
    avisa();
    return true;
}

void remove(const std::string& instancia) {
    if (fabricas().erase(instancia)) avisa();
}

const FabricaTela* procura(const std::string& instancia) {
    auto it = fabricas().find(instancia);
    // The pointer leads into the map itself, so it dangles once that name is removed.
    return it == fabricas().end() ? nullptr : &it->second;
}

bool existe(const std::string& instancia) { return procura(instancia) != nullptr; }

int observa(Observador observador) {
    static int proximo = 0;
    observadores()[++proximo] = std::move(observador);
    return proximo;
}

void deixa_de_observar(int id) { observadores().erase(id); }

}  // namespace RegistroTelas

}  // namespace nucleo
