// A kept answer holds a page of third parties' credit data: file and folder are the owner's alone.
#include "consulta/lote/ConsultasPendentes.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

fs::perms modo(const fs::path& caminho) { return fs::status(caminho).permissions() & fs::perms::all; }

TEST(ConsultasPendentes, ArquivoEPastaSoDoDono) {
    QTemporaryDir instalacao;
    const fs::path raiz = instalacao.path().toStdString();
    fs::create_directory(raiz / consulta::pasta_pendentes);
    fs::permissions(raiz / consulta::pasta_pendentes, fs::perms(0755));   // made by an older version

    consulta::ConsultaNaoJornalizada pendente{{raiz.string() + "/", "5", 1, "11001"},
                                              consulta::JornalDocumento{"11144477735", "", "", "", ""},
                                              QStringLiteral("<p>ATENÇÃO !!! consta registro</p>"),
                                              QDateTime::currentDateTime()};
    const fs::path arquivo = consulta::Guarda_pendente(raiz, pendente);
    EXPECT_EQ(modo(arquivo), fs::perms(0600));
    EXPECT_EQ(modo(raiz / consulta::pasta_pendentes), fs::perms(0700));
    EXPECT_EQ(consulta::Consultas_pendentes(raiz), std::vector<fs::path>{arquivo});
}

}  // namespace
