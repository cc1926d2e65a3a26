// The history list over the journal: the statement's cursor stays open and rows are read a
// page at a time as the view asks for them (canFetchMore / fetchMore), so a search that
// matches a million rows opens at once. Rows read are kept packed, one buffer per page.
#pragma once

#include "historico/PesquisaHistorico.h"

#include "db/Banco.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <vector>

namespace historico {

// The list's columns, in order, with their titles and the widths that are set (0: the view's).
struct ColunaHistorico {
    const char* campo;
    QString titulo;
    int largura;
};
const std::vector<ColunaHistorico>& Colunas_historico();

class ModeloHistorico : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int linhas_por_busca = 200;

    explicit ModeloHistorico(db::Transacao& transacao, QObject* pai = nullptr);
    ~ModeloHistorico() override;

    // Runs the list statement of `filtro` and reads its first page. Database errors go on to
    // the caller (the list stays closed).
    void abre(const FiltroHistorico& filtro);
    void fecha();
    bool aberto() const { return comando_ != nullptr; }
    // Runs the count statement of `filtro` (for the tab caption).
    int64_t conta(const FiltroHistorico& filtro);

    // The stored answer page of a row (RESULTADO_HTML).
    QString pagina(int linha) const;
    bool com_registro(int linha) const;   // RESULTADO "1": drawn in red
    // Bytes held by the rows read so far (for the benchmark's memory figure).
    size_t bytes_guardados() const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

private:
    // One page of rows: each row's fields end with a '\0' in `dados`; `inicio` holds where each
    // row begins.
    struct Pagina {
        std::string dados;
        std::vector<uint32_t> inicio;
    };
    // Reads up to linhas_por_busca rows into a new page and returns how many; the caller counts them.
    int le_pagina();
    std::string campo(int linha, int campo) const;

    db::Transacao& transacao_;
    std::unique_ptr<db::Comando> comando_;
    std::vector<Pagina> paginas_;
    int linhas_ = 0;
    bool fim_ = true;
};

}  // namespace historico
