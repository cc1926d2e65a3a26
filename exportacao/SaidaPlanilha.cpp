/*
 * Holds the row check that the writers share: linha() in each calls confere() before writing, so a
 * malformed row is rejected before any of its cells reaches the file.
 */
#include "exportacao/SaidaPlanilha.h"

namespace exportacao {

bool Celula_do_tipo(const Celula& celula, TipoColuna tipo) {
    if (std::holds_alternative<QString>(celula)) return true;
    switch (tipo) {
    case TipoColuna::texto: return std::holds_alternative<std::monostate>(celula) || std::holds_alternative<QString>(celula);
    case TipoColuna::inteiro: return std::holds_alternative<std::monostate>(celula) || std::holds_alternative<int64_t>(celula);
    case TipoColuna::dinheiro:
        return std::holds_alternative<std::monostate>(celula) || std::holds_alternative<db::Centavos>(celula);
    case TipoColuna::data: return std::holds_alternative<std::monostate>(celula) || std::holds_alternative<QDate>(celula);
    case TipoColuna::hora: return std::holds_alternative<std::monostate>(celula) || std::holds_alternative<QTime>(celula);
    }
    return false;
}

// The sizes are compared first because the loop uses one index for both vectors. The count rises
// only after all checks pass, but before the writer has written the row, so linhas() counts
// accepted rows.
void SaidaPlanilha::confere(const TabelaPlanilha& tabela, const LinhaPlanilha& celulas) {
    if (celulas.size() != tabela.colunas.size())
        throw std::logic_error("planilha: linha com " + std::to_string(celulas.size()) + " células para " +
                               std::to_string(tabela.colunas.size()) + " colunas");
    for (std::size_t i = 0; i < celulas.size(); ++i)
        if (!Celula_do_tipo(celulas[i], tabela.colunas[i].tipo))
            throw std::logic_error("planilha: célula de outro tipo na coluna " + tabela.colunas[i].titulo.toStdString());
    ++linhas_;
}

}  // namespace exportacao
