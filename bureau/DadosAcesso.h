// Where the bureau is and the product operator that signs its calls: what every consultation
// and registration call carries besides its own fields.
#pragma once

#include <string>

namespace quiral::bureau {

struct AcessoBureau {
    std::string host;
    std::string porta;
    std::string usuario;
    std::string senha;
};

}  // namespace quiral::bureau
