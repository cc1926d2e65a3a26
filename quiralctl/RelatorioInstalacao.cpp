/*
 * Turns a report command's options into output files and a period, then runs the report. The
 * option readers throw ErroUso before any connection is made. grava_relatorio then connects once,
 * and hands the same transaction to monta for the PDF and to exporta for each spreadsheet. Inside
 * it, failures derived from std::exception become a message on contexto.erro and the return value
 * saida_falha.
 */
#include "quiralctl/RelatorioInstalacao.h"

#include "exportacao/FormatoPlanilha.h"
#include "launcher/Lancador.h"
#include "shell/comum/DataDigitada.h"
#include "relatorios/DesenhoRelatorio.h"
#include "relatorios/PapelRelatorio.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/PastaInstalacao.h"

#include <QGuiApplication>

#include <ostream>
#include <stdexcept>

namespace quiralctl {
namespace {

// For failures during the run; being a std::exception, it ends in the catch of grava_relatorio,
// apart from the ErroUso of a mistyped option.
class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The option's name, without its dashes, serves only to tell the user which date was refused.
QDate data(const std::string& texto, const char* opcao) {
    const auto d = quiral::Le_data_digitada(QString::fromStdString(texto));
    if (!d)
        throw ErroUso(std::string("--") + opcao + " precisa de uma data dd/mm/aaaa: " +
                      quiral::Texto_data_invalida(QString::fromStdString(texto)).toStdString());
    return *d;
}

// Writing a PDF lays text out with fonts, which takes Qt Gui's application (offscreen: quiralctl
// never opens a window).
void garante_aplicacao_grafica() {
    // A second call finds the application and does nothing. A process can hold only one Qt
    // application, so a plain QCoreApplication cannot be replaced and is reported instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance()) throw Falha("o processo já tem uma aplicação sem fontes.");
    static int argc = 1;
    static char nome[] = "quiralctl";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);   // lives until the process ends
}

}  // namespace

SaidasRelatorio saidas_relatorio(const Argumentos& argumentos) {
    SaidasRelatorio saidas;
    // Pairs each option with the field it fills. An empty name is refused here because an empty
    // field later means that the output was not asked for.
    for (auto [opcao, arquivo] : {std::pair{"pdf", &saidas.pdf}, {"xlsx", &saidas.xlsx}, {"csv", &saidas.csv}}) {
        const auto valor = argumentos.valor(opcao);
        if (valor && valor->empty()) throw ErroUso(std::string("--") + opcao + " precisa do nome do arquivo");
        if (valor) *arquivo = *valor;
    }
    if (saidas.pdf.empty() && saidas.xlsx.empty() && saidas.csv.empty())
        throw ErroUso("falta --pdf, --xlsx ou --csv ARQUIVO");
    return saidas;
}

std::string arquivo_pdf(const Argumentos& argumentos) {
    const auto pdf = argumentos.valor("pdf");
    if (!pdf || pdf->empty()) throw ErroUso("falta --pdf ARQUIVO");
    return *pdf;
}

// Gives nullopt when neither date is there. The same day twice is a valid period of one day, since
// only an end before the start is refused.
std::optional<PeriodoRelatorio> periodo_relatorio(const Argumentos& argumentos) {
    const auto inicio = argumentos.valor("inicio"), final_ = argumentos.valor("final");
    if (inicio.has_value() != final_.has_value()) throw ErroUso("--inicio e --final vão juntas");
    if (!inicio) return std::nullopt;
    const PeriodoRelatorio periodo{data(*inicio, "inicio"), data(*final_, "final")};
    // The screens refuse it; here it would only print an empty report.
    if (periodo.fim < periodo.inicio)
        throw ErroUso("A data inicial não pode ser superior a data final (--inicio " + *inicio + ", --final " +
                      *final_ + ").");
    return periodo;
}

int grava_relatorio(Contexto& contexto, const SaidasRelatorio& saidas, const MontaRelatorio& monta,
                    const ExportaRelatorio& exporta) {
    try {
        // Only the PDF needs fonts, so a run with spreadsheets alone does not create the
        // application.
        if (!saidas.pdf.empty()) garante_aplicacao_grafica();
        lancador::Lancador lancador(contexto.pasta);
        if (!lancador.conecta())
            throw Falha(lancador.motivo_falha().empty() ? lancador::texto_sem_conexao : lancador.motivo_falha());
        db::Transacao& transacao = lancador.conexao().transacao();
        if (!saidas.pdf.empty()) {
            const quiral::ArquivoConfiguracao configuracao(
                QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
            const relatorios::DocumentoPosto documento = monta(transacao, relatorios::Papel_relatorio(configuracao));
            relatorios::grava_pdf(documento, QString::fromStdString(saidas.pdf));
            contexto.saida << saidas.pdf << ": " << documento.paginas.size() << " página(s)\n";
        }
        // exporta runs once per file asked for, XLSX before CSV, each time with a new output. An
        // empty exporta is noticed only here, after a PDF asked for in the same call has been
        // written.
        for (auto [arquivo, formato] : {std::pair{&saidas.xlsx, exportacao::FormatoPlanilha::xlsx},
                                        {&saidas.csv, exportacao::FormatoPlanilha::csv}}) {
            if (arquivo->empty()) continue;
            if (!exporta) throw Falha("este relatório não é gravado em planilha.");
            const auto saida = exportacao::Cria_saida(QString::fromStdString(*arquivo), formato);
            exporta(transacao, *saida);
            contexto.saida << *arquivo << ": " << saida->linhas() << " linha(s)\n";
        }
        // A report may have ended the transaction itself, so it is committed only while active.
        if (transacao.ativa()) transacao.commit();
        return saida_ok;
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl relatorio: " << e.what() << '\n';
    }
    return saida_falha;
}

int grava_relatorio(Contexto& contexto, const std::string& pdf, const MontaRelatorio& monta) {
    // The missing exporta is never reached, since both spreadsheet names are empty.
    return grava_relatorio(contexto, SaidasRelatorio{pdf, {}, {}}, monta, {});
}

}  // namespace quiralctl
