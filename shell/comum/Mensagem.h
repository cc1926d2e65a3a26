// The one seam every message box goes through. Plain Qt Core: the boxes themselves are a
// back-end. A GUI program makes message boxes the default at start (MensagemQt::torna_padrao);
// tests install MensagemRoteiro (a script of expected boxes and answers) so nothing ever waits
// on a real modal box; without either, MensagemTerminal writes to standard error.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace quiral {

enum class TipoCaixa { Pergunta, Aviso, Alerta, Erro };   // question, information, warning, error icon
enum class Botao { Nenhum, Sim, Nao, Ok, Cancela };

struct Caixa {
    TipoCaixa tipo = TipoCaixa::Aviso;
    QString titulo;
    QString texto;
    QList<Botao> botoes;
    Botao padrao = Botao::Nenhum;
    QObject* pai = nullptr;   // window the box belongs to; the active window when null
};

inline const QString titulo_atencao = QStringLiteral("Atenção");
inline const QString titulo_transacao = QStringLiteral("Transação");   // the database's outcomes

class Mensagem {
public:
    virtual ~Mensagem() = default;

    // Shows one box and returns the button chosen.
    virtual Botao mostra(const Caixa& caixa) = 0;

    // Replaces the process-wide seam; nullptr restores the default.
    static void instala(std::unique_ptr<Mensagem> mensagem);
    // The installed seam, else the default: the file recorder when QUIRAL_MENSAGENS is set,
    // else what define_padrao chose, else MensagemTerminal.
    static Mensagem& atual();

    using Fabrica = std::function<std::unique_ptr<Mensagem>()>;
    // Chooses the default back-end (an empty one goes back to MensagemTerminal). A default
    // already in use is replaced; an installed seam stays until it is removed.
    static void define_padrao(Fabrica fabrica);

    // Yes/No question with the question icon; true only for Yes. Yes is the default button
    // unless the question is one whose default is No (the exit question passes Botao::Nao).
    static bool pergunta(const QString& texto, const QString& titulo = titulo_atencao,
                         Botao padrao = Botao::Sim);
    static void aviso(const QString& titulo, const QString& texto);    // information icon
    static void alerta(const QString& titulo, const QString& texto);   // warning icon
    static void erro(const QString& titulo, const QString& texto);     // error icon
};

QString nome_tipo(TipoCaixa tipo);
QString nome_botao(Botao botao);

}  // namespace quiral
