// The one seam every message box goes through. The program installs the QMessageBox version;
// tests install MensagemRoteiro (a script of expected boxes and answers) so nothing ever waits
// on a real modal box.
#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWidget;
class QMessageBox;

namespace quiral {

enum class TipoCaixa { Pergunta, Aviso, Alerta, Erro };   // question, information, warning, error icon
enum class Botao { Nenhum, Sim, Nao, Ok, Cancela };

struct Caixa {
    TipoCaixa tipo = TipoCaixa::Aviso;
    QString titulo;
    QString texto;
    QList<Botao> botoes;
    Botao padrao = Botao::Nenhum;
    QWidget* pai = nullptr;   // window the box belongs to; the active window when null
};

inline const QString titulo_atencao = QStringLiteral("Atenção");

class Mensagem {
public:
    virtual ~Mensagem() = default;

    // Shows one box and returns the button chosen.
    virtual Botao mostra(const Caixa& caixa) = 0;

    // Replaces the process-wide seam; nullptr restores the default.
    static void instala(std::unique_ptr<Mensagem> mensagem);
    // The installed seam. Default: QMessageBox, or the file recorder when QUIRAL_MENSAGENS is set.
    static Mensagem& atual();

    // Yes/No question with the question icon; true only for Yes. No is the default button.
    static bool pergunta(const QString& texto, const QString& titulo = titulo_atencao,
                         Botao padrao = Botao::Nao);
    static void aviso(const QString& titulo, const QString& texto);    // information icon
    static void alerta(const QString& titulo, const QString& texto);   // warning icon
    static void erro(const QString& titulo, const QString& texto);     // error icon
};

// QMessageBox, with Portuguese button texts.
class MensagemQt : public Mensagem {
public:
    Botao mostra(const Caixa& caixa) override;

    // Icon, caption, text, buttons, default and escape button, without showing it.
    static void monta(QMessageBox& caixa_qt, const Caixa& caixa);
    // The button chosen; a box closed without a button counts as No when it has one.
    static Botao resposta(const QMessageBox& caixa_qt, const Caixa& caixa);
};

QString nome_tipo(TipoCaixa tipo);
QString nome_botao(Botao botao);

}  // namespace quiral
