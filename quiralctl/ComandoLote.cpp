#include "quiralctl/ComandoLote.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/EntradaUsuario.h"
#include "quiralctl/SaidaLote.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/lote/ArquivoCheques.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/resposta/GravaConsulta.h"
#include "launcher/Lancador.h"
#include "seguranca/EntradaSistema.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/Produtos.h"

#include <QCoreApplication>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <istream>
#include <memory>
#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl lote --produto N --usuario NOME [--senha-stdin] [--operador CODIGO]\n"
    "                    [--resultado ARQUIVO.csv] [--pasta DIR] ARQUIVO\n"
    "\n"
    "Consulta um lote inteiro no bureau, como as telas de consulta em lote, e grava cada\n"
    "resposta no histórico de consultas.\n"
    "\n"
    "  --produto N       1 a 8, como no menu \"Consulta Lote\"\n"
    "  --usuario NOME    o usuário do Quiral que consulta (senha e direitos conferidos)\n"
    "  --senha-stdin     lê a senha da primeira linha da entrada padrão (sem a opção, do terminal)\n"
    "  --operador CODIGO o operador do bureau, quando o parâmetro exige usuário e senha; a senha\n"
    "                    dele vem da linha seguinte da entrada padrão (ou do terminal)\n"
    "  --resultado ARQ   grava documento,resultado,codigo,pagina de cada item (CSV)\n"
    "\n"
    "ARQUIVO, produtos 1 e 4 a 8: um CPF/CNPJ nos 14 primeiros caracteres de cada linha\n"
    "(inválidos avisados e pulados, repetidos pulados). Produtos 2 e 3: uma linha por cheque,\n"
    "campos separados por ';':\n"
    "  CMC7;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE\n"
    "  COMP;BANCO;AGENCIA;CONTA;NUMERO;C3;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE\n"
    "(linhas em branco e começadas por '#' são ignoradas).\n"
    "\n"
    "O progresso sai na saída de erro; a contagem final na saída padrão. Ctrl+C para o lote\n"
    "depois do item em curso. Saída 0: o lote rodou (itens com falha inclusive); 1: não pôde\n"
    "rodar, foi interrompido ou parou num erro; 2: uso errado.\n";

std::atomic<bool> parar{false};
extern "C" void ao_interromper(int) { parar = true; }

// SIGINT stops the lot after the item under way, for as long as this object lives.
class Interrupcao {
public:
    Interrupcao() {
        struct sigaction acao {};
        acao.sa_handler = ao_interromper;
        sigemptyset(&acao.sa_mask);
        sigaction(SIGINT, &acao, &anterior_);
    }
    ~Interrupcao() { sigaction(SIGINT, &anterior_, nullptr); }
    Interrupcao(const Interrupcao&) = delete;
    Interrupcao& operator=(const Interrupcao&) = delete;

private:
    struct sigaction anterior_ {};
};

class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QCoreApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "quiralctl";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

}  // namespace

