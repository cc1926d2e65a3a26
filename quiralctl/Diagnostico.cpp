/*
 * Checks an installation step by step and collects the findings as a list of Verificacao in
 * printing order. Diagnostica runs the folder and disk checks first, then loads Implantacao.ini,
 * which the database, bureau and update checks all need. The Param row read from the database
 * supplies the bureau's address, so the bureau is checked only if that row was read. Most problems
 * become list items rather than exceptions, which lets the later checks go on after a failed one.
 * Codigo_saida then reduces the list to one exit code.
 */
#include "quiralctl/Diagnostico.h"

#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/ClienteFtp.h"
#include "atualizacao/ServidorAtualizacao.h"
#include "db/Banco.h"
#include "db/tabelas/Param.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/Passos.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/RegrasConexao.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <optional>
#include <system_error>

namespace quiralctl {
namespace {

namespace fs = std::filesystem;

// The backup log's text for a backup that completed.
const std::string backup_concluido = "Concluído com sucesso";

// The mask drops the file type and keeps the permission and special bits: a regular file of mode
// 0100600 gives "0600". Four digits and the terminator fit in the buffer.
std::string octal(mode_t modo) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "%04o", static_cast<unsigned>(modo & 07777));
    return texto;
}

// lstat does not follow symbolic links, so a link is reported as a link and not as its target. An
// empty result stands for any failure of the call, and the callers treat it as absence.
std::optional<mode_t> modo_de(const fs::path& caminho) {
    struct stat st {};
    if (::lstat(caminho.c_str(), &st) != 0) return std::nullopt;
    return st.st_mode;
}

std::string data_br(const db::Data& d) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return texto;
}

QDate em_qdate(const db::Data& d) { return QDate(d.ano, d.mes, d.dia); }

// The installation's config files and the folders holding third parties' pages and backups.
void verifica_pastas(const fs::path& pasta, std::vector<Verificacao>& v) {
    // Each path through this function adds at least one item, and the first is about the
    // installation folder; Diagnostica relies on this when it reads v.front().
    const auto modo = modo_de(pasta);
    if (!modo || !S_ISDIR(*modo)) {
        v.push_back({Estado::Falha, "instalação", pasta.string() + " não existe ou não é uma pasta"});
        return;
    }
    // Only the write bit for others counts here: 0775 passes, 0777 fails.
    if (*modo & S_IWOTH)
        v.push_back({Estado::Falha, "instalação",
                     pasta.string() + " aceita escrita de qualquer usuário (" + octal(*modo) + "): chmod o-w"});
    else
        v.push_back({Estado::Ok, "instalação", pasta.string() + " (" + octal(*modo) + ")"});

    const fs::path implantacao = pasta / quiral::nomes::implantacao.toStdString();
    // Any bit for group or others is a failure, since the file holds passwords: 0600 and 0400
    // pass, 0640 does not.
    if (const auto m = modo_de(implantacao); !m)
        v.push_back({Estado::Falha, "Implantacao.ini", "não existe: a instalação está incompleta"});
    else if (*m & (S_IRWXG | S_IRWXO))
        v.push_back({Estado::Falha, "Implantacao.ini",
                     "guarda senhas e está aberto a outros usuários (" + octal(*m) + "): chmod 600 " +
                         implantacao.string()});
    else
        v.push_back({Estado::Ok, "Implantacao.ini", octal(*m)});

    // Answer pages carry third parties' credit data; backups carry the bureau operator's password.
    for (const auto& nome : {quiral::nomes::consulta.toStdString(), quiral::nomes::backup.toStdString()}) {
        const fs::path sub = pasta / nome;
        const auto m = modo_de(sub);
        const std::string item = "pasta " + nome;
        if (!m) {
            // A missing folder is not a problem: it is reported as OK and the loop moves on to the
            // next one.
            v.push_back({Estado::Ok, item, "ainda não criada"});
            continue;
        }
        int abertos = 0;
        std::string primeiro;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(sub, ec)) {
            const auto me = modo_de(e.path());
            // Only regular files directly in the folder are counted, and only their read bit for
            // others: 0644 counts, 0640 does not. Subfolders and symbolic links are passed over.
            if (me && S_ISREG(*me) && (*me & S_IROTH)) {
                if (abertos++ == 0) primeiro = e.path().filename().string();
            }
        }
        // Readable files outrank the folder's own mode, so a folder with both problems gets a
        // single item, the failure.
        if (abertos > 0)
            v.push_back({Estado::Falha, item,
                         std::to_string(abertos) + " arquivo(s) legíveis por qualquer usuário (" + primeiro +
                             (abertos > 1 ? ", ..." : "") + "): chmod 600 " + sub.string() + "/*"});
        else if (*m & S_IRWXO)   // the files are closed, but their names can be listed
            v.push_back({Estado::Aviso, item, "aberta a outros usuários (" + octal(*m) + "): chmod 700 " + sub.string()});
        else
            v.push_back({Estado::Ok, item, octal(*m)});
    }
}

