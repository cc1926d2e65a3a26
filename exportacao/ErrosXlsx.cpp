/*
 * Turns two kinds of error number into a Portuguese sentence: the codes libxlsxwriter returns, and
 * the errno left by a failed file operation. The two number ranges overlap, so each has its own
 * function and a caller must send a number to the right one. Both are plain lookups without state,
 * and a number without a case still gives a sentence that carries it.
 */
#include "exportacao/ErrosXlsx.h"

#include <xlsxwriter.h>

#include <cerrno>

namespace exportacao {

QString Texto_erro_xlsx(int erro) {
    // The cast lets the cases use the library's enumerators. There is no default label, so a
    // compiler that checks switches over enums can point out a code that a newer library adds.
    switch (static_cast<lxw_error>(erro)) {
    case LXW_NO_ERROR: return QStringLiteral("nenhum erro.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("faltou memória para montar a planilha.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("não foi possível criar o arquivo (pasta inexistente, sem permissão de gravação ou "
                              "disco cheio).");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("não foi possível criar o arquivo temporário da planilha (pasta temporária sem "
                              "permissão ou disco cheio).");
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("não foi possível ler o arquivo temporário da planilha.");
    // These six codes differ only in the step of the compression that failed, so the operator
    // reads one sentence for them.
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("falha ao compactar o arquivo da planilha (disco cheio ou arquivo inacessível).");
    case LXW_ERROR_FEATURE_NOT_SUPPORTED: return QStringLiteral("recurso não suportado na planilha.");
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION: return QStringLiteral("valor inválido para a planilha.");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: return QStringLiteral("nome da folha com mais de 31 caracteres.");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("nome da folha com caractere não permitido ([ ] : * ? / \\).");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("nome da folha começando ou terminando com apóstrofo.");
    case LXW_ERROR_SHEETNAME_ALREADY_USED: return QStringLiteral("nome da folha repetido.");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("texto longo demais para uma célula.");
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND: return QStringLiteral("texto da planilha não encontrado.");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("linha ou coluna além do limite da planilha.");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED: return QStringLiteral("endereço (URL) inválido na planilha.");
    case LXW_ERROR_IMAGE_DIMENSIONS: return QStringLiteral("imagem inválida na planilha.");
    case LXW_MAX_ERRNO: break;
    }
    // Reached by LXW_MAX_ERRNO, which only marks the end of the enum, and by numbers with no case:
    // 999 gives "erro 999 da biblioteca de planilhas."
    return QStringLiteral("erro %1 da biblioteca de planilhas.").arg(erro);
}

// Takes the number as an argument instead of reading errno, so a caller can save it before cleanup
// calls overwrite it.
QString Texto_erro_sistema(int erro) {
    switch (erro) {
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada.");
    case ENOENT: return QStringLiteral("a pasta não existe.");
    case ENOTDIR: return QStringLiteral("parte do caminho não é uma pasta.");
    case EISDIR: return QStringLiteral("o caminho é uma pasta.");
    case ENOSPC: return QStringLiteral("disco cheio.");
    case EDQUOT: return QStringLiteral("cota de disco esgotada.");
    case EROFS: return QStringLiteral("o disco é só de leitura.");
    case ENAMETOOLONG: return QStringLiteral("nome de arquivo longo demais.");
    case EIO: return QStringLiteral("erro de entrada e saída no disco.");
    default: return QStringLiteral("erro %1 do sistema.").arg(erro);
    }
}

}  // namespace exportacao
