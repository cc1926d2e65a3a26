// The consultation products and the menu entries that open their screens.
#pragma once

#include <string>
#include <vector>

namespace nucleo {

enum class TipoTelaConsulta { Documento, Cheque };

struct Produto {
    std::string codigo;          // "1" to "8": v_produto and CONSULTA.TIPO_CONSULTA
    std::string titulo_menu;     // "1 - CCF Bacen"
    std::string tela;            // screen code for the gate, "F_CCFBACEN"
    TipoTelaConsulta tipo;
    std::string titulo_janela;   // "  CCF Bacen  ": the screens read their product back from it
};

const std::vector<Produto>& Produtos();          // products 1 to 8, in menu order
const Produto* Produto_por_codigo(const std::string& codigo);
// The product's name as the history and the reports list it: "1 - CCF Bacen" gives "CCF Bacen".
std::string Nome_produto(const Produto& produto);

// One consultation menu entry: what its handler sets, which gates it passes, which screen it
// opens and with which caption.
struct EntradaConsulta {
    std::string produto;                 // value for v_produto
    std::vector<std::string> telas;      // gate codes, passed in order; the first refusal stops
    std::string instancia;               // screen to create: F_CONSULTA .. F_CONSULTA4
    TipoTelaConsulta tipo;
    bool lote;
    std::string titulo_janela;
    bool parametrizada;
};

// Instances (and screen-registry keys) of the four consultation screens.
inline const char* const F_CONSULTA = "F_CONSULTA";     // document, single
inline const char* const F_CONSULTA2 = "F_CONSULTA2";   // cheque, single
inline const char* const F_CONSULTA3 = "F_CONSULTA3";   // document, batch
inline const char* const F_CONSULTA4 = "F_CONSULTA4";   // cheque, batch

EntradaConsulta Entrada_produto(const Produto& produto, bool lote);
EntradaConsulta Entrada_parametrizada(bool lote);

}  // namespace nucleo
