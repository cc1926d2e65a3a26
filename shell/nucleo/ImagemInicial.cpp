/*
 * Finds the start picture in a folder and fits it into a label, falling back to a search that
 * ignores case when the exact name is not there.
 */
#include "shell/nucleo/ImagemInicial.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace nucleo {

QString Localiza_arquivo(const QString& pasta, const QString& nome) {
    // QDir takes an empty path as the working directory, so without this test the search would run
    // there.
    if (pasta.isEmpty()) return {};
    QDir dir(pasta);
    if (QFileInfo(dir.filePath(nome)).isFile()) return dir.filePath(nome);
    const QStringList entradas = dir.entryList(QDir::Files);
    for (const QString& e : entradas)
        if (e.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

bool Carrega_imagem_inicial(QLabel* imagem, const QString& dir_imagem) {
    imagem->clear();
    const QString arquivo = Localiza_arquivo(dir_imagem, QStringLiteral("inicial.bmp"));
    QPixmap figura;
    if (arquivo.isEmpty() || !figura.load(arquivo)) return false;
    // A label without a usable size yet falls back to its minimum size, and if that is empty too,
    // to the picture's own size, which means no scaling. With a 400x400 label, an 800x600 picture
    // becomes 400x300.
    QSize tamanho = imagem->size().isEmpty() ? imagem->minimumSize() : imagem->size();
    if (tamanho.isEmpty()) tamanho = figura.size();
    // Proportional: a picture larger than its place shrinks to fit; a smaller one stays as is.
    if (figura.width() > tamanho.width() || figura.height() > tamanho.height())
        figura = figura.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imagem->setPixmap(figura);
    imagem->setAlignment(Qt::AlignCenter);
    return true;
}

}  // namespace nucleo
