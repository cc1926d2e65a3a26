/*
 * Carries out the two quiralctl commands declared in the header. executa_publica either creates a
 * key pair or hands a folder, key and date to Publica and lists the resulting dates.
 * executa_atualizacao either checks its options and writes the server settings to Implantacao.ini,
 * or passes to verifica, which reads those settings back, opens the database and runs the update
 * with AtualizacaoConsole reporting. Wrong usage is thrown as ErroUso for the caller to handle,
 * while verifica turns the update failures it knows into one line on the error output and
 * saida_falha.
 */
#include "atualizacao/ComandosAtualizacao.h"

#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/Publicacao.h"
#include "atualizacao/SequenciaAtualizacao.h"
#include "atualizacao/ServidorAtualizacao.h"
#include "atualizacao/VerificacaoAtualizacao.h"
#include "db/tabelas/Param.h"
#include "launcher/Lancador.h"
#include "quiralctl/Argumentos.h"
#include "quiralctl/VigiaSinais.h"
#include "shell/comum/Implantacao.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <istream>
#include <ostream>

namespace atualizacao {
namespace {

using quiralctl::Argumentos;
using quiralctl::ErroUso;

// The four file names repeat the remoto values of Arquivos_gerenciados, so a change there has to
// be made in this text too.
const char* const ajuda_publica =
    "uso: quiralctl publica --chave CHAVE.pem [--data \"AAAA-MM-DD[ hh:mm:ss]\"] PASTA\n"
    "     quiralctl publica --gera-chave CHAVE.pem\n"
    "\n"
    "Publica uma versão: PASTA é a pasta que o servidor de atualização oferece como\n"
    "\"notificacao/quiral\", com os arquivos da versão pelos nomes do servidor (Quiral,\n"
    "atualiza_quiral, libVeluneSkt.so, Inicial.bmp). Grava nela notificacao.dat com a data,\n"
    "o tamanho e o SHA-256 de cada arquivo, assinada com a chave privada Ed25519. Só os\n"
    "arquivos novos ou mudados desde a notificação anterior recebem a data nova (a de agora,\n"
    "ou a de --data).\n"
    "\n"
    "--gera-chave cria uma chave privada nova (modo 0600; nunca sobrescreve) e mostra a chave\n"
    "pública, que cada instalação recebe com quiralctl atualizacao --chave-publica.\n";

const char* const ajuda_atualizacao =
    "uso: quiralctl atualizacao --servidor ENDERECO [--porta P] --usuario U [--senha-stdin]\n"
    "                           --chave-publica CHAVE [--tls sim|nao] [--pasta DIR]\n"
    "     quiralctl atualizacao --verifica [--pasta DIR]\n"
    "\n"
    "Aponta a instalação para o servidor de atualização (FTP) e define a chave pública que\n"
    "assina as notificações de versão (Implantacao.ini, seção Atualizacao). A senha do\n"
    "servidor é lida da primeira linha da entrada padrão com --senha-stdin.\n"
    "\n"
    "--verifica faz o que o programa principal faz ao abrir: busca a notificação, baixa os\n"
    "arquivos mais novos (conferidos pela assinatura) e registra as datas publicadas; o\n"
    "Quiral os coloca no lugar na próxima partida. Uma versão entra inteira ou não entra:\n"
    "se um arquivo falha, nenhum fica para ser trocado. Ctrl+C ou SIGTERM interrompem o\n"
    "download sem deixar nada a trocar. Sai com 1 quando não conclui.\n";

// Progress on the standard output; a signal stops the download at the next block.
class AtualizacaoConsole : public AoAtualizar, private AoBaixar {
public:
    // Keeps references only, so the stream and the stop flag must outlive this object. In verifica
    // the flag comes from sinais, which is declared earlier and therefore destroyed later.
    AtualizacaoConsole(std::ostream& saida, const std::atomic<bool>& parar) : saida_(saida), parar_(parar) {}
    void baixa(VerificacaoAtualizacao& verificacao, const DatasInstaladas& instaladas) override {
        // AoBaixar is a private base, so only code inside the class can pass the object on as the
        // download's observer; this method is where that happens.
        verificacao.Baixa(instaladas, *this);
    }

private:
    void inicio(const ArquivoGerenciado& arquivo, int64_t tamanho) override {
        // Flushed so that the line shows before a long transfer rather than after it.
        saida_ << "baixando " << arquivo.remoto << " (" << tamanho << " bytes)\n" << std::flush;
    }
    // The byte count is ignored; the only question answered here is whether a signal has arrived,
    // and false means that one has.
    bool bloco(int64_t) override { return !parar_; }
    void fim() override {}

