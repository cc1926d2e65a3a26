// The cheque lot file that quiralctl reads (products 2 and 3). Text, UTF-8 or Windows-1252, lines
// ending in LF or CR LF; blank lines and lines starting with '#' are skipped. Fields are
// separated by ';', blanks around them ignored, in one of two layouts:
//
//   CMC7;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE
//   COMP;BANCO;AGENCIA;CONTA;NUMERO;C3;DOCUMENTO;VALOR;VENCIMENTO;DDD;TELEFONE
//
// CMC7 is a reader line ("<34100011<0180001235>600123456782:") or a typed one with its dots
// ("34100011.0180001235.600123456782"); VALOR as typed on the screen ("1.234,56"); VENCIMENTO
// "dd/mm/aaaa" or empty for today; DOCUMENTO, DDD and TELEFONE may be empty. Every field is
// held to its limits (LimitesCampos.h), then goes through the rules of the cheque screen's
// edits, then the checks of "Inclui". A cheque already read from the file (same compensation,
// bank, branch, account and number, whichever layout gave them) is skipped.
#pragma once

#include "consulta/lote/LinhasArquivo.h"
#include "consulta/lote/Lote.h"

#include <QDate>

#include <optional>
#include <string>
#include <vector>

namespace consulta {

// Appends each accepted cheque to the lot (a document may repeat: several cheques of one
// drawer) and returns the refused lines. Throws quiral::Erro naming the file when it cannot be read.
std::vector<LinhaRecusada> Le_arquivo_cheques(const std::string& caminho, const QString& produto, const QDate& hoje,
                                              LoteCheques& lote);

}  // namespace consulta
