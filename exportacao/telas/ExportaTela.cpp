/*
 * Gives a screen an export button and key that save its list as a spreadsheet. A click asks for a
 * file name, builds the writer that the name calls for, hands it to the screen's own callback and
 * then reports the row count. Exporta_grade() is a ready body for such a callback: it sends a
 * grid's visible columns and rows through the model export.
 */
#include "exportacao/telas/ExportaTela.h"

#include "exportacao/FormatoPlanilha.h"
#include "exportacao/ModeloPlanilha.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace exportacao {
namespace {

const QString filtro_xlsx = QStringLiteral("Planilha Excel (*.xlsx)");
const QString filtro_csv = QStringLiteral("Texto CSV separado por ponto e vírgula (*.csv)");

QString dialogo_planilha(QWidget* tela, const QString& sugestao) {
    QFileDialog dialogo(tela, QStringLiteral("Exporta planilha"), QString(), filtro_xlsx + QStringLiteral(";;") + filtro_csv);
    dialogo.setObjectName(QStringLiteral("sd_planilha"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    dialogo.selectFile(sugestao);
    // The suffix follows the chosen filter because the writer is picked by file name alone:
    // "lista" typed under the CSV filter must become "lista.csv".
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString& filtro) {
        dialogo.setDefaultSuffix(filtro == filtro_csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().front();
}

// The wait cursor for as long as the rows are written.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void Exporta_grade(const QTableView& grade, const QString& nome, SaidaPlanilha& saida) {
    std::vector<int> colunas;
    const QHeaderView* cabecalho = grade.horizontalHeader();
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        // Walks the header by visual position, so columns the user has dragged are exported in the
        // order on screen.
        const int coluna = cabecalho->logicalIndex(visual);
        if (!grade.isColumnHidden(coluna)) colunas.push_back(coluna);
    }
    // Must stop here, because Exporta_modelo() takes an empty list to mean all columns and would
    // write the hidden ones.
    if (colunas.empty()) throw ErroExportacao("A lista não tem colunas para a planilha.");
    Exporta_modelo(*grade.model(), nome, saida, colunas, [&grade](int linha) { return !grade.isRowHidden(linha); });
}

QString Texto_planilha_gravada(int64_t linhas, const QString& arquivo) {
    return QStringLiteral("Planilha gravada: %1 linha(s).\n%2").arg(linhas).arg(arquivo);
}

// The screen is the QObject parent and deletes this object. The dialog is only the starting value
// of escolhe_arquivo; exporta() calls whatever that member holds.
ExportaTela::ExportaTela(QWidget* tela, QAbstractButton* botao, Qt::Key tecla, QString sugestao, Grava grava)
    : QObject(tela), escolhe_arquivo(dialogo_planilha), tela_(tela), sugestao_(std::move(sugestao)), grava_(std::move(grava)) {
    setObjectName(QStringLiteral("exporta_planilha"));
    connect(botao, &QAbstractButton::clicked, this, &ExportaTela::exporta);
    quiral::liga_tecla(tela, tecla, botao);
}

ExportaTela* ExportaTela::com_botao(QWidget* tela, QWidget* barra_botoes, Qt::Key tecla, QString sugestao,
                                    Grava grava) {
    auto* barra = qobject_cast<QBoxLayout*>(barra_botoes->layout());
    if (!barra) throw std::logic_error("barra de botões sem QBoxLayout");
    // Finds the first spacer so the new button joins the group before it: with two buttons, a
    // spacer and a third button, it goes in at 2. Without a spacer it goes last.
    int posicao = 0;
    while (posicao < barra->count() && !barra->itemAt(posicao)->spacerItem()) ++posicao;
    auto* botao = new QPushButton(QStringLiteral("Exporta"), barra_botoes);
    botao->setObjectName(QStringLiteral("sb_exporta"));
    botao->setToolTip(QStringLiteral("Grava a lista em planilha (Excel ou CSV)"));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setMinimumSize(90, 30);
    barra->insertWidget(posicao, botao);
    return new ExportaTela(tela, botao, tecla, std::move(sugestao), std::move(grava));
}

void ExportaTela::exporta() {
    quiral::executa_acao(tela_, [this] {
        const QString arquivo = escolhe_arquivo(tela_, sugestao_);
        // An empty name means the dialog was cancelled, and nothing is created.
        if (!arquivo.isEmpty()) grava_arquivo(arquivo);
    });
}

void ExportaTela::grava_arquivo(const QString& arquivo) {
    int64_t linhas = 0;
    {
        // The block ends before the message, so the normal cursor is back when it shows. The
        // writer is declared after the cursor and destroyed first, which keeps the wait cursor on
        // during its cleanup.
        CursorEspera espera;
        const auto saida = Cria_saida(arquivo);
        // Nothing here calls fecha(), so the callback must, as Exporta_modelo() does; otherwise
        // the writer's destructor removes the file.
        grava_(*saida);
        linhas = saida->linhas();
    }
    quiral::Mensagem::aviso(titulo_planilha, Texto_planilha_gravada(linhas, arquivo));
}

}  // namespace exportacao