int executa_lote(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"produto", "usuario", "operador", "resultado"}, {"senha-stdin"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(1, 1);
    const std::string codigo_produto = argumentos.valor("produto").value_or("");
    const nucleo::Produto* produto = nucleo::Produto_por_codigo(codigo_produto);
    if (!produto) throw ErroUso("--produto deve ser de 1 a 8");
    const auto usuario = argumentos.valor("usuario");
    if (!usuario || usuario->empty()) throw ErroUso("falta --usuario");
    const std::string arquivo = argumentos.posicionais().front();
    const bool da_entrada = argumentos.chave("senha-stdin");

    std::unique_ptr<consulta::LoteBase> lote;
    try {
        aplicacao();
        const std::string senha = Le_senha(contexto, da_entrada, "Senha: ");
        lancador::Lancador lancador(contexto.pasta);
        const EntradaCli entrada = Entra_na_instalacao(contexto, lancador, *usuario, senha, produto->tela);
        if (!entrada.direitos.consulta) throw Falha(nucleo::texto_sem_permissao);
        db::Transacao& transacao = lancador.conexao().transacao();

        nucleo::Sessao sessao = entrada.sessao;
        const db::Param& param = sessao.param;
        if (param.EXIGE_USUARIO_SENHA) {
            const auto operador = argumentos.valor("operador");
            if (!operador) throw Falha("a instalação exige o operador do bureau: use --operador CODIGO.");
            seguranca::CredenciaisOnLine credenciais;
            credenciais.USUARIO = *operador;
            credenciais.SENHA = Le_senha(contexto, da_entrada, "Senha do operador: ");
            sessao = seguranca::Com_credenciais(transacao, sessao, credenciais);
        }

        const QDate hoje = quiral::Relogio::sistema().hoje();
        const QString legenda = QString::fromStdString(produto->titulo_janela);
        const consulta::DadosBureau bureau{sessao.bureau.host, sessao.bureau.porta, produto->codigo, sessao.bureau.usuario,
                                           sessao.bureau.senha};
        consulta::ItensLote itens;
        if (produto->tipo == nucleo::TipoTelaConsulta::Cheque) {
            auto cheques = std::make_unique<consulta::LoteCheques>();
            for (const auto& r : consulta::Le_arquivo_cheques(arquivo, QString::fromStdString(produto->codigo), hoje, *cheques))
                contexto.erro << arquivo << ": linha " << r.numero << ": " << r.mensagem.toStdString() << '\n';
            itens = consulta::Itens_do_lote(*cheques, param, bureau, legenda);
            lote = std::move(cheques);
        } else {
            auto documentos = std::make_unique<consulta::LoteDocumentos>();
            consulta::Importa_documentos(*documentos, consulta::Le_arquivo_lote(arquivo), QString::fromStdString(produto->codigo),
                                         [&](const QString& aviso) { contexto.erro << aviso.toStdString() << '\n'; });
            itens = consulta::Itens_do_lote(*documentos, bureau, legenda);
            lote = std::move(documentos);
        }
        if (lote->vazio()) throw Falha(consulta::texto_lote_vazio.toStdString());

        quiral::bureau::LigacaoVelune ligacao((contexto.pasta / quiral::nomes::biblioteca.toStdString()).string());
        const quiral::ArquivoConfiguracao configuracao(
            QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
        const consulta::MotorConsulta motor({ligacao, transacao, param, {sessao.bureau.usuario, sessao.bureau.senha},
                                             sessao.dir_trabalho, sessao.operador.cod_usuario, configuracao,
                                             quiral::Relogio::sistema()});
        parar = false;
        Interrupcao interrupcao;
        ProgressoLote progresso(*lote, contexto.erro, ::isatty(STDERR_FILENO) == 1, parar);
        consulta::ResultadoLote r;
        try {
            r = consulta::Executa_lote(motor, legenda.trimmed(), itens, progresso);
        } catch (...) {
            progresso.fecha();
            if (auto csv = argumentos.valor("resultado")) Grava_resultado_csv(*lote, progresso.codigos(), *csv);
            throw;
        }
        progresso.fecha();
        if (auto csv = argumentos.valor("resultado")) Grava_resultado_csv(*lote, progresso.codigos(), *csv);
        if (transacao.ativa()) transacao.commit();
        if (r.fim == consulta::ResultadoLote::Fim::Recusada) throw Falha(r.recusa.toStdString());
        contexto.saida << consulta::Texto_conclusao_lote(r.ocorrencias, r.falhas).replace(u'\n', u' ').toStdString() << '\n';
        if (r.fim == consulta::ResultadoLote::Fim::Interrompida) {
            contexto.erro << "quiralctl lote: interrompido depois de " << r.consultados << " de " << lote->tamanho()
                          << " itens.\n";
            return saida_falha;
        }
        return saida_ok;
    } catch (const consulta::ErroJornal& e) {
        contexto.erro << "quiralctl lote: " << consulta::texto_falha_gravacao.toStdString() << ' ' << e.what() << '\n';
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl lote: " << e.what() << '\n';
    }
    return saida_falha;
}

}  // namespace quiralctl
