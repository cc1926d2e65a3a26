// The XLSX library's error codes and the system's file errors as the operator reads them.
#pragma once

#include <QString>

namespace exportacao {

// A sentence in Portuguese for a libxlsxwriter error code (lxw_error); never the library's
// own English text.
QString Texto_erro_xlsx(int erro);

// A sentence in Portuguese for the errno of a failed file operation.
QString Texto_erro_sistema(int erro);

}  // namespace exportacao
