/*
 * Turns one form into the two selection screens, inclusion and exclusion, and its controls into
 * the parameters of a RelatorioRegistros. Preview and spreadsheet export take the same path:
 * Confirma_cic first accepts or refuses the typed document, then Parametros reads the controls,
 * and the report runs on the data module's transaction. CIC_ links these steps: Confirma_cic
 * writes it and Parametros reads it, so text not yet confirmed never reaches a query. Static
 * initialisers at the end enter both screens in RegistroTelas by instance name.
 */
#include "registro/relatorios/telas/TelaRegistros.h"

#include "consulta/entrada/CamposEntrada.h"
#include "exportacao/telas/ExportaTela.h"
#include "relatorios/PapelRelatorio.h"
#include "relatorios/VisualizaRelatorio.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TelaRegistros.h"


namespace registro {

namespace {

struct Textos {
    const char* instancia;
    QString titulo, periodo, ordem_data;
};

Textos textos(Situacao situacao) {
    if (situacao == Situacao::inclusao)
        return {"F_DEFINCLUSAO", QStringLiteral("Registro de Inclusão"), QStringLiteral("&Denúncia"),
                QStringLiteral("Data da denúncia")};
    return {"F_DEFEXCLUSAO", QStringLiteral("Registro de Exclusão"), QStringLiteral("&Exclusão"),
            QStringLiteral("Data da exclusão")};
}

}  // namespace

TelaRegistros::TelaRegistros(Situacao situacao, const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), situacao_(situacao), contexto_(contexto), ui_(std::make_unique<Ui::TelaRegistros>()) {
    ui_->setupUi(this);
    const Textos t = textos(situacao);
    setObjectName(QString::fromLatin1(t.instancia));
    setWindowTitle(t.titulo);
    ui_->cb_periodo->setText(t.periodo);
    ui_->rb_data->setText(t.ordem_data);
    const QDate hoje = contexto_.relogio.hoje();
    ui_->dtp_inicio->setDate(hoje);
    ui_->dtp_final->setDate(hoje);

    // The signal comes only when the tick changes, so the direct call below is needed to set the
    // dates' first state.
    connect(ui_->cb_periodo, &QCheckBox::toggled, this, [this] { Habilita(); });
    Habilita();
    nucleo::SaidaCampo::instala(ui_->ed_cic, [this] {
        // The focus is back in the box already (F1 or a click on "Visualiza" checked it and
        // refused): the box is not being left any more, and the refusal was shown once.
        if (window()->focusWidget() == ui_->ed_cic) return;
        Confirma_cic();
    });

    visualiza = [this](const relatorios::DocumentoPosto& documento) { relatorios::Visualiza_relatorio(documento, this); };
    connect(ui_->sb_visualiza, &QAbstractButton::clicked, this, &TelaRegistros::sb_visualizaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &TelaRegistros::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_visualiza);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    new exportacao::ExportaTela(this, ui_->sb_exporta, Qt::Key_F3,
                                situacao_ == Situacao::inclusao ? QStringLiteral("Inclusoes.xlsx")
                                                                : QStringLiteral("Exclusoes.xlsx"),
                                [this](exportacao::SaidaPlanilha& saida) {
                                    // Same order as in Visualiza: without this check first,
                                    // Parametros would still carry the previously accepted
                                    // document.
                                    Confirma_cic();
                                    RelatorioRegistros(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio)
                                        .exporta(Parametros(), saida);
                                });
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
}

TelaRegistros::~TelaRegistros() = default;

// Only the enabled state follows the tick. The dates keep their values and Parametros passes them
// on regardless; por_periodo tells whether they count.
void TelaRegistros::Habilita() {
    ui_->dtp_inicio->setEnabled(ui_->cb_periodo->isChecked());
    ui_->dtp_final->setEnabled(ui_->cb_periodo->isChecked());
}

void TelaRegistros::Confirma_cic() {
    // Typing sets this flag, while setText from code resets it. A text placed in the box by code
    // is therefore not checked and does not reach CIC_.
    if (!ui_->ed_cic->isModified()) return;
    // The consultation screens' rule: punctuation of a pasted document dropped, then a blank
    // passes and anything else must be a CPF or a CNPJ.
    const QString cic = consulta::Limpa_CIC(ui_->ed_cic->text());
    // A refusal does not come back to the lines below: CIC_ keeps the last accepted document and
    // the box stays modified, so the next attempt is checked and refused again.
    if (const auto recusa = consulta::Regra_CIC(cic, {})) quiral::recusa(ui_->ed_cic, recusa->mensagem);
    // "111.444.777-35" arrives here as "11144477735"; a box of spaces trims to empty, which
    // selects every document.
    CIC_ = cic.trimmed();
    ui_->ed_cic->setText(cic);
    ui_->ed_cic->setModified(false);
}

ParametrosRegistros TelaRegistros::Parametros() const {
    ParametrosRegistros p;
    p.situacao = situacao_;
    p.tipo = ui_->rb_pefin->isChecked() ? TipoRegistro::pefin : TipoRegistro::cheque;
    p.cic = CIC_;
    p.por_periodo = ui_->cb_periodo->isChecked();
    p.inicio = ui_->dtp_inicio->date();
    p.fim = ui_->dtp_final->date();
    p.ordem = ui_->rb_cpf_cnpj->isChecked() ? OrdemRegistros::cpf_cnpj : OrdemRegistros::data;
    return p;
}

void TelaRegistros::sb_visualizaClick() {
    quiral::executa_acao(this, [this] { Visualiza(); });
}

void TelaRegistros::Visualiza() {
    // A document still being typed is checked and taken before anything is built; the check
    // runs here rather than on a focus move so that it runs (and refuses) exactly once.
    Confirma_cic();
    RelatorioRegistros relatorio(contexto_.dm.IBT_sorvaneconsulta(), contexto_.relogio);
    const relatorios::DocumentoPosto documento =
        relatorio.monta(Parametros(), relatorios::Papel_relatorio(configuracao_));
    // Called through the member, not directly, so whoever holds the screen can replace the preview
    // after construction.
    visualiza(documento);
}

void TelaRegistros::sb_saidaClick() {
    quiral::fecha_tela(this);
}

namespace {
// The constant exists for its initialiser, which registers the screen before anyone looks it up by
// name. The name has to stay the one textos() gives for the same Situacao.
const bool inclusao_registrada = nucleo::RegistroTelas::registra(
    "F_DEFINCLUSAO", {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new TF_DEFINCLUSAO(c, pai); },
                      nucleo::ExibicaoTela::Filha});
const bool exclusao_registrada = nucleo::RegistroTelas::registra(
    "F_DEFEXCLUSAO", {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new TF_DEFEXCLUSAO(c, pai); },
                      nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace registro
