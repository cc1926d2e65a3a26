// One bureau call owned by one window. While the call runs:
// - the window's inputs are locked, except the widgets freed with `libera` (Cancela, the
//   waiting panel); its shortcuts and function keys do nothing;
// - Esc acts on this window only, and only while the focus is inside it (no application-wide
//   filter: a dialog of another window keeps its own Esc);
// - a close request never destroys the window under the call: a consultation goes out of sight
//   and is stopped (AoFechar::Interrompe), a registration stays and waits for its answer
//   (AoFechar::AguardaResposta); either way the window closes once the call is over.
// Only one window holds a call at a time in the whole program.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace quiral::bureau {

class ChamadaJanela : public QObject {
    Q_OBJECT
public:
    enum class AoFechar { Interrompe, AguardaResposta };

    // Owned by `janela` (a child of it).
    ChamadaJanela(QWidget* janela, AoFechar modo);
    ~ChamadaJanela() override;

    // Stays usable during the call, with everything inside it.
    void libera(QWidget* widget);
    // Esc during the call.
    void ao_esc(std::function<void()> acao) { ao_esc_ = std::move(acao); }
    // A close request arrived during the call (once): stop the call, or say that the window waits.
    void ao_pedir_fechamento(std::function<void()> acao) { ao_pedir_fechamento_ = std::move(acao); }

    bool em_andamento() const { return ativa_; }
    bool fechamento_pedido() const { return fechar_; }
    // Some window holds a call, or a call without a window runs on the bureau worker.
    static bool alguma_em_andamento();

    // The call starts: locks the window. Throws ChamadaEmAndamento when any call is held.
    void inicia();
    // The call is over: the inputs and the focus come back as they were, and the window
    // closes if that was asked meanwhile.
    void termina();

    // inicia() now, termina() on every way out (also when the window went away meanwhile).
    class Vez {
    public:
        explicit Vez(ChamadaJanela& chamada) : chamada_(&chamada) { chamada.inicia(); }
        ~Vez() {
            if (chamada_) chamada_->termina();
        }
        Vez(const Vez&) = delete;
        Vez& operator=(const Vez&) = delete;

    private:
        QPointer<ChamadaJanela> chamada_;
    };

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool liberado(const QWidget* widget) const;
    void trava(QWidget* pai);
    void pede_fechamento();
    void fecha_janela();

    QWidget* janela_;
    AoFechar modo_;
    std::vector<QPointer<QWidget>> liberados_;
    std::vector<QPointer<QWidget>> travados_;
    QPointer<QWidget> foco_;
    std::function<void()> ao_esc_;
    std::function<void()> ao_pedir_fechamento_;
    bool ativa_ = false;
    bool fechar_ = false;
};

}  // namespace quiral::bureau