    std::ostream& saida_;
    const std::atomic<bool>& parar_;
};

// In CampoData order.
DatasInstaladas datas_param(const db::Param& p) { return {p.DT_APLICATIVO1, p.DT_APLICATIVO2, p.DT_DLL, p.DT_IMAGEM}; }

// The window texts can break lines with '\r', which on a terminal would move back and overwrite
// the start of the line: "a\rb" is printed as "a b". The parameter is a copy because replace
// changes the text in place.
std::string em_uma_linha(QString texto) { return texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString(); }

// The check without windows; each warning goes to the error output on one line.
int verifica(quiralctl::Contexto& contexto) {
    const ServidorAtualizacao servidor =
        ServidorAtualizacao::Da_implantacao(quiral::Implantacao(contexto.pasta / "Implantacao.ini"));
    // Tested before the signals are blocked and the database is opened, so an installation without
    // a server fails at once with a plain reason.
    if (!servidor.configurado()) {
        contexto.erro << "quiralctl atualizacao: a instalação não tem servidor de atualização\n";
        return quiralctl::saida_falha;
    }
    // Before the engine starts its threads, so they inherit the blocked signals.
    const quiralctl::VigiaSinais sinais;
    // Supplies the database connection. It has to stay alive until the end of the function,
    // because transacao is a reference reached through it.
    lancador::Lancador lancador(contexto.pasta);
    if (!lancador.conecta()) {
        contexto.erro << "quiralctl atualizacao: " << lancador.motivo_falha() << '\n';
        return quiralctl::saida_falha;
    }
    db::Transacao& transacao = lancador.conexao().transacao();
    // The installed dates are read inside this transaction, and the same one is handed to
    // Executa_atualizacao below.
    transacao.inicia_se_inativa();
    const DatasInstaladas instaladas = datas_param(db::Le_param(transacao));
    VerificacaoAtualizacao verificacao(servidor, contexto.pasta);
    AtualizacaoConsole console(contexto.saida, sinais.parar());
    try {
        // Only SemVersaoNova returns here; other outcomes that do not throw go on to the success
        // message at the end.
        if (Executa_atualizacao(verificacao, instaladas, transacao, console) == DesfechoAtualizacao::SemVersaoNova) {
            contexto.saida << "nenhuma versão nova\n";
            return quiralctl::saida_ok;
        }
    } catch (const ErroChaveAtualizacao&) {
        // Handlers are tried from top to bottom, so the two cases with a wording of their own
        // stand above the general ErroAtualizacao.
        contexto.erro << em_uma_linha(MSG_CHAVE_NAO_CONFIGURADA) << '\n';
        return quiralctl::saida_falha;
    } catch (const ErroAtualizacaoInterrompida&) {
        contexto.erro << "quiralctl atualizacao: interrompida; nenhum arquivo da versão foi colocado no lugar\n";
        return quiralctl::saida_falha;
    } catch (const ErroAtualizacao& erro) {
        // The text meant for the user comes first, then the technical cause in parentheses.
        contexto.erro << em_uma_linha(erro.mensagem()) << " (" << erro.what() << ")\n";
        return quiralctl::saida_falha;
    } catch (const ErroDatasAtualizacao& erro) {
        // Failures concerning the dates have their own type and message, which tells them apart
        // from a failed download.
        contexto.erro << MSG_FALHA_PARAM.toStdString() << " (" << erro.what() << ")\n";
        return quiralctl::saida_falha;
    }
    contexto.saida << "atualização baixada; o Quiral a conclui na próxima partida\n";
    return quiralctl::saida_ok;
}

}  // namespace

int executa_publica(quiralctl::Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"chave", "data", "gera-chave"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda_publica;
        return quiralctl::saida_ok;
    }
    if (const auto nova = argumentos.valor("gera-chave")) {
        // Creating keys takes no folder, so a positional argument is refused here before any file
        // is written. The options --chave and --data are not looked at on this path.
        argumentos.exige_posicionais(0, 0);
        contexto.saida << "chave pública: " << Gera_chaves(*nova) << '\n';
        return quiralctl::saida_ok;
    }
    argumentos.exige_posicionais(1, 1);
    const auto chave = argumentos.valor("chave");
    if (!chave) throw ErroUso("falta --chave");
    db::DataHora data;
    // Le_data accepts a date alone or a date with time, and nothing else. An unreadable value
    // stops the command before Publica is called, so the folder is not touched.
    if (const auto texto = argumentos.valor("data")) {
        const auto lida = Le_data(*texto);
        if (!lida) throw ErroUso("data inválida: " + *texto + " (use AAAA-MM-DD ou AAAA-MM-DD hh:mm:ss)");
        data = *lida;
    } else {
        // Local time of this machine. The last field, below the second, is set to 0, since
        // Texto_data writes whole seconds and would drop it.
        const QDateTime agora = QDateTime::currentDateTime();
        data = {{agora.date().year(), agora.date().month(), agora.date().day()},
                {agora.time().hour(), agora.time().minute(), agora.time().second(), 0}};
    }
    const ResultadoPublicacao r = Publica(argumentos.posicionais().front(), *chave, data);
    for (const auto& g : Arquivos_gerenciados()) {
        // r.novos holds server file names, hence the comparison with remoto. All four columns are
        // listed, and only files found there get the "novo" mark, so whoever publishes can see
        // which ones kept their earlier date.
        const bool novo = std::ranges::find(r.novos, g.remoto) != r.novos.end();
        contexto.saida << g.coluna << ' ' << Texto_data(r.notificacao.data(g.campo))
                       << (novo ? "  (" + std::string(g.remoto) + " novo)" : std::string()) << '\n';
    }
    contexto.saida << "notificação assinada gravada\n";
    return quiralctl::saida_ok;
}

