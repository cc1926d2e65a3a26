// What every consultation screen shares around a run: the entry panel bound to its record, the
// parameter row re-read on activation, the product gate, the waiting panel with its elapsed
// time, Esc while a call runs, Enter that starts the screen's action, and closing during a run
// (the window goes out of sight, the run is told to stop and the window closes when it ends).
// The single and the cheque screens (TelaConsulta) and the lot screens (TelaLote) build on it.
#pragma once

#include "consulta/entrada/CamposEntrada.h"
#include "db/tabelas/Param.h"
#include "shell/nucleo/ContextoTela.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QTimer;
namespace consulta {

class LigacaoCampos;

// What one consultation screen keeps for itself: its product (from how it was opened, moved by
// the parametrised mode), its right to consult, the session's bureau access and operator, and
// what its last call left. Nothing another screen can change.
struct EstadoTela {
    std::string v_host, v_porta;
    std::string v_usuario, v_senha;   // the bureau operator the screen was opened with
    std::string v_dir_trabalho;       // ends with a separator
    int v_codusuario = 0;
    std::string v_produto;
    bool v_consulta = false;
    std::string v_nome_usuario;
    std::string v_retorno;
    bool v_discando = false;
};

class TelaExecucao : public QWidget {
    Q_OBJECT
public:
    ~TelaExecucao() override;

    bool em_execucao() const { return em_execucao_; }
    const EstadoTela& estado_tela() const { return estado_; }
    // The screens were designed for a window of about 800 by 550.
    QSize sizeHint() const override { return {790, 540}; }

protected:
    // `produtos`: the codes whose captions this screen answers to.
    TelaExecucao(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos);

    QFrame* pa_entrada() const { return pa_entrada_; }
    // The screen's layout: the entry panel at the left of `painel`, the button bar below.
    void Dispoe(QWidget* painel, QWidget* barra);
    // The waiting panel, its elapsed-time label, the area it lies on and its designed place at
    // "1024x768" (the place in the form is kept otherwise).
    void Define_espera(QWidget* painel, QLabel* tempo, QWidget* area, QPoint lugar_tela_grande);
    // After the screen's form is on pa_entrada and its edits are bound.
    void Prepara(LigacaoCampos* campos);

    EstadoTela& estado() const { return estado_; }
    const nucleo::ContextoTela& contexto() const { return contexto_; }
    const db::Param& param() const { return param_; }
    const quiral::Relogio& relogio() const { return contexto_.relogio; }
    LigacaoCampos& campos() const { return *campos_; }

    // Identifica_produto from the caption, then the permission gate: v_consulta.
    bool Identifica_produto();
    void Rele_param();
    void Inicia_tempo();
    void Para_tempo();
    void Mostra_espera();
    void Esconde_espera();
    void Fecha_janela();
    // The bureau library's cancel: stops a dial or a transfer under way.
    void Cancela_chamada();

    // The run's state, for the screen's front end and its way back.
    void define_execucao(bool ativa);
    void define_chamando(bool chamando) { chamando_ = chamando; }
    bool chamando() const { return chamando_; }
    // The window was closed during the run: it closes once the run is over.
    bool fechar_ao_terminar() const { return fechar_ao_terminar_; }

    // Esc during a call, wherever the focus is (by default: the library's cancel).
    virtual void Esc_na_chamada() { Cancela_chamada(); }
    // Enter on the bound edit `foco`: true when the screen's action starts instead of moving on.
    virtual bool Enter_acao(CampoEntrada foco) const = 0;
    virtual void Acao_enter() = 0;
    // Something else of the screen's own to do on a resize of the waiting panel's area.
    virtual void Ajusta_area(const QRect& area) { (void)area; }

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Posiciona_espera();

    nucleo::ContextoTela contexto_;
    mutable EstadoTela estado_;
    QStringList produtos_;
    QFrame* pa_entrada_ = nullptr;
    LigacaoCampos* campos_ = nullptr;
    db::Param param_;
    QWidget* espera_ = nullptr;
    QLabel* lb_tempo_ = nullptr;
    QWidget* area_espera_ = nullptr;
    QTimer* tempo_ = nullptr;
    QElapsedTimer inicio_;
    QPoint lugar_espera_;
    bool em_execucao_ = false;
    bool chamando_ = false;
    bool fechar_ao_terminar_ = false;
    bool ligada_ao_mdi_ = false;
    bool mostrada_ = false;
};

}  // namespace consulta
