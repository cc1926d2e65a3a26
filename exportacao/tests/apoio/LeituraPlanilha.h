// Reads a written XLSX back through openpyxl (le_planilha.py), so a test sees what a spreadsheet
// program sees: each cell's kind (texto, numero, data, hora, vazio), value and number format.
// Also a CSV file read back as the bytes and fields a spreadsheet program splits.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace exportacao::teste {

struct CelulaLida {
    QString tipo, valor, formato;
};

struct PlanilhaLida {
    std::vector<QString> folhas;                                      // in order
    std::map<QString, std::vector<std::vector<CelulaLida>>> celulas;   // sheet -> rows -> cells (0-based)
    // The cell at row `linha`, column `coluna` (0-based) of `folha` (the first sheet when empty);
    // kind "vazio" when absent.
    CelulaLida celula(int linha, int coluna, const QString& folha = {}) const;
    int linhas(const QString& folha = {}) const;
};

// Fails the test (ADD_FAILURE) when the script fails.
PlanilhaLida Le_xlsx(const std::string& arquivo);

struct CsvLido {
    bool bom = false;                     // starts with EF BB BF
    bool crlf = true;                     // every row ends with CR LF
    std::vector<QStringList> linhas;      // fields split at ";" outside quotes, quotes undone
};
CsvLido Le_csv(const std::string& arquivo);

}  // namespace exportacao::teste
