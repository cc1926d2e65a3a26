// quiralctl lote end to end: a real installation, the simulator on loopback, the built program.
// Signing on, the gate, the two file formats, the journal and the result file, the refusals,
// a run killed, stopped or resumed in the middle, and a database that goes away under a run.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <set>
#include <sstream>
#include <memory>
#include <tuple>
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
    // The result file's lines after its header, as fields.
    std::vector<std::vector<std::string>> csv(const fs::path& caminho) {
        std::vector<std::vector<std::string>> linhas;
        std::istringstream texto(le(caminho));
        std::string linha;
        std::getline(texto, linha);
        while (std::getline(texto, linha)) {
            std::vector<std::string> campos(1);
            for (char c : linha) {
                if (c == ',') campos.emplace_back();
                else campos.back().push_back(c);
            }
            linhas.push_back(campos);
        }
        return linhas;
    }
    // Waits until `linhas` rows are journaled or the process ends.
    void espera_jornal(QProcess& processo, std::size_t linhas) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (jornal().size() < linhas && std::chrono::steady_clock::now() < limite)
            if (processo.state() == QProcess::NotRunning || processo.waitForFinished(100)) break;
    }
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
    EXPECT_EQ(texto.substr(0, texto.find('\n')),
              "documento,resultado,codigo,pagina,resultado_anterior,data_anterior,mudou");
    EXPECT_NE(texto.find("\n98765432100,0,"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n33333333333,9,,,,,\n"), std::string::npos) << texto;
}

// Each line says the document's answer from before the run, when, and whether it changed: a
// new restriction, the same answer, and no earlier consultation (another product's does not count).
TEST_F(ComandoLote, ResultadoComConsultaAnteriorEMudanca) {
    {
        const auto c = conecta();
        db::Comando qr(c->transacao(),
                       "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA)\n"
                       "VALUES (:C, :D, :H, :DOC, :R, :T)");
        int codigo = 900000;
        for (const auto& [documento, tipo, resultado] : {std::tuple{"52998224725", 5, "0"}, {"98765432100", 5, "0"},
                                                         {"11144477735", 1, "0"}}) {
            qr.define("C", int32_t(++codigo));
            qr.define("D", db::Data{2026, 2, 10});
            qr.define("H", db::Hora{10, 20, 30, 0});
            qr.define("DOC", std::string(documento));
            qr.define("R", std::string(resultado));
            qr.define("T", int32_t(tipo));
            qr.executa();
        }
        c->transacao().commit();
    }
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("LOTE.TXT", "52998224725\n98765432100\n11144477735\n");
    const auto resultado = raiz / "resultado.csv";
    const auto r = roda(lote("5", entrada, {"--resultado", q(resultado)}), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    const auto linhas = csv(resultado);
    ASSERT_EQ(linhas.size(), 3u);
    const std::vector<std::vector<std::string>> esperadas{{"52998224725", "1", "0", "10/02/2026 10:20:30", "1"},
                                                          {"98765432100", "0", "0", "10/02/2026 10:20:30", "0"},
                                                          {"11144477735", "1", "", "", ""}};
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        ASSERT_EQ(linhas[n].size(), 7u) << n;
        EXPECT_EQ((std::vector<std::string>{linhas[n][0], linhas[n][1], linhas[n][4], linhas[n][5], linhas[n][6]}),
                  esperadas[n]);
    }
    EXPECT_NE(r.saida.find("concluída"), std::string::npos) << r.saida;

    // Again: the first run's answers are now the earlier ones, and nothing changed.
    const auto de_novo = roda(lote("5", entrada, {"--resultado", q(resultado)}), "SEGREDO\n");
    ASSERT_EQ(de_novo.codigo, 0) << de_novo.erro;
    for (const auto& l : csv(resultado)) {
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(l[4], l[1]) << l[0];
        EXPECT_EQ(l[6], "0") << l[0];
    }
}

// Each failed item's line says why, in Portuguese: a cut page, a dropped connection, garbage.
TEST_F(ComandoLote, FalhasDizemOMotivo) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("LOTE.TXT", "44444444444\n33333333333\n55555555555\n");
    const auto r = roda(lote("5", entrada), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    for (const char* linha :
         {"1 de 3: 44444444444 falha (XX): a resposta do bureau chegou incompleta (a conexão caiu no meio); "
          "consulte o documento de novo\n",
          "2 de 3: 33333333333 falha (99): a conexão com o bureau foi interrompida durante a transferência\n",
          "3 de 3: 55555555555 falha: a resposta do bureau veio sem código de retorno (fora do protocolo); "
          "tente de novo\n"})
        EXPECT_NE(r.erro.find(linha), std::string::npos) << linha << r.erro;
    EXPECT_TRUE(jornal().empty());
}

TEST_F(ComandoLote, ChequesPorLinhaDeCmc7OuDadosDoBanco) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("CHEQUES.TXT", "# dois cheques do mesmo emitente\n"
                                                "<34100011<0180001235>600123456782:;52998224725;150,00;;11;33334444\n"
                                                "018;341;0001;0123456789;000124;4;52998224725;1.234,57;;;\n"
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

// Each line that breaks a field's limits, and each repeat of a cheque, is told by its line and
// skipped before any call; the others are journaled, each row with its page, and the run goes on.
TEST_F(ComandoLote, ChequesForaDosLimitesOuRepetidosSaoRecusadosAntesDaChamada) {
    ProcessoSimulador simulador;
    aponta(simulador);
    struct Caso {
        std::string linha, aviso;   // empty aviso: journaled
    };
    const std::string cmc7 = "<34100011<0180001235>600123456782:";
    const std::vector<Caso> casos = {
        {cmc7 + ";52998224725;150,00;;11;33334444", ""},
        {cmc7 + ";52998224725;10,00;;11;123456789012", "Telefone: use de 8 a 9 dígito(s)."},
        {cmc7 + ";52998224725;10,00;;ab;33334444", "DDD: use 2 dígito(s)."},
        {cmc7 + ";52998224725;10,00;;11;abcdefgh", "Telefone: use de 8 a 9 dígito(s)."},
        {cmc7 + ";52998224725;10,00;;0011;33334444", "DDD: use 2 dígito(s)."},
        {cmc7 + ";52998224725;10,00;;01;33334444", "DDD: use um número de 11 a 99."},
        {"ab;341;0001;0123456789;000123;0;52998224725;10,00;;;", "Comp: use até 3 dígito(s)."},
        {"018;xyz;0001;0123456789;000123;0;52998224725;10,00;;;", "Banco: use até 3 dígito(s)."},
        {"018;341;123456789;0123456789;000123;0;52998224725;10,00;;;", "Agência: use até 4 dígito(s)."},
        {"34100011.0180001235.600123456782;52998224725;20,00;;;", "cheque repetido (o mesmo da linha 1): pulado."},
        {cmc7 + ";11144477735;30,00;;;", "cheque repetido (o mesmo da linha 1): pulado."},
        {"018;341;0001;0123456789;000124;4;52998224725;10,00;;21;987654321", ""},
    };
    std::string texto;
    for (const auto& c : casos) texto += c.linha + "\n";
    const auto r = roda(lote("2", arquivo("CHEQUES.TXT", texto)), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    std::size_t aceitos = 0;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const std::string prefixo = "CHEQUES.TXT: linha " + std::to_string(i + 1) + ": ";
        if (casos[i].aviso.empty()) {
            ++aceitos;
            EXPECT_EQ(r.erro.find(prefixo), std::string::npos) << casos[i].linha << '\n' << r.erro;
        } else {
            EXPECT_NE(r.erro.find(prefixo + casos[i].aviso), std::string::npos) << casos[i].linha << '\n' << r.erro;
        }
    }
    const auto linhas = jornal();
    ASSERT_EQ(linhas.size(), aceitos) << r.erro;
    for (const auto& l : linhas) EXPECT_NE(le(l.pagina).find("</html>"), std::string::npos) << l.pagina;
}

// A document file: warnings name their lines, a punctuated CPF is taken as its digits, and the
// answer pages' folder, deleted by hand, is made again before the first call.
TEST_F(ComandoLote, DocumentosPontuadosAvisosPorLinhaEPastaDePaginasRefeita) {
    ProcessoSimulador simulador;
    aponta(simulador);
    const auto entrada = arquivo("LOTE.TXT", "529.982.247-25 cliente\n12345678901\n52998224725\n11.444.777/0001-61\n");
    {
        const auto c = conecta();
        db::Comando qr(c->transacao(), "SELECT DIR_TRABALHO FROM PARAM");
        qr.abre();
        ASSERT_TRUE(qr.proximo());
        fs::remove_all(fs::path(qr.texto("DIR_TRABALHO")) / "Consulta");
    }
    const auto r = roda(lote("5", entrada), "SEGREDO\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_NE(r.erro.find("LOTE.TXT: linha 2: 12345678901 - Documento inválido."), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find("LOTE.TXT: linha 3: Documento repetido (linha 1): pulado."), std::string::npos) << r.erro;
    const auto linhas = jornal();
    ASSERT_EQ(linhas.size(), 2u) << r.erro;
    EXPECT_EQ(linhas[0].documento, "52998224725");
    EXPECT_EQ(linhas[1].documento, "11444777000161");
    for (const auto& l : linhas) EXPECT_NE(le(l.pagina).find("</html>"), std::string::npos) << l.pagina;
}

// A file that is not text, or has no end, is refused whole with one message; nothing is consulted.
TEST_F(ComandoLote, ArquivoQueNaoETextoERecusadoInteiro) {
    ProcessoSimulador simulador;
    aponta(simulador);
    struct Caso {
        std::string nome;
        fs::path arquivo;
        std::string motivo;
    };
    const std::string valido = "52998224725\n";
    const std::vector<Caso> casos = {
        {"nulos", arquivo("NULOS.TXT", valido + std::string("1114447\0" "7735\n", 13)), "tem bytes nulos"},
        {"utf16", arquivo("UTF16.TXT", std::string("\xff\xfe" "5\0" "2\0" "9\0\n\0", 10)), "tem bytes nulos"},
        {"controle", arquivo("ESC.TXT", valido + "\x1b[2J11144477735\n"), "caractere de controle"},
        {"linha longa", arquivo("LONGA.TXT", valido + std::string(5'000'000, '1') + "\n"), "a linha 2 passa de"},
        {"sem fim", "/dev/zero", "tem bytes nulos"},
    };
    for (const auto& c : casos) {
        for (const char* produto : {"5", "2"}) {
            const auto r = roda(lote(produto, c.arquivo), "SEGREDO\n");
            EXPECT_EQ(r.codigo, 1) << c.nome;
            EXPECT_NE(r.erro.find(c.motivo), std::string::npos) << c.nome << ": " << r.erro;
            EXPECT_NE(r.erro.find("Nada foi importado dele."), std::string::npos) << c.nome << ": " << r.erro;
            EXPECT_EQ(r.erro.find('\x1b'), std::string::npos) << c.nome << ": raw bytes echoed";
        }
    }
    EXPECT_TRUE(jornal().empty());
}

// SIGTERM, like Ctrl+C, stops the lot after the item under way: that item is journaled, the
// result file has a line for every item reached, standard output says "interrompido", and
// --retoma consults only the items not reached.
TEST_F(ComandoLote, SinalParaDepoisDoItemEmCursoERetomaContinua) {
    const std::vector<std::string> documentos = {"98765432100", "52998224725", "11144477735",
                                                 "11444777000161", "39053344705", "12312312387"};
    std::string texto;
    for (const auto& d : documentos) texto += d + "\n";
    const auto entrada = arquivo("LOTE.TXT", texto);
    const auto regras = arquivo("regras.txt", "11144477735 atraso 3000\n");
    const auto resultado = raiz / "resultado.csv";
    ProcessoSimulador simulador({"--regras", regras.string()});
    aponta(simulador);
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal == SIGTERM ? "SIGTERM" : "SIGINT");
        {
            const auto c = conecta();
            c->transacao().executa_direto("DELETE FROM CONSULTA");
            c->transacao().commit();
        }
        const auto processo = quiralctl::teste::Inicia_quiralctl(lote("5", entrada, {"--resultado", q(resultado)}), "SEGREDO\n");
        espera_jornal(*processo, 2);
        ASSERT_EQ(processo->state(), QProcess::Running) << processo->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(processo->processId()), sinal);
        ASSERT_TRUE(processo->waitForFinished(180000)) << "the run must end by itself";
        const std::string saida = processo->readAllStandardOutput().toStdString();
        const std::string erro = processo->readAllStandardError().toStdString();
        EXPECT_EQ(processo->exitCode(), 1) << erro;
        EXPECT_NE(saida.find("interrompido"), std::string::npos) << saida;
        EXPECT_EQ(saida.find("concluída"), std::string::npos) << saida;
        EXPECT_EQ(erro.find("connection shutdown"), std::string::npos) << erro;

        const auto parcial = jornal();
        const auto linhas = csv(resultado);
        ASSERT_EQ(linhas.size(), documentos.size()) << "every item has its line, those not reached without result";
        std::size_t com_codigo = 0;
        for (const auto& l : linhas) com_codigo += l.size() > 2 && !l[2].empty();
        EXPECT_EQ(com_codigo, parcial.size()) << "every journaled item is in the result file, and only those";
        EXPECT_GE(parcial.size(), 2u);
        EXPECT_LT(parcial.size(), documentos.size());

        const auto retomado = roda(lote("5", entrada, {"--resultado", q(resultado), "--retoma"}), "SEGREDO\n");
        EXPECT_EQ(retomado.codigo, 0) << retomado.erro;
        EXPECT_NE(retomado.saida.find("Consulta do lote concluída."), std::string::npos) << retomado.saida;
        std::multiset<std::string> consultados;
        for (const auto& l : jornal()) consultados.insert(l.documento);
        EXPECT_EQ(consultados, std::multiset<std::string>(documentos.begin(), documentos.end()))
            << "each document consulted once over both runs";
        const auto completo = csv(resultado);
        ASSERT_EQ(completo.size(), documentos.size());
        for (std::size_t n = 0; n < completo.size(); ++n) {
            EXPECT_EQ(completo[n][0], documentos[n]);
            EXPECT_FALSE(completo[n][2].empty()) << n;
        }
    }
}

