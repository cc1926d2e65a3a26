// The document lot screen (offscreen) against the simulator on loopback (no added latency) and an
// embedded database with forced writes on. First a lot imported with "Importa" (F4, the run
// declined) and run with F2: the time of each item as the grid sees it (its row changing colour),
// early, in the middle and late in the lot, and the run end to end. Then, in a process of its
// own so the run does not weigh on it, the peak memory of a fresh screen holding a large lot
// imported the same way, shown, its grid moved to the last row.
// Usage: bench_tela_lote [items [items held]]   (default 2000 and 100000; TMPDIR picks the disk)
//        bench_tela_lote --memoria [items held] (the memory figure alone)
#include "bench/apoio/Documentos.h"
#include "bench/apoio/Medidas.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/entrada/Slots.h"
#include "consulta/lote/TextosLote.h"
#include "consulta/motor/MotorConsulta.h"
#include "consulta/motor/SessaoBureau.h"
#include "consulta/telas/TF_CONSULTA3.h"
#include "db/esquema/Esquema.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "launcher/Migrador.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/Produtos.h"
#include "shell/principal/AjusteControles.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QApplication>
#include <QDate>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using consulta::TF_CONSULTA3;

namespace {

using bench::cpf;
using bench::mediana;
using bench::ms;
using bench::Relogio;

const char* const OPERADOR = "11001";
const char* const PRODUTO = "5";

// An import file of `n` documents, one a line with some text after it, as operators get them.
std::string grava_arquivo(const std::string& pasta, int n) {
    const std::string arquivo = pasta + "LOTE.TXT";
    std::ofstream f(arquivo, std::ios::binary);
    for (int i = 1; i <= n; ++i) f << cpf(i) << "   linha de teste\r\n";
    return arquivo;
}

double mib(double bytes) { return bytes / (1024.0 * 1024.0); }

double rss_atual() {
    long paginas = 0, residentes = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * double(sysconf(_SC_PAGESIZE));
}

double rss_pico() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) * 1024.0;
}

// The message seam: Yes to a new lot, the run question answered as told (its moment kept), the
// tally kept; any other box is recorded and makes the run invalid.
class Caixas : public quiral::Mensagem {
public:
    explicit Caixas(QString pergunta_consulta) : pergunta_consulta_(std::move(pergunta_consulta)) {}

    bool consulta = false;
    Relogio::time_point respondida{}, conclusao{};
    QString contagem;
    std::vector<QString> inesperadas;

    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        if (caixa.tipo == quiral::TipoCaixa::Pergunta && caixa.texto == consulta::pergunta_novo_lote)
            return quiral::Botao::Sim;
        if (caixa.tipo == quiral::TipoCaixa::Pergunta && caixa.texto == pergunta_consulta_) {
            respondida = Relogio::now();
            return consulta ? quiral::Botao::Sim : quiral::Botao::Nao;
        }
        if (caixa.tipo == quiral::TipoCaixa::Aviso && caixa.texto.startsWith(QStringLiteral("Consulta do lote"))) {
            conclusao = Relogio::now();
            contagem = caixa.texto;
            return quiral::Botao::Ok;
        }
        inesperadas.push_back(quiral::nome_tipo(caixa.tipo) + QStringLiteral(": ") + caixa.texto);
        return caixa.tipo == quiral::TipoCaixa::Pergunta ? quiral::Botao::Nao : quiral::Botao::Ok;
    }

private:
    QString pergunta_consulta_;
};

// Paints of the grid's viewport during the run: the rows in view repaint as their items end.
class ContaPinturas : public QObject {
public:
    int pinturas = 0;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++pinturas;
        return QObject::eventFilter(objeto, evento);
    }
};

