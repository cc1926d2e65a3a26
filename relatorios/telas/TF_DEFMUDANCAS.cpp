/*
 * Parameter screen for the report of situation changes, with a preview and a spreadsheet export.
 * Both paths take the same steps: commit the pending edit, check the period, read the exposure
 * figures, then build a MudancasSituacao for that one request. The exposure is optional: when
 * reading it fails with a quiral::Erro, the operator is told and the report goes on without it.
 */
#include "relatorios/telas/TF_DEFMUDANCAS.h"

#include "consulta/lote/Responsabilidade.h"
#include "exportacao/telas/ExportaTela.h"
#include "relatorios/PapelRelatorio.h"
#include "relatorios/VisualizaRelatorio.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "ui_TF_DEFMUDANCAS.h"

namespace relatorios {

TF_DEFMUDANCAS::TF_DEFMUDANCAS(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_DEFMUDANCAS>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_DEFMUDANCAS"));
    ui_->cb_consulta->addItems(produtos_bordero());
    ui_->cb_consulta->setCurrentIndex(0);
    const QDate hoje = contexto_.relogio.hoje();
    ui_->dtp_inicio->setDate(hoje);
    ui_->dtp_final->setDate(hoje);
    connect(ui_->cb_periodo, &QCheckBox::toggled, this, [this] { Habilita(); });
    // Applies the initial state, since toggled fires only on a change.
    Habilita();

    visualiza = [this](const DocumentoPosto& documento) { Visualiza_relatorio(documento, this); };
    connect(ui_->sb_visualiza, &QAbstractButton::clicked, this, &TF_DEFMUDANCAS::sb_visualizaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &TF_DEFMUDANCAS::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_visualiza);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    new exportacao::ExportaTela(this, ui_->sb_exporta, Qt::Key_F3, QStringLiteral("Mudancas.xlsx"),
                                [this](exportacao::SaidaPlanilha& saida) {
                                    // Moving the focus commits a date still being typed before the
                                    // controls are read.
                                    ui_->sb_exporta->setFocus();
                                    // Checked first, so a wrong period stops the export before the
                                    // exposure is read or any alert about it appears.
                                    const ParametrosMudancas parametros = Parametros_conferidos();
                                    const auto responsabilidades = Le_responsabilidades();
                                    // The figures are passed as a pointer into the local optional,
                                    // which lives until exporta returns; nullptr stands for no
                                    // figures.
                                    MudancasSituacao(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio)
                                        .exporta(parametros, saida, responsabilidades ? &*responsabilidades : nullptr);
                                });
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
}

// Defined where the Ui class is complete, as unique_ptr needs for deleting it.
TF_DEFMUDANCAS::~TF_DEFMUDANCAS() = default;

void TF_DEFMUDANCAS::Habilita() {
    ui_->dtp_inicio->setEnabled(ui_->cb_periodo->isChecked());
    ui_->dtp_final->setEnabled(ui_->cb_periodo->isChecked());
}

// Reads the controls without checking them; preview and export go through Parametros_conferidos()
// instead. The dates are filled in even when por_periodo is false.
ParametrosMudancas TF_DEFMUDANCAS::Parametros() const {
    ParametrosMudancas p;
    // No selection gives -1, which is read as the first product.
    p.tipo_consulta = std::max(0, ui_->cb_consulta->currentIndex());
    p.por_periodo = ui_->cb_periodo->isChecked();
    p.inicio = ui_->dtp_inicio->date();
    p.fim = ui_->dtp_final->date();
    return p;
}

void TF_DEFMUDANCAS::sb_visualizaClick() {
    quiral::executa_acao(this, [this] { Visualiza(); });
}

// The exposure comes from the factoring database as it is now: the journal does not say which
// lot a consultation came from, and what is at stake is today's open balance.
std::optional<Responsabilidades> TF_DEFMUDANCAS::Le_responsabilidades() {
    auto& dm = contexto_.dm;
    try {
        // Read anew on every call and not kept, so each report shows the balance of its own
        // moment.
        return consulta::Responsabilidade_configurada(dm.IB_korvex, configuracao_);
    } catch (const quiral::Erro& e) {
        // Only quiral::Erro is turned into an alert and an empty result; other exceptions pass on
        // to the caller.
        quiral::Mensagem::alerta(consulta::titulo_responsabilidade, e.texto());
        return std::nullopt;
    }
}

ParametrosMudancas TF_DEFMUDANCAS::Parametros_conferidos() {
    const ParametrosMudancas parametros = Parametros();
    // Equal dates pass as a one-day period, and the order does not matter while the period is
    // switched off. The focus moves to the final date before the throw, so the operator lands on
    // the field to correct.
    if (parametros.por_periodo && parametros.fim < parametros.inicio) {
        ui_->dtp_final->setFocus();
        throw quiral::Erro(QStringLiteral("A data inicial não pode ser superior a data final."));
    }
    return parametros;
}

void TF_DEFMUDANCAS::Visualiza() {
    ui_->sb_visualiza->setFocus();
    // The period check comes before the exposure is read, so a rejected period costs no database
    // access.
    const ParametrosMudancas parametros = Parametros_conferidos();
    const auto responsabilidades = Le_responsabilidades();
    MudancasSituacao relatorio(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio);
    // The document is complete before the preview opens, so responsabilidades is needed only
    // during monta.
    const DocumentoPosto documento = relatorio.monta(parametros, Papel_relatorio(configuracao_),
                                                     responsabilidades ? &*responsabilidades : nullptr);
    visualiza(documento);
}

void TF_DEFMUDANCAS::sb_saidaClick() {
    quiral::fecha_tela(this);
}

namespace {
// Registers the screen during static initialisation, under the same name the constructor gives the
// object.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_DEFMUDANCAS",
    {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_DEFMUDANCAS(c, pai); },
     nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace relatorios
