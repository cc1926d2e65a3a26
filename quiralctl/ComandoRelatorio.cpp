/*
 * Finds which report is asked for, checks the options that report takes and hands control to its
 * function. The arguments are parsed twice, first against the options of all the reports to find
 * the name, then against those of the chosen one. A table holds each report's options, help and
 * function, and reports switched on by a macro join the same table. The consultation report
 * defined here turns its options into parameters and gives grava_relatorio two callbacks, one that
 * lays out pages and one that exports to a spreadsheet.
 */
#include "quiralctl/ComandoRelatorio.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/RelatorioInstalacao.h"
#ifdef QUIRALCTL_RELATORIO_REGISTROS
#include "quiralctl/ComandoRelatorioRegistros.h"
#endif
#ifdef QUIRALCTL_RELATORIO_MUDANCAS
#include "quiralctl/ComandoRelatorioMudancas.h"
#endif

#include "relatorios/BorderoConsultas.h"
#include "shell/comum/Relogio.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quiralctl {
namespace {

const char* const ajuda_consultas =
    "uso: quiralctl relatorio consultas [--pdf ARQUIVO] [--xlsx ARQUIVO] [--csv ARQUIVO]\n"
    "                                   [--resumido] [--produto N] [--login LOGIN]\n"
    "                                   [--inicio dd/mm/aaaa --final dd/mm/aaaa]\n"
    "                                   [--resultado nc|rg] [--ordem data|documento|cheque]\n"
    "                                   [--pasta DIR]\n"
    "\n"
    "Grava o \"Borderô de Consultas\" do histórico da instalação, como a tela do Quiral o\n"
    "mostra: detalhado (uma linha por consulta, agrupado por produto) ou, com --resumido, uma\n"
    "linha por produto e o total. O papel é o da configuração da instalação\n"
    "(\"Pagina\"/\"Tamanho_papel\"), as margens as do parâmetro.\n"
    "\n"
    "  --pdf ARQUIVO     o relatório impresso em PDF\n"
    "  --xlsx ARQUIVO    as linhas numa planilha do Excel (valores e datas como números e datas)\n"
    "  --csv ARQUIVO     as linhas em texto CSV: UTF-8 com BOM, \";\" entre campos, vírgula\n"
    "                    decimal, datas dd/mm/aaaa (abre direto no Excel e no LibreOffice)\n"
    "                    (ao menos uma das três; podem ir juntas)\n"
    "  --produto N       1 a 8: só esse produto (sem a opção, todos)\n"
    "  --login LOGIN     só as consultas desse operador do bureau (até 10 caracteres)\n"
    "  --inicio, --final o período, os dois dias inclusive (as duas opções juntas)\n"
    "  --resultado nc|rg só nada consta ou só com registro (detalhado)\n"
    "  --ordem           data (padrão), documento ou cheque (detalhado)\n";

const char* const saidas = "Saída 0: arquivo(s) gravado(s); 1: falha (banco, arquivo); 2: uso errado.\n";

// Takes the whole text or nothing. from_chars stops at the first character that doesn't fit, so
// the end pointer is compared too: "8" gives 8, while "3x" stops before the x and is refused, as
// are "9", "+3" and an empty text.
int produto(const std::string& texto) {
    int n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (erro != std::errc() || fim != texto.data() + texto.size() || n < 1 || n > 8)
        throw ErroUso("--produto deve ser de 1 a 8: " + texto);
    return n;
}

// The report's choices from the options, as the parameter screen would set them.
relatorios::ParametrosBordero parametros(const Argumentos& a) {
    using namespace relatorios;
    // Options that are not given leave the defaults of ParametrosBordero in place. The login and
    // the period each have a flag that is set together with their values.
    ParametrosBordero p;
    if (a.chave("resumido")) {
        p.forma = FormaBordero::resumido;
        if (a.valor("resultado") || a.valor("ordem"))
            throw ErroUso("--resultado e --ordem valem só para o relatório detalhado");
    }
    if (const auto n = a.valor("produto")) p.tipo_consulta = produto(*n);
    if (const auto login = a.valor("login")) {
        p.por_login = true;
        p.login = QString::fromStdString(*login);
        // The length is taken on the QString, in UTF-16 units, so an accented letter that fills
        // two bytes of the argument can still count as one character.
        if (p.login.size() > tamanho_login)
            throw ErroUso("--login tem no máximo " + std::to_string(tamanho_login) + " caracteres: " + *login);
    }
    if (const auto periodo = periodo_relatorio(a)) {
        p.por_periodo = true;
        p.inicio = periodo->inicio;
        p.fim = periodo->fim;
    }
    if (const auto r = a.valor("resultado")) {
        if (*r == "nc") p.resultado = ResultadoBordero::nada_consta;
        else if (*r == "rg") p.resultado = ResultadoBordero::com_registro;
        else throw ErroUso("--resultado deve ser nc ou rg: " + *r);
    }
    if (const auto o = a.valor("ordem")) {
        if (*o == "data") p.ordem = OrdemBordero::data_consulta;
        else if (*o == "documento") p.ordem = OrdemBordero::cpf_cnpj;
        else if (*o == "cheque") p.ordem = OrdemBordero::dados_cheque;
        else throw ErroUso("--ordem deve ser data, documento ou cheque: " + *o);
    }
    return p;
}

int executa_consultas(Contexto& contexto, const Argumentos& argumentos) {
    // Outputs and parameters are worked out before grava_relatorio is called, so an option refused
    // here stops the run before the report itself is begun.
    const SaidasRelatorio arquivos = saidas_relatorio(argumentos);
    const relatorios::ParametrosBordero escolha = parametros(argumentos);
    return grava_relatorio(
        contexto, arquivos,
        [&](db::Transacao& transacao, relatorios::Papel papel) {
            return relatorios::BorderoConsultas(transacao, quiral::Relogio::sistema()).monta(escolha, papel);
        },
        [&](db::Transacao& transacao, exportacao::SaidaPlanilha& saida) {
            relatorios::BorderoConsultas(transacao, quiral::Relogio::sistema()).exporta(escolha, saida);
        });
}

// The reports, each with the options it takes besides the shared ones.
struct Subcomando {
    // Matched exactly against the first positional argument, and also listed in the message for an
    // unknown report.
    std::string nome;
    std::set<std::string> com_valor, chaves;
    const char* ajuda;
    // One signature for all reports lets executa_relatorio call whichever entry it found without
    // knowing which it is.
    int (*executa)(Contexto&, const Argumentos&);
};

// Holds the period and the output options, and is the starting set for both parses in
// executa_relatorio. The lambda is called on the spot so that the merged set can be const.
const std::set<std::string> opcoes_comuns = [] {
    std::set<std::string> opcoes{"inicio", "final"};
    opcoes.insert(opcoes_saida.begin(), opcoes_saida.end());
    return opcoes;
}();

// A new report needs its entry here; the help, the search by name and both parses work from this
// table.
std::vector<Subcomando> subcomandos() {
    return {
        {"consultas", {"produto", "login", "resultado", "ordem"}, {"resumido"}, ajuda_consultas, &executa_consultas},
#ifdef QUIRALCTL_RELATORIO_REGISTROS
        {"registros", opcoes_relatorio_registros, {}, ajuda_relatorio_registros, &executa_relatorio_registros},
#endif
#ifdef QUIRALCTL_RELATORIO_MUDANCAS
        {"mudancas", opcoes_relatorio_mudancas, {}, ajuda_relatorio_mudancas, &executa_relatorio_mudancas},
#endif
    };
}

}  // namespace

