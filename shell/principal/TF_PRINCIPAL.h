// The main window: MDI parent of every screen, with the start-up sequence, the sign-on and
// logoff, the menus and their dispatch, the status bar and the exit question.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "seguranca/CredenciaisOnLine.h"
#include "shell/principal/MenuPrincipal.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Relogio.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/SessaoUsuario.h"

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
namespace nucleo { class TDM_global; }
namespace seguranca { class TF_ACESSO; }

namespace principal {

namespace Ui { class TF_PRINCIPAL; }

class TF_PRINCIPAL : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_PRINCIPAL(nucleo::TDM_global& dm, QWidget* pai = nullptr,
                          const quiral::Relogio& relogio = quiral::Relogio::sistema());
    ~TF_PRINCIPAL() override;

    // The creation steps, in order: placements, database, parameter row, permission query,
    // sign-on, start picture, credentials record. False when the program must end.
    bool Inicia();

    bool Efetua_acesso();
    std::optional<nucleo::Direitos> Verifica_permissao(const std::string& tela);
    void Habilita_menus();
    // Asks for the database file until the operator picks "Dados.gdb" (the file the program
    // opens from the folder it stores) or cancels.
    void Localiza_servidor();
    void Solicita_usuario_senha();
    void Rele_param();   // reads the parameter row again
    // What the screens it creates are handed: the session signed on and the rights granted.
    nucleo::ContextoTela contexto_tela(nucleo::Direitos direitos = {}) const;
    // The signed-on session (null before a sign-on or after a refused one).
    const nucleo::SessaoCompartilhada& sessao() const { return sessao_; }
    // The update check ran (or had nothing to run) since the last sign-on.
    bool versao_verificada() const { return versao_verificada_; }
    QString Le_ini(const QString& secao, const QString& chave, bool avisa = false) const;
    void Grava_ini(const QString& secao, const QString& chave, const QString& valor) const;

    // Runs a menu entry by its objectName, inside the error boundary.
    void dispara(const std::string& nome);

    bool encerrado() const { return encerrado_; }
    MenuPrincipal& menu() { return menu_; }
    QMdiArea* mdi() const;
    QLabel* painel(int indice) const { return paineis_[indice]; }
    // The contact line under the caption; hidden while it has no text.
    void Define_contato(const QString& texto);
    seguranca::CredenciaisOnLine& tb_usuariosenha() { return tb_usuariosenha_; }

    // Seams. The file dialog of Localiza_servidor (returns the chosen path, empty on cancel) and
    // the modal run of the sign-on dialog.
    std::function<QString()> escolhe_banco;
    std::function<void(seguranca::TF_ACESSO&)> executa_acesso;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Posiciona_inicial();
    bool Conecta_banco();
    void Ao_ativar();
    // Runs the installed update check; ends the program when it asks to.
    void Verifica_versao();
    void Consulta(const nucleo::EntradaConsulta& entrada);
    // The session a consultation screen opens with: the on-line credentials when PARAM asks.
    nucleo::SessaoCompartilhada Sessao_da_consulta();
    void Abre_tela(const ItemMenu& item);
    void Abre_tela_gatilhada(const ItemMenu& item);
    void Altera_senha();
    void mostra(QWidget* tela, nucleo::ExibicaoTela exibicao);
    void Encerra_programa();
    void atualiza_papel();

    void monta_menu();
    void monta_itens(QWidget* destino, const std::vector<ItemMenu>& itens);
    void aplica_menu();
    void monta_barra_status();
    // The clock's tick: the time, and the date once signed on (it turns at midnight).
    void atualiza_relogio();

    nucleo::TDM_global& dm_;
    const quiral::Relogio& calendario_;
    std::unique_ptr<Ui::TF_PRINCIPAL> ui_;
    quiral::ArquivoConfiguracao configuracao_;
    MenuPrincipal menu_;
    std::map<std::string, QAction*> acoes_;
    std::array<QLabel*, 6> paineis_{};
    QLabel* im_inicial_ = nullptr;
    QLabel* lb_sistema_ = nullptr;
    QLabel* lb_contato_ = nullptr;
    QTimer* relogio_ = nullptr;
    seguranca::CredenciaisOnLine tb_usuariosenha_;
    nucleo::SessaoCompartilhada sessao_;
    int observador_telas_ = 0;
    bool versao_verificada_ = false;
    bool encerrado_ = false;
    bool verificando_versao_ = false;
};

}  // namespace principal
