// The install folder and the fixed names inside it. The folder is the one given with --pasta,
// else QUIRAL_HOME, else the folder of the running program.
#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

class PastaInstalacao {
public:
    static QString raiz();
    // Overrides the folder for this process (the --pasta option); an empty text clears it.
    static void define(const QString& pasta);
    // Takes "--pasta X" or "--pasta=X" out of the arguments, applying it. Returns false when
    // "--pasta" came without a folder.
    static bool aplica_argumentos(QStringList& argumentos);

    static QString caminho(const QString& relativo);

    static QString arquivo_configuracao();     // Quiral.ini
    static QString arquivo_implantacao();      // Implantacao.ini
    static QString pasta_tabelas();            // Tabelas
    static QString banco_padrao();             // Tabelas/Dados.gdb
    static QString programa_principal();       // Zelvo
    static QString programa_lancador();        // Quiral
    static QString programa_ctl();             // quiralctl
    static QString biblioteca_bureau();        // libVeluneSkt.so
    static QString programa_baixado();         // atualiza_quiral
    static QString biblioteca_baixada();       // libVeluneSkt.nll
    static QString imagem_inicial();           // Imagem/Inicial.bmp
    static QString imagem_baixada();           // Imagem/Inicial.nmp
    static QString pasta_imagem();             // Imagem
    static QString pasta_consulta();           // Consulta
    static QString pasta_backup();             // Backup
};

// The bare names, for code that builds paths under another folder (the working folder).
namespace nomes {
inline const QString configuracao = QStringLiteral("Quiral.ini");
inline const QString implantacao = QStringLiteral("Implantacao.ini");
inline const QString tabelas = QStringLiteral("Tabelas");
inline const QString banco = QStringLiteral("Dados.gdb");
inline const QString principal = QStringLiteral("Zelvo");
inline const QString lancador = QStringLiteral("Quiral");
inline const QString ctl = QStringLiteral("quiralctl");
inline const QString biblioteca = QStringLiteral("libVeluneSkt.so");
inline const QString programa_baixado = QStringLiteral("atualiza_quiral");
inline const QString biblioteca_baixada = QStringLiteral("libVeluneSkt.nll");
inline const QString imagem = QStringLiteral("Imagem");
inline const QString imagem_inicial = QStringLiteral("Imagem/Inicial.bmp");
inline const QString imagem_baixada = QStringLiteral("Imagem/Inicial.nmp");
inline const QString consulta = QStringLiteral("Consulta");
inline const QString backup = QStringLiteral("Backup");
}  // namespace nomes

}  // namespace quiral
