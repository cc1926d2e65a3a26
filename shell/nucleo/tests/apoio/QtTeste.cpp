/*
 * Lets a test drive widgets while a modal dialog blocks in exec(). Work is queued on timers
 * beforehand and runs inside the dialog's own event loop, with time limits that turn a stuck
 * dialog into a failure. Focus is either really moved, or simulated by sending the event.
 */
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QApplication* aplicacao = nullptr;

// The application goes before the process's exit handlers run: Qt's own statics are gone by then.
class FimDaAplicacao : public ::testing::Environment {
public:
    void TearDown() override {
        delete aplicacao;
        aplicacao = nullptr;
    }
};

// Added during static initialisation, before the tests run; googletest takes ownership of the
// object and calls its TearDown after the last test.
const auto* const fim_da_aplicacao = ::testing::AddGlobalTestEnvironment(new FimDaAplicacao);

}  // namespace

void garante_aplicacao() {
    if (QApplication::instance()) return;
    // QApplication keeps references to argc and argv for its whole life, so they must outlive this
    // call.
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    aplicacao = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiral"));
}

bool foca_no_dialogo(QDialog* dialogo, QWidget* campo) {
    dialogo->activateWindow();
    if (!QTest::qWaitForWindowActive(dialogo)) return false;
    campo->setFocus();
    return QTest::qWaitFor([campo] { return campo->hasFocus(); });
}

FechaSeAberto::~FechaSeAberto() {
    if (!dialogo->isVisible()) return;
    ADD_FAILURE() << "the dialog is still open after: " << passo;
    dialogo->reject();
}

void no_proximo_modal(std::function<void(QDialog*)> acao) {
    // A modal dialog that is already up must not count as the next one; one opened on top of it
    // does.
    QPointer<QWidget> antes = QApplication::activeModalWidget();
    auto* vigia = new QTimer;
    auto prazo = std::make_shared<QDeadlineTimer>(8000);
    QObject::connect(vigia, &QTimer::timeout, [vigia, antes, prazo, acao] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialogo && dialogo != antes && dialogo->isVisible()) {
            // Stopped before the action runs, because the action may spin the event loop and the
            // timer would then fire it a second time.
            vigia->stop();
            vigia->deleteLater();
            acao(dialogo);
        } else if (prazo->hasExpired()) {
            vigia->stop();
            vigia->deleteLater();
            ADD_FAILURE() << "the expected modal dialog never came up";
            while (auto* aberto = qobject_cast<QDialog*>(QApplication::activeModalWidget())) aberto->reject();
        }
    });
    vigia->start(5);
}

void em_sequencia(std::vector<std::function<void()>> passos, QObject* contexto) {
    if (passos.empty()) return;
    auto primeiro = passos.front();
    passos.erase(passos.begin());
    // The first step runs at once and the rest wait for a zero timer: of A, B and C, A runs inside
    // this call, B on a later turn of the loop and C after that.
    primeiro();
    if (passos.empty()) return;
    QTimer::singleShot(0, contexto ? contexto : QCoreApplication::instance(), [resto = std::move(passos), contexto]() mutable {
        em_sequencia(std::move(resto), contexto);
    });
}

int executa_dialogo(QDialog& dialogo, std::vector<std::function<void()>> passos) {
    // Queued before exec(), so it fires once the dialog's loop is running. The dialog is the
    // context, so closing and destroying it drops the remaining steps.
    QTimer::singleShot(0, &dialogo, [passos = std::move(passos), d = &dialogo]() mutable {
        em_sequencia(std::move(passos), d);
    });
    QPointer<QDialog> alvo = &dialogo;
    QTimer::singleShot(15000, &dialogo, [alvo] {
        // A dialog that closed in time is either gone or hidden by now, and neither is a failure.
        if (!alvo || !alvo->isVisible()) return;
        ADD_FAILURE() << "dialog " << alvo->objectName().toStdString() << " still open";
        while (auto* aberto = qobject_cast<QDialog*>(QApplication::activeModalWidget())) aberto->reject();
    });
    return dialogo.exec();
}

QDialog* dialogo_ativo() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

void sai(QWidget* caixa) {
    // Sends just the event; the real focus does not move, so hasFocus() is unaffected.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(caixa, &saida);
}

void digita_e_sai(QWidget* janela, const char* caixa, const QString& texto) {
    auto* edit = filho<QLineEdit>(janela, caixa);
    // filho has already recorded the failure.
    if (!edit) return;
    edit->clear();
    QTest::keyClicks(edit, texto);
    sai(edit);
}

void processa_eventos() {
    // Several rounds, since handling one event may post others.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
