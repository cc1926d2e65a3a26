// quiralctl runs where there is no display and no Qt Widgets: the built program must not even
// load the library.
#include "launcher/tests/apoio/BancoInstalado.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(Ligacao, QuiralctlNaoCarregaQtWidgets) {
    const auto programa = lancador::teste::pasta_programas() / "quiralctl";
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QString::fromStdString(programa.string())});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    const QString bibliotecas = QString::fromUtf8(ldd.readAllStandardOutput());
    // What it does need shows up, so the output was understood.
    ASSERT_TRUE(bibliotecas.contains("libQt6Core.so")) << bibliotecas.toStdString();
    ASSERT_TRUE(bibliotecas.contains("libfbclient.so")) << bibliotecas.toStdString();
    EXPECT_FALSE(bibliotecas.contains("libQt6Widgets")) << bibliotecas.toStdString();
}

}  // namespace
