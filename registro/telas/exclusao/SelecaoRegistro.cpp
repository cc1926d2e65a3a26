/*
 * Shows active registrations in a grid inside a modal dialog and keeps the code of the one
 * confirmed. Each column carries a heading and a function that turns a RegistroAtivo into text, so
 * the model asks the column for a cell without knowing which field it prints. The two concrete
 * dialogs only supply names, captions and column tables. The view's current row indexes the
 * model's rows, and confirming copies that row's code into escolha_; leaving copies nothing, so
 * the choice stays empty.
 */
#include "registro/telas/exclusao/SelecaoRegistro.h"

#include "ui_SelecaoRegistro.h"

#include "db/Centavos.h"
#include "shell/comum/Teclado.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

namespace registro {

// The type of the member pointer picks among the three constructors, which lets the column tables
// list plain &RegistroAtivo::FIELD entries. The pointer is captured by value and applied to
// whichever row is asked for.
ColunaSelecao::ColunaSelecao(QString titulo_, QString RegistroAtivo::*campo)
    : titulo(std::move(titulo_)), texto([campo](const RegistroAtivo& r) { return r.*campo; }) {}

ColunaSelecao::ColunaSelecao(QString titulo_, std::optional<db::Centavos> RegistroAtivo::*campo)
    : titulo(std::move(titulo_)), texto([campo](const RegistroAtivo& r) {
          const auto& v = r.*campo;
          // An absent amount gives a blank cell, distinct from a zero amount; 123456 cents reads
          // 1.234,56.
          return v ? QString::fromStdString(db::Formata_centavos(*v)) : QString();
      }) {}

ColunaSelecao::ColunaSelecao(QString titulo_, std::optional<QDate> RegistroAtivo::*campo)
    : titulo(std::move(titulo_)), texto([campo](const RegistroAtivo& r) {
          const auto& d = r.*campo;
          return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
      }) {}

ModeloSelecao::ModeloSelecao(std::vector<ColunaSelecao> colunas, std::vector<RegistroAtivo> linhas, QObject* pai)
    : QAbstractTableModel(pai), colunas_(std::move(colunas)), linhas_(std::move(linhas)) {}

int ModeloSelecao::rowCount(const QModelIndex& pai) const {
    // A valid parent means the children of a cell, and a flat table has none.
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloSelecao::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloSelecao::data(const QModelIndex& indice, int papel) const {
    // Other roles get an empty QVariant, which leaves alignment, colours and the like to the
    // view's defaults.
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    return colunas_.at(static_cast<size_t>(indice.column())).texto(linha(indice.row()));
}

QVariant ModeloSelecao::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    return colunas_.at(static_cast<size_t>(secao)).titulo;
}

SelecaoRegistro::SelecaoRegistro(const char* instancia, const QString& titulo, const QString& dica_confirma,
                                 std::vector<ColunaSelecao> colunas, std::vector<RegistroAtivo> ativos, QWidget* pai)
    : QDialog(pai), ui_(std::make_unique<Ui::SelecaoRegistro>()) {
    // Comes before the name, caption and hint are set, because the generated setup can write its
    // own values over them.
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(instancia));
    setWindowTitle(titulo);
    setModal(true);
    ui_->sb_confirma->setToolTip(dica_confirma);

    // The dialog is the model's parent and frees it; setModel does not take ownership.
    modelo_ = new ModeloSelecao(std::move(colunas), std::move(ativos), this);
    ui_->dbg_registro->setModel(modelo_);
    ui_->dbg_registro->verticalHeader()->hide();
    ui_->dbg_registro->resizeColumnsToContents();
    // With the first row current, F1 straight after opening takes it. An empty list has no current
    // row, and confirming it yields no choice.
    if (modelo_->rowCount() > 0) ui_->dbg_registro->selectRow(0);
    ui_->dbg_registro->setFocus();

    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &SelecaoRegistro::sb_confirmaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &SelecaoRegistro::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
}

SelecaoRegistro::~SelecaoRegistro() = default;

void SelecaoRegistro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centred on the screen rather than on the window that opened it.
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// Copies the code before accept() closes the dialog. Without a current row the dialog still
// closes, with escolha_ empty.
void SelecaoRegistro::sb_confirmaClick() {
    const QModelIndex atual = ui_->dbg_registro->currentIndex();
    if (atual.isValid()) escolha_ = modelo_->linha(atual.row()).COD_REGISTRO;
    accept();
}

// escolhe_em reads escolha() and not the result of exec(), so leaving escolha_ untouched is what
// reports that nothing was chosen.
void SelecaoRegistro::sb_saidaClick() { reject(); }

TF_SELCHEQUE::TF_SELCHEQUE(std::vector<RegistroAtivo> ativos, QWidget* pai)
    : SelecaoRegistro("F_SELCHEQUE", QStringLiteral("Registro de Cheque"), QStringLiteral("Confirma seleção do cheque"),
                      {{QStringLiteral("CPF / CNPJ"), &RegistroAtivo::CIC},
                       {QStringLiteral("Nome"), &RegistroAtivo::NOME},
                       {QStringLiteral("Banco"), &RegistroAtivo::BANCO},
                       {QStringLiteral("Agência"), &RegistroAtivo::AGENCIA},
                       {QStringLiteral("Num.Cheque"), &RegistroAtivo::CHEQUE},
                       {QStringLiteral("Vr.Cheque"), &RegistroAtivo::VR_CHEQUE},
                       {QStringLiteral("Vencimento"), &RegistroAtivo::DT_VENCIMENTO},
                       {QStringLiteral("Denuncia"), &RegistroAtivo::DT_DENUNCIA}},
                      std::move(ativos), pai) {}

// The debt's value comes from VR_CHEQUE, the same field the cheque list shows as "Vr.Cheque".
TF_SELSCPC::TF_SELSCPC(std::vector<RegistroAtivo> ativos, QWidget* pai)
    : SelecaoRegistro("F_SELSCPC", QStringLiteral("Registro no SCPC"), QStringLiteral("Confirma seleção do devedor"),
                      {{QStringLiteral("CPF / CNPJ"), &RegistroAtivo::CIC},
                       {QStringLiteral("Nome"), &RegistroAtivo::NOME},
                       {QStringLiteral("Valor"), &RegistroAtivo::VR_CHEQUE},
                       {QStringLiteral("Registro Geral"), &RegistroAtivo::RG},
                       {QStringLiteral("Nascimento"), &RegistroAtivo::DT_NASCIMENTO},
                       {QStringLiteral("Nome Mãe"), &RegistroAtivo::NOME_MAE},
                       {QStringLiteral("Nome Pai"), &RegistroAtivo::NOME_PAI},
                       {QStringLiteral("Contrato"), &RegistroAtivo::CONTRATO},
                       {QStringLiteral("Vencimento"), &RegistroAtivo::DT_VENCIMENTO},
                       {QStringLiteral("Denúncia"), &RegistroAtivo::DT_DENUNCIA}},
                      std::move(ativos), pai) {}

}  // namespace registro
