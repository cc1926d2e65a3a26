#pragma once
// Runs a configured command with its arguments, straight (no shell), and waits for it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velune::discada {

// A command setting split at blanks ("sudo pon" -> {"sudo", "pon"}).
std::vector<std::string> divide_comando(const std::string& comando);

// Exit status (a signal counts as failure, 128 + signal), or nullopt when the program could
// not be started, did not end in time or `parar` (asked every few milliseconds, when given)
// said so (it is then killed).
std::optional<int> executa(const std::vector<std::string>& argumentos, std::chrono::milliseconds limite,
                           const std::function<bool()>& parar = {});

}  // namespace velune::discada
