/*
 * Parameter screen that turns its controls into a ParametrosBordero and passes it to a
 * BorderoConsultas created for each request. Preview and export share Parametros(), so both follow
 * the same choices. Habilita keeps the enabled state of the dependent controls in step with the
 * check boxes and the chosen form.
 */
#include "relatorios/telas/TF_DEFHISTORICO.h"

#include "exportacao/telas/ExportaTela.h"
#include "relatorios/PapelRelatorio.h"
#include "relatorios/VisualizaRelatorio.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "ui_TF_DEFHISTORICO.h"

#include <QButtonGroup>

namespace relatorios {
namespace {

// Numbers the buttons from 0 in list order. Parametros() casts these ids to enums, so reordering a
// list changes what a button means. The group belongs to dono.
QButtonGroup* agrupa(QWidget* dono, std::initializer_list<QAbstractButton*> botoes) {
    auto* grupo = new QButtonGroup(dono);
    int id = 0;
    for (QAbstractButton* b : botoes) grupo->addButton(b, id++);
    return grupo;
}

}  // namespace

TF_DEFHISTORICO::TF_DEFHISTORICO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_DEFHISTORICO>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_DEFHISTORICO"));
    ui_->cb_consulta->addItems(produtos_bordero());
    ui_->cb_consulta->setCurrentIndex(0);
    ui_->ed_usuario->setMaxLength(tamanho_login);
    const QDate hoje = contexto_.relogio.hoje();
    ui_->dtp_inicio->setDate(hoje);
    ui_->dtp_final->setDate(hoje);
    // The button groups' ids are the enums' values, in the order the radio buttons are laid out.
    forma_ = agrupa(this, {ui_->rb_detalhado, ui_->rb_resumido});
    // The groups must exist before the connections below use forma_.
    ordem_ = agrupa(this, {ui_->rb_data_consulta, ui_->rb_cpf_cnpj, ui_->rb_dados_cheque});
    resultado_ = agrupa(this, {ui_->rb_todas, ui_->rb_nada_consta, ui_->rb_com_registro});

    connect(ui_->cb_usuario, &QCheckBox::toggled, this, [this] { Habilita(); });
    connect(ui_->cb_periodo, &QCheckBox::toggled, this, [this] { Habilita(); });
    connect(forma_, &QButtonGroup::idToggled, this, [this] { Habilita(); });
    // The signals fire only on a change, so the initial state has to be applied once by hand.
    Habilita();

    // Kept as a replaceable function, so a caller can receive the document without the modal
    // preview opening.
    visualiza = [this](const DocumentoPosto& documento) { Visualiza_relatorio(documento, this); };
    connect(ui_->sb_visualiza, &QAbstractButton::clicked, this, &TF_DEFHISTORICO::sb_visualizaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &TF_DEFHISTORICO::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_visualiza);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    new exportacao::ExportaTela(this, ui_->sb_exporta, Qt::Key_F3, QStringLiteral("Bordero.xlsx"),
                                [this](exportacao::SaidaPlanilha& saida) {
                                    // Taking the focus makes a field still being edited commit its
                                    // text before Parametros() reads it, as Visualiza() does.
                                    ui_->sb_exporta->setFocus();
                                    BorderoConsultas(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio)
                                        .exporta(Parametros(), saida);
                                });
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
}

// Defined where the Ui class is complete, as unique_ptr needs for deleting it.
TF_DEFHISTORICO::~TF_DEFHISTORICO() = default;

// Derives everything from the current control states, so it can run at any time and any number of
// times. Order and result filter are open only for the detailed form.
void TF_DEFHISTORICO::Habilita() {
    ui_->ed_usuario->setEnabled(ui_->cb_usuario->isChecked());
    ui_->dtp_inicio->setEnabled(ui_->cb_periodo->isChecked());
    ui_->dtp_final->setEnabled(ui_->cb_periodo->isChecked());
    const bool detalhado = ui_->rb_detalhado->isChecked();
    ui_->rg_ordem->setEnabled(detalhado);
    ui_->rg_resultado->setEnabled(detalhado);
}

// Values of disabled controls are copied too; por_login and por_periodo tell whether the login and
// the dates were asked for.
ParametrosBordero TF_DEFHISTORICO::Parametros() const {
    ParametrosBordero p;
    // currentIndex() is -1 when nothing is selected; that is read as the first product.
    p.tipo_consulta = std::max(0, ui_->cb_consulta->currentIndex());
    p.por_login = ui_->cb_usuario->isChecked();
    p.login = ui_->ed_usuario->text();
    p.por_periodo = ui_->cb_periodo->isChecked();
    p.inicio = ui_->dtp_inicio->date();
    p.fim = ui_->dtp_final->date();
    // The id is the button's position in its agrupa list, so rb_resumido gives 1. The casts rely
    // on each group having a checked button, since checkedId() is -1 otherwise.
    p.forma = static_cast<FormaBordero>(forma_->checkedId());
    p.ordem = static_cast<OrdemBordero>(ordem_->checkedId());
    p.resultado = static_cast<ResultadoBordero>(resultado_->checkedId());
    return p;
}

void TF_DEFHISTORICO::sb_visualizaClick() {
    quiral::executa_acao(this, [this] { Visualiza(); });
}

void TF_DEFHISTORICO::Visualiza() {
    // An edit still being typed in gives its text up before the report reads the controls.
    ui_->sb_visualiza->setFocus();
    BorderoConsultas bordero(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio);
    // The paper setting is read on each preview, so a change made meanwhile applies without
    // reopening this screen.
    const DocumentoPosto documento = bordero.monta(Parametros(), Papel_relatorio(configuracao_));
    visualiza(documento);
}

void TF_DEFHISTORICO::sb_saidaClick() {
    quiral::fecha_tela(this);
}

namespace {
// Registers the screen during static initialisation, under the same name the constructor gives the
// object.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_DEFHISTORICO",
    {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_DEFHISTORICO(c, pai); },
     nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace relatorios