// Ctrl+C or SIGTERM against a bureau that drops or never answers: the run ends by itself, says
// "interrompido", and lets the database go (it used to spin in the engine's detach).
TEST_F(ComandoLote, InterrompidoSemNadaGravadoTerminaSozinho) {
    // Long enough that the signal finds the run under way, even against a bureau that fails fast.
    const auto cpf = [](int base) {
        std::string d = std::to_string(100000000 + base);
        for (int dv = 0; dv < 2; ++dv) {
            int soma = 0;
            for (std::size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * int(d.size() + 1 - i);
            const int resto = soma % 11;
            d += char('0' + (resto < 2 ? 0 : 11 - resto));
        }
        return d;
    };
    std::string documentos;
    for (int n = 0; n < 400; ++n) documentos += cpf(n * 7919) + "\n";
    const auto entrada = arquivo("LOTE.TXT", documentos);
    for (const char* falha : {"queda", "trava"}) {
        for (int sinal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(falha) + (sinal == SIGINT ? " SIGINT" : " SIGTERM"));
            ProcessoSimulador simulador({"--falha", falha});
            aponta(simulador);
            const auto processo = quiralctl::teste::Inicia_quiralctl(lote("5", entrada), "SEGREDO\n",
                                                                     {{"VELUNE_TIMEOUT_RESPOSTA", "2"}});
            // Signed on and the run under way: the first item was announced.
            QByteArray erro;
            const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (!erro.contains("de 400") && std::chrono::steady_clock::now() < limite &&
                   processo->state() == QProcess::Running) {
                processo->waitForReadyRead(100);
                erro += processo->readAllStandardError();
            }
            ::kill(static_cast<pid_t>(processo->processId()), sinal);
            ASSERT_TRUE(processo->waitForFinished(180000)) << "the run must end by itself";
            const std::string saida = processo->readAllStandardOutput().toStdString();
            EXPECT_EQ(processo->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(processo->exitCode(), 1) << erro.toStdString();
            EXPECT_NE(saida.find("interrompido"), std::string::npos) << saida << erro.toStdString();
        }
    }
    EXPECT_TRUE(jornal().empty());
}

// The database goes away while the bureau answers an item: the answer is journaled after
// attaching again; when the database stays away, it is kept in Pendentes, the run stops, and
// "lote --pendentes" journals it later with its page.
TEST_F(ComandoLote, BancoQueCaiNoMeioNaoPerdeConsultaRespondida) {
    const auto entrada = arquivo("LOTE.TXT", "98765432100\n52998224725\n11144477735\n11444777000161\n");
    const auto regras = arquivo("regras.txt", "11144477735 atraso 4000\n");
    ProcessoSimulador simulador({"--regras", regras.string()});
    aponta(simulador);
    const fs::path banco = pasta / "Tabelas/Dados.gdb";
    const fs::path fora = pasta / "Tabelas/Dados.fora";
    // Cuts quiralctl's attachment while the third item waits for its answer; `some` also takes
    // the database file away until the run ends.
    const auto derruba = [&](bool some) {
        const auto c = conecta();
        c->transacao().executa_direto(
            "DELETE FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        c->transacao().commit();
        c->desconecta();
        if (some) fs::rename(banco, fora);
    };
    {
        SCOPED_TRACE("comes back");
        const auto processo = quiralctl::teste::Inicia_quiralctl(lote("5", entrada), "SEGREDO\n");
        espera_jornal(*processo, 2);
        ASSERT_EQ(processo->state(), QProcess::Running) << processo->readAllStandardError().toStdString();
        derruba(false);
        ASSERT_TRUE(processo->waitForFinished(180000));
        const std::string erro = processo->readAllStandardError().toStdString();
        EXPECT_EQ(processo->exitCode(), 0) << erro;
        // Whether the write that meets the cut attachment is the journal's own (then the run says
        // it attaches again) or an earlier statement that the connection re-attaches by itself
        // depends on timing; either way every answered item is journaled with its page.
        const auto linhas = jornal();
        ASSERT_EQ(linhas.size(), 4u) << erro;
        for (const auto& l : linhas) EXPECT_NE(le(l.pagina).find("</html>"), std::string::npos) << l.pagina;
    }
    {
        SCOPED_TRACE("stays away");
        const auto resultado = raiz / "resultado.csv";
        const auto processo =
            quiralctl::teste::Inicia_quiralctl(lote("5", entrada, {"--resultado", q(resultado)}), "SEGREDO\n");
        espera_jornal(*processo, 6);
        ASSERT_EQ(processo->state(), QProcess::Running) << processo->readAllStandardError().toStdString();
        derruba(true);
        const bool terminou = processo->waitForFinished(180000);
        fs::rename(fora, banco);
        ASSERT_TRUE(terminou);
        const std::string saida = processo->readAllStandardOutput().toStdString();
        const std::string erro = processo->readAllStandardError().toStdString();
        EXPECT_EQ(processo->exitCode(), 1) << erro;
        EXPECT_NE(saida.find("interrompido"), std::string::npos) << saida;
        EXPECT_NE(erro.find("lote --pendentes"), std::string::npos) << erro;
        ASSERT_EQ(jornal().size(), 6u) << erro;
        std::size_t guardados = 0;
        for (const auto& e : fs::directory_iterator(pasta / "Pendentes")) guardados += e.path().extension() == ".json";
        EXPECT_EQ(guardados, 1u);
        const auto linhas = csv(resultado);
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[2][0], "11144477735");
        EXPECT_FALSE(linhas[2][1].empty()) << "answered";
        EXPECT_NE(linhas[2][3].find("Pendentes"), std::string::npos) << linhas[2][3];

        const auto pendentes = roda({"lote", "--pendentes", "--pasta", q(pasta), "--usuario", "admin", "--senha-stdin"},
                                    "SEGREDO\n");
        EXPECT_EQ(pendentes.codigo, 0) << pendentes.erro;
        EXPECT_EQ(pendentes.saida, "1 consulta(s) pendente(s) gravada(s) no histórico.\n");
        const auto depois = jornal();
        ASSERT_EQ(depois.size(), 7u);
        EXPECT_EQ(depois.back().documento, "11144477735");
        EXPECT_NE(le(depois.back().pagina).find("</html>"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(pasta / "Pendentes"));
    }
}
