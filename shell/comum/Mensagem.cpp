/*
 * Routes message boxes through one process-wide back-end and implements the two that need no
 * window. The static helpers build a Caixa and pass it to atual(), which creates a default
 * back-end on first use if none is installed. A flag beside the shared pointer tells a default
 * from an installed back-end, so that changing the default does not displace a test's script.
 * Warnings and errors sent through the helpers also go to the event log.
 */
#include "shell/comum/Mensagem.h"

#include "shell/comum/DiarioEventos.h"

#include "shell/comum/Erro.h"
#include "shell/comum/MensagemArquivo.h"
#include "shell/comum/MensagemTerminal.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace quiral {
namespace {

// Function-local statics are built on first use, so a call made during another file's static
// initialization still finds them ready.
std::unique_ptr<Mensagem>& instalada() {
    static std::unique_ptr<Mensagem> mensagem;
    return mensagem;
}

// The seam in place was made by padrao() rather than installed.
bool& e_padrao() {
    static bool feito_pelo_padrao = false;
    return feito_pelo_padrao;
}

Mensagem::Fabrica& fabrica_padrao() {
    static Mensagem::Fabrica fabrica;
    return fabrica;
}

std::unique_ptr<Mensagem> padrao() {
    // The environment is read when a default is built, not at each box, so a later change to these
    // variables does not affect a back-end already in use.
    const QString arquivo = qEnvironmentVariable("QUIRAL_MENSAGENS");
    if (!arquivo.isEmpty()) {
        return std::make_unique<MensagemArquivo>(
            arquivo, qEnvironmentVariable("QUIRAL_RESPOSTAS").split(',', Qt::SkipEmptyParts));
    }
    // A factory that returns null falls through to the terminal back-end, so this function does
    // not return null.
    if (const auto& fabrica = fabrica_padrao())
        if (auto mensagem = fabrica()) return mensagem;
    return std::make_unique<MensagemTerminal>();
}

Botao mostra_simples(TipoCaixa tipo, const QString& titulo, const QString& texto) {
    // Logged before the box is shown, so the entry exists even if the back-end throws or the box
    // stays open for long.
    if (tipo == TipoCaixa::Erro || tipo == TipoCaixa::Alerta)
        DiarioEventos::registra("mensagem", (titulo + QStringLiteral(": ") + texto).toStdString());
    return Mensagem::atual().mostra(Caixa{tipo, titulo, texto, {Botao::Ok}, Botao::Ok});
}

}  // namespace

void Mensagem::instala(std::unique_ptr<Mensagem> mensagem) {
    // The previous back-end is destroyed here, so a reference obtained earlier from atual() must
    // not be kept across this call. With nullptr, the next atual() builds a default again.
    instalada() = std::move(mensagem);
    e_padrao() = false;
}

void Mensagem::define_padrao(Fabrica fabrica) {
    fabrica_padrao() = std::move(fabrica);
    // Dropping the default in use is enough: the next atual() finds nothing in place and calls the
    // new factory.
    if (e_padrao()) instalada().reset();   // an installed seam (a test's script) stays
}

Mensagem& Mensagem::atual() {
    auto& mensagem = instalada();
    if (!mensagem) {
        mensagem = padrao();
        e_padrao() = true;
    }
    return *mensagem;
}

bool Mensagem::pergunta(const QString& texto, const QString& titulo, Botao padrao_) {
    return atual().mostra(Caixa{TipoCaixa::Pergunta, titulo, texto, {Botao::Sim, Botao::Nao}, padrao_}) ==
           Botao::Sim;
}

void Mensagem::aviso(const QString& titulo, const QString& texto) {
    mostra_simples(TipoCaixa::Aviso, titulo, texto);
}

void Mensagem::alerta(const QString& titulo, const QString& texto) {
    mostra_simples(TipoCaixa::Alerta, titulo, texto);
}

void Mensagem::erro(const QString& titulo, const QString& texto) {
    mostra_simples(TipoCaixa::Erro, titulo, texto);
}

QString nome_tipo(TipoCaixa tipo) {
    switch (tipo) {
        case TipoCaixa::Pergunta: return QStringLiteral("pergunta");
        case TipoCaixa::Aviso: return QStringLiteral("aviso");
        case TipoCaixa::Alerta: return QStringLiteral("alerta");
        case TipoCaixa::Erro: return QStringLiteral("erro");
    }
    return {};
}

