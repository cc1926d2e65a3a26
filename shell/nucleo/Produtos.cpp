/*
 * Holds the table of consultation products and builds the menu entries that open their screens.
 * For a product, its type and the batch flag together choose one of four screen instances; the
 * parametrizada entries do not read the table and carry fixed values.
 */
#include "shell/nucleo/Produtos.h"

namespace nucleo {

const std::vector<Produto>& Produtos() {
    using T = TipoTelaConsulta;
    // Built on the first call and constant from then on, so the pointers given out by
    // Produto_por_codigo stay valid while the program runs.
    static const std::vector<Produto> tabela = {
        {"1", "1 - CCF Bacen", "F_CCFBACEN", T::Documento, "  CCF Bacen  "},
        {"2", "2 - Cheque + Confirmei", "F_CHCONFIRMEI", T::Cheque, "  CH + CONFIRMEI  "},
        {"3", "3 - Cheque + Financeira", "F_CHFINANCEIRA", T::Cheque, "  CH + FINANCEIRA  "},
        {"4", "4 - Pendência Financeira", "F_PENDENCIAFIN", T::Documento, "  PENDÊNCIA FINANCEIRA  "},
        {"5", "5 - Cartorial", "F_CONCENTRE", T::Documento, "  CARTORIAL  "},
        {"6", "6 - Jurídica Nacional", "F_JURIDICANAC", T::Documento, "  JURÍDICA NACIONAL  "},
        {"7", "7 - Tele Confirma", "F_TCONFIRMA", T::Documento, "  TELE CONFIRMA  "},
        {"8", "8 - Info Auto", "F_INFOAUTO", T::Documento, "  INFO AUTO  "},
    };
    return tabela;
}

const Produto* Produto_por_codigo(const std::string& codigo) {
    for (const auto& p : Produtos())
        if (p.codigo == codigo) return &p;
    return nullptr;
}

std::string Nome_produto(const Produto& produto) {
    const auto traco = produto.titulo_menu.find(" - ");
    // Skips the three characters of the first separator: in "1 - CCF Bacen" it is found at 1, so
    // the name starts at 4. A title without a separator is returned whole.
    return traco == std::string::npos ? produto.titulo_menu : produto.titulo_menu.substr(traco + 3);
}

EntradaConsulta Entrada_produto(const Produto& produto, bool lote) {
    const bool cheque = produto.tipo == TipoTelaConsulta::Cheque;
    // Product 2 is of type Cheque, so it opens F_CONSULTA4 in batch and F_CONSULTA2 otherwise;
    // product 1, a Documento, opens F_CONSULTA3 or F_CONSULTA.
    const char* instancia = cheque ? (lote ? F_CONSULTA4 : F_CONSULTA2)
                                   : (lote ? F_CONSULTA3 : F_CONSULTA);
    return {produto.codigo, {produto.tela}, instancia, produto.tipo, lote,
            produto.titulo_janela, false};
}

EntradaConsulta Entrada_parametrizada(bool lote) {
    if (lote)
        return {"2", {"F_CHCONFIRMEI"}, F_CONSULTA4, TipoTelaConsulta::Cheque, true,
                "  PARAMETRIZADA  ", true};
    // The single entry lists three gates, so a profile needs rights on all of them, while the
    // batch entry above asks only for F_CHCONFIRMEI.
    return {"2", {"F_CCFBACEN", "F_CHCONFIRMEI", "F_CHFINANCEIRA"}, F_CONSULTA2,
            TipoTelaConsulta::Cheque, false, "   PARAMETRIZADA  ", true};
}

}  // namespace nucleo
