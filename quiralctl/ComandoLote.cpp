/*
 * Runs a whole batch of bureau queries from the command line, or stores answers that an earlier
 * batch could not write to the history. A batch passes through login, import of the file, the
 * optional result file, and then Executa_lote, which drives the query engine and reports to
 * ProgressoLote. The launcher's connection and transaction are shared by login, engine and
 * progress, so a reconnection affects them all. Passwords are read in a fixed order, and the batch
 * is fully checked before the first call to the bureau.
 */
#include "quiralctl/ComandoLote.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/EntradaUsuario.h"
#include "quiralctl/SaidaLote.h"
#include "quiralctl/VigiaSinais.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/lote/ArquivoCheques.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ConsultasPendentes.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/resposta/GravaConsulta.h"
#include "consulta/resposta/PaginaResposta.h"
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
#include <QDir>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <istream>
#include <memory>
#include <optional>
#include <variant>
#include <ostream>
#include <thread>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl lote --produto N --usuario NOME [--senha-stdin] [--operador CODIGO]\n"
    "                    [--resultado ARQUIVO.csv [--retoma]] [--pasta DIR] ARQUIVO\n"
    "     quiralctl lote --pendentes --usuario NOME [--senha-stdin] [--pasta DIR]\n"
    "\n"
    "Consulta um lote inteiro no bureau, como as telas de consulta em lote, e grava cada\n"
    "resposta no histórico de consultas.\n"
    "\n"
    "  --produto N       1 a 8, como no menu \"Consulta Lote\"\n"
    "  --usuario NOME    o usuário do Quiral que consulta (senha e direitos conferidos)\n"
    "  --senha-stdin     lê a senha da primeira linha da entrada padrão (sem a opção, do terminal)\n"
    "  --operador CODIGO o operador do bureau, quando o parâmetro exige usuário e senha; a senha\n"
    "                    dele vem da linha seguinte da entrada padrão (ou do terminal)\n"
    "  --resultado ARQ   grava documento,resultado,codigo,pagina,resultado_anterior,data_anterior,\n"
    "                    mudou de cada item (CSV), item a item, na ordem do lote; ao fim, os itens\n"
    "                    não alcançados vêm sem resultado. resultado_anterior e data_anterior: a\n"
    "                    última consulta do documento no mesmo produto antes deste lote (0 nada\n"
    "                    consta, 1 com registro; dd/mm/aaaa hh:mm:ss); mudou: 1 quando o resultado\n"
    "                    mudou, 0 quando não, vazio sem consulta anterior ou com falha. Nos lotes\n"
    "                    de cheques, o documento é o CPF/CNPJ do emitente\n"
    "  --retoma          continua o lote do ponto em que parou: o arquivo de --resultado é o que\n"
    "                    identifica a execução; os itens que ele já traz com resultado não são\n"
    "                    consultados de novo, e os demais são (sem o arquivo, começa do início)\n"
    "  --pendentes       grava no histórico as consultas respondidas que um lote não conseguiu\n"
    "                    gravar (o banco caiu) e guardou na pasta Pendentes da instalação\n"
    "\n"
    "ARQUIVO, produtos 1 e 4 a 8: um CPF/CNPJ nos 14 primeiros caracteres de cada linha, ou com\n"
    "sua pontuação no início da linha (inválidos e repetidos avisados com a linha e pulados).\n"
    "Produtos 2 e 3: uma linha por cheque, campos separados por ';':\n"
    "  CMC7;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE\n"
    "  COMP;BANCO;AGENCIA;CONTA;NUMERO;C3;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE\n"
    "(linhas em branco e começadas por '#' são ignoradas). DDD: 2 dígitos; TELEFONE: 8 ou 9;\n"
    "COMP e BANCO: até 3; AGENCIA: até 4; CONTA: até 10; NUMERO: até 6; C3: 1. Uma linha fora\n"
    "desses limites, ou um cheque repetido, é avisada com o seu número e pulada antes de\n"
    "qualquer consulta. O arquivo deve ser texto (UTF-8 ou Windows-1252) de até 64 MB.\n"
    "\n"
    "O progresso sai na saída de erro; a contagem final na saída padrão. Ctrl+C ou SIGTERM param\n"
    "o lote depois do item em curso (a saída padrão diz \"interrompido\"). Se o banco cair no meio\n"
    "do lote, a consulta já respondida é gravada depois de conectar de novo; se não der, fica na\n"
    "pasta Pendentes (grave-a com --pendentes) e o lote para. Saída 0: o lote rodou (itens com\n"
    "falha inclusive); 1: não pôde rodar, foi interrompido ou parou num erro; 2: uso errado.\n";

