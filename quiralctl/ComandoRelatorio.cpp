#include "quiralctl/ComandoRelatorio.h"

#include "quiralctl/Argumentos.h"

#include "launcher/Lancador.h"
#include "relatorios/BorderoConsultas.h"
#include "relatorios/DesenhoRelatorio.h"
#include "relatorios/PapelRelatorio.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"

#include <QGuiApplication>

#include <charconv>
#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl relatorio consultas --pdf ARQUIVO [--resumido] [--produto N] [--login LOGIN]\n"
    "                                   [--inicio dd/mm/aaaa --final dd/mm/aaaa]\n"
    "                                   [--resultado nc|rg] [--ordem data|documento|cheque]\n"
    "                                   [--pasta DIR]\n"
    "\n"
    "Grava em PDF o \"Borderô de Consultas\" do histórico da instalação, como a tela do\n"
    "Quiral o mostra: detalhado (uma linha por consulta, agrupado por produto) ou, com\n"
    "--resumido, uma linha por produto e o total. O papel é o da configuração da instalação\n"
    "(\"Pagina\"/\"Tamanho_papel\"), as margens as do parâmetro.\n"
    "\n"
    "  --produto N       1 a 8: só esse produto (sem a opção, todos)\n"
    "  --login LOGIN     só as consultas desse operador do bureau\n"
    "  --inicio, --final o período, os dois dias inclusive (as duas opções juntas)\n"
    "  --resultado nc|rg só nada consta ou só com registro (detalhado)\n"
    "  --ordem           data (padrão), documento ou cheque (detalhado)\n"
    "\n"
    "Saída 0: PDF gravado; 1: falha (banco, arquivo); 2: uso errado.\n";

class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QDate data(const std::string& texto, const char* opcao) {
    const QDate d = QDate::fromString(QString::fromStdString(texto), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw ErroUso(std::string("--") + opcao + " precisa de uma data dd/mm/aaaa: " + texto);
    return d;
}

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
    }
    const auto inicio = a.valor("inicio"), final_ = a.valor("final");
    if (inicio.has_value() != final_.has_value()) throw ErroUso("--inicio e --final vão juntas");
    if (inicio) {
        p.por_periodo = true;
        p.inicio = data(*inicio, "inicio");
        p.fim = data(*final_, "final");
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

int executa_relatorio(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos,
                                {"pdf", "produto", "login", "inicio", "final", "resultado", "ordem"}, {"resumido"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(1, 1);
    if (argumentos.posicionais().front() != "consultas")
        throw ErroUso("relatório desconhecido: " + argumentos.posicionais().front() + " (há: consultas)");
    const auto pdf = argumentos.valor("pdf");
    if (!pdf || pdf->empty()) throw ErroUso("falta --pdf ARQUIVO");
    const relatorios::ParametrosBordero escolha = parametros(argumentos);

    try {
        garante_aplicacao_grafica();
        lancador::Lancador lancador(contexto.pasta);
        if (!lancador.conecta())
            throw Falha(lancador.motivo_falha().empty() ? lancador::texto_sem_conexao : lancador.motivo_falha());
        db::Transacao& transacao = lancador.conexao().transacao();
        const quiral::ArquivoConfiguracao configuracao(
            QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
        relatorios::BorderoConsultas bordero(transacao, quiral::Relogio::sistema());
        const relatorios::DocumentoPosto documento =
            bordero.monta(escolha, relatorios::Papel_relatorio(configuracao));
        if (transacao.ativa()) transacao.commit();
        relatorios::grava_pdf(documento, QString::fromStdString(*pdf));
        contexto.saida << *pdf << ": " << documento.paginas.size() << " página(s)\n";
        return saida_ok;
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl relatorio: " << e.what() << '\n';
    }
    return saida_falha;
}

}  // namespace quiralctl