int executa_relatorio(Contexto& contexto) {
    // The iterator found below points into this vector, so it has to live until the report's
    // function has been called.
    const auto todos = subcomandos();
    // First over every report's options, to find which report is asked for (or the help).
    std::set<std::string> com_valor = opcoes_comuns, chaves;
    for (const auto& s : todos) {
        com_valor.insert(s.com_valor.begin(), s.com_valor.end());
        chaves.insert(s.chaves.begin(), s.chaves.end());
    }
    // Merging the options works only while no name takes a value in one report and is a bare
    // switch in another. A report that gave "resumido" a value, for instance, would make it
    // unclear whether the next word is that value or a positional.
    const Argumentos qualquer(contexto.argumentos, com_valor, chaves);
    // Help is answered before a report name is required, so it works without one and prints the
    // text of each report in the table.
    if (qualquer.ajuda()) {
        for (const auto& s : todos) contexto.saida << s.ajuda << '\n';
        contexto.saida << saidas;
        return saida_ok;
    }
    qualquer.exige_posicionais(1, 1);
    const auto it = std::ranges::find(todos, qualquer.posicionais().front(), &Subcomando::nome);
    if (it == todos.end()) {
        std::string nomes;
        for (const auto& s : todos) nomes += (nomes.empty() ? "" : ", ") + s.nome;
        throw ErroUso("relatório desconhecido: " + qualquer.posicionais().front() + " (há: " + nomes + ")");
    }
    // Then over this report's own: another report's option is refused.
    com_valor = opcoes_comuns;
    // The reset above matters because com_valor holds the valued options of all reports by now;
    // adding to it as it stood would make this parse as broad as the first.
    com_valor.insert(it->com_valor.begin(), it->com_valor.end());
    return it->executa(contexto, Argumentos(contexto.argumentos, com_valor, it->chaves));
}

}  // namespace quiralctl
