// Whether the bytes of a lot file are text at all. A file that is not (a picture, a UTF-16
// export, a dump with one endless line) is refused whole, before any line becomes an item, so a
// lot is never half imported from it.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace consulta {

// The longest line a lot file may have; a document line needs 14 characters, a cheque line
// about a hundred.
inline constexpr qsizetype maximo_bytes_linha = 4096;

// Why the bytes are not text (NUL bytes, UTF-16, a line past maximo_bytes_linha), naming the
// line; nullopt when they are.
std::optional<QString> Motivo_nao_texto(QByteArrayView bytes);

// The one refusal of such a file: "O arquivo "<nome>" não é um arquivo de texto (<motivo>). Nenhuma linha foi incluída."
QString Texto_arquivo_nao_texto(const QString& arquivo, const QString& motivo);

}  // namespace consulta
