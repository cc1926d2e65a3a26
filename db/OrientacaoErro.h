// The operator's words for the engine's common failures: what happened and what to do. An
// ErroBanco's text is then the sentence, a blank line and the engine's own text (the detail).
#pragma once

#include <cstdint>
#include <string>

namespace db {

// The sentence for a status vector (isc_arg_* pairs ending in isc_arg_end), from the first of
// its codes that names a failure an operator can act on; nullptr for the others (a statement
// refused, say), whose text stays the engine's.
const char* orientacao_do_status(const intptr_t* vetor);

// The engine's own text of an error's text: what follows the operator's sentence, or all of it.
std::string detalhe_do_erro(const std::string& texto);

// The sentence for a line the backup service reports its failure with; nullptr when unknown.
const char* orientacao_da_linha_servico(const char* linha);

// The sentences themselves, for whoever needs to recognise them.
namespace orientacao {
extern const char* const sem_comunicacao;      // server unreachable, refused or gone
extern const char* const banco_fechado;        // database shut down for maintenance
extern const char* const conflito;             // lock conflict, deadlock, update conflict
extern const char* const arquivo_inexistente;  // file or folder not found
extern const char* const sem_permissao;        // access to a file refused
extern const char* const disco_cheio;          // no space left
extern const char* const falha_arquivo;        // any other read or write failure
extern const char* const arquivo_copia;        // a backup file that cannot be opened
extern const char* const texto_longo;          // string truncation
extern const char* const nao_e_banco;          // not a database file
extern const char* const conta_recusada;       // user name or password refused
}  // namespace orientacao

}  // namespace db
