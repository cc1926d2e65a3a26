#include "consulta/resposta/PaginaResposta.h"

#include "shell/comum/Erro.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace consulta;

TEST(PaginaResposta, Windows1252ComCrLf) {
    EXPECT_EQ(Bytes_pagina(QStringLiteral("Usuário\nATENÇÃO\r\nfim")),
              QByteArray("Usu\xe1rio\r\nATEN\xc7\xc3O\r\nfim\r\n"));
    EXPECT_EQ(Bytes_pagina(QStringLiteral("a\rb\n")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(Bytes_pagina(QString()), QByteArray());
}

TEST(PaginaResposta, GravaELeDeVolta) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("consultatmp.htm");
    Grava_pagina(caminho, QStringLiteral("primeira"));
    Grava_pagina(caminho, QStringLiteral("<p>Situação: €</p>"));   // overwrites
    EXPECT_EQ(Le_pagina(caminho), QStringLiteral("<p>Situação: €</p>\r\n"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("<p>Situa\xe7\xe3o: \x80</p>\r\n"));
    // Written through a temporary name that does not stay behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"consultatmp.htm"});
}

TEST(PaginaResposta, PastaInexistenteFalha) {
    QTemporaryDir pasta;
    EXPECT_THROW(Grava_pagina(pasta.filePath("Consulta/nc_1.htm"), "x"), quiral::Erro);
    EXPECT_THROW(Le_pagina(pasta.filePath("nada.htm")), quiral::Erro);
}
