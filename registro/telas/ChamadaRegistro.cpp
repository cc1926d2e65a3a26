#include "registro/telas/ChamadaRegistro.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/LigacaoExigida.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace registro {

ChamadaRegistro::ChamadaRegistro(QWidget* tela, const nucleo::ContextoTela& contexto, std::vector<QWidget*> entradas)
    : QObject(tela), tela_(tela), contexto_(contexto) {
    for (QWidget* w : entradas) entradas_.emplace_back(w);
    espera_ = new QLabel(tela);
    espera_->setObjectName(QStringLiteral("lb_aguarda"));
    espera_->setAlignment(Qt::AlignCenter);
    espera_->hide();
    // Above the buttons' row, which every registration screen ends with.
    if (auto* caixa = qobject_cast<QBoxLayout*>(tela->layout()))
        caixa->insertWidget(caixa->count() - 1, espera_);
}

MotorRegistro& ChamadaRegistro::motor() {
    auto& ligacao = nucleo::Exige_ligacao(contexto_);
    if (!motor_) {
        // The recovery file lives in the installation folder, next to the database's folder.
        const auto& pasta = contexto_.sessao_ativa().pasta_instalacao;
        motor_.emplace(ContextoRegistro{ligacao, contexto_.dm.IBT_sorvaneconsulta(), Arquivo_recuperacao(pasta),
                                        contexto_.relogio});
    }
    return *motor_;
}

bool ChamadaRegistro::executa(const std::function<void()>& acao) {
    if (ocupada_) return false;
    ocupada_ = true;
    struct Fim {
        ChamadaRegistro& c;
        ~Fim() {
            c.destrava();
            c.ocupada_ = false;
            if (c.fechar_) {
                c.fechar_ = false;
                // After the confirm has returned all the way: the screen may be freed on close.
                QTimer::singleShot(0, c.tela_, [tela = c.tela_] { quiral::fecha_tela(tela); });
            }
        }
    } fim{*this};
    acao();
    return true;
}

bool ChamadaRegistro::adia_fechamento(QCloseEvent* evento) {
    if (!ocupada_) return false;
    evento->ignore();
    fechar_ = true;
    mostra_espera();
    return true;
}

void ChamadaRegistro::trava() {
    if (travada_) return;
    travada_ = true;
    QWidget* foco = QApplication::focusWidget();
    foco_ = foco && tela_->isAncestorOf(foco) ? foco : nullptr;
    for (const auto& w : entradas_) {
        if (!w || !w->isEnabled()) continue;
        w->setEnabled(false);
        travadas_.push_back(w);
    }
    mostra_espera();
}

void ChamadaRegistro::destrava() {
    if (!travada_) return;
    travada_ = false;
    for (const auto& w : travadas_)
        if (w) w->setEnabled(true);
    travadas_.clear();
    espera_->hide();
    if (foco_ && foco_->isEnabled()) foco_->setFocus(Qt::OtherFocusReason);
    foco_ = nullptr;
}

void ChamadaRegistro::mostra_espera() {
    if (!travada_ && !fechar_) return;
    espera_->setText(fechar_ ? AGUARDANDO_PARA_FECHAR : AGUARDANDO_BUREAU);
    espera_->show();
}

ChamadaRegistro::Acompanhamento::Acompanhamento(
    ChamadaRegistro& chamada, std::function<std::optional<int>(const std::vector<RegistroAtivo>&)> lista)
    : chamada_(chamada), lista_(std::move(lista)) {}

bool ChamadaRegistro::Acompanhamento::confirma(const QString& pergunta) { return quiral::Mensagem::pergunta(pergunta); }

std::optional<int> ChamadaRegistro::Acompanhamento::escolhe(const std::vector<RegistroAtivo>& ativos) {
    return lista_ ? lista_(ativos) : std::nullopt;
}

void ChamadaRegistro::Acompanhamento::chamada(bool ativa) {
    if (ativa) chamada_.trava();
}

void Mostra_desfecho(const DesfechoRegistro& desfecho) {
    if (const auto& a = desfecho.aviso) {
        switch (a->tipo) {
            case quiral::TipoCaixa::Erro: quiral::Mensagem::erro(a->titulo, a->texto); break;
            case quiral::TipoCaixa::Alerta: quiral::Mensagem::alerta(a->titulo, a->texto); break;
            default: quiral::Mensagem::aviso(a->titulo, a->texto); break;
        }
    }
    if (desfecho.erro) throw quiral::Erro(*desfecho.erro);
}

}  // namespace registro
