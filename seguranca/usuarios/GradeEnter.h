// Enter in a grid moves to the next column (to the first column of the next row at the end of
// a row), instead of the screen's next control.
#pragma once

class QTableWidget;

namespace seguranca {

void Enter_proxima_coluna(QTableWidget* grade);

}  // namespace seguranca
