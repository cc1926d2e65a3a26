#include "atualizacao/telas/TF_ATUALIZA.h"

#include "ui_TF_ATUALIZA.h"

#include "shell/comum/TrabalhoParalelo.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QTimer>

#include <limits>

namespace atualizacao {
namespace {

// A progress bar counts in int: large files are shown in kibibytes.
int em_passos(int64_t bytes, int64_t total) {
    return total > std::numeric_limits<int>::max() ? static_cast<int>(bytes / 1024) : static_cast<int>(bytes);
}

}  // namespace

TF_ATUALIZA::TF_ATUALIZA(VerificacaoAtualizacao& verificacao, const DatasInstaladas& instaladas, QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      verificacao_(verificacao),
      instaladas_(instaladas),
      ui_(std::make_unique<Ui::TF_ATUALIZA>()) {
    ui_->setupUi(this);
    setModal(true);
}

TF_ATUALIZA::~TF_ATUALIZA() = default;

void TF_ATUALIZA::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) inicia();
}

void TF_ATUALIZA::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A window system that does not activate a tool window still gets the download going.
    inicia();
}

void TF_ATUALIZA::inicia() {
    // Once, after the window has been painted.
    if (iniciado_) return;
    iniciado_ = true;
    QTimer::singleShot(0, this, &TF_ATUALIZA::FormActivate);
}

void TF_ATUALIZA::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evento);
}

void TF_ATUALIZA::FormActivate() {
    v_atualizando = true;
    try {
        quiral::executa_sem_bloquear([this] { verificacao_.Baixa(instaladas_, *this); });
    } catch (const std::exception& erro) {
        v_atualizando = false;
        motivo_ = erro.what();
        falha_ = std::current_exception();
        reject();
        return;
    }
    v_atualizando = false;
    accept();
}

// The three transfer events come from the download's thread: they are handed to this one.
void TF_ATUALIZA::inicio(const ArquivoGerenciado&, int64_t tamanho) {
    QMetaObject::invokeMethod(this, [this, tamanho] {
        v_tamanho_download = tamanho;
        if (!v_atualizando) return;
        ui_->pb_atualiza->setMaximum(em_passos(tamanho, tamanho));
        ui_->pb_atualiza->setValue(0);
    }, Qt::QueuedConnection);
}

bool TF_ATUALIZA::bloco(int64_t recebidos) {
    QMetaObject::invokeMethod(this, [this, recebidos] {
        if (v_atualizando)
            ui_->pb_atualiza->setValue(std::min(em_passos(recebidos, v_tamanho_download), ui_->pb_atualiza->maximum()));
    }, Qt::QueuedConnection);
    return true;
}

void TF_ATUALIZA::fim() {
    QMetaObject::invokeMethod(this, [this] {
        if (v_atualizando) ui_->pb_atualiza->setValue(0);
    }, Qt::QueuedConnection);
}

}  // namespace atualizacao
