/*
 * Builds the factoring selection dialog in code and runs its load. The constructor reads the
 * assignor list through the given transaction and wires buttons and keys; "Consulta" gathers the
 * inputs into a filter and lets Carrega_responsabilidade work on the caller's lot. A successful
 * load stores the count and accepts the dialog, while an exception leaves it open for another try.
 * The transaction and the lot are held by reference and must outlive the dialog.
 */
#include "consulta/telas/TF_DEFRESPON.h"

#include "consulta/lote/Responsabilidade.h"

#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace consulta {
namespace {

// The list is editable, so currentText() may hold text that is not among the items. With no items,
// index 0 selects nothing and the text stays empty.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

QDateEdit* campo_data(QWidget* pai, const char* nome, const QDate& hoje) {
    auto* d = new QDateEdit(hoje, pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Adding the content to the layout makes the group its parent, so the parent it was created with
// is only temporary.
QGroupBox* grupo(QWidget* pai, const QString& titulo, QWidget* conteudo) {
    auto* g = new QGroupBox(titulo, pai);
    (new QVBoxLayout(g))->addWidget(conteudo);
    return g;
}

}  // namespace

TF_DEFRESPON::TF_DEFRESPON(db::Transacao& IBT_korvex, LoteDocumentos& lote, const QDate& hoje, QWidget* pai)
    : QDialog(pai), IBT_korvex_(IBT_korvex), lote_(lote) {
    setObjectName(QStringLiteral("F_DEFRESPON"));
    setWindowTitle(titulo_responsabilidade);
    // The object must survive its own closing, because the caller reads novos() afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);

    cb_cedente_ = lista(this, "cb_cedente", Lista_cedentes(IBT_korvex_));
    ck_descontados_ = new QCheckBox(QStringLiteral("Co&nsidera títulos descontados"), this);
    ck_inadimplentes_ = new QCheckBox(QStringLiteral("Con&sidera títulos inadimplentes"), this);
    ck_inadimplentes_->setChecked(true);
    de_inicial_ = campo_data(this, "de_inicial", hoje);
    ck_ate_ = new QCheckBox(QStringLiteral("A&té"), this);
    ck_ate_->setObjectName(QStringLiteral("ck_ate"));
    de_final_ = campo_data(this, "de_final", hoje);
    // Matches the unchecked ck_ate_; the toggled handler below keeps the two in step.
    de_final_->setEnabled(false);
    cb_tipo_ = lista(this, "cb_tipo", tipos_titulo);
    sb_consulta_ = new QPushButton(QStringLiteral("Consulta"), this);
    sb_consulta_->setObjectName(QStringLiteral("sb_consulta"));
    auto* sb_retorna = new QPushButton(QStringLiteral("Retorna"), this);
    sb_retorna->setObjectName(QStringLiteral("sb_retorna"));
    // Buttons in a QDialog are auto-default, so Enter in a field would press one of them. Here
    // Enter is meant to move to the next field.
    for (auto* b : {sb_consulta_, sb_retorna}) b->setAutoDefault(false);

    auto* cedente = new QWidget(this);
    auto* fc = new QFormLayout(cedente);
    fc->addRow(QStringLiteral("Razão Social"), cb_cedente_);
    auto* periodo = new QWidget(this);
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(de_inicial_);
    lp->addWidget(ck_ate_);
    lp->addWidget(de_final_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(sb_consulta_);
    botoes->addWidget(sb_retorna);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(grupo(this, QStringLiteral("&Cedente"), cedente));
    tudo->addWidget(ck_descontados_);
    tudo->addWidget(ck_inadimplentes_);
    tudo->addWidget(grupo(this, QStringLiteral("&Apartir de "), periodo));
    tudo->addWidget(grupo(this, QStringLiteral("Tip&o"), cb_tipo_));
    tudo->addLayout(botoes);

    connect(ck_ate_, &QCheckBox::toggled, this, [this](bool marcado) {
        de_final_->setEnabled(marcado);
        if (marcado) de_final_->setFocus();
    });
    connect(sb_consulta_, &QAbstractButton::clicked, this, &TF_DEFRESPON::sb_consultaClick);
    connect(sb_retorna, &QAbstractButton::clicked, this, &QDialog::reject);
    quiral::liga_tecla(this, Qt::Key_F1, sb_consulta_);
    quiral::liga_tecla(this, Qt::Key_F2, sb_retorna);
    quiral::instala_enter_proximo(this);
}

// Consulta() reports failures by throwing, and an exception must not escape into Qt's event loop,
// so it runs inside executa_acao.
void TF_DEFRESPON::sb_consultaClick() {
    quiral::executa_acao(this, [this] { Consulta(); });
}

void TF_DEFRESPON::Consulta() {
    FiltroResponsabilidade filtro;
    filtro.cb_cedente = cb_cedente_->currentText();
    filtro.descontados = ck_descontados_->isChecked();
    filtro.inadimplentes = ck_inadimplentes_->isChecked();
    filtro.de_inicial = de_inicial_->date();
    filtro.ate = ck_ate_->isChecked();
    // The end date is copied even when its field is disabled; filtro.ate tells whether the period
    // has an end.
    filtro.de_final = de_final_->date();
    filtro.cb_tipo = cb_tipo_->currentText();
    // Blocks a second load while this one runs. Both the failure path and the normal path must
    // enable the button again, since the dialog can stay open.
    sb_consulta_->setEnabled(false);
    CargaResponsabilidade carga;
    try {
        carga = Carrega_responsabilidade(IBT_korvex_, filtro, lote_);
    } catch (...) {
        sb_consulta_->setEnabled(true);
        throw;
    }
    sb_consulta_->setEnabled(true);
    if (carga.recusa) {
        // A refusal about the end date points to that field, and any other one to the assignor
        // list. The casts give both branches a common pointer type.
        QWidget* campo = carga.recusa->campo == CampoResponsabilidade::de_final ? static_cast<QWidget*>(de_final_)
                                                                                : static_cast<QWidget*>(cb_cedente_);
        // Relies on recusa not returning: nothing else keeps a refused load from reaching accept()
        // below.
        quiral::recusa(campo, carga.recusa->mensagem);
    }
    // Set only after an accepted load, so a failed try keeps the earlier count.
    novos_ = carga.novos;
    accept();
}

}  // namespace consulta
