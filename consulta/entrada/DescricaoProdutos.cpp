/*
 * Links a product code to its window caption, its screen code and its description text. Captions
 * and screen codes come from the Produtos registry, while the description lines live in a table
 * here, keyed by the same codes. A caller can turn a caption into a code with Identifica_produto
 * and hand that code to the other two functions. An unknown code gives an empty result or a bare
 * memo instead of an error.
 */
#include "consulta/entrada/DescricaoProdutos.h"

#include "shell/nucleo/Produtos.h"

#include <map>

using nucleo::Produto;
using nucleo::Produtos;
using nucleo::Produto_por_codigo;

namespace consulta {

// Walks the registry, not the `produtos` list, so if two allowed products shared a caption, the
// one registered first would win.
std::optional<QString> Identifica_produto(const QString& legenda, const QStringList& produtos) {
    for (const auto& p : Produtos()) {
        const QString codigo = QString::fromStdString(p.codigo);
        // The caption is compared untrimmed and case-sensitively, so an extra space on either side
        // prevents the match. The membership test keeps one screen from picking up a product of
        // the other.
        if (produtos.contains(codigo) && legenda == QString::fromStdString(p.titulo_janela)) return codigo;
    }
    return std::nullopt;
}

QString Tela_do_produto(const QString& produto) {
    const Produto* p = Produto_por_codigo(produto.toStdString());
    // The lookup gives a null pointer for a code it does not find, which becomes an empty string
    // here; callers have to treat that as no screen.
    return p ? QString::fromStdString(p->tela) : QString();
}

QStringList Descreve_produto(const QString& produto) {
    // Built on the first call and only read afterwards. Within an entry, commas separate panel
    // lines and adjacent literals without a comma join into one line: product "5" has five lines
    // although its text spans more literals. Dropping a comma would silently merge two lines. In
    // product "6" the entries starting with two spaces are separate lines that continue the item
    // above. Wording shared by several products is repeated in each, so a change has to be made in
    // every entry.
    static const std::map<QString, QStringList> linhas = {
        {"1", {"- Cheques sem fundos no Banco Central (alíneas 12, 13 e 14);",
               "- Confirmação do endereço pelo telefone consultado e pelo documento informado;",
               "- Os últimos 5 telefones consultados vinculado ao documento informado."}},
        {"2", {"- Cheques sem fundos no Banco Central (alíneas 12, 13 e 14);",
               "- Confirmação do nome ou razão social do CPF/CNPJ;",
               "- Situação cadastral do CPF/CNPJ junto à Receita Federal;",
               "- Pendências internas (dívidas em outras empresas);",
               "- Pendências financeiras (dívidas em Instituições financeiras e em outras empresas);",
               "- Cheques sustados, extraviados, roubados e cancelados, de abrangência nacional;",
               "- Confirmação de telefone e endereço;",
               "- Os 5 últimos telefones consultados vinculados ao documento consultado."}},
        {"3", {"- Cheques sem fundos no Banco Central (alíneas 12, 13 e 14);",
               "- Confirmação do nome ou razão social do CPF/CNPJ;",
               "- Situação cadastral do CPF/CNPJ junto à Receita Federal;",
               "- Pendências internas (dívidas em outras empresas);",
               "- Pendências financeiras (dívidas em instituições financeiras e em outras empresas);",
               "- Cheques sustados, extraviados, roubados e cancelados, de abrangência nacional;",
               "- Confirmação de telefone e endereço;",
               "- Os 5 últimos telefones consultados vinculados ao documento consultado;",
               "- Últimos cheques emitidos à vista e até 15 dias;",
               "- Últimos cheques emitidos a prazo - 90 dias;",
               "- Passagens comerciais - as 5 últimas consultas daquele documento (CPF/CNPJ)."}},
        {"4", {"- Cheques sem fundos no Banco Central (alíneas 12, 13 e 14);",
               "- Confirmação do nome ou razão social do CPF/CNPJ;",
               "- Situação cadastral do CPF/CNPJ junto à Receita Federal;",
               "- Pendências internas (dívidas em outras empresas);",
               "- Pendências financeiras (dívidas em instituições financeiras e em outras empresas);",
               "- Confirmação de telefone e endereço;",
               "- Os 5 últimos telefones consultados vinculados ao documento consultado;",
               "- Útimos cheques emitidos à vista e até 15 dias;",
               "- Últimos cheques emitidos a prazo - 90 dias."}},
        {"5", {"- Grafias do documento consultado (CPF/CNPJ);",
               "- Confirmação do nome ou razão social do CPF/CNPJ consultado;",
               "- Cheques sem fundos no Banco Central (alíneas 12, 13 e 14);",
               "- Protesto, ação executiva, cheques irregulares, falência, concordata, restrições financeiras, "
               "pendências financeiras;",
               "- Síntese cadastral (razão social, documento, data de fundação/nascimento, situação junto à "
               "Receita Federal)."}},
        {"6", {"- Razão social do CNPJ consultado, data de fundação e endereço;",
               "- Protesto, pedido de falência, falência decretada, ação executiva nas Fazendas Municipal, "
               "Estadual e Nacional,",
               "  ação de despejo, liquidação extrajudicial, pedido de concordata, concordata deferida, "
               "concordata suspensiva,",
               "  autofalência;",
               "- Participação societária na empresa, cota societária e CPF dos respectivos sócios."}},
        {"7", {"- Se o telefone informado pertence ou não pertence ao CPF/CNPJ consultado;",
               "- Assinante e endereço do telefone informado (Base de Telefonia Fixa Nacional);",
               "- Até 5 telefones vinculados ao CPF/CNPJ consultado."}},
    };
    // Starts with one empty element, not an empty list, so the result has at least one line.
    // Product "7" returns four: the blank and its three lines.
    QStringList memo{QString()};
    // A code without an entry, such as "8", adds nothing and leaves just the blank line.
    if (auto it = linhas.find(produto); it != linhas.end()) memo += it->second;
    return memo;
}

}  // namespace consulta
