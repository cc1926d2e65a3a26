// "Cópia de Segurança (Backup)": the single backup to a chosen file, the multiple backup to the
// configured folders, the service's lines as they come and the list of BACKUP_LOG. The runs
// themselves are backup::RotinaBackup.
#pragma once

#include "config/backup/RotinaBackup.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStandardItemModel;

namespace backup {

namespace Ui { class TF_BACKUP; }

inline const QString titulo_dialogo_destino = QStringLiteral("Cópia de Segurança");
inline const QString filtro_destino = QStringLiteral("Arquivo de backup Sorvane Central (*.gbk)");

class TF_BACKUP : public QWidget, private AoBackup {
    Q_OBJECT
public:
    TF_BACKUP(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_BACKUP() override;

    // The save dialog: the chosen file, or empty when cancelled. Tests replace it.
    std::function<QString(QWidget* pai, const QString& pasta_inicial)> escolhe_destino;

    // The single backup's file, kept for the life of the program.
    static QString arquivo_atual(const nucleo::ContextoTela& contexto);

    void sb_backupClick();
    void sb_destinoClick();
    void sb_multiploClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void linha(const std::string& texto) override;
    void destino_iniciado(int n) override;
    void falha_log(const std::exception& erro) override;
    void executa_servico(const std::function<void()>& servico) override;

    RotinaBackup rotina();
    void Backup();
    void Multiplo();
    void Le_log();
    void Mostra_destino();
    void em_execucao(bool sim);

    const nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TF_BACKUP> ui_;
    QStandardItemModel* qr_log_;
    bool executando_ = false;
};

}  // namespace backup
