#include "quiralctl/RelatorioInstalacao.h"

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

class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance()) throw Falha("o processo já tem uma aplicação sem fontes.");
    static int argc = 1;
    static char nome[] = "quiralctl";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);   // lives until the process ends
}

}  // namespace

std::string arquivo_pdf(const Argumentos& argumentos) {
    const auto pdf = argumentos.valor("pdf");
    if (!pdf || pdf->empty()) throw ErroUso("falta --pdf ARQUIVO");
    return *pdf;
}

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

int grava_relatorio(Contexto& contexto, const std::string& pdf, const MontaRelatorio& monta) {
    try {
        garante_aplicacao_grafica();
        lancador::Lancador lancador(contexto.pasta);
        if (!lancador.conecta())
            throw Falha(lancador.motivo_falha().empty() ? lancador::texto_sem_conexao : lancador.motivo_falha());
        db::Transacao& transacao = lancador.conexao().transacao();
        const quiral::ArquivoConfiguracao configuracao(
            QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
        const relatorios::DocumentoPosto documento = monta(transacao, relatorios::Papel_relatorio(configuracao));
        if (transacao.ativa()) transacao.commit();
        relatorios::grava_pdf(documento, QString::fromStdString(pdf));
        contexto.saida << pdf << ": " << documento.paginas.size() << " página(s)\n";
        return saida_ok;
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl relatorio: " << e.what() << '\n';
    }
    return saida_falha;
}

}  // namespace quiralctl
