// quiralctl lote end to end: a real installation, the simulator on loopback, the built program.
// Signing on, the gate, the two file formats, the journal and the result file, the refusals,
// and a run killed in the middle.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Execucao;
using simulador::teste::ProcessoSimulador;

std::string le(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class ComandoLote : public quiralctl::teste::InstalacaoComSenha {
protected:
    void aponta(const ProcessoSimulador& simulador) {
        ASSERT_EQ(roda({"bureau", "--pasta", q(pasta), "--host", "127.0.0.1", "--porta",
                        QString::fromStdString(simulador.porta()), "--operador", "11001", "--senha-operador", "demo"})
                      .codigo,
                  0);
    }
    fs::path arquivo(const std::string& nome, const std::string& conteudo) {
        std::ofstream(raiz / nome, std::ios::binary) << conteudo;
        return raiz / nome;
    }
    QStringList lote(const std::string& produto, const fs::path& entrada, const QStringList& mais = {}) {
        return QStringList{"lote", "--pasta", q(pasta), "--produto", QString::fromStdString(produto), "--usuario", "admin",
                           "--senha-stdin", q(entrada)} +
               mais;
    }
    struct Linha {
        std::string documento, tipo, resultado, pagina;
    };
    std::vector<Linha> jornal() {
        const auto c = conecta();
        db::Comando qr(c->transacao(), "SELECT DOCUMENTO, TIPO_CONSULTA, RESULTADO, RESULTADO_HTML FROM CONSULTA ORDER BY COD_CONSULTA");
        qr.abre();
        std::vector<Linha> r;
        while (qr.proximo())
            r.push_back({qr.texto("DOCUMENTO"), qr.texto("TIPO_CONSULTA"), qr.texto("RESULTADO"), qr.texto("RESULTADO_HTML")});
        return r;
    }

};

}  // namespace

TEST_F(ComandoLote, DocumentosDoArquivoAoJornalEAoCsv) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("LOTE.TXT", "98765432100\r\n12345678901\n52998224725   cliente\n98765432100\n33333333333\n");
    const auto csv = raiz / "resultado.csv";
    const auto r = roda(lote("5", entrada, {"--resultado", q(csv)}), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_EQ(r.saida, "Consulta do lote concluída. 1 ocorrência(s) e 1 falha(s)\n");
    EXPECT_NE(r.erro.find("12345678901 - Documento inválido. Não será incluído no lote."), std::string::npos) << r.erro;

    const auto linhas = jornal();
    ASSERT_EQ(linhas.size(), 2u) << "the failed item is not journaled";
    EXPECT_EQ(linhas[0].documento, "98765432100");
    EXPECT_EQ(linhas[0].tipo, "5");
    EXPECT_EQ(linhas[0].resultado, "0");
    EXPECT_EQ(linhas[1].resultado, "1");
    EXPECT_GT(le(linhas[1].pagina).size(), 2000u);

    const std::string texto = le(csv);
    EXPECT_EQ(texto.substr(0, texto.find('\n')), "documento,resultado,codigo,pagina");
    EXPECT_NE(texto.find("\n98765432100,0,"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n33333333333,9,,\n"), std::string::npos) << texto;
}

TEST_F(ComandoLote, ChequesPorLinhaDeCmc7OuDadosDoBanco) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("CHEQUES.TXT", "# dois cheques do mesmo emitente\n"
                                                "<34100011<0180001235>600123456782:;52998224725;150,00;;11;33334444\n"
                                                "34100010.0180001245.600123456782;52998224725;1.234,57;;;\n"
                                                "34100011.0180001235.600123456782;52998224725;-1;;;\n");
    const auto r = roda(lote("2", entrada), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_NE(r.erro.find("linha 4: O valor do cheque não pode ser negativo."), std::string::npos) << r.erro;
    const auto linhas = jornal();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].tipo, "2");
    EXPECT_EQ(linhas[1].documento, "52998224725");
}

TEST_F(ComandoLote, RecusasDaEntradaDoGateEDoUso) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("LOTE.TXT", "98765432100\n");
    const auto errada = roda(lote("5", entrada), "OUTRA\n");
    EXPECT_EQ(errada.codigo, 1);
    EXPECT_NE(errada.erro.find("Senha"), std::string::npos) << errada.erro;
    EXPECT_EQ(roda({"lote", "--pasta", q(pasta), "--produto", "5", "--usuario", "NINGUEM", "--senha-stdin", q(entrada)},
                   "X\n")
                  .codigo,
              1);
    {
        const auto c = conecta();
        c->transacao().executa_direto("DELETE FROM TELAPERFIL WHERE TELA = 'F_CONCENTRE'");
        c->transacao().commit();
    }
    const auto sem_direito = roda(lote("5", entrada), "SEGREDO\n");
    EXPECT_EQ(sem_direito.codigo, 1);
    EXPECT_NE(sem_direito.erro.find("Usuário sem permissão para acessar."), std::string::npos) << sem_direito.erro;
    EXPECT_EQ(roda(lote("9", entrada), "SEGREDO\n").codigo, 2);
    EXPECT_EQ(roda({"lote", "--pasta", q(pasta), "--produto", "5", q(entrada)}).codigo, 2);
    EXPECT_TRUE(jornal().empty());
}

// Killed in the middle of a long lot: every journal row has its whole page, and the next run works.
// The simulator holds the third document's call open (and the library waits far longer than the
// test), so the kill always lands in the middle, whatever the machine's speed.
TEST_F(ComandoLote, MortoNoMeioDoLoteNaoDeixaLinhaSemPagina) {
    const auto entrada = arquivo("LOTE.TXT", "98765432100\n52998224725\n11144477735\n11444777000161\n"
                                             "39053344705\n12312312387\n");
    const auto regras = arquivo("regras.txt", "11144477735 trava\n");
    std::vector<Linha> depois_da_morte;
    {
        ProcessoSimulador simulador({"--regras", regras.string()});
        aponta(simulador);
        const auto processo =
            quiralctl::teste::Inicia_quiralctl(lote("5", entrada), "SEGREDO\n", {{"VELUNE_TIMEOUT_RESPOSTA", "3600"}});
        // Two items answered and journaled, the third one hanging: observed in the journal itself.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (jornal().size() < 2 && std::chrono::steady_clock::now() < limite)
            if (processo->state() == QProcess::NotRunning || processo->waitForFinished(100))
                break;   // ended on its own: reported below
        ASSERT_EQ(processo->state(), QProcess::Running) << processo->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(processo->processId()), SIGKILL);
        ASSERT_TRUE(processo->waitForFinished(120000));
        EXPECT_EQ(processo->exitStatus(), QProcess::CrashExit);
        depois_da_morte = jornal();
    }
    ASSERT_EQ(depois_da_morte.size(), 2u) << "killed while the third item was under way";
    for (const auto& l : depois_da_morte) {
        const std::string pagina = le(l.pagina);
        EXPECT_GT(pagina.size(), 2000u) << l.pagina;
        EXPECT_NE(pagina.find("</html>"), std::string::npos) << l.pagina;
    }

    ProcessoSimulador sem_trava;
    aponta(sem_trava);
    const auto de_novo = roda(lote("5", entrada), "SEGREDO\n");
    EXPECT_EQ(de_novo.codigo, 0) << de_novo.erro;
    EXPECT_EQ(jornal().size(), depois_da_morte.size() + 6);
}