// Reports that the batch cannot run for a reason other than wrong usage. It is thrown inside the
// try blocks below, so it ends as a message on the error output and saida_falha, whereas the
// ErroUso thrown by the option checks goes to the caller.
class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the process's Qt application, making one only if none exists. Qt keeps references to
// argc and argv for the life of the object, so they are static, and the object itself is never
// deleted.
QCoreApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "quiralctl";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// The answer pages' folder, made when it is missing (deleted by hand), before any call.
void prepara_pasta_paginas(const std::string& dir_trabalho) {
    // The folder name is appended directly, so dir_trabalho must already end with a separator:
    // "/q/" gives "/q/Consulta".
    const QString pasta = QString::fromStdString(dir_trabalho) + QStringLiteral("Consulta");
    if (!QDir().mkpath(pasta))
        throw Falha(QStringLiteral("Não foi possível criar a pasta \"%1\" das páginas do histórico.").arg(pasta).toStdString());
    consulta::Protege_pasta_paginas(pasta.toStdString());
}

// Builds the command the user can copy to store the kept answers. The folder is in quotes because
// it may contain blanks.
std::string comando_pendentes(const Contexto& contexto, const std::string& usuario) {
    return "quiralctl lote --pendentes --pasta \"" + contexto.pasta.string() + "\" --usuario " + usuario;
}

// Only a reminder: it prints nothing when no answer is waiting, and the batch goes on either way.
void avisa_pendentes(Contexto& contexto, const std::string& usuario) {
    const auto pendentes = consulta::Consultas_pendentes(contexto.pasta);
    if (pendentes.empty()) return;
    contexto.erro << "quiralctl lote: " << pendentes.size() << " consulta(s) respondida(s) ainda não gravada(s) no histórico em \""
                  << (contexto.pasta / consulta::pasta_pendentes).string() << "\"; grave-as com: "
                  << comando_pendentes(contexto, usuario) << '\n';
}

// The result refers to a string inside linha and is valid only while linha lives. The lambda's
// explicit return type matters: without it the lambda would return a copy, and this function would
// hand back a reference to a destroyed string.
const std::string& documento_de(const consulta::LinhaJornal& linha) {
    return std::visit([](const auto& l) -> const std::string& { return l.cic; }, linha);
}

// A new attachment after the database went away; the engine's statements are prepared again.
bool religa(db::Conexao& conexao, std::ostream& erro) {
    // Returns false instead of throwing, so the code that runs the batch can decide what to do
    // with an answer it already holds. The inner try keeps an error on disconnecting from
    // preventing the new connection.
    try {
        try {
            conexao.desconecta();
        } catch (...) {
            // the attachment is gone already
        }
        conexao.conecta();
        conexao.transacao().inicia_se_inativa();
        return true;
    } catch (const std::exception& e) {
        erro << "quiralctl lote: " << e.what() << '\n';
        return false;
    }
}

