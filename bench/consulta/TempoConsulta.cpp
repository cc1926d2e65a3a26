// The client's own time per consultation: F1 on the single consultation screen to the page
// shown (and to the journal committed), minus the bureau's answer time measured alone with
// the same slots, against the database floor (one journal row inserted and committed through
// the layer, forced writes on), all in one run on one database file.
// Usage: bench_consulta [consultations]   (TMPDIR chooses the disk the database lives on)
#include "bench/apoio/Medidas.h"
#include "bureau/LigacaoVelune.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/entrada/Slots.h"
#include "consulta/telas/TF_CONSULTA.h"
#include "consulta/motor/SessaoBureau.h"
#include "shell/comum/Relogio.h"

#include "db/esquema/Esquema.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "launcher/Migrador.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTextBrowser>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <vector>

using nucleo::ContextoTela;
using nucleo::TDM_global;
using nucleo::ConsultaPermissao;
using consulta::TF_CONSULTA;

namespace {

using bench::mediana;
using bench::ms;
using bench::Relogio;

// Every question answered Yes; any other box is a failure of the run.
class SempreSim : public quiral::Mensagem {
public:
    // Nobody is there to click, so a question gets its Yes at once and no waiting enters the timed
    // click. Any other box ends the process with status 1, so no figures are printed from a
    // consultation that went wrong.
    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        if (caixa.tipo == quiral::TipoCaixa::Pergunta) return quiral::Botao::Sim;
        std::fprintf(stderr, "caixa inesperada: %s\n", caixa.texto.toUtf8().constData());
        std::exit(1);
    }
};

