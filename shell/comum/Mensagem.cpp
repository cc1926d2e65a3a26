#include "Mensagem.h"

#include "MensagemArquivo.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace quiral {
namespace {

std::unique_ptr<Mensagem>& instalada() {
    static std::unique_ptr<Mensagem> mensagem;
    return mensagem;
}

std::unique_ptr<Mensagem> padrao() {
    const QString arquivo = qEnvironmentVariable("QUIRAL_MENSAGENS");
    if (!arquivo.isEmpty()) {
        return std::make_unique<MensagemArquivo>(
            arquivo, qEnvironmentVariable("QUIRAL_RESPOSTAS").split(',', Qt::SkipEmptyParts));
    }
    return std::make_unique<MensagemQt>();
}

Botao mostra_simples(TipoCaixa tipo, const QString& titulo, const QString& texto) {
    return Mensagem::atual().mostra(Caixa{tipo, titulo, texto, {Botao::Ok}, Botao::Ok});
}

}  // namespace

void Mensagem::instala(std::unique_ptr<Mensagem> mensagem) { instalada() = std::move(mensagem); }

Mensagem& Mensagem::atual() {
    auto& mensagem = instalada();
    if (!mensagem) mensagem = padrao();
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

Botao MensagemQt::mostra(const Caixa& caixa) {
    QMessageBox caixa_qt(caixa.pai ? caixa.pai->window() : QApplication::activeWindow());
    monta(caixa_qt, caixa);
    caixa_qt.exec();
    return resposta(caixa_qt, caixa);
}

void MensagemQt::monta(QMessageBox& caixa_qt, const Caixa& caixa) {
    switch (caixa.tipo) {
        case TipoCaixa::Pergunta: caixa_qt.setIcon(QMessageBox::Question); break;
        case TipoCaixa::Aviso: caixa_qt.setIcon(QMessageBox::Information); break;
        case TipoCaixa::Alerta: caixa_qt.setIcon(QMessageBox::Warning); break;
        case TipoCaixa::Erro: caixa_qt.setIcon(QMessageBox::Critical); break;
    }
    caixa_qt.setWindowTitle(caixa.titulo);
    caixa_qt.setText(caixa.texto);
    for (const Botao botao : caixa.botoes) {
        const bool recusa = botao == Botao::Nao || botao == Botao::Cancela;
        QPushButton* b = caixa_qt.addButton(nome_botao(botao), recusa ? QMessageBox::RejectRole
                                                                      : QMessageBox::AcceptRole);
        b->setProperty("quiral_botao", static_cast<int>(botao));
        if (botao == caixa.padrao) caixa_qt.setDefaultButton(b);
        if (recusa || caixa.botoes.size() == 1) caixa_qt.setEscapeButton(b);
    }
}

Botao MensagemQt::resposta(const QMessageBox& caixa_qt, const Caixa& caixa) {
    if (const auto* clicado = caixa_qt.clickedButton()) {
        const QVariant botao = clicado->property("quiral_botao");
        if (botao.isValid()) return static_cast<Botao>(botao.toInt());
    }
    return caixa.botoes.contains(Botao::Nao) ? Botao::Nao : Botao::Nenhum;
}

MensagemArquivo::MensagemArquivo(QString caminho, QStringList respostas)
    : caminho_(std::move(caminho)), respostas_(std::move(respostas)) {}

Botao MensagemArquivo::mostra(const Caixa& caixa) {
    QString texto = caixa.texto;
    texto.replace('\\', QStringLiteral("\\\\")).replace('\r', QStringLiteral("\\r")).replace('\n', QStringLiteral("\\n"));
    QFile arquivo(caminho_);
    if (arquivo.open(QIODevice::Append | QIODevice::Text)) {
        arquivo.write((nome_tipo(caixa.tipo) + '\t' + caixa.titulo + '\t' + texto + '\n').toUtf8());
        arquivo.close();
    }
    if (caixa.botoes.size() <= 1) return caixa.botoes.value(0, Botao::Ok);
    if (respostas_.isEmpty()) {
        std::fprintf(stderr, "caixa sem resposta no roteiro: %s\n", qPrintable(caixa.texto));
        std::fflush(stderr);
        std::_Exit(codigo_saida_sem_resposta);
    }
    const QString resposta = respostas_.takeFirst().trimmed();
    for (const Botao botao : caixa.botoes)
        if (QString::compare(nome_botao(botao), resposta, Qt::CaseInsensitive) == 0 ||
            (botao == Botao::Nao && QString::compare(resposta, QStringLiteral("Nao"), Qt::CaseInsensitive) == 0))
            return botao;
    std::fprintf(stderr, "resposta \"%s\" não serve para: %s\n", qPrintable(resposta), qPrintable(caixa.texto));
    std::fflush(stderr);
    std::_Exit(codigo_saida_sem_resposta);
}

}  // namespace quiral
