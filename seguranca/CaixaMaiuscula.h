// Edit boxes whose typed input is forced to upper case, as the user-name and new-password
// boxes require.
#pragma once

class QLineEdit;

namespace seguranca {

void Forca_maiusculas(QLineEdit* caixa);

}  // namespace seguranca
