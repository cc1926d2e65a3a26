/*
 * Builds the consultation panel in code, reads its figures for a period and shows them as two
 * totals and two charts. A change to either date or to the number of logins runs the same guarded
 * lambda, which calls Atualiza; that queries through ConsultasPainel, keeps the result in resumo_
 * and hands over to Mostra. Mostra draws from resumo_ alone, so the labels and both charts come
 * from the same read. A registration at namespace scope lets the screen be created by its name,
 * F_PAINEL.
 */
#include "painel/telas/TF_PAINEL.h"

#include "painel/GraficosPainel.h"
#include "painel/telas/WidgetGrafico.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace painel {
namespace {

QDateEdit* campo_data(QWidget* dono, const char* nome, const QDate& valor) {
    auto* d = new QDateEdit(valor, dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* rotulo(QWidget* dono, const char* nome, const QString& texto = {}) {
    auto* l = new QLabel(texto, dono);
    // Fixed captions pass a null name and stay unnamed; the labels that change get one, so they
    // can be found as children by name.
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

}  // namespace

TF_PAINEL::TF_PAINEL(const nucleo::ContextoTela& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("F_PAINEL"));
    setWindowTitle(QStringLiteral("Painel de Consultas"));
    resize(900, 620);

    // Both ends of the period count, so the start lies 89 days back: with today at 31/03/2027,
    // adding 1 - 90 days gives 01/01/2027.
    const QDate hoje = contexto_.relogio.hoje();
    dtp_inicio_ = campo_data(this, "dtp_inicio", hoje.addDays(1 - dias_painel));
    dtp_final_ = campo_data(this, "dtp_final", hoje);
    se_logins_ = new QSpinBox(this);
    se_logins_->setObjectName(QStringLiteral("se_logins"));
    se_logins_->setRange(1, 50);
    se_logins_->setValue(logins_painel);
    sb_saida_ = new QPushButton(QStringLiteral("Saída"), this);
    sb_saida_->setObjectName(QStringLiteral("sb_saida"));
    sb_saida_->setToolTip(QStringLiteral("Retorna"));
    lb_consultas_ = rotulo(this, "lb_consultas");
    lb_registro_ = rotulo(this, "lb_registro");
    gr_dias_ = new WidgetGrafico(this);
    gr_dias_->setObjectName(QStringLiteral("gr_dias"));
    gr_logins_ = new WidgetGrafico(this);
    gr_logins_->setObjectName(QStringLiteral("gr_logins"));

    auto* escolha = new QHBoxLayout;
    escolha->addWidget(rotulo(this, nullptr, QStringLiteral("Início")));
    escolha->addWidget(dtp_inicio_);
    escolha->addWidget(rotulo(this, nullptr, QStringLiteral("Final")));
    escolha->addWidget(dtp_final_);
    escolha->addSpacing(16);
    escolha->addWidget(rotulo(this, nullptr, QStringLiteral("Logins")));
    escolha->addWidget(se_logins_);
    escolha->addStretch();
    escolha->addWidget(sb_saida_);
    auto* totais = new QHBoxLayout;
    totais->addWidget(lb_consultas_);
    totais->addSpacing(24);
    totais->addWidget(lb_registro_);
    totais->addStretch();
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(escolha);
    coluna->addLayout(totais);
    coluna->addWidget(gr_dias_, 3);
    coluna->addWidget(gr_logins_, 2);

    const auto atualiza = [this] { quiral::executa_acao(this, [this] { Atualiza(); }); };
    // Connected after the fields have their starting values, so filling them does not query; the
    // direct call at the end makes the first read.
    connect(dtp_inicio_, &QDateEdit::dateChanged, this, atualiza);
    connect(dtp_final_, &QDateEdit::dateChanged, this, atualiza);
    connect(se_logins_, &QSpinBox::valueChanged, this, atualiza);
    connect(sb_saida_, &QAbstractButton::clicked, this, &TF_PAINEL::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F2, sb_saida_);
    quiral::liga_tecla(this, Qt::Key_Escape, sb_saida_);
    quiral::instala_enter_proximo(this);

    // The first figures are read as the screen opens; a failure is told there and the screen
    // stays open with empty charts.
    atualiza();
}

void TF_PAINEL::Atualiza() {
    ConsultasPainel consultas(contexto_.dm.IBT_sorvaneconsulta());
    // When the query throws, neither the assignment nor Mostra is reached, so resumo_ and the
    // display keep the former figures.
    resumo_ = consultas.resumo(dtp_inicio_->date(), dtp_final_->date(), se_logins_->value());
    Mostra();
}

void TF_PAINEL::Mostra() {
    lb_consultas_->setText(texto_consultas(resumo_.totais));
    lb_registro_->setText(texto_registro(resumo_.totais));
    gr_dias_->define(grafico_por_dia(resumo_));
    gr_logins_->define(grafico_por_login(resumo_));
}

void TF_PAINEL::sb_saidaClick() { quiral::fecha_tela(this); }

namespace {
// The constant exists for the call that initialises it, which runs during static initialisation;
// the screen itself is only built when the lambda is called.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_PAINEL", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_PAINEL(c, pai); },
                 nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace painel