void verifica_disco(const fs::path& caminho, const std::string& item, const LimitesDiagnostico& limites,
                    std::vector<Verificacao>& v) {
    struct statvfs st {};
    // If the file system cannot be queried, no item is added to the list.
    if (::statvfs(caminho.c_str(), &st) != 0) return;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 262144 blocks
    // of 4096 bytes give 1024 MB. Widening to long long before multiplying keeps large disks from
    // overflowing.
    const long long livres_mb =
        static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize) / (1024 * 1024);
    const std::string texto = std::to_string(livres_mb) + " MB livres em " + caminho.string();
    // The tenth is an integer division: with the default of 1024 MB, less than 102 is a failure,
    // 102 to 1023 a warning, and 1024 or more OK.
    if (livres_mb < limites.disco_aviso_mb / 10)
        v.push_back({Estado::Falha, item, texto + ": libere espaço antes da próxima cópia de segurança"});
    else if (livres_mb < limites.disco_aviso_mb)
        v.push_back({Estado::Aviso, item, texto});
    else
        v.push_back({Estado::Ok, item, texto});
}

// The current version is the latest target date among the migration steps. Stages of another kind
// in the variant carry no such date and are skipped.
db::Data versao_atual() {
    db::Data ultima{};
    for (const auto& etapa : migracao::etapas())
        if (const auto* passo = std::get_if<migracao::Passo>(&etapa)) ultima = std::max(ultima, passo->para);
    return ultima;
}

void verifica_versao(db::Transacao& t, const db::Param& param, std::vector<Verificacao>& v) {
    const db::Data atual = versao_atual();
    // The date must equal the latest step's exactly; a missing date and any other date are both
    // failures.
    if (!param.DT_VERSAO)
        v.push_back({Estado::Falha, "versão do banco", "sem data de versão: execute quiralctl migra"});
    else if (*param.DT_VERSAO != atual)
        v.push_back({Estado::Falha, "versão do banco",
                     data_br(*param.DT_VERSAO) + ", a atual é " + data_br(atual) + ": execute quiralctl migra"});
    else
        v.push_back({Estado::Ok, "versão do banco", data_br(atual)});

    std::vector<std::string> faltando;
    for (const auto& indice : migracao::indices_consulta()) {
        // RDB$INDICES is Firebird's system table of indexes. Each expected name is looked up by
        // itself, so the missing ones can be counted and the first one named.
        db::Comando c(t, "SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME");
        c.define("NOME", indice.nome);
        c.abre();
        if (!c.proximo()) faltando.push_back(indice.nome);
    }
    if (faltando.empty())
        v.push_back({Estado::Ok, "índices do histórico", std::to_string(migracao::indices_consulta().size()) + " presentes"});
    else
        v.push_back({Estado::Aviso, "índices do histórico",
                     "faltam " + std::to_string(faltando.size()) + " (" + faltando.front() +
                         (faltando.size() > 1 ? ", ..." : "") + "): execute quiralctl migra"});
}

