/*
 * mkdtemp picks an unused name and creates the folder in one step, so tests running side by side
 * do not collide.
 */
#pragma once
// A fresh folder per test, removed with its contents afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "velune-x25-XXXXXX").string();
        caminho_ = mkdtemp(modelo.data());
    }
    ~PastaTemporaria() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code e;
        std::filesystem::remove_all(caminho_, e);
    }
    const std::filesystem::path& caminho() const { return caminho_; }

private:
    std::filesystem::path caminho_;
};