// An installation as the main window hands it to its screens: a fresh database (schema, seeds,
// migrations, a bureau operator), the data module signed on as the administrator, the link
// library bound, the message seam installed.
class Instalacao {
public:
    Instalacao()
        : banco_(db::teste::Escrita::forcada), pasta_(banco_.pasta().string() + "/"),
          dm_(banco_.pasta().string()) {
        const QDate hoje = QDate::currentDate();
        esquema::cria_estrutura(banco_.transacao());
        esquema::grava_sementes(banco_.transacao(), {pasta_, {hoje.year(), hoje.month(), hoje.day()}});
        migracao::Migrador(banco_.transacao()).executa();
        banco_.executa(std::string("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO) VALUES (1, '") + OPERADOR +
                       "', 'OPERADOR')");
        banco_.executa("UPDATE PARAM SET FORMA_ACESSO = '0', CONEXAO_TCP = '1'");
        std::filesystem::create_directories(pasta_ + "Consulta");
        quiral::PastaInstalacao::define(QString::fromStdString(banco_.pasta().string()));

        dm_.IB_sorvaneconsulta.define_nome(banco_.arquivo());
        dm_.IB_sorvaneconsulta.define_parametros({"user_name=SYSDBA"});
        dm_.IB_sorvaneconsulta.conecta();
        dm_.IBT_sorvaneconsulta().inicia();
        dm_.qr_permissao = std::make_unique<nucleo::ConsultaPermissao>(dm_.IBT_sorvaneconsulta());
        sessao_ = nucleo::Com_operador_bureau(nucleo::Monta_sessao({1, 1}, dm_.Le_param(), banco_.pasta().string()),
                                              OPERADOR, "segredo");
        dm_.ligacao_bureau =
            std::make_unique<quiral::bureau::LigacaoVelune>(simulador::teste::pasta_bin() + "/libVeluneSkt.so");

        auto caixas = std::make_unique<Caixas>(consulta::Pergunta_consulta(QStringLiteral("CARTORIAL")));
        caixas_ = caixas.get();
        quiral::Mensagem::instala(std::move(caixas));
    }
    ~Instalacao() { quiral::Mensagem::instala(nullptr); }

    void usa_simulador(const simulador::teste::ProcessoSimulador& simulador) {
        sessao_.bureau.host = simulador.host();
        sessao_.bureau.porta = simulador.porta();
    }

    // What the menu's "Consulta Lote -> 5 - Cartorial" does: the screen with its session and
    // product, its per-product set-up, its caption, shown and active.
    std::unique_ptr<TF_CONSULTA3> abre_tela() {
        const nucleo::EntradaConsulta entrada = nucleo::Entrada_produto(*nucleo::Produto_por_codigo(PRODUTO), true);
        auto tela = std::make_unique<TF_CONSULTA3>(nucleo::ContextoTela{
            dm_, dm_.ligacao_bureau.get(), quiral::Relogio::sistema(), std::make_shared<const nucleo::Sessao>(sessao_),
            {true, false, false, false}, entrada.produto});
        principal::Aplica_ajuste(tela.get(), principal::Plano_ajuste(entrada, false));
        tela->setWindowTitle(QString::fromStdString(entrada.titulo_janela));
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QApplication::processEvents();
        return tela;
    }

    // F4 with the file chosen and the run declined: the lot is filled and left for F2.
    double importa(TF_CONSULTA3& tela, const std::string& arquivo) {
        tela.escolhe_arquivo = [arquivo] { return QString::fromStdString(arquivo); };
        caixas_->consulta = false;
        const auto t0 = Relogio::now();
        QTest::keyClick(&tela, Qt::Key_F4);
        const double tempo = ms(t0, Relogio::now());
        QApplication::processEvents();
        return tempo;
    }

    Caixas& caixas() { return *caixas_; }
    nucleo::TDM_global& dm() { return dm_; }
    const std::string& pasta() const { return pasta_; }
    std::string arquivo_banco() const { return banco_.arquivo(); }

    int conta_consultas() {
        db::Comando c(dm_.IBT_sorvaneconsulta(), "SELECT COUNT(*) AS N FROM CONSULTA");
        c.abre();
        c.proximo();
        return int(c.inteiro("N"));
    }

private:
    db::teste::BancoTemporario banco_;
    std::string pasta_;
    nucleo::TDM_global dm_;
    nucleo::Sessao sessao_;
    Caixas* caixas_ = nullptr;
};

bool sem_inesperadas(const Caixas& caixas) {
    for (const QString& c : caixas.inesperadas) std::fprintf(stderr, "caixa inesperada: %s\n", c.toUtf8().constData());
    return caixas.inesperadas.empty();
}

void linha_ms(const char* nome, double valor) { std::printf("%-58s %9.3f ms\n", nome, valor); }

// The median of the items [de, ate) of the run, with its label.
double trecho(const char* nome, const std::vector<double>& itens, std::size_t de, std::size_t ate) {
    const std::vector<double> v(itens.begin() + std::ptrdiff_t(de), itens.begin() + std::ptrdiff_t(ate));
    const double m = mediana(v);
    char rotulo[96];
    std::snprintf(rotulo, sizeof rotulo, "  %s (items %zu-%zu)", nome, de + 1, ate);
    std::printf("%-58s %9.3f ms  (mean %.3f)\n", rotulo, m, std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()));
    return m;
}

