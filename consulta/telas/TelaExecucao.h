// What every consultation screen shares around a run: the entry panel bound to its record, the
// parameter row re-read on activation, its own product (from how it was opened) and its own
// gate result, the waiting panel with its elapsed time, Enter that starts the screen's action,
// and the bureau call the window owns (ChamadaJanela): inputs locked, Esc on this window only,
// and closing during a run (the window goes out of sight, the run is told to stop and the
// window closes when it ends). The single and the cheque screens (TelaConsulta) and the lot
// screens (TelaLote) build on it.
#pragma once

#include "consulta/entrada/CamposEntrada.h"
#include "consulta/motor/MotorConsulta.h"
#include "db/tabelas/Param.h"
#include "shell/nucleo/ContextoTela.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QTimer;
namespace quiral { class ArquivoConfiguracao; }
namespace quiral::bureau { class ChamadaJanela; }

namespace consulta {

class LigacaoCampos;
struct DadosBureau;

class TelaExecucao : public QWidget {
    Q_OBJECT
public:
    ~TelaExecucao() override;

    bool em_execucao() const { return em_execucao_; }
    // The product this screen consults, fixed when it was opened ("1" to "8").
    const QString& produto() const { return produto_; }
    // The last answer's status after the display rule ("00", "XX", the bureau's).
    const QString& retorno() const { return retorno_; }
    // An X.25 dial or query is under way.
    bool discando() const { return discando_; }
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
    // `imagem`: the picture dropped first when the area is too low for the whole panel.
    void Define_espera(QWidget* painel, QLabel* tempo, QLabel* imagem, QWidget* area, QPoint lugar_tela_grande);
    // After the screen's form is on pa_entrada and its edits are bound.
    void Prepara(LigacaoCampos* campos);

    const nucleo::ContextoTela& contexto() const { return contexto_; }
    // The signed-on session's values a run needs.
    DadosBureau bureau() const;
    ContextoConsulta contexto_consulta(const quiral::ArquivoConfiguracao& configuracao) const;
    quiral::bureau::ChamadaJanela& chamada() const { return *chamada_; }
    // Stays usable while the call runs (Cancela).
    void libera_na_chamada(QWidget* widget);
    const db::Param& param() const { return param_; }
    const quiral::Relogio& relogio() const { return contexto_.relogio; }
    LigacaoCampos& campos() const { return *campos_; }

    // The permission gate for this screen's product: its consultation right.
    bool Identifica_produto();
    // The focus on the first input in tab order (the reader line on the cheque screens when it
    // is on), ready for the next document or cheque.
    void Foca_primeiro();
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
    void define_discando(bool ativo) { discando_ = ativo; }
    void define_retorno(const QString& retorno) { retorno_ = retorno; }
    // The window was closed during the run: it closes once the run is over.
    bool fechar_ao_terminar() const { return fechar_ao_terminar_; }

    // Esc during the call, with the focus in this window (by default: the library's cancel).
    virtual void Esc_na_chamada() { Cancela_chamada(); }
    // The window was closed during the call (by default: the library's cancel).
    virtual void Fechada_na_chamada() { Cancela_chamada(); }
    // Enter on the bound edit `foco`: true when the screen's action starts instead of moving on.
    virtual bool Enter_acao(CampoEntrada foco) const = 0;
    virtual void Acao_enter() = 0;
    // The product became known from the caption the opener set.
    virtual void Produto_definido() {}
    // Something else of the screen's own to do on a resize of the waiting panel's area.
    virtual void Ajusta_area(const QRect& area) { (void)area; }

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void Posiciona_espera();

private:
    const nucleo::Sessao& sessao() const;
    void Enter_no_campo(QWidget* edit, CampoEntrada campo);

    nucleo::ContextoTela contexto_;
    QStringList produtos_;
    QString produto_;
    QString retorno_;
    bool produto_fixado_ = false;
    quiral::bureau::ChamadaJanela* chamada_ = nullptr;
    QFrame* pa_entrada_ = nullptr;
    LigacaoCampos* campos_ = nullptr;
    db::Param param_;
    QWidget* espera_ = nullptr;
    QLabel* lb_tempo_ = nullptr;
    QLabel* im_espera_ = nullptr;
    int altura_espera_ = 0;
    QWidget* area_espera_ = nullptr;
    QTimer* tempo_ = nullptr;
    QElapsedTimer inicio_;
    QPoint lugar_espera_;
    bool em_execucao_ = false;
    bool chamando_ = false;
    bool discando_ = false;
    bool fechar_ao_terminar_ = false;
    bool ligada_ao_mdi_ = false;
    bool mostrada_ = false;
};

}  // namespace consulta
