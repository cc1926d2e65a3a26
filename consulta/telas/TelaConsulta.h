// What the single and the cheque consultation screens share: the result tab with its browser,
// the waiting and description panels, the buttons and keys, the parameter row, and the run of
// one consultation from the confirmation question to the journal. Each screen brings its own
// inputs (a form set up on pa_entrada), its checks, its slots and its journal row.
#pragma once

#include "CamposEntrada.h"
#include "GravaConsulta.h"
#include "ParametrosTela.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QFrame;
class QTimer;
struct EstadoExecucao;
namespace Ui { class PainelResultado; class BarraBotoes; }

namespace consulta {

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
    TelaConsulta(QWidget* pai, QStringList produtos);

    QFrame* pa_entrada() const { return pa_entrada_; }
    // After the screen's form is on pa_entrada and its edits are bound.
    void Prepara(LigacaoCampos* campos);

    EstadoExecucao& estado() const;
    const ParametrosTela& param() const { return param_; }
    LigacaoCampos& campos() const { return *campos_; }

    // The screen's part of the run.
    virtual std::optional<Recusa> Verifica_campos() = 0;
    virtual bool Descricao_antes_da_pergunta() const { return false; }
    // Built right before the query; may set v_produto (the cheque screen's product choice).
    virtual std::vector<std::string> Argumentos(bool x25) = 0;
    virtual LinhaJornal Linha_jornal() const = 0;
    virtual void Limpa_registro() = 0;
    virtual bool Enter_consulta(CampoEntrada foco) const = 0;

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Restauracao;

    void Executa();
    bool Identifica_produto();
    void Inicia_tempo();
    void Para_tempo();
    void Esconde_descricao();
    void Mostra_pagina(const QString& caminho);
    void Rele_param();
    void Fecha_janela();

    QStringList produtos_;
    QFrame* pa_entrada_ = nullptr;
    std::unique_ptr<Ui::PainelResultado> resultado_;
    std::unique_ptr<Ui::BarraBotoes> botoes_;
    LigacaoCampos* campos_ = nullptr;
    ParametrosTela param_;
    QTimer* tempo_ = nullptr;
    QElapsedTimer inicio_;
    bool em_execucao_ = false;
    bool fechar_ao_terminar_ = false;
    bool descricao_escondida_ = false;
    bool ligada_ao_mdi_ = false;
    bool mostrada_ = false;
};

}  // namespace consulta
