/*
 * Starts the built quiralctl as a child process, collects its exit code and output, and builds the
 * test fixtures on top of that. Each derived fixture runs its base SetUp first: temporary folder,
 * then installation, then administrator password. Each step needs what the one before left on
 * disk, so a failure stops the chain.
 */
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"

#include "launcher/tests/apoio/BancoInstalado.h"

#include <QProcessEnvironment>

#include <cstdlib>

namespace quiralctl::teste {

namespace fs = std::filesystem;

std::unique_ptr<QProcess> Inicia_quiralctl(const QStringList& argumentos, const QByteArray& entrada,
                                           const Variaveis& variaveis) {
    auto processo = std::make_unique<QProcess>();
    auto ambiente = QProcessEnvironment::systemEnvironment();
    // Removed before the caller's variables go in, so a QUIRAL_HOME given by a test survives.
    ambiente.remove("QUIRAL_HOME");
    for (const auto& [nome, valor] : variaveis) ambiente.insert(nome, valor);
    processo->setProcessEnvironment(ambiente);
    processo->start(QString::fromStdString((lancador::teste::pasta_programas() / "quiralctl").string()), argumentos);
    if (processo->waitForStarted(60000) && !entrada.isEmpty()) {
        processo->write(entrada);
        processo->waitForBytesWritten(60000);
    }
    processo->closeWriteChannel();
    return processo;
}

Execucao Roda_quiralctl(const QStringList& argumentos, const QByteArray& entrada, const Variaveis& variaveis) {
    const auto processo = Inicia_quiralctl(argumentos, entrada, variaveis);
    // The default Execucao keeps codigo at -1 with empty texts; destroying the QProcess on return
    // kills a child still running.
    if (!processo->waitForFinished(180000)) return {};
    return {processo->exitStatus() == QProcess::NormalExit ? processo->exitCode() : -1,
            processo->readAllStandardOutput().toStdString(), processo->readAllStandardError().toStdString()};
}

void PastaTemporaria::SetUp() {
    std::string modelo = (fs::temp_directory_path() / "quiral-ctl-XXXXXX").string();
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    // mkdtemp fills in the XXXXXX in place, so the name is taken only after the call.
    raiz = modelo;
    pasta = raiz / "q";
}

void PastaTemporaria::TearDown() {
    if (!raiz.empty()) fs::remove_all(raiz);
}

std::unique_ptr<db::Conexao> PastaTemporaria::conecta() const {
    auto c = std::make_unique<db::Conexao>();
    c->define_nome((pasta / "Tabelas/Dados.gdb").string());
    c->define_parametros({"user_name=SYSDBA"});
    c->conecta();
    c->transacao().inicia();
    return c;
}

void Instalada::SetUp() {
    PastaTemporaria::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // looked for here.
    if (HasFatalFailure()) return;
    const Execucao r = roda({"instala", q(pasta)});
    ASSERT_EQ(r.codigo, 0) << r.erro;
}

void InstalacaoComSenha::SetUp() {
    Instalada::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(roda({"senha", "ADMIN", "--pasta", q(pasta), "--senha-stdin"}, "SEGREDO\n").codigo, 0);
}

}  // namespace quiralctl::teste
