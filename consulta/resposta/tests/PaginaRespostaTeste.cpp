/*
 * Checks answer pages as bytes and as files: Windows-1252 text and line ends, overwriting, the
 * errors for paths that cannot be written or read, and the access modes of pages and folder. The
 * tests that touch the disk work in a QTemporaryDir, which is removed when the test ends. The mode
 * checks compare POSIX permission bits.
 */
#include "consulta/resposta/PaginaResposta.h"

#include "shell/comum/Erro.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace consulta;

TEST(PaginaResposta, Windows1252ComCrLf) {
    // LF, CR LF and a missing last break all come out as a single CR LF.
    EXPECT_EQ(Bytes_pagina(QStringLiteral("Usuário\nATENÇÃO\r\nfim")),
              QByteArray("Usu\xe1rio\r\nATEN\xc7\xc3O\r\nfim\r\n"));
    EXPECT_EQ(Bytes_pagina(QStringLiteral("a\rb\n")), QByteArray("a\r\nb\r\n"));
    // An empty page has no line to end, so no CR LF is added.
    EXPECT_EQ(Bytes_pagina(QString()), QByteArray());
}

TEST(PaginaResposta, GravaELeDeVolta) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("consultatmp.htm");
    Grava_pagina(caminho, QStringLiteral("primeira"));
    Grava_pagina(caminho, QStringLiteral("<p>Situação: €</p>"));   // overwrites
    // Reading gives back the stored form, so the added CR LF is part of the text.
    EXPECT_EQ(Le_pagina(caminho), QStringLiteral("<p>Situação: €</p>\r\n"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The euro sign is the single byte 0x80 in Windows-1252; Latin-1 has no such character, so
    // this tells the two apart.
    EXPECT_EQ(arquivo.readAll(), QByteArray("<p>Situa\xe7\xe3o: \x80</p>\r\n"));
    // Written through a temporary name that does not stay behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"consultatmp.htm"});
}

TEST(PaginaResposta, PastaInexistenteFalha) {
    QTemporaryDir pasta;
    // The Consulta folder does not exist, and writing a page must not create it.
    EXPECT_THROW(Grava_pagina(pasta.filePath("Consulta/nc_1.htm"), "x"), quiral::Erro);
    EXPECT_THROW(Le_pagina(pasta.filePath("nada.htm")), quiral::Erro);
}

namespace {

unsigned modo(const std::filesystem::path& caminho) {
    return static_cast<unsigned>(std::filesystem::status(caminho).permissions() & std::filesystem::perms::all);
}

}  // namespace

TEST(PaginaResposta, PaginaSoDoDonoTambemSobreUmaAntigaAberta) {
    QTemporaryDir pasta;
    const std::filesystem::path nova = pasta.filePath("Consulta_nc_1.htm").toStdString();
    Grava_pagina(QString::fromStdString(nova.string()), QStringLiteral("nova"));
    EXPECT_EQ(modo(nova), 0600u);

    const std::filesystem::path antiga = pasta.filePath("consultatmp.htm").toStdString();
    // The temporary stream closes the file at the end of this statement, before the mode is
    // changed.
    std::ofstream(antiga) << "de outra versão";
    std::filesystem::permissions(antiga, std::filesystem::perms(0644));
    Grava_pagina(QString::fromStdString(antiga.string()), QStringLiteral("nova resposta"));
    EXPECT_EQ(modo(antiga), 0600u);
}

TEST(PaginaResposta, PastaDasPaginasFechadaParaOsOutros) {
    QTemporaryDir raiz;
    const std::filesystem::path pasta = raiz.filePath("Consulta").toStdString();
    Protege_pasta_paginas(pasta);   // missing: stays missing (its absence is reported by the writer)
    EXPECT_FALSE(std::filesystem::exists(pasta));
    // 0700 is in the list to show that a folder already private keeps its mode; each round starts
    // with a new folder.
    for (unsigned antes : {0755u, 0750u, 0700u, 0777u}) {
        std::filesystem::create_directory(pasta);
        std::filesystem::permissions(pasta, std::filesystem::perms(antes));
        Protege_pasta_paginas(pasta);
        EXPECT_EQ(modo(pasta), 0700u) << std::oct << antes;
        std::filesystem::remove(pasta);
    }
}
