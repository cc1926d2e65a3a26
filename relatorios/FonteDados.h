// Where a report's rows come from: a database query, or a vector in tests.
#pragma once

#include "relatorios/LayoutRelatorio.h"

#include <cstddef>
#include <vector>

namespace relatorios {

class FonteDados {
public:
    virtual ~FonteDados() = default;
    // Fills `linha` with the next row; false at the end.
    virtual bool proxima(Linha& linha) = 0;
};

class FonteVetor : public FonteDados {
public:
    explicit FonteVetor(std::vector<Linha> linhas) : linhas_(std::move(linhas)) {}
    bool proxima(Linha& linha) override {
        if (indice_ >= linhas_.size()) return false;
        linha = linhas_[indice_++];
        return true;
    }

private:
    std::vector<Linha> linhas_;
    std::size_t indice_ = 0;
};

}  // namespace relatorios
