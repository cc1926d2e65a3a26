// The menu tree as data: captions, accelerators, hidden and disabled entries, and the rules that
// change them. No window needed.
#include <gtest/gtest.h>

#include "shell/principal/MenuPrincipal.h"
#include "shell/nucleo/RegistroTelas.h"

using nucleo::ContextoTela;
using nucleo::ExibicaoTela;
namespace RegistroTelas = nucleo::RegistroTelas;
using principal::ComandoMenu;
using principal::ItemMenu;
using principal::MenuPrincipal;

namespace {

// Collects captions in menu order, so comparing with a Lista catches a moved, missing or extra
// entry as well as a changed caption.
std::vector<std::string> titulos(const std::vector<ItemMenu>& itens) {
    std::vector<std::string> t;
    for (const auto& i : itens) t.push_back(i.titulo);
    return t;
}

// Reads the visibility flag of the entries themselves, in the same order as titulos, so the two
// lists can be matched by position.
std::vector<bool> visiveis(const std::vector<ItemMenu>& itens) {
    std::vector<bool> v;
    for (const auto& i : itens) v.push_back(i.visivel);
    return v;
}

using Lista = std::vector<std::string>;

TEST(MenuPrincipal, ArvoreDeTitulosExata) {
    MenuPrincipal m;
    EXPECT_EQ(titulos(m.raiz()),
              (Lista{"&Consulta", "Consulta Lote", "R&egistro", "Relatório", "&Utilitários", "&Saída"}));
    const Lista produtos = {"Consulta Parametrizada", "1 - CCF Bacen", "2 - Cheque + Confirmei",
                            "3 - Cheque + Financeira", "4 - Pendência Financeira", "5 - Cartorial",
                            "6 - Jurídica Nacional", "7 - Tele Confirma", "8 - Info Auto"};
    // By position, the first flag is the parameterised entry and the last is product 8. Both start
    // hidden, leaving products 1 to 7 on show.
    const std::vector<bool> produtos_visiveis = {false, true, true, true, true, true, true, true, false};
    for (const char* nome : {"mn_consulta", "mn_lote"}) {
        EXPECT_EQ(titulos(m.item(nome).itens), produtos) << nome;
        EXPECT_EQ(visiveis(m.item(nome).itens), produtos_visiveis) << nome;
    }
    EXPECT_FALSE(m.item("mn_registro").visivel);
    EXPECT_EQ(titulos(m.item("mn_registro").itens), (Lista{"Cheque", "PEFIN"}));
    EXPECT_EQ(titulos(m.item("mn_registro_cheque").itens), (Lista{"Inclusão", "Exclusão"}));
    EXPECT_EQ(titulos(m.item("mn_registro_pefin").itens), (Lista{"Inclusão", "Exclusão"}));
    EXPECT_EQ(titulos(m.item("mn_relatorio").itens),
              (Lista{"Histórico de Consultas", "Borderô de Consultas", "Mudanças de Situação", "Registro de Inclusão",
                     "Registro de Exclusão", "Painel de Consultas"}));
    // The two hidden entries are the registration reports at positions 4 and 5, hidden like
    // mn_registro itself.
    EXPECT_EQ(visiveis(m.item("mn_relatorio").itens), (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_EQ(titulos(m.item("mn_utilitarios").itens),
              (Lista{"&Segurança", "&Logoff", "Painel de Controle", "&Configura Papel",
                     "Elimina Histórico de Consultas", "Atualização de versão", "", "Cópia de segurança"}));
    // The separator is a real item with an empty caption, which is why "" stands between the
    // version update and the backup in the list above.
    EXPECT_EQ(m.item("mi_separador_backup").comando, ComandoMenu::Separador);
    EXPECT_EQ(titulos(m.item("mn_seguranca").itens),
              (Lista{"Cadastro de Perfil", "Definição de Perfil", "Cadastro de Usuário", "Alteração de Senha",
                     "Cadastro de Login"}));
    EXPECT_EQ(m.item("mi_logoff").atalho, "Ctrl+L");
    EXPECT_EQ(m.item("mi_papel").atalho, "Ctrl+P");
    // Starts disabled in the tree itself, whether or not a screen is registered for it.
    EXPECT_FALSE(m.item("mi_atualizacao").habilitado);
}

TEST(MenuPrincipal, CodigosDeTelaDasEntradasComPortao) {
    MenuPrincipal m;
    const std::pair<const char*, const char*> casos[] = {
        {"mi_reg_cheque_inclusao", "F_REGINCLUSAO"}, {"mi_reg_cheque_exclusao", "F_REGEXCLUSAO"},
        {"mi_reg_pefin_inclusao", "F_REGINCSCPC"},   {"mi_reg_pefin_exclusao", "F_REGEXCSCPC"},
        {"mi_historico", "F_HISTORICO"},             {"mi_bordero", "F_DEFHISTORICO"},
        {"mi_rel_inclusao", "F_DEFINCLUSAO"},        {"mi_rel_exclusao", "F_DEFEXCLUSAO"},
        {"mi_perfil", "F_PERFIL"},                   {"mi_defperfil", "F_DEFPERFIL"},
        {"mi_usuario", "F_USUARIO"},                 {"mi_login", "F_LOGIN"},
        {"mi_config", "F_CONFIG"},                   {"mi_elimina", "F_DEFELIMINA"},
        {"mi_backup", "F_BACKUP"},                   {"mi_painel", "F_PAINEL"},
        {"mi_mudancas", "F_DEFMUDANCAS"}};
    for (const auto& [nome, tela] : casos) {
        EXPECT_EQ(m.item(nome).tela, tela) << nome;
        // The broadband requirement is expected exactly on names starting with mi_reg_, the first
        // four rows. The reports mi_rel_inclusao and mi_rel_exclusao must not have it, though they
        // deal with registrations too.
        EXPECT_EQ(m.item(nome).exige_banda_larga, std::string(nome).starts_with("mi_reg_")) << nome;
    }
    EXPECT_TRUE(m.item("mi_config").rele_param);
    EXPECT_EQ(m.item("mi_papel").tela, "") << "paper settings open without the gate";
    // With an empty gate code the screen to create has to come from instancia instead.
    EXPECT_EQ(m.item("mi_papel").instancia, "F_CFGPAPEL");
    EXPECT_TRUE(m.item("mi_papel").rele_papel) << "the status bar shows the paper again afterwards";
}

TEST(MenuPrincipal, EntradasDeConsultaLevamProdutoPortoesTelaETitulo) {
    MenuPrincipal m;
    // An entry used this way must carry consultation data, because the test dereferences it
    // without checking.
    const auto& c6 = *m.item("mi_consulta_6").consulta;
    EXPECT_EQ(c6.produto, "6");
    EXPECT_EQ(c6.telas, (Lista{"F_JURIDICANAC"}));
    EXPECT_EQ(c6.instancia, "F_CONSULTA");
    EXPECT_EQ(c6.titulo_janela, "  JURÍDICA NACIONAL  ");
    EXPECT_EQ(m.item("mi_lote_3").consulta->instancia, "F_CONSULTA4");
    const auto& par = *m.item("mi_consulta_parametrizada").consulta;
    // The single consultation needs three permissions, while its batch twin below needs just
    // F_CHCONFIRMEI.
    EXPECT_EQ(par.telas, (Lista{"F_CCFBACEN", "F_CHCONFIRMEI", "F_CHFINANCEIRA"}));
    // Three leading spaces here and two in the batch title: captions are compared whole, so the
    // padding is part of the expected value.
    EXPECT_EQ(par.titulo_janela, "   PARAMETRIZADA  ");
    EXPECT_EQ(par.produto, "2");
    const auto& par_lote = *m.item("mi_lote_parametrizada").consulta;
    EXPECT_EQ(par_lote.telas, (Lista{"F_CHCONFIRMEI"}));
    EXPECT_EQ(par_lote.titulo_janela, "  PARAMETRIZADA  ");
}

TEST(MenuPrincipal, HabilitaMenusSegueOPerfilNosProdutosUmASete) {
    MenuPrincipal m;
    std::vector<std::string> perguntadas;
    // The callback records the question and answers it, so one run proves both which screens are
    // asked about and what the answers do.
    m.Habilita_menus([&](const std::string& tela) {
        perguntadas.push_back(tela);
        return tela == "F_CCFBACEN" || tela == "F_JURIDICANAC";
    });
    // Seven questions in product order, although fourteen entries depend on them: one answer
    // serves the single and the batch entry of a product.
    EXPECT_EQ(perguntadas, (Lista{"F_CCFBACEN", "F_CHCONFIRMEI", "F_CHFINANCEIRA", "F_PENDENCIAFIN",
                                  "F_CONCENTRE", "F_JURIDICANAC", "F_TCONFIRMA"}));
    for (bool lote : {false, true}) {
        // The two granted screens belong to products 1 and 6, so those stay enabled in both menus
        // and the other five are switched off.
        for (const char* p : {"1", "6"}) EXPECT_TRUE(m.item(MenuPrincipal::nome_consulta(p, lote)).habilitado);
        for (const char* p : {"2", "3", "4", "5", "7"})
            EXPECT_FALSE(m.item(MenuPrincipal::nome_consulta(p, lote)).habilitado) << p;
        EXPECT_TRUE(m.item(MenuPrincipal::nome_consulta("8", lote)).habilitado) << "product 8 is not touched";
    }
    EXPECT_TRUE(m.item("mi_consulta_parametrizada").habilitado);
}

// Positions 1 to 3, products 1, 2 and 3, give way to the parameterised entry at position 0.
// Products 4 to 7 stay visible and product 8 stays hidden.
TEST(MenuPrincipal, ParametrizadaTrocaOsProdutosUmADois) {
    MenuPrincipal m;
    m.Ativa_parametrizada();
    for (const char* menu : {"mn_consulta", "mn_lote"})
        EXPECT_EQ(visiveis(m.item(menu).itens),
                  (std::vector<bool>{true, false, false, false, true, true, true, true, false}))
            << menu;
}

TEST(MenuPrincipal, EntradaSoFicaDisponivelQuandoATelaExiste) {
    MenuPrincipal m;
    EXPECT_FALSE(m.disponivel(m.item("mi_historico")));
    EXPECT_FALSE(m.disponivel(m.item("mi_consulta_1")));
    // The creator may return null because no screen is opened here; being registered is what makes
    // the entry available.
    RegistroTelas::registra("F_HISTORICO", {[](const ContextoTela&, QWidget*) { return nullptr; }, ExibicaoTela::Filha});
    EXPECT_TRUE(m.disponivel(m.item("mi_historico")));
    // Registration alone is not enough: a disabled entry stays unavailable even while its screen
    // exists.
    m.item("mi_historico").habilitado = false;
    EXPECT_FALSE(m.disponivel(m.item("mi_historico")));
    // The registry is shared by the whole process, so a name left in it would change the result of
    // later tests.
    RegistroTelas::remove("F_HISTORICO");
    // These entries are available with no screen registered under any name, unlike mi_historico
    // above.
    for (const char* sempre : {"mi_altsenha", "mi_logoff", "mi_saida"}) EXPECT_TRUE(m.disponivel(m.item(sempre)));
    EXPECT_FALSE(m.disponivel(m.item("mi_atualizacao")));
    // An unknown name throws rather than returning an empty item, so a misspelt entry name shows
    // up at once.
    EXPECT_THROW(m.item("mi_inexistente"), std::out_of_range);
}

}  // namespace
