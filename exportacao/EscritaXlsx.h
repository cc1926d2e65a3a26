// The XLSX writer: libxlsxwriter in constant-memory mode (each row goes to a temporary file as
// soon as the next one starts, so a million rows take the memory of one). Money is a number
// with the "#,##0.00" format, dates "dd/mm/yyyy", times "hh:mm:ss", integers plain numbers;
// the title row is bold and stays in view. A table longer than a sheet's rows goes on in new
// sheets ("Nome (2)", ...) with the title row again.
#pragma once

#include "exportacao/SaidaPlanilha.h"

#include <QString>

#include <memory>

namespace exportacao {

class EscritaXlsx : public SaidaPlanilha {
public:
    // The rows below the title a sheet holds (1 048 576 in all).
    static constexpr int64_t linhas_por_folha_padrao = 1'048'575;

    // The file is created (emptied) at once: a folder that cannot be written is told here.
    explicit EscritaXlsx(const QString& arquivo, int64_t linhas_por_folha = linhas_por_folha_padrao);
    ~EscritaXlsx() override;

    void abre(const TabelaPlanilha& tabela) override;
    void linha(const LinhaPlanilha& celulas) override;
    void fecha() override;

    struct Estado;

private:
    [[noreturn]] void falha(const QString& motivo);
    void nova_folha();

    QString arquivo_;
    int64_t linhas_por_folha_;
    std::unique_ptr<Estado> estado_;
};

// `nome` made a valid sheet name: the characters [ ] : * ? / \ replaced, 31 characters at most,
// never empty.
QString Nome_folha(const QString& nome);

}  // namespace exportacao
