/*
 * Builds the whole menu tree in the constructor, through small helpers that each fill in one kind
 * of entry, and from then on the methods here change only its visible and enabled flags. They
 * reach an entry by searching the tree for its name, so a name has to be unique across all
 * submenus. Nothing here touches a widget: after a change the window has to copy the flags to its
 * actions, or the operator goes on seeing the old state.
 */
#include "shell/principal/MenuPrincipal.h"

#include <stdexcept>

#include "shell/nucleo/RegistroTelas.h"

namespace principal {

namespace {

// The command is left at its default, Submenu, which tells the window to build a QMenu and descend
// into the nested entries.
ItemMenu submenu(std::string nome, std::string titulo, std::vector<ItemMenu> itens,
                 bool visivel = true) {
    ItemMenu m;
    m.nome = std::move(nome);
    m.titulo = std::move(titulo);
    m.visivel = visivel;
    m.itens = std::move(itens);
    return m;
}

ItemMenu comando(std::string nome, std::string titulo, ComandoMenu c, std::string atalho = {}) {
    ItemMenu m;
    m.nome = std::move(nome);
    m.titulo = std::move(titulo);
    m.comando = c;
    m.atalho = std::move(atalho);
    return m;
}

// A screen entry; `tela` empty means the entry opens its screen without the gate.
ItemMenu tela(std::string nome, std::string titulo, std::string codigo, std::string instancia,
              bool visivel = true) {
    ItemMenu m = comando(std::move(nome), std::move(titulo), ComandoMenu::Tela);
    m.tela = std::move(codigo);
    m.instancia = std::move(instancia);
    m.visivel = visivel;
    return m;
}

// The same code serves as gate code and registry key, and the broadband flag makes the window
// refuse the entry on other connections before it asks for rights.
ItemMenu registro(std::string nome, std::string titulo, std::string codigo) {
    ItemMenu m = tela(std::move(nome), std::move(titulo), codigo, codigo);
    m.exige_banda_larga = true;
    return m;
}

// A parametrised entry has a fixed name, "mi_consulta_parametrizada" or "mi_lote_parametrizada",
// which Ativa_parametrizada() looks up literally. The others get theirs from nome_consulta(), so
// the methods below can rebuild it from product and batch flag.
ItemMenu consulta(const nucleo::EntradaConsulta& entrada, const std::string& titulo, bool visivel) {
    const std::string nome = entrada.parametrizada
        ? std::string(entrada.lote ? "mi_lote" : "mi_consulta") + "_parametrizada"
        : MenuPrincipal::nome_consulta(entrada.produto, entrada.lote);
    ItemMenu m = comando(nome, titulo, ComandoMenu::Consulta);
    m.consulta = entrada;
    m.visivel = visivel;
    return m;
}

// The parametrised entry comes first and starts hidden, as does product 8. The other products
// start visible.
std::vector<ItemMenu> itens_consulta(bool lote) {
    std::vector<ItemMenu> itens;
    itens.push_back(consulta(nucleo::Entrada_parametrizada(lote), "Consulta Parametrizada", false));
    for (const auto& p : nucleo::Produtos())
        itens.push_back(consulta(nucleo::Entrada_produto(p, lote), p.titulo_menu, p.codigo != "8"));
    return itens;
}

// Compares an entry before its children and stops at the first match, so a repeated name would
// hide the later entry. The pointer leads into the tree's own vectors and holds only while no
// entries are added or removed.
ItemMenu* procura(std::vector<ItemMenu>& itens, const std::string& nome) {
    for (auto& i : itens) {
        if (i.nome == nome) return &i;
        if (auto* achado = procura(i.itens, nome)) return achado;
    }
    return nullptr;
}

}  // namespace

std::string MenuPrincipal::nome_consulta(const std::string& produto, bool lote) {
    return std::string(lote ? "mi_lote_" : "mi_consulta_") + produto;
}

MenuPrincipal::MenuPrincipal() {
    ItemMenu separador;
    // Even a separator needs a name, because the window files the action of each entry under it.
    separador.nome = "mi_separador_backup";
    separador.comando = ComandoMenu::Separador;

    ItemMenu atualizacao = comando("mi_atualizacao", "Atualização de versão", ComandoMenu::Atualizacao);
    atualizacao.habilitado = false;

    ItemMenu config = tela("mi_config", "Painel de Controle", "F_CONFIG", "F_CONFIG");
    config.rele_param = true;

    ItemMenu login = tela("mi_login", "Cadastro de Login", "F_LOGIN", "F_LOGIN");

    raiz_ = {
        submenu("mn_consulta", "&Consulta", itens_consulta(false)),
        submenu("mn_lote", "Consulta Lote", itens_consulta(true)),
        submenu("mn_registro", "R&egistro",
                {submenu("mn_registro_cheque", "Cheque",
                         {registro("mi_reg_cheque_inclusao", "Inclusão", "F_REGINCLUSAO"),
                          registro("mi_reg_cheque_exclusao", "Exclusão", "F_REGEXCLUSAO")}),
                 submenu("mn_registro_pefin", "PEFIN",
                         {registro("mi_reg_pefin_inclusao", "Inclusão", "F_REGINCSCPC"),
                          registro("mi_reg_pefin_exclusao", "Exclusão", "F_REGEXCSCPC")})},
                false),
        submenu("mn_relatorio", "Relatório",
                {tela("mi_historico", "Histórico de Consultas", "F_HISTORICO", "F_HISTORICO"),
                 tela("mi_bordero", "Borderô de Consultas", "F_DEFHISTORICO", "F_DEFHISTORICO"),
                 tela("mi_mudancas", "Mudanças de Situação", "F_DEFMUDANCAS", "F_DEFMUDANCAS"),
                 tela("mi_rel_inclusao", "Registro de Inclusão", "F_DEFINCLUSAO", "F_DEFINCLUSAO", false),
                 tela("mi_rel_exclusao", "Registro de Exclusão", "F_DEFEXCLUSAO", "F_DEFEXCLUSAO", false),
                 tela("mi_painel", "Painel de Consultas", "F_PAINEL", "F_PAINEL")}),
        submenu("mn_utilitarios", "&Utilitários",
                {submenu("mn_seguranca", "&Segurança",
                         {tela("mi_perfil", "Cadastro de Perfil", "F_PERFIL", "F_PERFIL"),
                          tela("mi_defperfil", "Definição de Perfil", "F_DEFPERFIL", "F_DEFPERFIL"),
                          tela("mi_usuario", "Cadastro de Usuário", "F_USUARIO", "F_USUARIO"),
                          comando("mi_altsenha", "Alteração de Senha", ComandoMenu::AlteraSenha),
                          login}),
                 comando("mi_logoff", "&Logoff", ComandoMenu::Logoff, "Ctrl+L"),
                 config,
                 [] {
                     // With no gate code the paper settings open without a look at the profile's
                     // rights; the registry key alone finds the screen.
                     ItemMenu papel = tela("mi_papel", "&Configura Papel", "", "F_CFGPAPEL");
                     papel.atalho = "Ctrl+P";
                     papel.rele_papel = true;
                     return papel;
                 }(),
                 tela("mi_elimina", "Elimina Histórico de Consultas", "F_DEFELIMINA", "F_DEFELIMINA"),
                 atualizacao,
                 separador,
                 tela("mi_backup", "Cópia de segurança", "F_BACKUP", "F_BACKUP")}),
        comando("mi_saida", "&Saída", ComandoMenu::Saida),
    };
}

ItemMenu& MenuPrincipal::item(const std::string& nome) {
    if (auto* i = procura(raiz_, nome)) return *i;
    throw std::out_of_range("menu entry not found: " + nome);
}

const ItemMenu& MenuPrincipal::item(const std::string& nome) const {
    // The cast only borrows the lookup of the other overload, which changes nothing, and the
    // result goes back as const.
    return const_cast<MenuPrincipal*>(this)->item(nome);
}

// Combines the enabled flag with the registry, so the answer can change when a screen is
// registered later. Visibility is not consulted; the window applies it separately. A Consulta
// entry must carry its `consulta`, as the helper above ensures, since it is read without a test.
bool MenuPrincipal::disponivel(const ItemMenu& item) const {
    if (!item.habilitado) return false;
    switch (item.comando) {
        case ComandoMenu::Consulta: return nucleo::RegistroTelas::existe(item.consulta->instancia);
        case ComandoMenu::Tela: return nucleo::RegistroTelas::existe(item.instancia);
        default: return true;
    }
}

// Asks once per product and gives the answer to both menus: for product "2" it sets mi_consulta_2
// and mi_lote_2. Grants and refusals are both written, so a new sign-on overwrites what the
// previous profile left.
void MenuPrincipal::Habilita_menus(const std::function<bool(const std::string&)>& permitido) {
    for (const auto& p : nucleo::Produtos()) {
        if (p.codigo == "8") continue;
        const bool pode = permitido(p.tela);
        item(nome_consulta(p.codigo, false)).habilitado = pode;
        item(nome_consulta(p.codigo, true)).habilitado = pode;
    }
}

// Changes visibility only, so the enabled state set from the profile stays as it is. No method
// here reverses it, and calling it again at the next sign-on changes nothing.
void MenuPrincipal::Ativa_parametrizada() {
    item("mi_consulta_parametrizada").visivel = true;
    item("mi_lote_parametrizada").visivel = true;
    for (const char* codigo : {"1", "2", "3"}) {
        item(nome_consulta(codigo, false)).visivel = false;
        item(nome_consulta(codigo, true)).visivel = false;
    }
}

void MenuPrincipal::Mostra_registro() {
    // The entries inside mn_registro are built visible, so showing the submenu is enough for them;
    // the two report entries sit in another submenu and need their own flag.
    for (const char* nome : {"mn_registro", "mi_rel_inclusao", "mi_rel_exclusao"}) item(nome).visivel = true;
}

}  // namespace principal
