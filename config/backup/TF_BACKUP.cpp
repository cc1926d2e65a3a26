/*
 * Puts the backup routine behind a window with its output pane and log list. A button leads to
 * Backup or Multiplo, which ask for confirmation, build a RotinaBackup that reports back to this
 * window, and lock the buttons while it runs. The service may call linha from another thread, so
 * text reaches the pane through a queued call. The window is unlocked before the outcome is shown,
 * and the log list is re-read as each row is written.
 */
#include "config/backup/TF_BACKUP.h"

#include "ui_TF_BACKUP.h"

#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/comum/TrabalhoParalelo.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextCursor>

#include <exception>

namespace backup {
namespace {

// The program's choice of file, not stored anywhere.
QString& arquivo_escolhido() {
    // Static, so the choice outlives the window, which is deleted on close. Empty means that
    // nothing was chosen and the default file applies.
    static QString arquivo;
    return arquivo;
}

QString dialogo_destino(QWidget* pai, const QString& pasta_inicial) {
    QFileDialog dialogo(pai, titulo_dialogo_destino, pasta_inicial, filtro_destino);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: the suggested "Dados" is returned as
    // "Dados.gbk".
    dialogo.setDefaultSuffix(QStringLiteral("gbk"));
    dialogo.selectFile(QStringLiteral("Dados"));
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().front()
                                                                                     : QString();
}

QString em_texto(const std::string& texto) { return QString::fromStdString(texto); }

// One box for a failed run: the message and, below it, why.
QString com_motivo(const QString& mensagem, const ErroBackup& erro) {
    return mensagem + QStringLiteral("\r") + em_texto(erro.what()).trimmed();
}

}  // namespace

TF_BACKUP::TF_BACKUP(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), escolhe_destino(dialogo_destino), contexto_(contexto), ui_(std::make_unique<Ui::TF_BACKUP>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui_->mm_servico->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The five columns follow the order of the cells built in Le_log; change both together.
    qr_log_ = new QStandardItemModel(0, 5, this);
    qr_log_->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Início"), QStringLiteral("Término"),
                                        QStringLiteral("Situação"), QStringLiteral("Usuário")});
    ui_->dbg_log->setModel(qr_log_);
    ui_->dbg_log->verticalHeader()->hide();
    ui_->dbg_log->horizontalHeader()->setStretchLastSection(true);

    connect(ui_->sb_backup, &QAbstractButton::clicked, this, &TF_BACKUP::sb_backupClick);
    connect(ui_->sb_destino, &QAbstractButton::clicked, this, &TF_BACKUP::sb_destinoClick);
    connect(ui_->sb_multiplo, &QAbstractButton::clicked, this, &TF_BACKUP::sb_multiploClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QWidget::close);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_backup);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_destino);
    quiral::liga_tecla(this, Qt::Key_F3, ui_->sb_saida);
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::instala_enter_proximo(this);

    Mostra_destino();
    quiral::executa_acao(this, [this] { Le_log(); });
}

TF_BACKUP::~TF_BACKUP() = default;

// The default is worked out on each call and not stored in arquivo_escolhido, so Backup can still
// tell it from a file the operator picked.
QString TF_BACKUP::arquivo_atual(const nucleo::ContextoTela& contexto) {
    if (arquivo_escolhido().isEmpty())
        return em_texto(Arquivo_padrao(em_texto(contexto.sessao_ativa().dir_trabalho)));
    return arquivo_escolhido();
}

void TF_BACKUP::sb_backupClick() {
    quiral::executa_acao(this, [this] { Backup(); });
}

void TF_BACKUP::sb_destinoClick() {
    const QString arquivo = escolhe_destino(this, em_texto(contexto_.sessao_ativa().dir_trabalho));
    // Cancelling the dialog returns an empty name and keeps the earlier choice.
    if (!arquivo.isEmpty()) arquivo_escolhido() = arquivo;
    Mostra_destino();
}

void TF_BACKUP::sb_multiploClick() {
    quiral::executa_acao(this, [this] { Multiplo(); });
}

void TF_BACKUP::closeEvent(QCloseEvent* evento) {
    // The service cannot be stopped half-way; the window waits for it.
    if (executando_) evento->ignore();
    else QWidget::closeEvent(evento);
}

// Built anew for each run, so the service account is read from the deployment settings at that
// moment. The routine keeps references to the connection, the clock and this window, and must not
// outlive them.
RotinaBackup TF_BACKUP::rotina() {
    RotinaBackup r({contexto_.dm.IB_sorvaneconsulta, Conta_servico(quiral::Implantacao(std::filesystem::path(contexto_.sessao_ativa().pasta_instalacao) /
                                                                       quiral::nomes::implantacao.toStdString())),
                    contexto_.sessao_ativa().operador.cod_usuario, contexto_.relogio},
                   *this);
    // Grava_log calls this before it commits; an error while re-reading the list therefore rolls
    // back the new row and counts as a failed log.
    r.ao_gravar_log = [this] { Le_log(); };
    return r;
}

