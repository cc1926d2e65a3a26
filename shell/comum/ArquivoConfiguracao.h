// The configuration file Quiral.ini shared by both programs: `Le_ini` and `Grava_ini`.
// The file is read afresh on every call, so a change made by the other program is seen.
#pragma once

#include "shell/comum/ChavesIni.h"

#include <QString>

namespace quiral {

inline const QString texto_erro_acesso_ini =
    QStringLiteral("Erro ao acessar o arquivo de inicialização do sistema.");
inline const QString texto_ini_nao_encontrado =
    QStringLiteral("Arquivo de inicialização do sistema não encontrado.");
inline const QString texto_erro_gravacao_ini =
    QStringLiteral("Não foi possível gravar o arquivo de inicialização do sistema.");
inline const QString titulo_caixa_erro = QStringLiteral("Erro");

enum class Resolucao { R800x600, R1024x768 };
QString texto_resolucao(Resolucao resolucao);   // "800x600", "1024x768"

class ArquivoConfiguracao {
public:
    // Default: Quiral.ini in the install folder.
    ArquivoConfiguracao();
    explicit ArquivoConfiguracao(QString caminho);

    // The key's trimmed value, empty when the file, section or key is missing. With `avisa`,
    // an empty result shows an error box (file missing, or present but the value is empty or
    // unreadable).
    QString Le_ini(const QString& secao, const QString& chave, bool avisa = false) const;

    // Writes one key, creating the section or the file; other lines stay as they were.
    // Throws Erro when the file cannot be written.
    void Grava_ini(const QString& secao, const QString& chave, const QString& valor) const;

    // The same through the keys of ChavesIni.h.
    QString le(ChaveIni chave, bool avisa = false) const;
    void grava(ChaveIni chave, const QString& valor) const;

    // "Tela"/"Resolucao": only the exact text "1024x768" is the larger screen.
    Resolucao resolucao() const;
    void grava(Resolucao resolucao) const;

    const QString& caminho() const { return caminho_; }

private:
    QString caminho_;
};

}  // namespace quiral