// Needs a non-empty `v`, since the mean divides by its size. The median leads because one slow
// flush hardly moves it: 1, 1 and 10 ms give a median of 1 and a mean of 4.
void linha(const char* nome, const std::vector<double>& v) {
    std::printf("%-52s %9.3f ms  (mean %.3f, n=%zu)\n", nome, mediana(v),
                std::accumulate(v.begin(), v.end(), 0.0) / v.size(), v.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Rounds run and then dropped at the start of every loop. With the default 40, each loop makes
    // 43 rounds and keeps 40 samples; the dropped ones still write their rows, which the final
    // count includes.
    const int aquecimento = 3;
    const int n = argc > 1 ? std::atoi(argv[1]) : 40;
    // atoi gives 0 for text that is not a number, so this refuses it too, and every sample vector
    // below ends up with at least one value.
    if (n <= 0) return 2;
    // Must come before QApplication, which picks its platform when constructed. A platform set by
    // the caller wins; otherwise the run needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    try {
        db::teste::BancoTemporario banco(db::teste::Escrita::forcada);
        const std::string pasta = banco.pasta().string() + "/";
        const QDate hoje = QDate::currentDate();
        esquema::cria_estrutura(banco.transacao());
        esquema::grava_sementes(banco.transacao(), {pasta, {hoje.year(), hoje.month(), hoje.day()}});
        migracao::Migrador(banco.transacao()).executa();
        banco.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO) VALUES (1, '11001', 'OPERADOR')");
        std::filesystem::create_directories(pasta + "Consulta");
        quiral::PastaInstalacao::define(QString::fromStdString(banco.pasta().string()));

        simulador::teste::ProcessoSimulador simulador;
        TDM_global dm(banco.pasta().string());
        // A second connection, to the file `banco` has just prepared. Name and parameters are set
        // before connecting, and the transaction is started before ConsultaPermissao receives it.
        dm.IB_sorvaneconsulta.define_nome(banco.arquivo());
        dm.IB_sorvaneconsulta.define_parametros({"user_name=SYSDBA"});
        dm.IB_sorvaneconsulta.conecta();
        dm.IBT_sorvaneconsulta().inicia();
        dm.qr_permissao = std::make_unique<ConsultaPermissao>(dm.IBT_sorvaneconsulta());
        nucleo::Sessao sessao = nucleo::Monta_sessao({1, 1}, dm.Le_param(), banco.pasta().string());
        // These values feed both the slots timed alone and the session given to the screen, so the
        // subtraction at the end compares the same request.
        sessao.bureau = {simulador.host(), simulador.porta(), "11001", "segredo"};
        dm.ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(simulador::teste::pasta_bin() + "/libVeluneSkt.so");
        // Has to be in place before the first click, which asks a question that would otherwise
        // wait for an operator.
        quiral::Mensagem::instala(std::make_unique<SempreSim>());

        // The floor is measured before and after the screen, bracketing changes in machine load;
        // the screen's page files are not mixed into it (a commit also flushes files written
        // just before it on ext4).
        auto& t = dm.IBT_sorvaneconsulta();
        db::Comando ins(t, "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, "
                           "TIPO_CONSULTA, COD_USUARIO, LOGIN) VALUES (:C, :D, :H, '52998224725', '1', :P, 5, 1, '11001')");
        // Captured by reference, so the codes run on through both floor measurements: with n = 40
        // the first uses 900000 to 900042 and the second starts at 900043.
        int proximo = 900000;
        const auto mede_piso = [&] {
            std::vector<double> v;
            for (int i = 0; i < n + aquecimento; ++i, ++proximo) {
                // The clock starts before the parameters are set, so the floor includes binding
                // them as well as the insert and the commit. Only the page's path is stored; no
                // page file is written here.
                const auto t0 = Relogio::now();
                ins.define("C", int32_t(proximo));
                ins.define("D", db::Data{hoje.year(), hoje.month(), hoje.day()});
                ins.define("H", db::Hora{12, 0, i % 60, 0});
                ins.define("P", pasta + "Consulta/nc_" + std::to_string(proximo) + ".htm");
                ins.executa();
                t.commit_retaining();
                if (i >= aquecimento) v.push_back(ms(t0, Relogio::now()));
            }
            return v;
        };
        const std::vector<double> piso_antes = mede_piso();

        // The bureau alone: the same slots the screen sends, through the library.
        consulta::RegistroDocumento tb;
        tb.CIC = "52998224725";
        // The arguments are converted once, outside the timed loop, so the bureau's figure holds
        // the library call alone.
        std::vector<std::string> bytes;
        for (const auto& a : consulta::Argumentos_socket(
                 consulta::Slots_documento({sessao.bureau.host, sessao.bureau.porta, "5", sessao.bureau.usuario, sessao.bureau.senha},
                                           "CARTORIAL", tb)))
            bytes.push_back(consulta::Para_biblioteca(a));
        std::vector<double> bureau;
        for (int i = 0; i < n + aquecimento; ++i) {
            const auto t0 = Relogio::now();
            quiral::bureau::LigacaoVelune::chama<30>(dm.ligacao_bureau->ConsultaSocket, bytes);
            if (i >= aquecimento) bureau.push_back(ms(t0, Relogio::now()));
        }

        // The screen: F1, Yes, the page shown, the journal committed.
        auto* tela = new TF_CONSULTA(ContextoTela{dm, dm.ligacao_bureau.get(), quiral::Relogio::sistema(),
                                                  std::make_shared<const nucleo::Sessao>(sessao), {true, false, false, false}, "5"});
        tela->setWindowTitle(QStringLiteral("  CARTORIAL  "));
        tela->show();
        // Lets the first show and layout finish now, so they don't fall into the first round.
        app.processEvents();
        auto* cic = tela->findChild<QLineEdit*>(QStringLiteral("dbe_cic"));
        auto* wb = tela->findChild<QTextBrowser*>(QStringLiteral("wb_resultado"));
        Relogio::time_point mostrada;
        // Each text change overwrites the time, so a round keeps the last change made before its
        // sample is taken.
        QObject::connect(wb, &QTextBrowser::textChanged, [&] { mostrada = Relogio::now(); });
        std::vector<double> ate_pagina, ate_jornal, jornal;
        for (int i = 0; i < n + aquecimento; ++i) {
            cic->setText(QStringLiteral("52998224725"));
            // setText clears the modified flag; setting it again makes the field look typed by an
            // operator.
            cic->setModified(true);
            const auto t0 = Relogio::now();
            // Called directly, so the time has no key event delivery in it, and `fim` is taken as
            // soon as the call returns.
            tela->sb_consultaClick();
            const auto fim = Relogio::now();
            // Pending events are handled after `fim` is taken, which keeps them out of the time to
            // the journal and gives the next round an empty queue.
            app.processEvents();
            if (i >= aquecimento) {
                ate_pagina.push_back(ms(t0, mostrada));
                ate_jornal.push_back(ms(t0, fim));
                // Within a round the two parts add up: page at 30 ms and end at 34 ms give 4 ms
                // here. The medians printed later need not add up that way.
                jornal.push_back(ms(mostrada, fim));
            }
        }
        const std::vector<double> piso_depois = mede_piso();
        db::Comando c(dm.IBT_sorvaneconsulta(), "SELECT COUNT(*) AS N FROM CONSULTA");
        c.abre();
        c.proximo();
        // For n = 40 this is 3 * 43 = 129 rows. A click that wrote no journal row would leave the
        // count short and fail the run, instead of passing as a fast consultation.
        const int esperadas = 3 * (n + aquecimento);   // two floor runs and the journal
        if (c.inteiro("N") != esperadas) {
            std::fprintf(stderr, "expected %d rows, found %lld\n", esperadas, (long long)c.inteiro("N"));
            return 1;
        }
        c.fecha();
        // Deleted here, while `dm` and the bureau library it was given still exist.
        delete tela;

        // The floor is the midpoint of the two medians, so a load that drifts during the run
        // weighs on both sides of the screen's rounds.
        const double b = mediana(bureau), p = (mediana(piso_antes) + mediana(piso_depois)) / 2;
        std::printf("database %s (forced writes on), %d consultations, medians\n\n", banco.arquivo().c_str(), n);
        linha("database floor, before: row insert + commit retaining", piso_antes);
        linha("database floor, after", piso_depois);
        linha("bureau alone: ConsultaSocket round trip", bureau);
        linha("screen: F1 to page shown", ate_pagina);
        linha("screen: F1 to journal committed (run ends)", ate_jornal);
        linha("screen: page shown to journal committed", jornal);
        // A difference of medians, not a median of differences, because screen and bureau were
        // timed in separate rounds. With 30 ms to the page, 25 ms for the bureau and a floor of 2
        // ms, the client's own time is 5 ms and the ratio 2.50.
        std::printf("\n%-52s %9.3f ms\n", "client's own time to page shown (minus bureau)", mediana(ate_pagina) - b);
        std::printf("%-52s %9.3f ms\n", "client's own time with journal (minus bureau)", mediana(ate_jornal) - b);
        std::printf("%-52s %9.3f ms\n", "database floor (mean of the two medians)", p);
        std::printf("\nratio client(to page) / floor      %.2f\n", (mediana(ate_pagina) - b) / p);
        std::printf("ratio client(with journal) / floor %.2f\n", (mediana(ate_jornal) - b) / p);
        quiral::Mensagem::instala(nullptr);
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "erro: %s\n", ex.what());
        return 1;
    }
}
