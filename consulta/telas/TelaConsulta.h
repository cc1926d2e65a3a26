// What the single and the cheque consultation screens share: the result tab with its browser,
// the waiting and description panels, the buttons and keys, the parameter row, and the front
// end of one consultation run (the run itself is MotorConsulta's). Each screen brings its own
// inputs (a form set up on pa_entrada), its checks, what it sends and its journal row.
#pragma once

#include "consulta/entrada/CamposEntrada.h"
#include "consulta/motor/MotorConsulta.h"
#include "db/tabelas/Param.h"
#include "shell/nucleo/ContextoTela.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

class QFrame;
class QTimer;
namespace nucleo { struct EstadoExecucao; }

namespace consulta {

namespace Ui { class PainelResultado; class BarraBotoes; }

class LigacaoCampos;

class TelaConsulta : public QWidget {
    Q_OBJECT
public:
    ~TelaConsulta() override;

    bool em_execucao() const { return em_execucao_; }
    // The screens were designed for a window of about 800 by 550.
    QSize sizeHint() const override { return {790, 540}; }

    void sb_consultaClick();
    void sb_cancelaClick();
    void sb_novaClick();
    void sb_saidaClick();

protected:
    // `produtos`: the codes whose captions this screen answers to.
    TelaConsulta(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos);

    QFrame* pa_entrada() const { return pa_entrada_; }
    // After the screen's form is on pa_entrada and its edits are bound.
    void Prepara(LigacaoCampos* campos);

    nucleo::EstadoExecucao& estado() const;
    const db::Param& param() const { return param_; }
    const quiral::Relogio& relogio() const { return contexto_.relogio; }
    LigacaoCampos& campos() const { return *campos_; }

    // The screen's part of the run.
    virtual std::optional<Recusa> Verifica_campos() = 0;
    virtual bool Descricao_antes_da_pergunta() const { return false; }
    // What goes out, decided right before the query (the cheque screen chooses its product there).
    virtual Envio Envio_consulta() = 0;
    virtual LinhaJornal Linha_jornal() const = 0;
    virtual void Limpa_registro() = 0;
    virtual bool Enter_consulta(CampoEntrada foco) const = 0;

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Restauracao;
    class Frente;

    void Executa();
    bool Identifica_produto();
    void Inicia_tempo();
    void Para_tempo();
    void Esconde_descricao();
    void Mostra_pagina(const QString& caminho);
    void Rele_param();
    void Fecha_janela();
    void Cancela_chamada();
    void Posiciona_espera();

    nucleo::ContextoTela contexto_;
    QStringList produtos_;
    QFrame* pa_entrada_ = nullptr;
    std::unique_ptr<Ui::PainelResultado> resultado_;
    std::unique_ptr<Ui::BarraBotoes> botoes_;
    LigacaoCampos* campos_ = nullptr;
    db::Param param_;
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
