// Several workstations on one database at once: four headless lots (quiralctl lote, each its own
// process) and the consultation screen of this process, all journaling into the same shared
// database through the real simulator. Every code is unique, every item has its row, every row
// its whole page.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quiral::bureau::teste::arquivo_bin;
using simulador::teste::ProcessoSimulador;

// A valid CPF from its first nine digits.
std::string cpf(int base) {
    // Adding 100000000 keeps the text at nine digits for a base from 0 to 899999999, so nearby
    // bases differ only in their last digits and never collide.
    std::string d = std::to_string(100000000 + base).substr(0, 9);
    for (int n = 0; n < 2; ++n) {
        int soma = 0;
        // The weights run from size + 1 down to 2, and the second pass also weighs the digit the
        // first one appended. For cpf(1000) the digits are 100001000: the first sum is 15, giving
        // 150 % 11 = 7; the second is 31, giving 310 % 11 = 2, hence 10000100072.
        for (std::size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * int(d.size() + 1 - i);
        const int resto = soma * 10 % 11;
        // A remainder of 10 would not fit in one character, so it counts as 0.
        d += char('0' + (resto == 10 ? 0 : resto));
    }
    return d;
}

TEST(EstacoesTela, QuatroLotesEATelaDeConsultaNoMesmoBanco) {
    constexpr int por_lote = 12, pela_tela = 6, lotes = 4;
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    amb.define_param("HOST", simulador.host());
    amb.define_param("PORTA", simulador.porta());
    amb.define_param("USUARIO", AmbienteConsulta::OPERADOR);
    amb.define_param("SENHA", "demo");
    amb.define_senha("ADMIN", "SEGREDO");
    fs::copy_file(arquivo_bin("libVeluneSkt.so"), amb.pasta() / "libVeluneSkt.so", fs::copy_options::overwrite_existing);

    std::vector<std::unique_ptr<QProcess>> processos;
    for (int l = 0; l < lotes; ++l) {
        const fs::path arquivo = amb.pasta() / ("lote" + std::to_string(l) + ".txt");
        std::ofstream saida(arquivo);
        // Each lot has its own thousand, 1000 to 1011 up to 4000 to 4011, and the screen starts at
        // 9000, so no document is consulted twice.
        for (int i = 0; i < por_lote; ++i) saida << cpf(1000 * (l + 1) + i) << "\n";
        // Closing flushes the list before the child process can read it.
        saida.close();
        auto p = std::make_unique<QProcess>();
        // Error output joins standard output so that readAll() below can show both when a lot
        // fails.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QString::fromStdString(arquivo_bin("quiralctl")),
                 {"lote", "--pasta", QString::fromStdString(amb.pasta().string()), "--produto", "5", "--usuario", "ADMIN",
                  "--senha-stdin", QString::fromStdString(arquivo.string())});
        ASSERT_TRUE(p->waitForStarted());
        // With --senha-stdin the password goes through the pipe, not the command line; closing the
        // channel then gives the child its end of input.
        p->write("SEGREDO\n");
        p->closeWriteChannel();
        processos.push_back(std::move(p));
    }

    // Meanwhile, this workstation consults through the screen.
    for (int i = 0; i < pela_tela; ++i) {
        QWidget* tela = amb.abre_produto("5");
        digita_e_sai(tela, "dbe_cic", QString::fromStdString(cpf(9000 + i)));
        processa_eventos();
        // The answer has to be scripted before F1, because the question comes up while the key is
        // being handled.
        roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
        QTest::keyClick(tela, Qt::Key_F1);
        ASSERT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        delete tela;
    }

    for (auto& p : processos) {
        // The screen's consultations ran the event loop: a lot may be seen finished already.
        if (p->state() != QProcess::NotRunning) {
            // waitForFinished returns false for a process that has already ended, which would read
            // as a hang; hence the state check first.
            ASSERT_TRUE(p->waitForFinished(240000)) << "a workstation hung";
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    db::Comando contagem(amb.transacao(), "SELECT COUNT(*) AS N, COUNT(DISTINCT COD_CONSULTA) AS D FROM CONSULTA");
    amb.transacao().commit_retaining();
    contagem.abre();
    ASSERT_TRUE(contagem.proximo());
    EXPECT_EQ(contagem.inteiro("N"), lotes * por_lote + pela_tela);
    // COUNT(DISTINCT) skips nulls and repeats, so the two counts agree only when each of the 54
    // rows (4 * 12 + 6) has a code of its own.
    EXPECT_EQ(contagem.inteiro("D"), contagem.inteiro("N")) << "a journal code was handed out twice";

    db::Comando paginas(amb.transacao(), "SELECT RESULTADO_HTML FROM CONSULTA");
    paginas.abre();
    int conferidas = 0;
    while (paginas.proximo()) {
        // The column holds the path of the saved page, not its HTML.
        QFile pagina(QString::fromStdString(paginas.texto("RESULTADO_HTML")));
        ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << paginas.texto("RESULTADO_HTML");
        const QByteArray bytes = pagina.readAll();
        // The page is compared as raw bytes, where \xe1 is the accented a of Windows-1252.
        EXPECT_TRUE(bytes.contains("Usu\xe1rio:")) << "a page without its operator header";
        EXPECT_TRUE(bytes.endsWith("\r\n")) << "a page cut short";
        ++conferidas;
    }
    // Without this count, a query that returned no rows would pass the loop unnoticed.
    EXPECT_EQ(conferidas, lotes * por_lote + pela_tela);
}

}  // namespace
