#include "launcher/Lancador.h"

#include "launcher/IndicesConsulta.h"
#include "launcher/TrocaArquivos.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/PastaInstalacao.h"

#include <QProcess>

namespace lancador {
namespace {

QString em_qt(const std::filesystem::path& caminho) {
    return QString::fromStdString(caminho.string());
}

}  // namespace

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
        const quiral::ArquivoConfiguracao configuracao(em_qt(pasta_ / quiral::nomes::configuracao.toStdString()));
        const quiral::Implantacao implantacao(pasta_ / quiral::nomes::implantacao.toStdString());
        dados_ = quiral::conexao_da_configuracao(configuracao, implantacao);
        if (!dados_.configurada())
            throw quiral::Erro("nenhuma pasta de banco de dados em \"Servidor\"/\"Endereco\" de " +
                               configuracao.caminho().toStdString());
        conexao_.define_nome(dados_.nome);
        conexao_.define_parametros(dados_.parametros);
        conexao_.define_chave_site(dados_.chave_site);
        conexao_.conecta();
        conexao_.transacao().inicia();
        return true;
    } catch (const std::exception& erro) {
        motivo_falha_ = erro.what();
        quiral::Mensagem::erro(quiral::titulo_atencao, QString::fromUtf8(texto_sem_conexao));
        return false;
    }
}

void Lancador::troca_arquivos() { lancador::troca_arquivos(pasta_); }

void Lancador::migra(const migracao::Migrador::AoAplicar& ao_aplicar,
                     const migracao::AoMudarIndice& ao_mudar_indice) {
    migracao::Migrador migrador(conexao_.transacao(), ao_aplicar);
    migrador.define_interrupcao(interrompe);
    migrador.executa();
    if (interrompe && interrompe()) throw migracao::Interrompida();
    migracao::cria_indices_consulta(conexao_.transacao(), ao_mudar_indice);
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
