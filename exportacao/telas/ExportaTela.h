// A screen's "Exporta": a button and a function key; the file is chosen in a save dialog
// (Excel workbook or CSV text, by the filter or the name's ending), the screen's `grava`
// streams its rows into the writer, and the outcome or the error goes through the message seam.
// Tests find it with findChild<exportacao::ExportaTela*>() and replace `escolhe_arquivo`.
#pragma once

#include "exportacao/SaidaPlanilha.h"

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QTableView;
class QWidget;

namespace exportacao {

inline const QString titulo_planilha = QStringLiteral("Planilha");

class ExportaTela : public QObject {
    Q_OBJECT
public:
    // Writes the screen's rows (abre, linha..., fecha); may refuse with quiral::Erro first.
    using Grava = std::function<void(SaidaPlanilha&)>;

    // `botao` (and `tecla` on `tela`) runs it; `sugestao` is the file name the dialog offers.
    ExportaTela(QWidget* tela, QAbstractButton* botao, Qt::Key tecla, QString sugestao, Grava grava);
    // The same with a new "Exporta" button (sb_exporta) put in the button bar `barra` (a widget
    // with a box layout) before its first spacer, for screens whose bar is shared by others.
    static ExportaTela* com_botao(QWidget* tela, QWidget* barra, Qt::Key tecla, QString sugestao, Grava grava);

    // The file chosen; empty when the dialog is cancelled. A save dialog by default.
    std::function<QString(QWidget* tela, const QString& sugestao)> escolhe_arquivo;

    // Inside the screen's error boundary: choose, write, tell.
    void exporta();

private:
    void grava_arquivo(const QString& arquivo);

    QWidget* tela_;
    QString sugestao_;
    Grava grava_;
};

// The grid as it shows: its visible rows, its visible columns in their on-screen order, titled
// by the header, typed as exportacao::Exporta_modelo reads them.
void Exporta_grade(const QTableView& grade, const QString& nome, SaidaPlanilha& saida);

// "Planilha gravada: N linha(s).\n<arquivo>"
QString Texto_planilha_gravada(int64_t linhas, const QString& arquivo);

}  // namespace exportacao
