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
    "uso: quiralctl relatorio mudancas --pdf ARQUIVO [--produto N] [--inicio dd/mm/aaaa --final dd/mm/aaaa]\n"
    "                                  [--pasta DIR]\n"
    "\n"
    "Grava em PDF as \"Mudanças de Situação\": os documentos cujo resultado mudou entre as duas\n"
    "últimas consultas no mesmo produto (novas restrições primeiro, depois restrições retiradas),\n"
    "como a tela do Quiral o mostra. Com o banco do Korvex IB configurado (\"Servidor\"/\"korvexIB\"\n"
    "= \"Sim\"), cada documento traz a responsabilidade dos seus títulos em aberto nele.\n"
    "\n"
    "  --produto N       1 a 8: só esse produto (sem a opção, todos)\n"
    "  --inicio, --final o período da última consulta, os dois dias inclusive (as duas opções juntas)\n";

namespace {

int produto(const std::string& texto) {
    int n = 0;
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
    if (configuracao.Le_ini(QStringLiteral("Servidor"), QStringLiteral("korvexIB")) != QLatin1String("Sim"))
        return std::nullopt;
    db::Conexao korvex;
    consulta::Abre_korvex(korvex, configuracao);
    auto r = consulta::Responsabilidade_sacados(korvex.transacao());
    korvex.transacao().commit();
    korvex.desconecta();
    return r;
}

}  // namespace

int executa_relatorio_mudancas(Contexto& contexto, const Argumentos& argumentos) {
    const std::string pdf = arquivo_pdf(argumentos);
    const relatorios::ParametrosMudancas escolha = parametros(argumentos);
    return grava_relatorio(contexto, pdf, [&](db::Transacao& transacao, relatorios::Papel papel) {
        const auto exposicao = responsabilidades(contexto);
        return relatorios::MudancasSituacao(transacao, quiral::Relogio::sistema())
            .monta(escolha, papel, exposicao ? &*exposicao : nullptr);
    });
}

}  // namespace quiralctl
