// A lot (tb_tmplote) as the batch screens and quiralctl keep it: the items in order of inclusion,
// the order chosen from the grid's menu, the screen state (typing counter, occurrences,
// failures, lot consulted) and the lot tab's caption. Duplicate documents (and cheques) are found
// through a hash, never by a scan.
#pragma once

#include "consulta/lote/ItemLote.h"
#include "consulta/lote/TextosLote.h"

#include <QString>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace consulta {

enum class OrdemLote {
    Inclusao,     // no index
    Cic,          // "TMP01"
    DadosCheque,  // "TMP02": COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO
    Valor,        // "TMP03"
    Vencimento,   // "TMP04"
};

// Whether `a` comes before `b` in `ordem` (ties keep the order of inclusion).
bool Antes_na_ordem(const ItemCheque& a, const ItemCheque& b, OrdemLote ordem);
bool Antes_na_ordem(const ItemDocumento& a, const ItemDocumento& b, OrdemLote ordem);

// What a lot is whatever its items: its size, each row's result and page, and the screen
// state. The batch screens and quiralctl handle a lot through this.
class LoteBase {
public:
    virtual ~LoteBase() = default;

    virtual std::size_t tamanho() const = 0;
    bool vazio() const { return tamanho() == 0; }
    virtual const QString& cic(std::size_t linha) const = 0;
    virtual ResultadoItem resultado(std::size_t linha) const = 0;
    virtual const QString& pagina(std::size_t linha) const = 0;
    virtual void exclui(std::size_t linha) = 0;
    // "Nova", "Importa", "Cedente": an empty lot in the order of inclusion, the state reset.
    virtual void esvazia() = 0;
    virtual void ordena(OrdemLote ordem) = 0;
    virtual OrdemLote ordem() const = 0;
    // The run reached the item: its result and, for an answered one, its page.
    virtual void define_resultado(std::size_t linha, ResultadoItem resultado, const QString& pagina = {}) = 0;
    // The journal's answer for the item from before the run (ResultadoAnterior).
    virtual const std::optional<ConsultaAnterior>& anterior(std::size_t linha) const = 0;
    virtual void define_anterior(std::size_t linha, std::optional<ConsultaAnterior> anterior) = 0;

    const QString& legenda() const { return legenda_; }
    // The caption after a load from the factoring database: the count, also when it is none.
    void fecha_carga() { legenda_ = Legenda_lote(static_cast<int>(tamanho())); }

    bool consultado() const { return consultado_; }
    // A run starts: from now on nothing can be added and no run can start until esvazia().
    void marca_consultado() {
        consultado_ = true;
        ocorrencias_ = falhas_ = 0;
    }
    int ocorrencias() const { return ocorrencias_; }
    int falhas() const { return falhas_; }
    int contador_digitacao() const { return contador_digitacao_; }

protected:
    void conta(ResultadoItem resultado) {
        if (resultado == ResultadoItem::Restricao) ++ocorrencias_;
        if (resultado == ResultadoItem::Falha) ++falhas_;
    }
    void reinicia() {
        contador_digitacao_ = ocorrencias_ = falhas_ = 0;
        consultado_ = false;
        legenda_ = legenda_lote_vazio;
    }
    void legenda_pelo_tamanho(bool vazio_sem_contagem) {
        const auto n = static_cast<int>(tamanho());
        legenda_ = n == 0 && vazio_sem_contagem ? legenda_lote_vazio : Legenda_lote(n);
    }

    int contador_digitacao_ = 0;

private:
    int ocorrencias_ = 0, falhas_ = 0;
    bool consultado_ = false;
    QString legenda_ = legenda_lote_vazio;
};

// Items that are one thing in the world besides their document (a cheque) say so; a lot of them
// finds a repeat through a hash, as it finds a repeated document.
template <class Item>
concept ComIdentidade = requires(const Item& item) {
    { item.identidade() } -> std::convertible_to<QString>;
};