// Logs in like a normal batch and then writes each waiting answer to the history. The first
// failure ends the loop, and the remaining files are left for another run.
int grava_pendentes(Contexto& contexto, const std::string& usuario, bool da_entrada) {
    try {
        aplicacao();
        const std::string senha = Le_senha(contexto, da_entrada, "Senha: ");
        lancador::Lancador lancador(contexto.pasta);
        const EntradaCli entrada = Entra_na_instalacao(contexto, lancador, usuario, senha, {});
        db::Transacao& transacao = lancador.conexao().transacao();
        const std::string& dir_trabalho = entrada.sessao.dir_trabalho;
        prepara_pasta_paginas(dir_trabalho);
        int gravadas = 0;
        for (const auto& arquivo : consulta::Consultas_pendentes(contexto.pasta)) {
            const auto r = consulta::Grava_pendente(transacao, arquivo, dir_trabalho);
            // An answer found to be in the history already is reported as such, yet it still
            // counts in the total printed at the end.
            contexto.erro << arquivo.string() << ": " << (r.ja_gravada ? "já estava no histórico" : "gravada no histórico")
                          << " (código " << r.codigo << ").\n";
            ++gravadas;
        }
        // The transaction may no longer be open here, for instance when there was nothing left to
        // commit.
        if (transacao.ativa()) transacao.commit();
        contexto.saida << gravadas << " consulta(s) pendente(s) gravada(s) no histórico.\n";
        return saida_ok;
    } catch (const consulta::ErroJornal& e) {
        contexto.erro << "quiralctl lote: " << consulta::texto_falha_gravacao.toStdString() << ' ' << e.what() << '\n';
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl lote: " << e.what() << '\n';
    }
    return saida_falha;
}

}  // namespace