void verifica_backup(db::Transacao& t, const QDate& hoje, const LimitesDiagnostico& limites,
                     std::vector<Verificacao>& v) {
    db::Comando c(t, "SELECT MAX(DATA) AS ULTIMA FROM BACKUP_LOG WHERE STATUS = :STATUS");
    c.define("STATUS", backup_concluido);
    c.executa();
    // MAX over no matching rows still returns one row, holding null, so an empty date here means
    // that no backup with the completed status is logged.
    const auto ultima = c.data("ULTIMA");
    if (!ultima) {
        v.push_back({Estado::Aviso, "cópia de segurança", "nenhuma concluída: execute quiralctl backup"});
        return;
    }
    const qint64 dias = em_qdate(*ultima).daysTo(hoje);
    const std::string texto = "última concluída em " + data_br(*ultima) + " (" + std::to_string(dias) + " dia(s))";
    // The limit itself is still OK: with the default of 7, a backup 7 days old passes and one 8
    // days old is a warning.
    if (dias > limites.dias_backup_aviso)
        v.push_back({Estado::Aviso, "cópia de segurança", texto + ": faça uma cópia (quiralctl backup)"});
    else
        v.push_back({Estado::Ok, "cópia de segurança", texto});
}

// espera_s serves only the time-out text. Codes without a text of their own keep their number in
// the message, so the cause can still be looked up.
std::string motivo_rede(CURLcode codigo, int espera_s) {
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST: return "endereço não encontrado";
        case CURLE_COULDNT_CONNECT: return "conexão recusada ou sem rota";
        case CURLE_OPERATION_TIMEDOUT: return "sem resposta em " + std::to_string(espera_s) + " s";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "o certificado do bureau não confere com a CA configurada ou não nomeia o endereço";
        case CURLE_SSL_CACERT_BADFILE: return "o arquivo da CA ([Bureau] CA) não pôde ser lido";
        case CURLE_SSL_CONNECT_ERROR: return "a negociação TLS falhou";
        default: return "falha de rede (código " + std::to_string(static_cast<int>(codigo)) + " da biblioteca de rede)";
    }
}

// Opens the connection (and TLS when a CA is configured) and closes it: no request is sent, so
// nothing is charged.
void verifica_bureau(const db::Param& param, const quiral::Implantacao& implantacao,
                     const LimitesDiagnostico& limites, std::vector<Verificacao>& v) {
    if (param.HOST.empty()) {
        v.push_back({Estado::Aviso, "bureau", "endereço não configurado (Painel de Controle ou quiralctl bureau)"});
        return;
    }
    const std::string ca = implantacao.valor("Bureau", "CA");
    const std::string alvo = param.HOST + ":" + param.PORTA;
    // A configured CA is what switches the check to TLS; without one the same host and port are
    // tried over plain HTTP.
    const std::string url = (ca.empty() ? "http://" : "https://") + alvo + "/";
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* c = curl_easy_init();
    if (!c) {
        v.push_back({Estado::Falha, "bureau", "não foi possível iniciar a conexão"});
        return;
    }
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // With CONNECT_ONLY, curl_easy_perform returns once the connection, including the TLS
    // handshake for https, is made.
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limites.espera_rede_s));
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Peer and host name verification stay at libcurl's defaults, which are on, so the handshake
    // tests the certificate against this CA and against the address.
    if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    const CURLcode r = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (r == CURLE_OK)
        v.push_back({Estado::Ok, "bureau", alvo + (ca.empty() ? ": conexão aberta (sem TLS)" : ": conexão e TLS conferidos")});
    else
        v.push_back({Estado::Falha, "bureau", alvo + ": " + motivo_rede(r, limites.espera_rede_s)});
}

void verifica_atualizacao(const quiral::Implantacao& implantacao, std::vector<Verificacao>& v) {
    atualizacao::ServidorAtualizacao servidor;
    try {
        // Settings that cannot be turned into a server description are a failure, and nothing
        // further is tried.
        servidor = atualizacao::ServidorAtualizacao::Da_implantacao(implantacao);
    } catch (const std::exception& erro) {
        v.push_back({Estado::Falha, "atualização", erro.what()});
        return;
    }
    if (!servidor.configurado()) {
        v.push_back({Estado::Ok, "atualização", "servidor não configurado: a verificação de versão fica desligada"});
        return;
    }
    // A bad key does not end the check: the server is still contacted below, so both results
    // appear in the list.
    if (!atualizacao::Chave_publica_valida(servidor.chave_publica)) {
        v.push_back({Estado::Falha, "chave de atualização",
                     "[Atualizacao] Chave_publica ausente ou inválida: nenhuma versão seria aceita"});
    } else {
        v.push_back({Estado::Ok, "chave de atualização", "chave pública Ed25519 válida"});
    }
    const std::string alvo = servidor.endereco + ":" + std::to_string(servidor.porta);
    try {
        atualizacao::ClienteFtp ftp(servidor);
        ftp.Conecta();
        ftp.Fecha();
        v.push_back({Estado::Ok, "servidor de atualização", alvo + (servidor.tls ? ": acesso com TLS conferido" : ": acesso conferido")});
    } catch (const std::exception& erro) {
        v.push_back({Estado::Aviso, "servidor de atualização", alvo + ": " + erro.what()});
    }
}

}  // namespace