template <class Item>
class Lote : public LoteBase {
public:
    // Rows are counted in the current order.
    std::size_t tamanho() const override { return itens_.size(); }
    const Item& operator[](std::size_t linha) const { return itens_[posicao(linha)]; }
    const QString& cic(std::size_t linha) const override { return (*this)[linha].cic(); }
    ResultadoItem resultado(std::size_t linha) const override { return (*this)[linha].resultado; }
    const QString& pagina(std::size_t linha) const override { return (*this)[linha].resultado_html; }
    const std::optional<ConsultaAnterior>& anterior(std::size_t linha) const override { return (*this)[linha].anterior; }
    void define_anterior(std::size_t linha, std::optional<ConsultaAnterior> anterior) override {
        itens_[posicao(linha)].anterior = std::move(anterior);
    }

    bool contem(const QString& cic) const { return por_cic_.find(cic) != por_cic_.end(); }
    // An empty identity is in no lot.
    bool contem_identidade(const QString& identidade) const
        requires ComIdentidade<Item>
    {
        return !identidade.isEmpty() && por_identidade_.find(identidade) != por_identidade_.end();
    }

    // Appends an item and returns its row. A typed or imported item takes the next typing
    // order; an item loaded from the factoring database takes 1 and leaves the counter alone.
    std::size_t acrescenta(Item item, bool digitado = true) {
        item.ordem = digitado ? ++contador_digitacao_ : 1;
        ++por_cic_[item.cic()];
        if constexpr (ComIdentidade<Item>) ++por_identidade_[item.identidade()];
        itens_.push_back(std::move(item));
        vista_.clear();
        legenda_pelo_tamanho(false);
        return linha_da_posicao(itens_.size() - 1);
    }

    void exclui(std::size_t linha) override {
        const std::size_t p = posicao(linha);
        desconta(por_cic_, itens_[p].cic());
        if constexpr (ComIdentidade<Item>) desconta(por_identidade_, itens_[p].identidade());
        itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(p));
        vista_.clear();
        legenda_pelo_tamanho(true);
    }

    void esvazia() override {
        itens_.clear();
        por_cic_.clear();
        por_identidade_.clear();
        vista_.clear();
        ordem_ = OrdemLote::Inclusao;
        reinicia();
    }

    OrdemLote ordem() const override { return ordem_; }
    void ordena(OrdemLote ordem) override {
        ordem_ = ordem;
        vista_.clear();
    }

    void define_resultado(std::size_t linha, ResultadoItem resultado, const QString& pagina = {}) override {
        Item& item = itens_[posicao(linha)];
        item.resultado = resultado;
        item.resultado_html = pagina;
        conta(resultado);
    }
    void define_responsabilidade(std::size_t linha, db::Centavos valor) { itens_[posicao(linha)].responsabilidade = valor; }

private:
    static void desconta(std::unordered_map<QString, int>& contagem, const QString& chave) {
        if (auto it = contagem.find(chave); it != contagem.end() && --it->second == 0) contagem.erase(it);
    }
    std::size_t posicao(std::size_t linha) const {
        if (ordem_ == OrdemLote::Inclusao) return linha;
        return vista()[linha];
    }
    std::size_t linha_da_posicao(std::size_t p) const {
        if (ordem_ == OrdemLote::Inclusao) return p;
        const auto& v = vista();
        return static_cast<std::size_t>(std::find(v.begin(), v.end(), p) - v.begin());
    }
    const std::vector<std::size_t>& vista() const {
        if (vista_.size() != itens_.size()) {
            vista_.resize(itens_.size());
            std::iota(vista_.begin(), vista_.end(), std::size_t{0});
            std::stable_sort(vista_.begin(), vista_.end(), [this](std::size_t a, std::size_t b) {
                return Antes_na_ordem(itens_[a], itens_[b], ordem_);
            });
        }
        return vista_;
    }

    std::vector<Item> itens_;
    std::unordered_map<QString, int> por_cic_;
    std::unordered_map<QString, int> por_identidade_;   // only for items with an identity
    mutable std::vector<std::size_t> vista_;   // rows to positions; empty when it must be sorted again
    OrdemLote ordem_ = OrdemLote::Inclusao;
};

using LoteCheques = Lote<ItemCheque>;
using LoteDocumentos = Lote<ItemDocumento>;

}  // namespace consulta
