// What the two lot screens share: the lot tab with its grid and the browser that follows the
// current item, the buttons and keys, "Inclui", deleting and ordering items, "Nova", and the
// front end of a lot run (the run itself is the engine's Executa_lote). Each screen brings its
// entry form, its inclusion rule, its items' queries and its grid columns.
#pragma once

#include "consulta/lote/InclusaoLote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/motor/ExecucaoLote.h"
#include "consulta/telas/ModeloLote.h"
#include "consulta/telas/TelaExecucao.h"

#include <memory>
#include <utility>
#include <vector>

namespace consulta {

namespace Ui { class PainelLote; class BarraLote; }

struct DadosBureau;

class TelaLote : public TelaExecucao {
    Q_OBJECT
public:
    ~TelaLote() override;

    void sb_incluiClick();
    void sb_consultaClick();
    void sb_cancelaClick();
    void sb_novaClick();
    void sb_saidaClick();

    const LoteBase& lote() const { return *lote_; }

protected:
    // The screen keeps the lot for its whole life; the subclass keeps a typed reference to it.
    TelaLote(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos, std::unique_ptr<LoteBase> lote);
    LoteBase& lote_da_tela() { return *lote_; }

    // After the entry form is bound: the grid's columns and the orders of its menu.
    void Prepara_lote(LigacaoCampos* campos, std::vector<ColunaLote> colunas,
                      std::vector<std::pair<QString, OrdemLote>> ordens);

    Ui::BarraLote& botoes() const { return *botoes_; }
    ModeloLote& modelo() const { return *modelo_; }

    // The screen's part.
    virtual std::optional<RecusaInclusao> Inclui_registro() = 0;
    virtual ItensLote Itens(const DadosBureau& bureau) = 0;
    virtual void Limpa_registro() = 0;
    virtual QString Pergunta_exclusao() const = 0;
    // The buttons only some screens have, shown again after a run.
    virtual void Mostra_botoes_proprios(bool visiveis) { (void)visiveis; }

    // "Consulta": the run over the whole lot.
    void Consulta_lote();
    // The lot emptied, the state reset, the entry record emptied (Nova, Importa, Cedente).
    void Esvazia_lote();
    // The lot's items or order changed: the grid and the tab's caption follow.
    void Lote_mudou();
    // The grid alone follows the lot; the caption keeps its text (a factoring selection that failed).
    void Mostra_itens();
    void Mostra_item_atual();

    void Esc_na_chamada() override;
    void Fechada_na_chamada() override;
    void Produto_definido() override;
    void Acao_enter() override { sb_incluiClick(); }
    void Ajusta_area(const QRect& area) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Frente;
    class Restauracao;

    void Mostra_botoes_lote(bool visiveis);
    Mudanca Mudanca_da_linha(std::size_t linha) const;
    void Filtra_linha(std::size_t linha);
    void Filtra_linhas();
    void Abre_espaco_espera();
    void Exclui_item_atual();
    void Menu_ordens(const QPoint& onde);

    std::unique_ptr<LoteBase> lote_;
    std::unique_ptr<Ui::PainelLote> painel_;
    std::unique_ptr<Ui::BarraLote> botoes_;
    ModeloLote* modelo_ = nullptr;
    std::vector<std::pair<QString, OrdemLote>> ordens_;
    bool parar_ = false;    // stop after the item under way
    bool cortar_ = false;   // the item under way was cut
};

}  // namespace consulta
