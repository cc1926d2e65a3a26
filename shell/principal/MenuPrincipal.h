// The main window's menu tree as plain data: captions, shortcuts, visibility, enabled state
// and what each entry does. The window builds its QMenuBar from it and mirrors every change.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/nucleo/Produtos.h"

namespace principal {

enum class ComandoMenu {
    Submenu,
    Separador,
    Consulta,        // product entries of "&Consulta" and "Consulta Lote"
    Tela,            // a screen from the registry, through the gate when `tela` is set
    AlteraSenha,
    Logoff,
    Atualizacao,
    Saida,
};

struct ItemMenu {
    std::string nome;        // objectName of the QMenu or QAction
    std::string titulo;      // caption, "&" marks the accelerator
    ComandoMenu comando = ComandoMenu::Submenu;
    std::string atalho;      // key sequence, "Ctrl+L"
    bool visivel = true;
    bool habilitado = true;

    std::optional<nucleo::EntradaConsulta> consulta;   // Consulta
    std::string tela;                          // Tela: gate code; empty means no gate
    std::string instancia;                     // Tela: registry key of the screen
    bool exige_banda_larga = false;            // Tela: TCP broadband only (registration)
    bool rele_param = false;                   // Tela: re-read PARAM afterwards (control panel)
    bool rele_papel = false;                   // Tela: show the paper again afterwards (paper settings)

    std::vector<ItemMenu> itens;
};

class MenuPrincipal {
public:
    MenuPrincipal();

    const std::vector<ItemMenu>& raiz() const { return raiz_; }
    ItemMenu& item(const std::string& nome);               // throws std::out_of_range
    const ItemMenu& item(const std::string& nome) const;

    // What the operator can actually click: the entry is enabled and visible in its own right,
    // and its screen exists when it needs one.
    bool disponivel(const ItemMenu& item) const;

    // Product entries 1 to 7 of both consultation menus follow the profile's rights; product 8
    // and the parametrised entries are not touched.
    void Habilita_menus(const std::function<bool(const std::string& tela)>& permitido);

    // CONSULTA_PARAMETRIZADA "T": the parametrised entries replace products 1 to 3.
    void Ativa_parametrizada();

    // An installation with registrations contracted: the registration menu and its two
    // report entries are shown.
    void Mostra_registro();

    static std::string nome_consulta(const std::string& produto, bool lote);   // "mi_consulta_2"

private:
    std::vector<ItemMenu> raiz_;
};

}  // namespace principal