void TF_BACKUP::Backup() {
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_BACKUP)) return;
    const QString arquivo = arquivo_atual(contexto_);
    // Only the default folder is created and made private. The folder of a chosen file is left as
    // it is, and if it is gone the run fails with that reason.
    if (arquivo_escolhido().isEmpty()) Prepara_pasta_padrao(em_texto(contexto_.sessao_ativa().dir_trabalho));
    // Asked after the folder is prepared and before anything is written; a refusal leaves the
    // existing copy untouched.
    if (QFileInfo::exists(arquivo) && !quiral::Mensagem::pergunta(Pergunta_sobrescreve(arquivo))) return;
    auto r = rotina();
    em_execucao(true);
    try {
        r.Backup_simples(arquivo.toStdString());
    } catch (const ErroBackup& erro) {
        // Unlocked before the message box opens, so the window is in its normal state again while
        // the operator reads it.
        em_execucao(false);
        quiral::Mensagem::erro(quiral::titulo_atencao, com_motivo(MSG_FALHA_BACKUP, erro));
        return;
    }
    em_execucao(false);
    quiral::Mensagem::aviso(quiral::titulo_atencao, MSG_BACKUP_CONCLUIDO);
}

void TF_BACKUP::Multiplo() {
    // The same array is shown in the question and handed to the run, so the folders confirmed are
    // the ones used even if the configuration file changes meanwhile.
    const Destinos destinos = Le_destinos(quiral::ArquivoConfiguracao());
    if (!quiral::Mensagem::pergunta(Pergunta_multiplo(destinos))) return;
    auto r = rotina();
    em_execucao(true);
    int feitos = 0;
    try {
        feitos = r.Backup_multiplo(destinos);
    } catch (const ErroBackup& erro) {
        em_execucao(false);
        quiral::Mensagem::erro(quiral::titulo_atencao, com_motivo(Mensagem_falha_destino(erro.destino()), erro));
        return;
    }
    em_execucao(false);
    // No failure and a count of zero means that all four folders were empty, which must not be
    // announced as a finished backup.
    quiral::Mensagem::aviso(quiral::titulo_atencao, feitos > 0 ? MSG_BACKUP_CONCLUIDO : MSG_SEM_CAMINHO);
}

void TF_BACKUP::Le_log() {
    // The outer join keeps rows whose user is no longer in USUARIO. Newest come first, by date and
    // then by start time.
    db::Comando qr(contexto_.dm.IBT_sorvaneconsulta(),
                   "SELECT LOG.*, USU.NOME FROM BACKUP_LOG LOG\n"
                   "LEFT OUTER JOIN USUARIO USU ON LOG.COD_USUARIO = USU.COD_USUARIO\n"
                   "ORDER BY DATA DESC, INICIO DESC");
    qr.abre();
    // Cleared only after the query has opened, so an error thrown by abre leaves the previous list
    // on screen.
    qr_log_->setRowCount(0);
    const auto hora = [&](const char* campo) {
        const auto h = qr.hora(campo);
        // A null time gives a blank cell; fractions of a second are not shown.
        return h ? QTime(h->hora, h->minuto, h->segundo).toString(QStringLiteral("HH:mm:ss")) : QString();
    };
    while (qr.proximo()) {
        const auto d = qr.data("DATA");
        QList<QStandardItem*> linha{
            new QStandardItem(d ? QDate(d->ano, d->mes, d->dia).toString(QStringLiteral("dd/MM/yyyy")) : QString()),
            new QStandardItem(hora("INICIO")), new QStandardItem(hora("TERMINO")),
            new QStandardItem(em_texto(qr.texto("STATUS"))), new QStandardItem(em_texto(qr.texto("NOME")))};
        // The model takes ownership of the items.
        qr_log_->appendRow(linha);
    }
    ui_->dbg_log->resizeColumnsToContents();
}

void TF_BACKUP::Mostra_destino() {
    ui_->stb_backup->showMessage(QStringLiteral("Salvar em: ") + arquivo_atual(contexto_));
}

void TF_BACKUP::em_execucao(bool sim) {
    // closeEvent reads this flag. With the buttons disabled as well, events handled while the
    // service works cannot start a second run or close the window.
    executando_ = sim;
    for (QWidget* botao : {ui_->sb_backup, ui_->sb_destino, ui_->sb_multiplo, ui_->sb_saida}) botao->setEnabled(!sim);
}

// The text is copied into the queued call because the reference may be gone when it runs. With the
// pane as context, a call still waiting when the pane is destroyed is dropped.
void TF_BACKUP::linha(const std::string& texto) {
    // Called on the service's thread: the pane is written on its own.
    QMetaObject::invokeMethod(
        ui_->mm_servico,
        [pane = ui_->mm_servico, t = em_texto(texto)] {
            pane->appendPlainText(t);
            // The pane follows the newest line, as the service's output scrolls by, from its
            // start: a long line must not carry the view sideways.
            pane->moveCursor(QTextCursor::End);
            pane->moveCursor(QTextCursor::StartOfBlock);
            pane->ensureCursorVisible();
            pane->horizontalScrollBar()->setValue(0);
        },
        Qt::QueuedConnection);
}

void TF_BACKUP::destino_iniciado(int) {
    // The pane holds one destination's output at a time; an empty folder clears it too.
    ui_->mm_servico->clear();
}

void TF_BACKUP::falha_log(const std::exception&) {
    // If the success row and the failure row both fail, this box appears twice, before the one
    // Backup or Multiplo shows for ErroBackup.
    quiral::Mensagem::erro(quiral::titulo_transacao, MSG_FALHA_LOG);
}

void TF_BACKUP::executa_servico(const std::function<void()>& servico) {
    // The window keeps painting its pane while the service works on a thread of its own.
    quiral::executa_sem_bloquear(servico);
}

namespace {
// The constant exists for its initializer, which registers the screen under "F_BACKUP" during
// static initialization.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_BACKUP", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_BACKUP(c, pai); },
                 nucleo::ExibicaoTela::Modal});
}  // namespace

}  // namespace backup
