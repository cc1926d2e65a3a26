// Registrations and cancellations read from a text file, for a month end's dozens of debtors:
// a header line naming the fields, then one record a line, fields separated by ";" (what
// Brazilian spreadsheets write), UTF-8. Values are written as an operator types them: dates
// dd/mm/aaaa, money 1.234,56, CEP and telephone with or without their punctuation. A field
// left out or empty is an empty field of the form.
#pragma once

#include "registro/ExclusaoRegistro.h"
#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"

#include <QDate>

#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace registro {

enum class TipoRegistro { Cheque, Pefin };

// A line that cannot become a record: its text says which field and why.
struct ErroLinhaRegistro : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct LinhaRegistro {
    int numero = 0;                              // in the file, the header being line 1
    std::map<std::string, std::string> campos;   // by the header's names (upper case)
    std::string campo(const std::string& nome) const;   // empty when absent
};

// The fields each kind of line may name, in the order --help lists them.
const std::vector<std::string>& Campos_inclusao(TipoRegistro tipo);
const std::vector<std::string>& Campos_exclusao(TipoRegistro tipo);

// Reads the header and the lines (blank lines skipped). Throws ErroLinhaRegistro for an empty
// file, a name not in `aceitos`, a repeated name, or a line with more fields than the header.
std::vector<LinhaRegistro> Le_linhas_registro(std::istream& entrada, const std::vector<std::string>& aceitos);

// The form's record from a line (the form's own checks come after, with Valida_*).
InclusaoCheque Inclusao_cheque_de(const LinhaRegistro& linha, const QDate& hoje);
InclusaoPefin Inclusao_pefin_de(const LinhaRegistro& linha, const QDate& hoje);

// What a cancellation line names: the document, and for PEFIN the debtor's name and birth date;
// COD_REGISTRO picks one local copy when the document has several.
struct ExclusaoArquivo {
    QString CIC, NOME;
    std::optional<QDate> DT_NASCIMENTO;
    std::optional<int> COD_REGISTRO;
};
ExclusaoArquivo Exclusao_de(const LinhaRegistro& linha);

// The same record already active in the local copies (same kind, document, and cheque or
// contract): a run stopped half way is run again without registering twice.
bool Inclusao_ja_ativa(db::Transacao& transacao, const LinhaInclusao& linha);
// The document has cancelled local copies of that kind and no active one.
bool Exclusao_ja_feita(db::Transacao& transacao, TipoRegistro tipo, const QString& cic);

}  // namespace registro
