#pragma once

#include <stdexcept>

namespace seguranca {

// Raised when a stored password text cannot be decoded, or a password or key cannot be
// encoded; what() is the sentence shown to the operator.
class ErroCodec : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace seguranca
