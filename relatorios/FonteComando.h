// Rows of an open query as report rows: texts as UTF-8, integers, centavos, dates and times;
// null fields are left out.
#pragma once

#include "db/Banco.h"
#include "relatorios/FonteDados.h"

namespace relatorios {

Valor valor_banco(const db::Valor& valor);

class FonteComando : public FonteDados {
public:
    // `comando` must be open (abre()); the source fetches from it.
    explicit FonteComando(db::Comando& comando) : comando_(comando) {}
    bool proxima(Linha& linha) override;

private:
    db::Comando& comando_;
    std::vector<std::string> campos_;
};

}  // namespace relatorios
