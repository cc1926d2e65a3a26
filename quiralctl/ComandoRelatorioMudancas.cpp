/*
 * Writes the report of documents whose result changed between their last two consultations, as
 * pages or as spreadsheet rows. The options become parameters first, and grava_relatorio then gets
 * one callback for each kind of output. Both callbacks use figures from a second, optional
 * database, which is read on first demand and kept for the rest of the run.
 */
#include "quiralctl/ComandoRelatorioMudancas.h"

#include "quiralctl/RelatorioInstalacao.h"

#include "consulta/lote/Responsabilidade.h"
#include "relatorios/MudancasSituacao.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"

#include <charconv>

namespace quiralctl {

const char* const ajuda_relatorio_mudancas =
    "uso: quiralctl relatorio mudancas [--pdf ARQUIVO] [--xlsx ARQUIVO] [--csv ARQUIVO] [--produto N]\n"
    "                                  [--inicio dd/mm/aaaa --final dd/mm/aaaa] [--pasta DIR]\n"
    "\n"
    "Grava as \"Mudanças de Situação\" em PDF, XLSX ou CSV (pelo menos um, quaisquer juntos): os\n"
    "documentos cujo resultado mudou entre as duas últimas consultas no mesmo produto (novas\n"
    "restrições primeiro, depois restrições retiradas), como a tela do Quiral o mostra. Com o banco\n"
    "do Korvex IB configurado (\"Servidor\"/\"korvexIB\" = \"Sim\"), cada documento traz a\n"
    "responsabilidade dos seus títulos em aberto nele.\n"
    "\n"
    "  --produto N       1 a 8: só esse produto (sem a opção, todos)\n"
    "  --inicio, --final o período da última consulta, os dois dias inclusive (as duas opções juntas)\n";

namespace {

int produto(const std::string& texto) {
    int n = 0;
    // The number must fill the whole text and lie in range: "12" parses but is too large, and "2x"
    // is refused because parsing stops before the x.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (erro != std::errc() || fim != texto.data() + texto.size() || n < 1 || n > 8)
        throw ErroUso("--produto deve ser de 1 a 8: " + texto);
    return n;
}

relatorios::ParametrosMudancas parametros(const Argumentos& a) {
    relatorios::ParametrosMudancas p;
    if (const auto n = a.valor("produto")) p.tipo_consulta = produto(*n);
    if (const auto periodo = periodo_relatorio(a)) {
        p.por_periodo = true;
        p.inicio = periodo->inicio;
        p.fim = periodo->fim;
    }
    return p;
}

// The factoring database's debtors, when the installation uses one; it must open.
std::optional<relatorios::Responsabilidades> responsabilidades(const Contexto& contexto) {
    const quiral::ArquivoConfiguracao configuracao(
        QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
    // Handed over unopened; conectada() then tells whether the configuration led to a connection.
    // If it did not, there is no transaction to end and nothing to close.
    db::Conexao korvex;
    auto r = consulta::Responsabilidade_configurada(korvex, configuracao);
    if (korvex.conectada()) {
        korvex.transacao().commit();
        korvex.desconecta();
    }
    return r;
}

}  // namespace

int executa_relatorio_mudancas(Contexto& contexto, const Argumentos& argumentos) {
    const SaidasRelatorio saidas = saidas_relatorio(argumentos);
    const relatorios::ParametrosMudancas escolha = parametros(argumentos);
    // Read once for every output the run writes.
    std::optional<std::optional<relatorios::Responsabilidades>> exposicao;
    // The outer optional records that the read has happened, the inner one whether it gave any
    // data. Without a second database the outer is filled and the inner empty, so a later output
    // gets a null pointer and no new attempt is made. The pointer refers into exposicao and is
    // good only until this function returns.
    const auto da_fatoracao = [&]() -> const relatorios::Responsabilidades* {
        if (!exposicao) exposicao = responsabilidades(contexto);
        return *exposicao ? &**exposicao : nullptr;
    };
    // da_fatoracao is called inside the callbacks, so the second database is not opened until an
    // output is being produced.
    return grava_relatorio(
        contexto, saidas,
        [&](db::Transacao& transacao, relatorios::Papel papel) {
            return relatorios::MudancasSituacao(transacao, quiral::Relogio::sistema())
                .monta(escolha, papel, da_fatoracao());
        },
        [&](db::Transacao& transacao, exportacao::SaidaPlanilha& saida) {
            relatorios::MudancasSituacao(transacao, quiral::Relogio::sistema()).exporta(escolha, saida, da_fatoracao());
        });
}

}  // namespace quiralctl
