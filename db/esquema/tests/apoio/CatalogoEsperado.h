// The catalogue of the database as installed, for tests that compare against it.
#pragma once

#include "db/esquema/tests/apoio/Catalogo.h"

namespace esquema::teste {

Catalogo catalogo_instalado();

}  // namespace esquema::teste
