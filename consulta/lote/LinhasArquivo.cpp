#include "consulta/lote/LinhasArquivo.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <QFile>
#include <QStringDecoder>

namespace consulta {
namespace {

constexpr qint64 bloco = 1024 * 1024;

QString nome_de(const QFile& arquivo) { return arquivo.fileName(); }

[[noreturn]] void recusa(const QFile& arquivo, const QString& motivo) {
    throw quiral::Erro(QStringLiteral("O arquivo \"%1\" %2 Nada foi importado dele.").arg(nome_de(arquivo), motivo));
}

// Read in blocks, so that a file without end (a device) stops at the limit.
QByteArray le_bytes(const std::string& caminho) {
    QFile arquivo(QString::fromStdString(caminho));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw quiral::Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                               .arg(arquivo.fileName(), arquivo.errorString()));
    QByteArray bytes;
    while (true) {
        const QByteArray parte = arquivo.read(bloco);
        if (parte.isEmpty()) break;
        if (parte.contains('\0'))
            recusa(arquivo, QStringLiteral("não é um arquivo de texto: tem bytes nulos (UTF-16 ou um arquivo binário)."));
        bytes += parte;
        if (bytes.size() > tamanho_maximo_arquivo_lote)
            recusa(arquivo, QStringLiteral("passa de %1 MB, o limite de um arquivo de lote.")
                                .arg(tamanho_maximo_arquivo_lote / (1024 * 1024)));
    }
    if (arquivo.error() != QFileDevice::NoError)
        throw quiral::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                               .arg(arquivo.fileName(), arquivo.errorString()));
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        recusa(arquivo, QStringLiteral("está em UTF-16; grave-o como texto (UTF-8 ou Windows-1252)."));
    return bytes;
}

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodifica(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError()) return texto;
    return QString::fromStdString(quiral::win1252_para_utf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

// Tabs and line ends are the only control characters a text file of lines holds.
bool controle(QChar c) { return (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c.unicode() == 0x7f; }

}  // namespace

std::vector<QString> Le_linhas_arquivo(const std::string& caminho) {
    const QString texto = decodifica(le_bytes(caminho));
    const QFile arquivo(QString::fromStdString(caminho));
    std::vector<QString> linhas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0) fim = texto.size();
        QStringView linha = QStringView(texto).mid(inicio, fim - inicio);
        if (linha.endsWith(u'\r')) linha.chop(1);
        const auto numero = static_cast<qsizetype>(linhas.size()) + 1;
        if (linha.size() > tamanho_maximo_linha_lote)
            recusa(arquivo, QStringLiteral("não é um arquivo de lote: a linha %1 passa de %2 caracteres.")
                                .arg(numero)
                                .arg(tamanho_maximo_linha_lote));
        for (QChar c : linha)
            if (controle(c))
                recusa(arquivo, QStringLiteral("não é um arquivo de texto: a linha %1 tem um caractere de controle "
                                               "(código %2).")
                                    .arg(numero)
                                    .arg(c.unicode()));
        linhas.push_back(linha.toString());
        inicio = fim + 1;
    }
    return linhas;
}

QString Texto_visivel(const QString& texto, qsizetype maximo) {
    QString visivel;
    for (QChar c : texto) visivel += c.isPrint() || c == u' ' ? c : QChar(u'?');
    if (visivel.size() > maximo) visivel = visivel.left(maximo) + QStringLiteral("...");
    return visivel;
}

}  // namespace consulta
