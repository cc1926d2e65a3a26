/*
 * Turns the options of a registration report into the report's parameters and has it written in
 * the formats asked for. The output files are read first and the choices next, so a usage error in
 * either ends the command before grava_relatorio is called. The two lambdas share the same
 * choices: one builds the report for the paper it is given, the other feeds a spreadsheet output,
 * and each makes its own report object over the transaction it receives.
 */
#include "quiralctl/ComandoRelatorioRegistros.h"

#include "quiralctl/RelatorioInstalacao.h"

#include "consulta/entrada/CamposEntrada.h"
#include "registro/relatorios/RelatorioRegistros.h"
#include "shell/comum/Relogio.h"

namespace quiralctl {

const char* const ajuda_relatorio_registros =
    "uso: quiralctl relatorio registros [--pdf ARQUIVO] [--xlsx ARQUIVO] [--csv ARQUIVO]\n"
    "                                   --tipo cheque|pefin --situacao inclusao|exclusao\n"
    "                                   [--cic DOCUMENTO] [--inicio dd/mm/aaaa --final dd/mm/aaaa]\n"
    "                                   [--ordem data|documento] [--pasta DIR]\n"
    "\n"
    "Grava o \"Registro de Inclusão\" (registros ativos) ou o \"Registro de Exclusão\"\n"
    "(registros cancelados) de cheques ou de PEFIN, como as telas do Quiral o mostram: em PDF\n"
    "(o papel da configuração da instalação, as margens do parâmetro), em planilha do Excel\n"
    "(--xlsx) ou em CSV (--csv), uma linha por registro; ao menos uma das três.\n"
    "\n"
    "  --cic DOCUMENTO   só os registros desse CPF/CNPJ (pontuação aceita)\n"
    "  --inicio, --final o período da denúncia (inclusão) ou da exclusão, os dois dias inclusive\n"
    "  --ordem           data (padrão) ou documento\n";

namespace {

// The report's choices from the options, as the selection screen would set them.
registro::ParametrosRegistros parametros(const Argumentos& a) {
    using namespace registro;
    ParametrosRegistros p;
    // --tipo and --situacao have no default: leaving one out and giving an unknown word both throw
    // ErroUso, which despacha turns into exit code 2.
    const auto tipo = a.valor("tipo");
    if (!tipo) throw ErroUso("falta --tipo cheque|pefin");
    if (*tipo == "cheque") p.tipo = TipoRegistro::cheque;
    else if (*tipo == "pefin") p.tipo = TipoRegistro::pefin;
    else throw ErroUso("--tipo deve ser cheque ou pefin: " + *tipo);
    const auto situacao = a.valor("situacao");
    if (!situacao) throw ErroUso("falta --situacao inclusao|exclusao");
    if (*situacao == "inclusao") p.situacao = Situacao::inclusao;
    else if (*situacao == "exclusao") p.situacao = Situacao::exclusao;
    else throw ErroUso("--situacao deve ser inclusao ou exclusao: " + *situacao);
    if (const auto cic = a.valor("cic")) {
        // The consultation screens' rule, as the selection screens apply it.
        const QString limpo = consulta::Limpa_CIC(QString::fromStdString(*cic));
        // Regra_CIC returns a value only when it refuses the document, and its message becomes the
        // usage error.
        if (const auto recusa = consulta::Regra_CIC(limpo, {})) throw ErroUso(recusa->mensagem.toStdString());
        p.cic = limpo.trimmed();
    }
    // por_periodo is set only together with both dates; without a period all three fields keep
    // their defaults.
    if (const auto periodo = periodo_relatorio(a)) {
        p.por_periodo = true;
        p.inicio = periodo->inicio;
        p.fim = periodo->fim;
    }
    // The word "documento" selects cpf_cnpj; without --ordem the default of ParametrosRegistros
    // stands.
    if (const auto o = a.valor("ordem")) {
        if (*o == "data") p.ordem = OrdemRegistros::data;
        else if (*o == "documento") p.ordem = OrdemRegistros::cpf_cnpj;
        else throw ErroUso("--ordem deve ser data ou documento: " + *o);
    }
    return p;
}

}  // namespace

int executa_relatorio_registros(Contexto& contexto, const Argumentos& argumentos) {
    const SaidasRelatorio arquivos = saidas_relatorio(argumentos);
    const registro::ParametrosRegistros escolha = parametros(argumentos);
    // Both lambdas hold escolha by reference, which stays valid for as long as grava_relatorio
    // runs.
    return grava_relatorio(
        contexto, arquivos,
        [&](db::Transacao& transacao, relatorios::Papel papel) {
            return registro::RelatorioRegistros(transacao, quiral::Relogio::sistema()).monta(escolha, papel);
        },
        [&](db::Transacao& transacao, exportacao::SaidaPlanilha& saida) {
            registro::RelatorioRegistros(transacao, quiral::Relogio::sistema()).exporta(escolha, saida);
        });
}

}  // namespace quiralctl
