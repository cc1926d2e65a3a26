/*
 * Turns a lot file on disk into its lines of text. The whole file is read into memory and checked
 * for being text before anything is decoded. One encoding then serves the whole file, so a single
 * invalid UTF-8 sequence makes it all read as Windows-1252.
 */
#include "consulta/lote/LinhasArquivo.h"

#include "consulta/lote/TextoArquivo.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <QFile>
#include <QStringDecoder>

namespace consulta {
namespace {

QByteArray le_bytes(const std::string& caminho) {
    QFile arquivo(QString::fromStdString(caminho));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw quiral::Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                               .arg(arquivo.fileName(), arquivo.errorString()));
    QByteArray bytes = arquivo.readAll();
    // readAll has no way to report a failure and returns what it got until then; without this test
    // a partly read file would pass for a shorter one.
    if (arquivo.error() != QFileDevice::NoError)
        throw quiral::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                               .arg(arquivo.fileName(), arquivo.errorString()));
    return bytes;
}

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodifica(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a remainder
    // kept for a next call. The decoding runs when the QString is built, so hasError counts only
    // after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError()) return texto;
    return QString::fromStdString(quiral::win1252_para_utf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

}  // namespace

std::vector<QString> Le_linhas_arquivo(const std::string& caminho) {
    const QByteArray bytes = le_bytes(caminho);
    if (const auto motivo = Motivo_nao_texto(bytes))
        throw quiral::Erro(Texto_arquivo_nao_texto(QString::fromStdString(caminho), *motivo));
    const QString texto = decodifica(bytes);
    std::vector<QString> linhas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        // The last line has no LF. "A\r\n\nB" gives "A", "" and "B", while "A\n" gives only "A",
        // since `inicio` has then reached the size.
        if (fim < 0) fim = texto.size();
        QStringView linha = QStringView(texto).mid(inicio, fim - inicio);
        if (linha.endsWith(u'\r')) linha.chop(1);
        linhas.push_back(linha.toString());
        inicio = fim + 1;
    }
    return linhas;
}

}  // namespace consulta