int mede_execucao(int n) {
    Instalacao inst;
    simulador::teste::ProcessoSimulador simulador;
    inst.usa_simulador(simulador);
    const std::string arquivo = grava_arquivo(inst.pasta(), n);

    // The bureau alone, with the slots the screen sends, for scale.
    consulta::RegistroDocumento amostra;
    amostra.CIC = QString::fromStdString(cpf(1));
    std::vector<std::string> bytes;
    for (const auto& a : consulta::Argumentos_socket(consulta::Slots_documento(
             {simulador.host(), simulador.porta(), PRODUTO, OPERADOR, "segredo"}, "CARTORIAL", amostra)))
        bytes.push_back(consulta::Para_biblioteca(a));
    std::vector<double> bureau;
    for (int i = 0; i < 203; ++i) {
        const auto t0 = Relogio::now();
        quiral::bureau::LigacaoVelune::chama<30>(inst.dm().ligacao_bureau->ConsultaSocket, bytes);
        if (i >= 3) bureau.push_back(ms(t0, Relogio::now()));
    }

    auto tela = inst.abre_tela();
    const double importacao = inst.importa(*tela, arquivo);
    if (tela->tb_tmplote().tamanho() != std::size_t(n) || !sem_inesperadas(inst.caixas())) {
        std::fprintf(stderr, "the import left %zu items, %d expected\n", tela->tb_tmplote().tamanho(), n);
        return 1;
    }

    // Each item's row changing in the grid, as the screen reports it to its view.
    auto* grade = tela->findChild<QTableView*>(QStringLiteral("dbg_lote"));
    std::vector<Relogio::time_point> mudancas;
    std::vector<int> linhas;
    mudancas.reserve(std::size_t(n));
    linhas.reserve(std::size_t(n));
    QObject::connect(grade->model(), &QAbstractItemModel::dataChanged, tela.get(),
                     [&](const QModelIndex& de, const QModelIndex&) {
                         mudancas.push_back(Relogio::now());
                         linhas.push_back(de.row());
                     });
    ContaPinturas pinturas;
    grade->viewport()->installEventFilter(&pinturas);

    inst.caixas().consulta = true;
    const auto t0 = Relogio::now();
    QTest::keyClick(tela.get(), Qt::Key_F2);
    const auto fim = Relogio::now();
    QApplication::processEvents();
    grade->viewport()->removeEventFilter(&pinturas);

    const Caixas& caixas = inst.caixas();
    bool em_ordem = mudancas.size() == std::size_t(n);
    for (std::size_t i = 0; em_ordem && i < linhas.size(); ++i) em_ordem = linhas[i] == int(i);
    int consultados = 0;
    for (std::size_t i = 0; i < tela->tb_tmplote().tamanho(); ++i)
        if (tela->tb_tmplote().resultado(i) != consulta::ResultadoItem::NaoConsultado) ++consultados;
    const int jornal = inst.conta_consultas();
    if (!sem_inesperadas(caixas) || !em_ordem || consultados != n || jornal != n || caixas.contagem.isEmpty()) {
        std::fprintf(stderr, "run incomplete: %zu rows changed (in order: %s), %d consulted, %d journaled, tally '%s'\n",
                     mudancas.size(), em_ordem ? "yes" : "no", consultados, jornal, caixas.contagem.toUtf8().constData());
        return 1;
    }

    // An item's time: from the previous item's row changing (the first: the question answered)
    // to its own.
    std::vector<double> por_item;
    por_item.reserve(mudancas.size());
    Relogio::time_point anterior = caixas.respondida;
    for (const auto& m : mudancas) {
        por_item.push_back(ms(anterior, m));
        anterior = m;
    }
    const std::size_t dez = std::max<std::size_t>(1, std::size_t(n) / 10);
    const std::size_t meio = (std::size_t(n) - dez) / 2;

    std::printf("database %s (forced writes on), simulator on loopback, lot of %d documents\n\n",
                inst.arquivo_banco().c_str(), n);
    std::printf("%-58s %9.3f ms  (median of %zu)\n", "bureau alone: ConsultaSocket round trip", mediana(bureau),
                bureau.size());
    linha_ms("screen: Importa of the file (F4, run declined)", importacao);
    std::printf("\nitem time as the grid sees it (row changed to row changed), medians\n");
    const double primeiro = trecho("first 10%", por_item, 0, dez);
    trecho("middle 10%", por_item, meio, meio + dez);
    const double ultimo = trecho("last 10%", por_item, std::size_t(n) - dez, std::size_t(n));
    std::printf("%-58s %9.2f\n", "  ratio last / first", ultimo / primeiro);
    std::printf("  by tenth:");
    for (std::size_t d = 0; d < 10 && dez * (d + 1) <= por_item.size(); ++d)
        std::printf(" %.2f", mediana(std::vector<double>(por_item.begin() + std::ptrdiff_t(dez * d),
                                                         por_item.begin() + std::ptrdiff_t(dez * (d + 1)))));
    std::printf(" ms\n\n");
    const double total = ms(t0, fim);
    std::printf("%-58s %9.1f ms (%.3f ms per item)\n", "run end to end: F2 to the run over", total, total / n);
    std::printf("%-58s %9.1f ms (%.3f ms per item)\n", "F2 to the tally box", ms(t0, caixas.conclusao),
                ms(t0, caixas.conclusao) / n);
    std::printf("%-58s %9d\n",
                "grid paints during the run (the grid follows the item under way)", pinturas.pinturas);
    std::printf("tally box: %s\n", caixas.contagem.simplified().toUtf8().constData());
    tela.reset();
    return 0;
}

