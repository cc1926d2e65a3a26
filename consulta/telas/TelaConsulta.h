// What the single and the cheque consultation screens share: the result tab with its browser
// and its panels, the buttons and keys, and the front end of one consultation run (the run
// itself is MotorConsulta's). Each screen brings its own inputs (a form set up on pa_entrada),
// its checks, what it sends and its journal row.
#pragma once

#include "consulta/motor/MotorConsulta.h"
#include "consulta/telas/TelaExecucao.h"

#include <memory>

namespace consulta {

namespace Ui { class PainelResultado; class BarraBotoes; }

class TelaConsulta : public TelaExecucao {
    Q_OBJECT
public:
    ~TelaConsulta() override;

    void sb_consultaClick();
    void sb_cancelaClick();
    void sb_novaClick();
    void sb_saidaClick();

protected:
    // `produtos`: the codes whose captions this screen answers to.
    TelaConsulta(const nucleo::ContextoTela& contexto, QWidget* pai, QStringList produtos);

    // The screen's part of the run.
    virtual std::optional<Recusa> Verifica_campos() = 0;
    virtual bool Descricao_antes_da_pergunta() const { return false; }
    // What goes out, decided right before the query (the cheque screen chooses its product there).
    virtual Envio Envio_consulta() = 0;
    virtual LinhaJornal Linha_jornal() const = 0;
    virtual void Limpa_registro() = 0;
    virtual bool Enter_consulta(CampoEntrada foco) const = 0;

    bool Enter_acao(CampoEntrada foco) const override { return Enter_consulta(foco); }
    void Produto_definido() override;
    void Acao_enter() override { sb_consultaClick(); }
    void Ajusta_area(const QRect& area) override;

private:
    class Restauracao;
    class Frente;

    void Executa();
    void Esconde_descricao();
    void Mostra_pagina(const QString& caminho);

    std::unique_ptr<Ui::PainelResultado> resultado_;
    std::unique_ptr<Ui::BarraBotoes> botoes_;
};

}  // namespace consulta