// Returns saida_ok only when the batch ran to its end, even if some items failed. Interruption,
// refusal and errors give saida_falha; wrong options throw ErroUso before any password is read.
int executa_lote(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"produto", "usuario", "operador", "resultado"},
                                {"senha-stdin", "retoma", "pendentes"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    const auto usuario = argumentos.valor("usuario");
    if (!usuario || usuario->empty()) throw ErroUso("falta --usuario");
    const bool da_entrada = argumentos.chave("senha-stdin");
    // This mode takes no file and returns before the product is looked up, so --produto is not
    // needed with it.
    if (argumentos.chave("pendentes")) {
        argumentos.exige_posicionais(0, 0);
        return grava_pendentes(contexto, *usuario, da_entrada);
    }
    argumentos.exige_posicionais(1, 1);
    const std::string codigo_produto = argumentos.valor("produto").value_or("");
    const nucleo::Produto* produto = nucleo::Produto_por_codigo(codigo_produto);
    if (!produto) throw ErroUso("--produto deve ser de 1 a 8");
    const std::string arquivo = argumentos.posicionais().front();
    const auto csv = argumentos.valor("resultado");
    const bool retoma = argumentos.chave("retoma");
    // The result file is the only record of how far a run got, so there is nothing to resume
    // without it.
    if (retoma && !csv) throw ErroUso("--retoma continua o arquivo de --resultado: falta --resultado");

    // Both are declared outside the try block so that they outlive the launcher, the result file
    // and the progress object created inside it, which use the batch and the stop flag.
    std::unique_ptr<consulta::LoteBase> lote;
    std::optional<VigiaSinais> sinais;
    try {
        aplicacao();
        const std::string senha = Le_senha(contexto, da_entrada, "Senha: ");
        sinais.emplace();   // before the database engine starts its threads
        lancador::Lancador lancador(contexto.pasta);
        const EntradaCli entrada = Entra_na_instalacao(contexto, lancador, *usuario, senha, produto->tela);
        // The rights checked are those for the screen of the chosen product, whose identifier was
        // passed to the login above.
        if (!entrada.direitos.consulta) throw Falha(nucleo::texto_sem_permissao);
        db::Transacao& transacao = lancador.conexao().transacao();

        nucleo::Sessao sessao = entrada.sessao;
        // This is a reference into sessao, not a copy. When sessao is replaced below, param shows
        // the values of the new session.
        const db::Param& param = sessao.param;
        if (param.EXIGE_USUARIO_SENHA) {
            const auto operador = argumentos.valor("operador");
            if (!operador) throw Falha("a instalação exige o operador do bureau: use --operador CODIGO.");
            seguranca::CredenciaisOnLine credenciais;
            credenciais.USUARIO = *operador;
            // With --senha-stdin this takes the second line of the input; the user's password was
            // the first. Changing the order of the two reads would swap the passwords.
            credenciais.SENHA = Le_senha(contexto, da_entrada, "Senha do operador: ");
            sessao = seguranca::Com_credenciais(transacao, sessao, credenciais);
        }

        const QDate hoje = quiral::Relogio::sistema().hoje();
        const QString legenda = QString::fromStdString(produto->titulo_janela);
        // Built after the operator's credentials are in place, because it copies the user and
        // password the queries will be sent with.
        const consulta::DadosBureau bureau{sessao.bureau.host, sessao.bureau.porta, produto->codigo, sessao.bureau.usuario,
                                           sessao.bureau.senha};
        consulta::ItensLote itens;
        if (produto->tipo == nucleo::TipoTelaConsulta::Cheque) {
            auto cheques = std::make_unique<consulta::LoteCheques>();
            // A refused line is reported with its number and skipped; the other cheques stay in
            // the batch.
            for (const auto& r : consulta::Le_arquivo_cheques(arquivo, QString::fromStdString(produto->codigo), hoje, *cheques))
                contexto.erro << arquivo << ": linha " << r.numero << ": " << r.mensagem.toStdString() << '\n';
            itens = consulta::Itens_do_lote(*cheques, param, bureau, legenda);
            // Moving the pointer changes the owner but not the address of the batch, so what itens
            // refers to in it remains valid.
            lote = std::move(cheques);
        } else {
            auto documentos = std::make_unique<consulta::LoteDocumentos>();
            const auto importacao =
                consulta::Importa_linhas(*documentos, consulta::Le_arquivo_lote(arquivo), QString::fromStdString(produto->codigo));
            // Invalid lines are listed first and repeated ones after, so the numbers need not rise
            // throughout: 2, 9 and then 4 is possible.
            for (const auto* avisos : {&importacao.invalidas, &importacao.repetidas})
                for (const auto& r : *avisos)
                    contexto.erro << arquivo << ": linha " << r.numero << ": " << r.mensagem.toStdString() << '\n';
            itens = consulta::Itens_do_lote(*documentos, bureau, legenda);
            lote = std::move(documentos);
        }
        // The batch can be empty even when the file is not, if every line was refused. Stopping
        // here avoids creating the result file for nothing.
        if (lote->vazio()) throw Falha(consulta::texto_lote_vazio.toStdString());
        prepara_pasta_paginas(sessao.dir_trabalho);
        avisa_pendentes(contexto, *usuario);

        std::optional<ArquivoResultado> resultado;
        if (csv) resultado.emplace(*csv, *lote, retoma);
        const std::size_t total = lote->tamanho();
        // Number of items at the start of the batch that the result file already answers; 0 for a
        // new run.
        const std::size_t primeiro = resultado ? resultado->retomados() : 0;
        if (primeiro > 0)
            contexto.erro << "quiralctl lote: retomado depois de " << primeiro << " de " << total
                          << " itens já consultados.\n";

        // The library connection and the configuration are declared before the engine that uses
        // them, so they are destroyed after it.
        quiral::bureau::LigacaoVelune ligacao((contexto.pasta / quiral::nomes::biblioteca.toStdString()).string());
        const quiral::ArquivoConfiguracao configuracao(
            QString::fromStdString((contexto.pasta / quiral::nomes::configuracao.toStdString()).string()));
        const consulta::MotorConsulta motor({ligacao, transacao, param, {sessao.bureau.usuario, sessao.bureau.senha},
                                             sessao.dir_trabalho, sessao.operador.cod_usuario, configuracao,
                                             quiral::Relogio::sistema()});
        ProgressoLote::Banco banco;
        // The lambdas capture local objects by reference. They are valid because the progress
        // object that receives them lives in this same scope.
        banco.religa = [&] { return religa(lancador.conexao(), contexto.erro); };
        // Last resort for an answer the bureau has given but the database cannot take: it is saved
        // to a file, and the user is told how to store it later. The path goes back to the caller.
        banco.guarda = [&](const consulta::ConsultaNaoJornalizada& c) {
            const auto onde = consulta::Guarda_pendente(contexto.pasta, c);
            contexto.erro << "quiralctl lote: a consulta de " << documento_de(c.linha)
                          << " foi respondida pelo bureau, mas o histórico não pôde gravá-la; ela ficou guardada em \""
                          << onde.string() << "\". Grave-a com: " << comando_pendentes(contexto, *usuario) << '\n';
            return onde.string();
        };
        ProgressoLote progresso(*lote, contexto.erro, ::isatty(STDERR_FILENO) == 1, sinais->parar(),
                                resultado ? &*resultado : nullptr, primeiro, std::move(banco), transacao);
        // A view of the batch that skips the finished items. With 10 items and 4 already done it
        // holds 6, and its item 0 is item 4 of the batch, its item 5 the last one.
        const consulta::ItensLote resto{total - primeiro,
                                        [&](std::size_t n) { return itens.envio(primeiro + n); },
                                        [&](std::size_t n) { return itens.linha(primeiro + n); }};
        consulta::ResultadoLote r;
        // Preset for a resumed run with nothing left to query: Executa_lote is not called, and the
        // command still ends as completed with its counts.
        r.fim = consulta::ResultadoLote::Fim::Concluida;
        try {
            if (resto.quantidade > 0) r = consulta::Executa_lote(motor, legenda.trimmed(), resto, progresso);
        } catch (...) {
            // The progress is closed on both paths, here before the error goes on to the handlers
            // that print it.
            progresso.fecha();
            throw;
        }
        progresso.fecha();
        try {
            if (transacao.ativa()) transacao.commit();
        } catch (const std::exception&) {
            // After losing the database a failed commit is expected and the summary below must
            // still be printed; with any other ending the failure is a real error.
            if (r.fim != consulta::ResultadoLote::Fim::SemJornal) throw;   // every kept item was committed already
        }
        // A refusal ends with its own text on the error output and no count on the standard
        // output.
        if (r.fim == consulta::ResultadoLote::Fim::Recusada) throw Falha(r.recusa.toStdString());
        const std::string contagem = consulta::Texto_contagem_lote(lote->ocorrencias(), lote->falhas()).toStdString();
        if (r.fim == consulta::ResultadoLote::Fim::Concluida) {
            contexto.saida << "Consulta do lote concluída. " << contagem << '\n';
            return saida_ok;
        }
        // Reached by every ending other than completed or refused, so a stop by signal and a lost
        // database share this summary.
        contexto.saida << "Lote interrompido depois de " << progresso.alcancados() << " de " << total << " itens: "
                       << contagem << '\n';
        // Without a result file the run cannot be resumed, so the hint would be wrong.
        if (csv)
            contexto.erro << "quiralctl lote: para continuar de onde parou, o mesmo comando com --retoma.\n";
        return saida_falha;
    } catch (const consulta::ErroJornal& e) {
        contexto.erro << "quiralctl lote: " << consulta::texto_falha_gravacao.toStdString() << ' ' << e.what() << '\n';
    } catch (const std::exception& e) {
        contexto.erro << "quiralctl lote: " << e.what() << '\n';
    }
    // Both handlers above end here, so an error has the same exit code as an interrupted batch.
    return saida_falha;
}

}  // namespace quiralctl
