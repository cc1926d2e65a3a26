// A registration screen's side of its bureau calls: one confirm at a time, the call owned by
// the window (quiral::bureau::ChamadaJanela: inputs locked, the close put off), and the engine.
// A registration or cancellation changes the bureau's records, so it is never cut: a window
// closed during the call says that it waits for the bureau, handles and keeps the answer,
// tells it, and then closes.
#pragma once

#include "bureau/ChamadaJanela.h"
#include "registro/MotorRegistro.h"
#include "shell/nucleo/ContextoTela.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCloseEvent;
class QLabel;

namespace registro {

class ChamadaRegistro : public QObject {
    Q_OBJECT
public:
    ChamadaRegistro(QWidget* tela, const nucleo::ContextoTela& contexto);

    // Runs one confirm; does nothing and returns false while another is under way.
    bool executa(const std::function<void()>& acao);
    bool em_andamento() const { return ocupada_; }

    // From the screen's closeEvent: during a confirm (its question, its outcome box) the close
    // is ignored now and done once the confirm ends; true then. During the call itself the
    // window's call takes the close.
    bool adia_fechamento(QCloseEvent* evento);

    // The engine of this screen (it remembers what was registered without a local row). Refuses
    // when no link library is bound.
    MotorRegistro& motor();

    // The front end of one run: the question and the list through the message seam and
    // `lista`; the window holds the call while it runs.
    class Acompanhamento : public AcompanhamentoRegistro {
    public:
        Acompanhamento(ChamadaRegistro& chamada,
                       std::function<std::optional<int>(const std::vector<RegistroAtivo>&)> lista = {});
        bool confirma(const QString& pergunta) override;
        std::optional<int> escolhe(const std::vector<RegistroAtivo>& ativos) override;
        void chamada(bool ativa) override;

    private:
        ChamadaRegistro& chamada_;
        std::function<std::optional<int>(const std::vector<RegistroAtivo>&)> lista_;
    };

private:
    void mostra_espera();

    QWidget* tela_;
    nucleo::ContextoTela contexto_;
    quiral::bureau::ChamadaJanela* janela_;
    std::optional<quiral::bureau::ChamadaJanela::Vez> vez_;
    QLabel* espera_ = nullptr;
    std::optional<MotorRegistro> motor_;
    bool ocupada_ = false;
    bool fechar_ = false;
};

// Shows the outcome's box; its error, if any, is thrown as quiral::Erro for the standard box.
void Mostra_desfecho(const DesfechoRegistro& desfecho);

inline const QString AGUARDANDO_BUREAU = QStringLiteral("Aguardando a resposta do bureau.");
inline const QString AGUARDANDO_PARA_FECHAR =
    QStringLiteral("Aguardando a resposta do bureau. A janela será fechada em seguida.");

}  // namespace registro