const char* Nome_estado(Estado estado) {
    switch (estado) {
        case Estado::Ok: return "OK";
        case Estado::Aviso: return "AVISO";
        case Estado::Falha: return "FALHA";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

int Codigo_saida(const std::vector<Verificacao>& verificacoes) {
    const auto tem = [&](Estado e) {
        return std::any_of(verificacoes.begin(), verificacoes.end(), [&](const Verificacao& v) { return v.estado == e; });
    };
    // A failure outranks warnings: one Falha among several Aviso gives 1. Warnings alone give 3,
    // which stays distinct from saida_uso, and an empty list gives 0.
    if (tem(Estado::Falha)) return 1;
    if (tem(Estado::Aviso)) return 3;
    return 0;
}

std::vector<Verificacao> Diagnostica(const fs::path& pasta, const QDate& hoje, const LimitesDiagnostico& limites) {
    std::vector<Verificacao> v;
    verifica_pastas(pasta, v);
    // The run stops here only when there is no directory behind the path. A folder open to writing
    // by all, or a symbolic link to a directory, is also marked Falha, but is_directory accepts it
    // and the remaining checks go on.
    if (v.front().estado == Estado::Falha && v.front().item == "instalação" && !fs::is_directory(pasta)) return v;
    verifica_disco(pasta, "disco da instalação", limites, v);

    std::optional<quiral::Implantacao> implantacao;
    try {
        implantacao.emplace(pasta / quiral::nomes::implantacao.toStdString());
    } catch (const std::exception& erro) {
        v.push_back({Estado::Falha, "Implantacao.ini", erro.what()});
        // Without this file there are no connection data, no CA and no update server settings, so
        // nothing below could run.
        return v;
    }

    // Stays empty until the Param row is read, and so decides below whether the bureau can be
    // checked.
    std::optional<db::Param> param;
    try {
        const quiral::ArquivoConfiguracao configuracao(
            QString::fromStdString((pasta / quiral::nomes::configuracao.toStdString()).string()));
        const quiral::DadosConexao dados = quiral::conexao_da_configuracao(configuracao, *implantacao);
        if (!dados.configurada()) {
            v.push_back({Estado::Falha, "banco", "nenhuma pasta em \"Servidor\"/\"Endereco\" do Quiral.ini"});
        } else {
            // Only a name that is an absolute path gives a folder to measure: /dados/q.fdb leads
            // to /dados.
            if (!dados.nome.empty() && dados.nome.front() == '/')
                verifica_disco(fs::path(dados.nome).parent_path(), "disco do banco", limites, v);
            db::Conexao conexao;
            // Name, parameters and site key must be set before conecta, which uses them.
            conexao.define_nome(dados.nome);
            conexao.define_parametros(dados.parametros);
            conexao.define_chave_site(dados.chave_site);
            conexao.conecta();
            db::Transacao& t = conexao.transacao();
            t.inicia();
            v.push_back({Estado::Ok, "banco", dados.nome + ": conectado"});
            param = db::Le_param(t);
            verifica_versao(t, *param, v);
            verifica_backup(t, hoje, limites, v);
            // The checks in this transaction only read, so it is rolled back rather than
            // committed.
            t.rollback();
            conexao.desconecta();
        }
    } catch (const std::exception& erro) {
        // An error after Le_param also lands here, but param is then already filled and the bureau
        // is still checked.
        v.push_back({Estado::Falha, "banco", erro.what()});
    }

    if (param) verifica_bureau(*param, *implantacao, limites, v);
    else v.push_back({Estado::Aviso, "bureau", "não conferido: o banco não pôde ser lido"});
    verifica_atualizacao(*implantacao, v);
    return v;
}

}  // namespace quiralctl
