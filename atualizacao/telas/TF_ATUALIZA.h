// "Atualizando versão...": the small window that downloads the outdated files while its bar
// follows the bytes received. The transfer runs off the interface thread; the window closes
// accepted when every file is in place, rejected (with the reason kept) otherwise.
#pragma once

#include "atualizacao/VerificacaoAtualizacao.h"

#include <QDialog>

#include <exception>
#include <memory>

namespace atualizacao {

namespace Ui { class TF_ATUALIZA; }

class TF_ATUALIZA : public QDialog, private AoBaixar {
    Q_OBJECT
public:
    TF_ATUALIZA(VerificacaoAtualizacao& verificacao, const DatasInstaladas& instaladas, QWidget* pai = nullptr);
    ~TF_ATUALIZA() override;

    // Why the download failed, when the window was rejected; the failure itself, to pass on.
    const std::string& motivo() const { return motivo_; }
    std::exception_ptr falha() const { return falha_; }
    // A download is under way (the transfer's events move the bar only then).
    bool atualizando() const { return v_atualizando; }

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;   // Esc does not interrupt the download

private:
    void inicia();
    void FormActivate();
    void inicio(const ArquivoGerenciado& arquivo, int64_t tamanho) override;
    bool bloco(int64_t recebidos) override;
    void fim() override;

    VerificacaoAtualizacao& verificacao_;
    const DatasInstaladas instaladas_;
    std::unique_ptr<Ui::TF_ATUALIZA> ui_;
    bool v_atualizando = false;
    int64_t v_tamanho_download = 0;
    bool iniciado_ = false;
    std::string motivo_;
    std::exception_ptr falha_;
};

}  // namespace atualizacao
