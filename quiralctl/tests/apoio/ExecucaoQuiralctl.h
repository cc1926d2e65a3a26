// Running the built quiralctl from a test: the program from the build's bin/, QUIRAL_HOME taken
// out of the environment unless a test sets it, and a fresh folder for an installation.
#pragma once

#include "db/Banco.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quiralctl::teste {

struct Execucao {
    int codigo = -1;   // -1 when it crashed or did not end within the limit
    std::string saida, erro;
};

using Variaveis = std::vector<std::pair<QString, QString>>;

// Started and fed `entrada` (standard input then closed), so that a caller that does not wait on
// the process at once still hands it its input.
std::unique_ptr<QProcess> Inicia_quiralctl(const QStringList& argumentos, const QByteArray& entrada = {},
                                           const Variaveis& variaveis = {});
// Runs it to the end (a generous limit, for a slow machine).
Execucao Roda_quiralctl(const QStringList& argumentos, const QByteArray& entrada = {},
                        const Variaveis& variaveis = {});

// A fresh temporary folder `raiz`, removed afterwards; the installation goes to `pasta` (raiz/q).
class PastaTemporaria : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static QString em_qt(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
    // An attachment to the installation's database, transaction started.
    std::unique_ptr<db::Conexao> conecta() const;

    std::filesystem::path raiz, pasta;
};

// A new installation in `pasta`, made by the built quiralctl.
class Instalada : public PastaTemporaria {
protected:
    void SetUp() override;
    static QString q(const std::filesystem::path& p) { return em_qt(p); }
    static Execucao roda(const QStringList& argumentos, const QByteArray& entrada = {}) {
        return Roda_quiralctl(argumentos, entrada);
    }
};

// An installation in `pasta` whose administrator's password is "SEGREDO".
class InstalacaoComSenha : public Instalada {
protected:
    void SetUp() override;
};

}  // namespace quiralctl::teste
