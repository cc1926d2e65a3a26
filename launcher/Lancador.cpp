/*
 * Carries out the start-up in a fixed order and turns each way it can end into a Desfecho.
 * executa() drives the other methods: connect, swap files, migrate, disconnect, start the main
 * program. They share one connection and its single transaction, which conecta() opens and migra()
 * works on, so migra() needs a successful conecta() first. Both callbacks are optional and are
 * tested for being empty before they are called.
 */
#include "launcher/Lancador.h"

#include "launcher/IndicesConsulta.h"
#include "launcher/ResumoConsultas.h"
#include "launcher/TelasRecentes.h"
#include "launcher/TrocaArquivos.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/PastaInstalacao.h"

#include <QProcess>

#include <unistd.h>

namespace lancador {
namespace {

QString em_qt(const std::filesystem::path& caminho) {
    return QString::fromStdString(caminho.string());
}

// Why the configuration file names no database: missing, unreadable or without the key.
std::string motivo_sem_endereco(const std::filesystem::path& arquivo) {
    namespace fs = std::filesystem;
    // The error_code overloads report a file system error as false instead of throwing, so a path
    // that cannot be examined is described as missing.
    std::error_code erro;
    const std::string nome = "o arquivo de configuração " + arquivo.string();
    if (!fs::exists(arquivo, erro)) return nome + " não existe.";
    if (!fs::is_regular_file(arquivo, erro) || ::access(arquivo.c_str(), R_OK) != 0)
        return nome + " não pôde ser lido.";
    return nome + " não indica a pasta do banco de dados (seção \"Servidor\", chave \"Endereco\"); o arquivo "
                  "pode estar danificado.";
}

}  // namespace

QString texto_falha_conexao(const std::string& motivo) {
    QString detalhe = QString::fromStdString(motivo);
    // Reasons start in lower case ("o arquivo..."), and here they open a sentence ("O
    // arquivo..."). Converting to QString first lets an accented initial be raised as one
    // character; the test is needed because an empty text has no element 0.
    if (!detalhe.isEmpty()) detalhe[0] = detalhe[0].toUpper();
    return QString::fromUtf8(texto_sem_conexao) + QStringLiteral("\n\n") + detalhe;
}

Lancador::Lancador(std::filesystem::path pasta) : pasta_(std::move(pasta)) {}

Desfecho Lancador::executa() {
    if (!conecta()) return Desfecho::sem_conexao;
    if (ao_conectar) ao_conectar();
    const auto parar = [this] { return interrompe && interrompe(); };
    if (parar()) {
        solta_banco();
        return Desfecho::interrompido;
    }
    troca_arquivos();
    try {
        migra();
    } catch (const migracao::Interrompida&) {
        // Interrompida is a std::runtime_error, so this clause must stand before the
        // std::exception one; otherwise a requested stop would be displayed as an error and
        // returned as falha_migracao.
        solta_banco();
        return Desfecho::interrompido;
    } catch (const quiral::CaixaInesperada&) {
        throw;   // a test script mismatch goes to the test
    } catch (const std::exception& erro) {
        // The launcher's default error display, after the step's own message.
        quiral::mostra_erro_padrao(erro);
        solta_banco();
        return Desfecho::falha_migracao;
    }
    solta_banco();
    if (parar()) return Desfecho::interrompido;
    return inicia_principal() ? Desfecho::iniciado : Desfecho::falha_inicio;
}

bool Lancador::conecta() {
    motivo_falha_.clear();
    try {
        conexao_.desconecta();
        const auto arquivo = pasta_ / quiral::nomes::configuracao.toStdString();
        const quiral::ArquivoConfiguracao configuracao(em_qt(arquivo));
        const quiral::Implantacao implantacao(pasta_ / quiral::nomes::implantacao.toStdString());
        dados_ = quiral::conexao_da_configuracao(configuracao, implantacao);
        // Thrown to the outer handler below, so a missing address and a refused connection end in
        // the same box and both fill motivo_falha_.
        if (!dados_.configurada()) throw quiral::Erro(motivo_sem_endereco(arquivo));
        conexao_.define_nome(dados_.nome);
        conexao_.define_parametros(dados_.parametros);
        conexao_.define_chave_site(dados_.chave_site);
        try {
            conexao_.conecta();
            conexao_.transacao().inicia();
        } catch (const db::ErroBanco& erro) {
            throw quiral::Erro("o banco de dados " + dados_.nome + " não pôde ser aberto. " + erro.what());
        }
        return true;
    } catch (const std::exception& erro) {
        motivo_falha_ = erro.what();
        quiral::Mensagem::erro(quiral::titulo_atencao, texto_falha_conexao(motivo_falha_));
        return false;
    }
}

// The qualified name is required: inside the class, the plain name finds this member, which takes
// no argument.
void Lancador::troca_arquivos() { lancador::troca_arquivos(pasta_); }

void Lancador::migra(const migracao::Migrador::AoAplicar& ao_aplicar,
                     const migracao::AoMudarIndice& ao_mudar_indice) {
    migracao::Migrador migrador(conexao_.transacao(), ao_aplicar);
    migrador.define_interrupcao(interrompe);
    migrador.executa();
    // Migrador asks only before each step, so a stop requested during the last one is noticed
    // here.
    if (interrompe && interrompe()) throw migracao::Interrompida();
    // These three must follow the dated steps: the indexes and the summary trigger use
    // CONSULTA.LOGIN, a column that step 2 adds.
    migracao::cria_indices_consulta(conexao_.transacao(), ao_mudar_indice);
    migracao::cria_resumo_consultas(conexao_.transacao());
    migracao::cria_telas_recentes(conexao_.transacao());
}

void Lancador::solta_banco() { conexao_.desconecta(); }

bool Lancador::inicia_principal() {
    const QString programa = em_qt(pasta_ / quiral::nomes::principal.toStdString());
    if (QProcess::startDetached(programa, {}, em_qt(pasta_))) return true;
    quiral::Mensagem::erro(quiral::titulo_erro_padrao,
                           QStringLiteral("Não foi possível iniciar o programa %1.").arg(programa));
    return false;
}

}  // namespace lancador
