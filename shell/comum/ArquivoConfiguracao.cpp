/*
 * Gives the program its settings on top of the INI reader and writer, adding what an operator
 * sees. Reads turn an absent or unreadable file into an empty string, with an optional error box,
 * while failed writes become one Erro with a fixed text. The typed overloads convert key constants
 * to QString and end in Le_ini and Grava_ini, so both rules hold for them as well.
 */
#include "shell/comum/ArquivoConfiguracao.h"

#include "shell/comum/ArquivoIni.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/PastaInstalacao.h"

#include <QFileInfo>

#include <system_error>

namespace quiral {

ArquivoConfiguracao::ArquivoConfiguracao() : caminho_(PastaInstalacao::arquivo_configuracao()) {}

ArquivoConfiguracao::ArquivoConfiguracao(QString caminho) : caminho_(std::move(caminho)) {}

QString ArquivoConfiguracao::Le_ini(const QString& secao, const QString& chave, bool avisa) const {
    if (!QFileInfo::exists(caminho_)) {
        // Returning here keeps the second box below from following this one.
        if (avisa) Mensagem::erro(titulo_caixa_erro, texto_ini_nao_encontrado);
        return QString();
    }
    QString valor;
    try {
        if (const auto ini = ArquivoIni::le(caminho_.toStdString()))
            valor = QString::fromStdString(ini->le_valor(secao.toStdString(), chave.toStdString()));
    } catch (const std::system_error&) {
        valor.clear();  // present but unreadable: reads as empty, like the platform's reader
    }
    if (valor.isEmpty() && avisa) Mensagem::erro(titulo_caixa_erro, texto_erro_acesso_ini);
    return valor;
}

void ArquivoConfiguracao::Grava_ini(const QString& secao, const QString& chave, const QString& valor) const {
    try {
        grava_valor_ini(caminho_.toStdString(), secao.toStdString(), chave.toStdString(), valor.toStdString());
    } catch (const ErroIni&) {
        throw Erro(texto_erro_gravacao_ini);
    } catch (const std::system_error&) {
        throw Erro(texto_erro_gravacao_ini);
    }
}

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

QString ArquivoConfiguracao::le(ChaveIni chave, bool avisa) const { return Le_ini(q(chave.secao), q(chave.nome), avisa); }

void ArquivoConfiguracao::grava(ChaveIni chave, const QString& valor) const {
    Grava_ini(q(chave.secao), q(chave.nome), valor);
}

QString texto_resolucao(Resolucao resolucao) {
    return resolucao == Resolucao::R1024x768 ? QStringLiteral("1024x768") : QStringLiteral("800x600");
}

Resolucao ArquivoConfiguracao::resolucao() const {
    // A missing file, an empty value or any other spelling falls to 800x600, so this read never
    // fails for lack of a setting.
    return le(chaves::resolucao) == texto_resolucao(Resolucao::R1024x768) ? Resolucao::R1024x768 : Resolucao::R800x600;
}

void ArquivoConfiguracao::grava(Resolucao resolucao) const { grava(chaves::resolucao, texto_resolucao(resolucao)); }

}  // namespace quiral
