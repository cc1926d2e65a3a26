#include "shell/comum/TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quiral {

bool carrega_traducao_qt(QCoreApplication& aplicacao) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    // "qt" is the catalogue that pulls in every module's file (qtbase_pt_BR, ...).
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(portugues, QStringLiteral("qt"), QStringLiteral("_"), pasta)) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

}  // namespace quiral
