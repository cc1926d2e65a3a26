/*
 * Turns a failure reported by Firebird into a fixed sentence for the operator, and can cut that
 * sentence off a text again. A status vector is first read to its end, giving its error codes and
 * one errno; then the codes are tried in order and the first that has a sentence decides. Lines
 * from the backup service are matched by a phrase instead. Callers get pointers to string
 * literals, valid for the whole run and not to be freed.
 */
#include "db/OrientacaoErro.h"

#include <ibase.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace db {

namespace orientacao {
// The extern declarations in the header give these const pointers external linkage; without that
// include each would be private to this file. detalhe_do_erro recognises a sentence by its exact
// text, so a new one must join the list there too.
const char* const sem_comunicacao =
    "Não foi possível comunicar com o servidor do banco de dados. Verifique se o servidor está ligado e "
    "se este computador o alcança pela rede; depois tente novamente.";
const char* const banco_fechado =
    "O banco de dados está fechado para manutenção. Aguarde o administrador reabri-lo e tente novamente.";
const char* const conflito =
    "Outro usuário está alterando estes mesmos dados. Aguarde alguns instantes e tente novamente.";
const char* const arquivo_inexistente =
    "O arquivo ou a pasta indicados não existem. Verifique o caminho (no Quiral.ini, para o banco de dados) "
    "e tente novamente.";
const char* const sem_permissao =
    "Sem permissão para usar o arquivo indicado. Verifique se o usuário deste programa pode ler e gravar o "
    "arquivo e a pasta onde ele está.";
const char* const disco_cheio =
    "Não há espaço livre no disco. Libere espaço (ou escolha outro disco) e tente novamente.";
const char* const falha_arquivo =
    "Não foi possível ler ou gravar um arquivo. Verifique o arquivo e o disco e tente novamente.";
const char* const arquivo_copia =
    "Não foi possível abrir o arquivo da cópia de segurança. Verifique se a pasta existe e se o usuário "
    "deste programa pode gravar nela (ou ler o arquivo, para restaurar).";
const char* const texto_longo =
    "Um texto é mais longo do que o campo do banco de dados aceita. Encurte o texto e tente novamente.";
const char* const nao_e_banco =
    "O arquivo indicado não é um banco de dados válido ou está danificado. Verifique o caminho do banco de "
    "dados no Quiral.ini.";
const char* const conta_recusada =
    "O banco de dados recusou o usuário ou a senha. Verifique o usuário e a senha do banco de dados "
    "configurados.";
}  // namespace orientacao

namespace {

struct Codigos {
    // Kept in vector order, because orientacao_do_status lets the first usable code win.
    std::vector<intptr_t> gds;
    int erro_sistema = 0;   // the first operating system error (errno) the vector carries
};

// Only isc_arg_end stops the walk, so the vector must carry it. For gds isc_io_error, two strings,
// gds isc_io_open_err and unix 2, the result is two codes and errno 2.
Codigos codigos(const intptr_t* vetor) {
    Codigos c;
    for (const intptr_t* p = vetor; *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds) c.gds.push_back(*p);
        else if (tipo == isc_arg_unix && c.erro_sistema == 0) c.erro_sistema = static_cast<int>(*p);
        // A counted string fills two slots after its tag, length and pointer; the other tags fill
        // one. A wrong step here would make values be read as tags from then on.
        p += (tipo == isc_arg_cstring) ? 2 : 1;
    }
    return c;
}

bool de_comunicacao(intptr_t gds) {
    switch (gds) {
        case isc_network_error: case isc_net_connect_err: case isc_net_connect_listen_err:
        case isc_net_lookup_err: case isc_connect_reject: case isc_net_read_err: case isc_net_write_err:
        case isc_net_server_shutdown: case isc_conn_lost: case isc_lost_db_connection: case isc_unavailable:
            return true;
        default:
            return false;
    }
}

bool de_arquivo(intptr_t gds) {
    switch (gds) {
        case isc_io_error: case isc_io_create_err: case isc_io_open_err: case isc_io_close_err:
        case isc_io_read_err: case isc_io_write_err: case isc_io_delete_err: case isc_io_access_err:
            return true;
        default:
            return false;
    }
}

const char* de_arquivo_pelo_sistema(int erro) {
    switch (erro) {
        case ENOENT: case ENOTDIR: return orientacao::arquivo_inexistente;
        case EACCES: case EPERM: case EROFS: return orientacao::sem_permissao;
        case ENOSPC: case EDQUOT: case EFBIG: return orientacao::disco_cheio;
        // An errno of 0, left when the vector carried none, also ends here.
        default: return orientacao::falha_arquivo;
    }
}

const char* do_codigo(intptr_t gds, int erro_sistema) {
    if (de_comunicacao(gds)) return orientacao::sem_comunicacao;
    // The I/O code can stand before the errno in the vector, which is why codigos gathers both
    // before any code is judged: isc_io_error with ENOENT gives arquivo_inexistente.
    if (de_arquivo(gds)) return de_arquivo_pelo_sistema(erro_sistema);
    switch (gds) {
        case isc_shutdown: case isc_shutinprog: return orientacao::banco_fechado;
        case isc_deadlock: case isc_lock_conflict: case isc_update_conflict: case isc_read_conflict:
        case isc_lock_timeout:
            return orientacao::conflito;
        case isc_string_truncation: return orientacao::texto_longo;
        case isc_bad_db_format: return orientacao::nao_e_banco;
        case isc_login: return orientacao::conta_recusada;
        case isc_gbak_open_bkup_error: return orientacao::arquivo_copia;
        // Not a failure of the lookup: nullptr sends the caller's loop on to the next code.
        default: return nullptr;
    }
}

}  // namespace

const char* orientacao_do_status(const intptr_t* vetor) {
    if (!vetor) return nullptr;
    const Codigos c = codigos(vetor);
    for (intptr_t gds : c.gds)
        if (const char* texto = do_codigo(gds, c.erro_sistema)) return texto;
    return nullptr;
}

std::string detalhe_do_erro(const std::string& texto) {
    using namespace orientacao;
    for (const char* frase : {sem_comunicacao, banco_fechado, conflito, arquivo_inexistente, sem_permissao, disco_cheio,
                              falha_arquivo, arquivo_copia, texto_longo, nao_e_banco, conta_recusada}) {
        const std::string inicio = std::string(frase) + "\n\n";
        // With position 0, rfind tests only the beginning of the text. A sentence without the
        // blank line after it does not match, and the text comes back whole.
        if (texto.rfind(inicio, 0) == 0) return texto.substr(inicio.size());
    }
    return texto;
}

const char* orientacao_da_linha_servico(const char* linha) {
    // The backup service may tell its failure as a line of text instead of a status.
    if (linha && std::strstr(linha, "cannot open backup file")) return orientacao::arquivo_copia;
    return nullptr;
}

}  // namespace db