// These names serve both as the captions of the Qt buttons and as the words MensagemArquivo
// matches answers against, so changing one affects scripted runs too.
QString nome_botao(Botao botao) {
    switch (botao) {
        case Botao::Nenhum: return QString();
        case Botao::Sim: return QStringLiteral("Sim");
        case Botao::Nao: return QStringLiteral("Não");
        case Botao::Ok: return QStringLiteral("OK");
        case Botao::Cancela: return QStringLiteral("Cancelar");
    }
    return {};
}

void mostra_erro_padrao(const std::exception& erro, QObject* pai) {
    DiarioEventos::registra("erro", erro.what());
    // Calls mostra directly because the box carries its owner window, which the simple helpers do
    // not take; that is why it makes its own log entry above.
    Mensagem::atual().mostra(
        Caixa{TipoCaixa::Erro, titulo_erro_padrao, QString::fromUtf8(erro.what()), {Botao::Ok}, Botao::Ok, pai});
}

// ---- terminal ------------------------------------------------------------------------------

MensagemTerminal::MensagemTerminal(std::ostream& saida) : saida_(saida) {}

MensagemTerminal::MensagemTerminal() : MensagemTerminal(std::cerr) {}

Botao MensagemTerminal::mostra(const Caixa& caixa) {
    saida_ << nome_tipo(caixa.tipo).toStdString() << ": " << caixa.titulo.toStdString() << ": "
           << caixa.texto.toStdString() << std::endl;
    // The text is already printed at this point, so the question can be read even though it is
    // refused. Zero or one button leaves nothing to choose and returns at once.
    if (caixa.botoes.size() > 1)
        throw PerguntaSemResposta("sem ninguém para responder: " + caixa.texto.toStdString());
    return caixa.botoes.value(0, Botao::Ok);
}

// ---- file recorder -------------------------------------------------------------------------

MensagemArquivo::MensagemArquivo(QString caminho, QStringList respostas)
    : caminho_(std::move(caminho)), respostas_(std::move(respostas)) {}

Botao MensagemArquivo::mostra(const Caixa& caixa) {
    QString texto = caixa.texto;
    // Backslashes are doubled first; done last, the step would also double those just added for
    // line breaks, and a newline would come out as \\n instead of \n.
    texto.replace('\\', QStringLiteral("\\\\")).replace('\r', QStringLiteral("\\r")).replace('\n', QStringLiteral("\\n"));
    QFile arquivo(caminho_);
    if (arquivo.open(QIODevice::Append | QIODevice::Text)) {
        arquivo.write((nome_tipo(caixa.tipo) + '\t' + caixa.titulo + '\t' + texto + '\n').toUtf8());
        arquivo.close();
    }
    // Boxes with a single button use up no answer, so the answer list covers real choices only: a
    // notice between two questions does not shift it.
    if (caixa.botoes.size() <= 1) return caixa.botoes.value(0, Botao::Ok);
    if (respostas_.isEmpty()) {
        std::fprintf(stderr, "caixa sem resposta no roteiro: %s\n", qPrintable(caixa.texto));
        // _Exit runs no destructors or exit handlers and need not flush stdio, hence the explicit
        // flush.
        std::fflush(stderr);
        std::_Exit(codigo_saida_sem_resposta);
    }
    const QString resposta = respostas_.takeFirst().trimmed();
    // An answer must name a button of this very box, ignoring case; "Nao" without the accent is
    // accepted for "Não", so " nao" fits a Sim/Não question after trimming.
    for (const Botao botao : caixa.botoes)
        if (QString::compare(nome_botao(botao), resposta, Qt::CaseInsensitive) == 0 ||
            (botao == Botao::Nao && QString::compare(resposta, QStringLiteral("Nao"), Qt::CaseInsensitive) == 0))
            return botao;
    std::fprintf(stderr, "resposta \"%s\" não serve para: %s\n", qPrintable(resposta), qPrintable(caixa.texto));
    std::fflush(stderr);
    std::_Exit(codigo_saida_sem_resposta);
}

}  // namespace quiral
