// The core library stands on Qt Core alone: this test program links nothing but quiral_comum,
// so whatever it loads came through the core.
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

TEST(NucleoSemWidgets, ProgramaDoNucleoNaoCarregaQtWidgets) {
    QProcess ldd;
    const auto programa = std::filesystem::read_symlink("/proc/self/exe");
    ldd.start(QStringLiteral("ldd"), {QString::fromStdString(programa.string())});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    const QString bibliotecas = QString::fromUtf8(ldd.readAllStandardOutput());
    ASSERT_TRUE(bibliotecas.contains("libQt6Core.so")) << "ldd output not understood:\n" << bibliotecas.toStdString();
    EXPECT_FALSE(bibliotecas.contains("libQt6Widgets")) << bibliotecas.toStdString();
    EXPECT_FALSE(bibliotecas.contains("libQt6Gui")) << bibliotecas.toStdString();
}
