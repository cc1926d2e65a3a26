/*
 * Adapts a query screen to its product in two steps. Plano_ajuste decides by control name what to
 * show, hide, relabel or resize and touches no widget, so the choice can be examined without a
 * screen. Aplica_ajuste then carries the plan out on a real window, skipping names the window
 * lacks. That is why the plan can list every naming variant of a control.
 */
#include "shell/principal/AjusteControles.h"

#include <QHeaderView>
#include <QTableView>
#include <QVariant>
#include <QWidget>

namespace principal {

namespace {

const std::vector<std::string> TELEFONE = {"be_ddd", "lb_ddd", "dbe_ddd",
                                           "be_telefone", "lb_telefone", "dbe_telefone"};
const std::vector<std::string> PLACA = {"be_placa", "lb_placa", "dbe_placa",
                                        "be_uf", "lb_uf", "dbe_uf"};

void junta(std::vector<std::string>& destino, const std::vector<std::string>& origem) {
    destino.insert(destino.end(), origem.begin(), origem.end());
}

QWidget* controle(QWidget* tela, const std::string& nome) {
    // Searches the whole tree below the screen, and gives null when nothing has that name.
    return tela->findChild<QWidget*>(QString::fromStdString(nome));
}

}  // namespace

AjusteControles Plano_ajuste(const nucleo::EntradaConsulta& entrada, bool utiliza_leitora) {
    AjusteControles a;
    // Cheque screens return early, so the product code plays no part for them. The reader setting
    // picks which CMC7 box stays in the Tab order.
    if (entrada.tipo == nucleo::TipoTelaConsulta::Cheque) {
        if (utiliza_leitora) {
            a.textos.push_back({"lb_codigo", "CMC7 (Leitura)"});
            a.mostrar.push_back("dbe_codigo");
            a.fora_do_tab.push_back("dbe_cmc7_digitado");
        } else {
            a.textos.push_back({"lb_codigo", "CMC7 (Digitado)"});
            a.esconder.push_back("dbe_codigo");
            a.fora_do_tab.push_back("dbe_codigo");
        }
        return a;
    }
    // Product "1" shows the six telephone names and hides the six plate names; "6" hides all
    // twelve. A code not listed here yields an empty plan and leaves the screen as it was.
    const std::string& p = entrada.produto;
    if (p == "1" || p == "4" || p == "5" || p == "7") {
        junta(a.mostrar, TELEFONE);
        junta(a.esconder, PLACA);
    } else if (p == "6") {
        junta(a.esconder, TELEFONE);
        junta(a.esconder, PLACA);
        a.textos.push_back({"lb_cic", "CNPJ"});
        a.dicas.push_back({"lb_cic", "CNPJ"});
    } else if (p == "8") {
        junta(a.mostrar, TELEFONE);
        junta(a.mostrar, PLACA);
        if (entrada.lote) {
            for (const char* grade : {"dbg_lote", "dbg_lote2"}) {
                // Column 3 gets 70 pixels and column 4 gets 30, in both grids, so a batch adds
                // four entries.
                a.colunas.push_back({grade, 3, 70});
                a.colunas.push_back({grade, 4, 30});
            }
        }
    }
    return a;
}

void Aplica_ajuste(QWidget* tela, const AjusteControles& ajuste) {
    for (const auto& nome : ajuste.mostrar)
        if (auto* w = controle(tela, nome)) w->setVisible(true);
    // Hiding comes after showing, so a name present in both lists ends up hidden.
    for (const auto& nome : ajuste.esconder)
        if (auto* w = controle(tela, nome)) w->setVisible(false);
    // Set by property name, so labels and edits work alike without a cast.
    for (const auto& [nome, texto] : ajuste.textos)
        if (auto* w = controle(tela, nome)) w->setProperty("text", QString::fromStdString(texto));
    for (const auto& [nome, dica] : ajuste.dicas)
        if (auto* w = controle(tela, nome)) w->setToolTip(QString::fromStdString(dica));
    // Tab passes over the control, but a click can still focus it.
    for (const auto& nome : ajuste.fora_do_tab)
        if (auto* w = controle(tela, nome)) w->setFocusPolicy(Qt::ClickFocus);
    for (const auto& c : ajuste.colunas) {
        auto* grade = qobject_cast<QTableView*>(controle(tela, c.grade));
        if (!grade) continue;
        // A hidden column has no visible width, so it is shown before being sized.
        grade->setColumnHidden(c.coluna, false);
        grade->setColumnWidth(c.coluna, c.largura);
    }
}

}  // namespace principal
