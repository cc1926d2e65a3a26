// The modal lists of a document's active local registrations, shown when the exclusion finds
// more than one: TF_SELCHEQUE (cheques) and TF_SELSCPC (PEFIN debts) are one dialog with
// different columns. The choice is the dialog's own value: nothing until "Confirma" takes the
// highlighted row.
#pragma once

#include "registro/ExclusaoRegistro.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace registro {

namespace Ui { class SelecaoRegistro; }

// One column of a list: the heading and the field it shows, formatted by the field's type
// (values with two decimals, dates dd/MM/yyyy).
struct ColunaSelecao {
    ColunaSelecao(QString titulo, QString RegistroAtivo::*campo);
    ColunaSelecao(QString titulo, std::optional<db::Centavos> RegistroAtivo::*campo);
    ColunaSelecao(QString titulo, std::optional<QDate> RegistroAtivo::*campo);

    QString titulo;
    std::function<QString(const RegistroAtivo&)> texto;
};

class ModeloSelecao : public QAbstractTableModel {
public:
    ModeloSelecao(std::vector<ColunaSelecao> colunas, std::vector<RegistroAtivo> linhas, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    const RegistroAtivo& linha(int n) const { return linhas_.at(static_cast<size_t>(n)); }

private:
    std::vector<ColunaSelecao> colunas_;
    std::vector<RegistroAtivo> linhas_;
};

class SelecaoRegistro : public QDialog {
    Q_OBJECT
public:
    ~SelecaoRegistro() override;

    void sb_confirmaClick();   // F1
    void sb_saidaClick();      // F2

    // The COD_REGISTRO chosen; nothing while none was.
    std::optional<int> escolha() const { return escolha_; }

protected:
    SelecaoRegistro(const char* instancia, const QString& titulo, const QString& dica_confirma,
                    std::vector<ColunaSelecao> colunas, std::vector<RegistroAtivo> ativos, QWidget* pai);
    void showEvent(QShowEvent* evento) override;

    // Shows the dialog modally and returns its choice.
    template <class Lista>
    static std::optional<int> escolhe_em(std::vector<RegistroAtivo> ativos, QWidget* pai) {
        Lista lista(std::move(ativos), pai);
        lista.exec();
        return lista.escolha();
    }

private:
    std::optional<int> escolha_;
    std::unique_ptr<Ui::SelecaoRegistro> ui_;
    ModeloSelecao* modelo_;
};

// "Registro de Cheque": a drawer's active cheque registrations.
class TF_SELCHEQUE : public SelecaoRegistro {
    Q_OBJECT
public:
    explicit TF_SELCHEQUE(std::vector<RegistroAtivo> ativos, QWidget* pai = nullptr);
    static std::optional<int> escolhe(std::vector<RegistroAtivo> ativos, QWidget* pai) {
        return escolhe_em<TF_SELCHEQUE>(std::move(ativos), pai);
    }
};

// "Registro no SCPC": a debtor's active PEFIN registrations.
class TF_SELSCPC : public SelecaoRegistro {
    Q_OBJECT
public:
    explicit TF_SELSCPC(std::vector<RegistroAtivo> ativos, QWidget* pai = nullptr);
    static std::optional<int> escolhe(std::vector<RegistroAtivo> ativos, QWidget* pai) {
        return escolhe_em<TF_SELSCPC>(std::move(ativos), pai);
    }
};

}  // namespace registro
