// Small option parser for quiralctl commands: "--nome valor", "--nome=valor", "--chave",
// positionals, and "--help". Unknown options and missing values throw ErroUso.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quiralctl {

// Wrong usage, kept as its own type so it can be told from a failed operation; the commands' help
// texts give it exit code 2 and a failure 1.
class ErroUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All parsing happens in the constructor, so an object that exists holds only options its command
// declared. Names are stored and looked up without their leading dashes.
class Argumentos {
public:
    // `com_valor`: options that take a value; `chaves`: options that stand alone.
    Argumentos(const std::vector<std::string>& argumentos, const std::set<std::string>& com_valor,
               const std::set<std::string>& chaves = {}) {
        for (size_t i = 0; i < argumentos.size(); ++i) {
            const std::string& arg = argumentos[i];
            // Parsing goes on after a request for help, so an unknown option later in the line
            // still throws.
            if (arg == "--help" || arg == "-h") { ajuda_ = true; continue; }
            if (arg == "--") {
                // What follows a lone "--" is positional even when it begins with dashes.
                posicionais_.insert(posicionais_.end(), argumentos.begin() + i + 1, argumentos.end());
                break;
            }
            // Only a double dash marks an option here; "-x" is kept as a positional.
            if (!arg.starts_with("--") || arg.size() == 2) { posicionais_.push_back(arg); continue; }
            const auto igual = arg.find('=');
            // For "--pasta=dir" the sign is at index 7, so 5 characters from index 2 give "pasta".
            const std::string nome = arg.substr(2, igual == std::string::npos ? std::string::npos : igual - 2);
            if (com_valor.contains(nome)) {
                // "--nome=" stores an empty value, which valor returns as an empty string and not
                // as nullopt. A repeated option keeps its last value.
                if (igual != std::string::npos) valores_[nome] = arg.substr(igual + 1);
                else if (i + 1 < argumentos.size()) valores_[nome] = argumentos[++i];
                else throw ErroUso("a opção --" + nome + " precisa de um valor");
            } else if (chaves.contains(nome) && igual == std::string::npos) {
                chaves_.insert(nome);
            } else {
                // A standalone option written with "=" also ends here.
                throw ErroUso("opção desconhecida: " + arg);
            }
        }
    }

    bool ajuda() const { return ajuda_; }
    bool chave(const std::string& nome) const { return chaves_.contains(nome); }
    std::optional<std::string> valor(const std::string& nome) const {
        const auto it = valores_.find(nome);
        if (it == valores_.end()) return std::nullopt;
        return it->second;
    }
    const std::vector<std::string>& posicionais() const { return posicionais_; }

    // Throws unless there are between `minimo` and `maximo` positionals.
    void exige_posicionais(size_t minimo, size_t maximo) const {
        if (posicionais_.size() < minimo) throw ErroUso("faltam argumentos");
        // The index exists because there are more than `maximo` positionals; it names the first
        // one too many.
        if (posicionais_.size() > maximo) throw ErroUso("argumento a mais: " + posicionais_[maximo]);
    }

private:
    bool ajuda_ = false;
    std::map<std::string, std::string> valores_;
    std::set<std::string> chaves_;
    std::vector<std::string> posicionais_;
};

}  // namespace quiralctl
