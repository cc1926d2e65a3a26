// The client's own time per consultation: F1 on the single consultation screen to the page
// shown (and to the journal committed), minus the bureau's answer time measured alone with
// the same slots, against the database floor (one journal row inserted and committed through
// the layer, forced writes on), all in one run on one database file.
// Usage: bench_consulta [consultations]   (TMPDIR chooses the disk the database lives on)
#include "LigacaoVelune.h"
#include "ProcessoSimulador.h"
#include "Slots.h"
#include "TF_CONSULTA.h"
#include "ChamadaBureau.h"

#include "db/esquema/Esquema.h"
#include "db/tests/BancoTemporario.h"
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

namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::time_point de, Relogio::time_point ate) {
    return std::chrono::duration<double, std::milli>(ate - de).count();
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Every question answered Yes; any other box is a failure of the run.
class SempreSim : public quiral::Mensagem {
public:
    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        if (caixa.tipo == quiral::TipoCaixa::Pergunta) return quiral::Botao::Sim;
        std::fprintf(stderr, "caixa inesperada: %s\n", caixa.texto.toUtf8().constData());
        std::exit(1);
    }
};

void linha(const char* nome, const std::vector<double>& v) {
    std::printf("%-52s %9.3f ms  (mean %.3f, n=%zu)\n", nome, mediana(v),
                std::accumulate(v.begin(), v.end(), 0.0) / v.size(), v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 40;
    if (n <= 0) return 2;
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
        dm.IB_sorvaneconsulta.define_nome(banco.arquivo());
        dm.IB_sorvaneconsulta.define_parametros({"user_name=SYSDBA"});
        dm.IB_sorvaneconsulta.conecta();
        dm.IBT_sorvaneconsulta().inicia();
        dm.qr_param.abre(dm.IBT_sorvaneconsulta());
        dm.Carrega_estado_param();
        dm.qr_permissao = std::make_unique<ConsultaPermissao>(dm.IBT_sorvaneconsulta());
        auto& e = dm.estado;
        e.v_codusuario = 1;
        e.v_codperfil = 1;
        e.v_usuario = "11001";
        e.v_senha = "segredo";
        e.v_host = simulador.host();
        e.v_porta = simulador.porta();
        e.v_produto = "5";
        dm.ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(simulador::teste::pasta_bin() + "/libVeluneSkt.so");
        quiral::Mensagem::instala(std::make_unique<SempreSim>());

        // The database floor: the journal row alone, prepared once, retaining commit per row.
        std::vector<double> piso;
        {
            auto& t = dm.IBT_sorvaneconsulta();
            db::Comando ins(t, "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, "
                               "TIPO_CONSULTA, COD_USUARIO, LOGIN) VALUES (:C, :D, :H, '52998224725', '1', :P, 5, 1, '11001')");
            for (int i = 0; i < n + 5; ++i) {
                const auto t0 = Relogio::now();
                ins.define("C", int32_t(900000 + i));
                ins.define("D", db::Data{hoje.year(), hoje.month(), hoje.day()});
                ins.define("H", db::Hora{12, 0, i % 60, 0});
                ins.define("P", pasta + "Consulta/nc_" + std::to_string(900000 + i) + ".htm");
                ins.executa();
                t.commit_retaining();
                if (i >= 5) piso.push_back(ms(t0, Relogio::now()));
            }
        }

        // The bureau alone: the same slots the screen sends, through the library.
        consulta::RegistroDocumento tb;
        tb.CIC = "52998224725";
        const auto argumentos = consulta::Argumentos_socket(
            consulta::Slots_documento({e.v_host, e.v_porta, "5", e.v_usuario, e.v_senha}, "CARTORIAL", tb));
        std::vector<std::string> bytes;
        for (const auto& a : argumentos) bytes.push_back(consulta::Para_biblioteca(a));
        std::vector<double> bureau;
        for (int i = 0; i < n + 5; ++i) {
            const auto t0 = Relogio::now();
            quiral::bureau::LigacaoVelune::chama<30>(dm.ligacao_bureau->ConsultaSocket, bytes);
            if (i >= 5) bureau.push_back(ms(t0, Relogio::now()));
        }

        // The screen: F1, Yes, the page shown, the journal committed.
        auto* tela = new TF_CONSULTA;
        tela->setWindowTitle(QStringLiteral("  CARTORIAL  "));
        tela->show();
        app.processEvents();
        auto* cic = tela->findChild<QLineEdit*>(QStringLiteral("dbe_cic"));
        auto* wb = tela->findChild<QTextBrowser*>(QStringLiteral("wb_resultado"));
        Relogio::time_point mostrada;
        QObject::connect(wb, &QTextBrowser::textChanged, [&] { mostrada = Relogio::now(); });
        std::vector<double> ate_pagina, ate_jornal;
        const int antes = [&] {
            db::Comando c(dm.IBT_sorvaneconsulta(), "SELECT COUNT(*) AS N FROM CONSULTA");
            c.abre();
            c.proximo();
            return int(c.inteiro("N"));
        }();
        for (int i = 0; i < n + 3; ++i) {
            cic->setText(QStringLiteral("52998224725"));
            cic->setModified(true);
            const auto t0 = Relogio::now();
            tela->sb_consultaClick();
            const auto fim = Relogio::now();
            app.processEvents();
            if (i >= 3) {
                ate_pagina.push_back(ms(t0, mostrada));
                ate_jornal.push_back(ms(t0, fim));
            }
        }
        db::Comando c(dm.IBT_sorvaneconsulta(), "SELECT COUNT(*) AS N FROM CONSULTA");
        c.abre();
        c.proximo();
        if (c.inteiro("N") != antes + n + 3) {
            std::fprintf(stderr, "expected %d journal rows, found %lld\n", antes + n + 3, (long long)c.inteiro("N"));
            return 1;
        }
        c.fecha();
        delete tela;

        const double b = mediana(bureau), p = mediana(piso);
        std::printf("database %s (forced writes on), %d consultations, medians\n\n", banco.arquivo().c_str(), n);
        linha("database floor: journal row insert + commit retaining", piso);
        linha("bureau alone: ConsultaSocket round trip", bureau);
        linha("screen: F1 to page shown", ate_pagina);
        linha("screen: F1 to journal committed (run ends)", ate_jornal);
        std::printf("\n%-52s %9.3f ms\n", "client's own time to page shown (minus bureau)", mediana(ate_pagina) - b);
        std::printf("%-52s %9.3f ms\n", "client's own time with journal (minus bureau)", mediana(ate_jornal) - b);
        std::printf("\nratio client(to page) / floor      %.2f\n", (mediana(ate_pagina) - b) / p);
        std::printf("ratio client(with journal) / floor %.2f\n", (mediana(ate_jornal) - b) / p);
        quiral::Mensagem::instala(nullptr);
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "erro: %s\n", ex.what());
        return 1;
    }
}