int mede_memoria(int n) {
    Instalacao inst;
    const std::string arquivo = grava_arquivo(inst.pasta(), n);
    auto tela = inst.abre_tela();
    const double antes = rss_atual(), pico_antes = rss_pico();

    const double importacao = inst.importa(*tela, arquivo);
    auto* grade = tela->findChild<QTableView*>(QStringLiteral("dbg_lote"));
    grade->setFocus();
    const auto t0 = Relogio::now();
    QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const double ao_fim = ms(t0, Relogio::now());
    const double pico = rss_pico(), depois = rss_atual();

    const auto* barra = grade->verticalScrollBar();
    if (tela->tb_tmplote().tamanho() != std::size_t(n) || grade->currentIndex().row() != n - 1 ||
        barra->value() != barra->maximum() || !sem_inesperadas(inst.caixas())) {
        std::fprintf(stderr, "the screen holds %zu items, current row %d, bar %d of %d\n", tela->tb_tmplote().tamanho(),
                     grade->currentIndex().row(), barra->value(), barra->maximum());
        return 1;
    }
    std::printf("\nscreen holding %d documents (a fresh process, Importa with the run declined, grid at its last row)\n\n", n);
    linha_ms("screen: Importa of the file (F4, run declined)", importacao);
    linha_ms("screen: Ctrl+End on the grid, painted", ao_fim);
    std::printf("%-58s %9.1f MiB\n", "resident memory before filling (screen shown)", mib(antes));
    std::printf("%-58s %9.1f MiB\n", "peak resident memory before filling", mib(pico_antes));
    std::printf("%-58s %9.1f MiB\n", "resident memory after", mib(depois));
    std::printf("%-58s %9.1f MiB\n", "peak resident memory of the process (ru_maxrss)", mib(pico));
    std::printf("%-58s %9.1f MiB (%.0f bytes per item)\n", "growth of the peak over the memory before filling",
                mib(pico - antes), (pico - antes) / n);
    tela.reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const bool so_memoria = argc > 1 && std::string(argv[1]) == "--memoria";
    const int n = so_memoria ? 0 : argc > 1 ? std::atoi(argv[1]) : 2000;
    const int retidos = argc > 2 ? std::atoi(argv[2]) : 100000;   // second in both forms
    if ((!so_memoria && n <= 0) || retidos <= 0) {
        std::fprintf(stderr, "uso: bench_tela_lote [itens [itens retidos]] | --memoria [itens retidos]\n");
        return 2;
    }
    QApplication app(argc, argv);
    try {
        if (so_memoria) return mede_memoria(retidos);
        const int r = mede_execucao(n);
        std::fflush(stdout);
        if (r != 0) return r;
        // The memory figure in a process of its own: the run's pages and journal stay out of it.
        QProcess memoria;
        memoria.setProcessChannelMode(QProcess::ForwardedChannels);
        memoria.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), QString::number(retidos)});
        if (!memoria.waitForFinished(-1) || memoria.exitStatus() != QProcess::NormalExit) return 1;
        return memoria.exitCode();
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "erro: %s\n", ex.what());
        return 1;
    }
}