// All the checks come before Grava, so a rejected option leaves the settings as they were.
int executa_atualizacao(quiralctl::Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"servidor", "porta", "usuario", "chave-publica", "tls"},
                                {"senha-stdin", "verifica"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda_atualizacao;
        return quiralctl::saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    // Decided before the required options are tested, because the check takes its server from
    // Implantacao.ini and needs none of them.
    if (argumentos.chave("verifica")) return verifica(contexto);
    const auto servidor = argumentos.valor("servidor");
    const auto chave_publica = argumentos.valor("chave-publica");
    if (!servidor || !argumentos.valor("usuario") || !chave_publica)
        throw ErroUso("--servidor, --usuario e --chave-publica são obrigatórios");
    if (const auto tls = argumentos.valor("tls"); tls && *tls != "sim" && *tls != "nao")
        throw ErroUso("--tls aceita sim ou nao");
    // Stays empty without --senha-stdin, and that empty value is what gets stored. With the
    // option, an empty first line is accepted as an empty password; only input that ends before
    // any character is an error.
    std::string senha;
    if (argumentos.chave("senha-stdin") && !std::getline(contexto.entrada, senha))
        throw ErroUso("--senha-stdin: a entrada padrão não trouxe a senha");
    // Tests only the form, base64 of 32 bytes; whether it is the publisher's key shows when a
    // notification is checked.
    if (!Chave_publica_valida(*chave_publica)) throw ErroUso("--chave-publica não é uma chave Ed25519 em base64");

    const std::string porta = argumentos.valor("porta").value_or("21");
    int numero_porta = 0;
    const auto [fim, erro] = std::from_chars(porta.data(), porta.data() + porta.size(), numero_porta);
    // from_chars stops at the first character that does not fit, so "21x" parses as 21 and is
    // caught by comparing fim with the end. Empty text and numbers too large for int are reported
    // through erro, and 0 or 65536 by the range.
    if (erro != std::errc() || fim != porta.data() + porta.size() || numero_porta < 1 || numero_porta > 65535)
        throw ErroUso("--porta inválida: " + porta);

    quiral::Implantacao implantacao(contexto.pasta / "Implantacao.ini");
    // The values go in by position. The user and the password are both strings, so swapping them
    // would still compile.
    ServidorAtualizacao{*servidor, numero_porta, *argumentos.valor("usuario"), senha,
                        argumentos.valor("tls").value_or("nao") == "sim", *chave_publica, PrazoDownload{}}
        .Grava(implantacao);
    contexto.saida << "servidor de atualização da instalação definido\n";
    return quiralctl::saida_ok;
}

}  // namespace atualizacao
