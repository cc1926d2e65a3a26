/*
 * Runs the control panel dialog over an edited copy of the PARAM row. User input in the widgets
 * goes into edicao_, most of it at once, while the operator login and the two limits are checked
 * when their box is left and again on confirmation. Confirming writes the row, has the data module
 * read it again and closes; any other way out discards the edits. The screen resolution is
 * separate: it lives in the configuration file and is written whenever the dialog ends. The flags
 * conferindo_ and fechando_ keep focus changes from starting a check inside another check or
 * during closing.
 */
#include "config/TF_CONFIG.h"

#include "ui_TF_CONFIG.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QFileDialog>
#include <QFileInfo>

namespace config {

namespace {

QString q(const std::string& texto) { return QString::fromStdString(texto); }

// A null amount shows as an empty box, so it can be told apart from a stored zero.
QString valor_mostrado(const std::optional<db::Centavos>& valor) {
    return valor ? q(db::Formata_centavos(*valor)) : QString();
}

using P = db::Param;

}  // namespace

TF_CONFIG::TF_CONFIG(const nucleo::ContextoTela& contexto, quiral::ArquivoConfiguracao configuracao,
                     const QStringList& telefones, QWidget* pai)
    : QDialog(pai),
      contexto_(contexto),
      configuracao_(std::move(configuracao)),
      ui_(std::make_unique<Ui::TF_CONFIG>()),
      edicao_(EdicaoParam::Le(contexto.dm.IBT_sorvaneconsulta())) {
    ui_->setupUi(this);
    ui_->dblc_velocidade->addItems(Velocidades());
    for (int porta = 1; porta <= 9; ++porta) ui_->dbc_porta_com->addItem(QString::number(porta));
    ui_->dbc_telefone->addItems(telefones);
    rg_forma_acesso_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_forma_acesso, QStringList{"TCP/IP", "X25"});
    rg_conexao_tcp_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_conexao_tcp, QStringList{"Discada", "Banda Larga"});
    rg_tipo_discagem_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_tipo_discagem, QStringList{"Pulso", "Tom"});
    using quiral::Resolucao;
    // The starting choice comes from the configuration file, not from PARAM, so changing it never
    // makes edicao_ differ; done() saves it.
    rg_resolucao_ = std::make_unique<quiral::GrupoOpcoes>(
        ui_->rg_resolucao,
        QStringList{quiral::texto_resolucao(Resolucao::R800x600), quiral::texto_resolucao(Resolucao::R1024x768)},
        configuracao_.resolucao() == Resolucao::R1024x768 ? 1 : 0);

    // One table serves both directions: the loop below carries typing into the row, and Mostra()
    // fills the boxes from it. A plain text column needs only an entry here. The login and the
    // limits stay out because they are checked before being stored.
    textos_ = {{ui_->dbe_nome_fantasia, &P::NOME_FANTASIA}, {ui_->dbe_dir_trabalho, &P::DIR_TRABALHO},
               {ui_->dbe_dir_imagem, &P::DIR_IMAGEM},       {ui_->dbe_senha, &P::SENHA},
               {ui_->dbe_host, &P::HOST},                   {ui_->dbe_porta, &P::PORTA},
               {ui_->dbe_provedor, &P::PROVEDOR},           {ui_->dbe_linha_externa, &P::LINHA_EXTERNA},
               {ui_->dbe_niu_1, &P::NIU_1},                 {ui_->dbe_senha_niu_1, &P::SENHA_NIU_1},
               {ui_->dbe_dte, &P::DTE},                     {ui_->dbe_str_inicializacao, &P::STR_INICIALIZACAO}};
    // textEdited fires for typing but not for setText, so filling the boxes in Mostra() does not
    // count as an edit.
    for (const Campo& campo : textos_)
        connect(campo.caixa, &QLineEdit::textEdited, this,
                [this, campo](const QString& texto) { edicao_.define(campo.coluna, texto.toStdString()); });
    // Checked when the box is left: a refused value is not taken.
    connect(ui_->dbe_usuario, &QLineEdit::editingFinished, this, &TF_CONFIG::Aceita_usuario);
    for (auto [caixa, coluna] : {std::pair{ui_->dbe_vr_limite_bacen, &P::VR_LIMITE_BACEN},
                                 std::pair{ui_->dbe_vr_limite_confirmei, &P::VR_LIMITE_CONFIRMEI}})
        connect(caixa, &QLineEdit::editingFinished, this, [this, caixa, coluna] { Aceita_valor(caixa, coluna); });

    // clicked is used because setChecked() does not emit it, so loading the row does not write
    // back into it. Enabling is applied again after each click, since gb_limites follows
    // CONSULTA_PARAMETRIZADA.
    for (auto [caixa, coluna] : {std::pair{ui_->dbc_utiliza_leitora, &P::UTILIZA_LEITORA},
                                 std::pair{ui_->dbc_exige_usuario_senha, &P::EXIGE_USUARIO_SENHA},
                                 std::pair{ui_->dbc_oculta_senha, &P::OCULTA_SENHA},
                                 std::pair{ui_->dbc_consulta_parametrizada, &P::CONSULTA_PARAMETRIZADA}})
        connect(caixa, &QCheckBox::clicked, this, [this, coluna](bool marcada) {
            edicao_.define(coluna, marcada);
            Aplica_habilitacao();
        });
    liga(*rg_forma_acesso_, &P::FORMA_ACESSO);
    liga(*rg_conexao_tcp_, &P::CONEXAO_TCP);
    liga(*rg_tipo_discagem_, &P::TIPO_DISCAGEM);
    // The speed is stored as its list position, while the port below is stored as its text:
    // choosing "9600" stores "5", choosing port "3" stores "3".
    connect(ui_->dblc_velocidade, &QComboBox::activated, this,
            [this](int posicao) { edicao_.define(&P::VELOCIDADE, std::to_string(posicao)); });
    connect(ui_->dbc_porta_com, &QComboBox::activated, this,
            [this](int posicao) { edicao_.define(&P::PORTA_COM, ui_->dbc_porta_com->itemText(posicao).toStdString()); });
    connect(ui_->dbc_telefone, &QComboBox::activated, this,
            [this](int posicao) { edicao_.define(&P::TELEFONE, ui_->dbc_telefone->itemText(posicao).toStdString()); });
    // The phone box is editable, so typing needs its own connection beside the choice from the
    // list above.
    connect(ui_->dbc_telefone->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& texto) { edicao_.define(&P::TELEFONE, texto.toStdString()); });
    // Both steps are needed: setText does not emit textEdited, so the box alone would not change
    // the row.
    connect(ui_->lb_disponibilidade, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        edicao_.define(&P::PROVEDOR, item->text().toStdString());
        ui_->dbe_provedor->setText(item->text());
    });

    // Kept as a replaceable callable, so Escolhe_pasta does not depend on a real file dialog being
    // open.
    escolhe_arquivo = [this](const QString& titulo) {
        return QFileDialog::getOpenFileName(this, titulo, QString(), QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    connect(ui_->sb_dir_trabalho, &QAbstractButton::clicked, this,
            [this] { Escolhe_pasta(ui_->dbe_dir_trabalho, &P::DIR_TRABALHO, ui_->lb_dir_trabalho->text()); });
    connect(ui_->sb_dir_imagem, &QAbstractButton::clicked, this,
            [this] { Escolhe_pasta(ui_->dbe_dir_imagem, &P::DIR_IMAGEM, ui_->lb_dir_imagem->text()); });
    connect(ui_->sb_disponibilidade, &QAbstractButton::clicked, this, &TF_CONFIG::sb_disponibilidadeClick);
    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &TF_CONFIG::sb_confirmaClick);
    connect(ui_->sb_retorna, &QAbstractButton::clicked, this, &TF_CONFIG::sb_retornaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_retorna);
    quiral::instala_enter_proximo(this);

    // Comes last because it uses textos_ and the option groups built above.
    Mostra();
}

TF_CONFIG::~TF_CONFIG() {
    // The boxes lose the focus while the window is torn down.
    fechando_ = true;
    // The child boxes are deleted by the QWidget destructor, after edicao_ and the other members
    // are gone. An editingFinished sent by a box losing the focus then must no longer reach this
    // object.
    for (QLineEdit* caixa : {ui_->dbe_usuario, ui_->dbe_vr_limite_bacen, ui_->dbe_vr_limite_confirmei})
        disconnect(caixa, nullptr, this, nullptr);
}

// Stores the clicked position as text, then updates the dependent groups. Clicking "Banda Larga"
// gives position 1, so CONEXAO_TCP becomes "1" and the dial-up groups are disabled.
void TF_CONFIG::liga(quiral::GrupoOpcoes& grupo, std::string db::Param::*coluna) {
    connect(grupo.botoes(), &QButtonGroup::idClicked, this, [this, coluna](int posicao) {
        edicao_.define(coluna, std::to_string(posicao));
        Aplica_habilitacao();
    });
}

// Copies the row to the widgets without changing the row. A stored value that no choice matches is
// therefore displayed as a fallback but kept as it is until the user picks something.
void TF_CONFIG::Mostra() {
    const db::Param& p = edicao_.param();
    for (const Campo& campo : textos_) campo.caixa->setText(q(p.*campo.coluna));
    ui_->dbe_usuario->setText(q(p.USUARIO));
    ui_->dbe_vr_limite_bacen->setText(valor_mostrado(p.VR_LIMITE_BACEN));
    ui_->dbe_vr_limite_confirmei->setText(valor_mostrado(p.VR_LIMITE_CONFIRMEI));
    ui_->dbc_utiliza_leitora->setChecked(p.UTILIZA_LEITORA);
    ui_->dbc_exige_usuario_senha->setChecked(p.EXIGE_USUARIO_SENHA);
    ui_->dbc_oculta_senha->setChecked(p.OCULTA_SENHA);
    ui_->dbc_consulta_parametrizada->setChecked(p.CONSULTA_PARAMETRIZADA);
    // A stored "1" is the second choice; anything else shows the first.
    rg_forma_acesso_->marca(p.FORMA_ACESSO == "1" ? 1 : 0);
    // Here the fallback is the second choice: only "0" shows "Discada", the same test that enables
    // the dial-up groups.
    rg_conexao_tcp_->marca(p.CONEXAO_TCP == "0" ? 0 : 1);
    rg_tipo_discagem_->marca(p.TIPO_DISCAGEM == "1" ? 1 : 0);
    // An unknown speed gives -1, which leaves the combo box with nothing selected; findText does
    // the same for an unknown port.
    ui_->dblc_velocidade->setCurrentIndex(Posicao_velocidade(p.VELOCIDADE).value_or(-1));
    ui_->dbc_porta_com->setCurrentIndex(ui_->dbc_porta_com->findText(q(p.PORTA_COM)));
    ui_->dbc_telefone->setEditText(q(p.TELEFONE));
    Aplica_habilitacao();
}

void TF_CONFIG::Aplica_habilitacao() {
    // Groups are looked up by object name, so a rule whose name matches no widget is skipped
    // silently. Renaming a group in the form means renaming it in Regras_habilitacao() too.
    for (const RegraHabilitacao& regra : Regras_habilitacao())
        if (auto* grupo = findChild<QWidget*>(QString::fromLatin1(regra.grupo)))
            grupo->setEnabled(regra.habilitado(edicao_.param()));
}

void TF_CONFIG::Aceita_usuario() {
    const QString texto = ui_->dbe_usuario->text();
    // Unchanged text is not checked again, so a login already stored can be passed over even if it
    // would be refused when typed. conferindo_ stops a second check when handling a refusal moves
    // the focus and the box emits editingFinished again.
    if (conferindo_ || fechando_ || texto.toStdString() == edicao_.param().USUARIO) return;
    conferindo_ = true;
    quiral::executa_acao(this, [&] {
        try {
            Confere_usuario_bureau(texto);
        } catch (const quiral::Erro& erro) {
            // recusa has to leave by exception: if it returned, the define below would store the
            // refused text.
            quiral::recusa(ui_->dbe_usuario, erro.texto());
        }
        edicao_.define(&P::USUARIO, texto.toStdString());
    });
    conferindo_ = false;
}

void TF_CONFIG::Aceita_valor(QLineEdit* caixa, Valor coluna) {
    if (conferindo_ || fechando_) return;
    conferindo_ = true;
    quiral::executa_acao(this, [&] {
        Le_valor(caixa, coluna);
        // An accepted amount is written back in its standard format; after a refusal this line is
        // not reached and the typed text stays for correction.
        caixa->setText(valor_mostrado(edicao_.param().*coluna));
    });
    conferindo_ = false;
}

void TF_CONFIG::Le_valor(QLineEdit* caixa, Valor coluna) {
    const db::LeituraCentavos leitura = db::Le_centavos(caixa->text().toStdString());
    if (!leitura.valida()) quiral::recusa(caixa, q(leitura.recusa));
    edicao_.define(coluna, leitura.valor);
}

// What is still being typed counts, checked as if the box had been left.
void TF_CONFIG::Aplica_pendentes() {
    // F1 can confirm while the cursor is still in a box, before editingFinished has been emitted.
    // Refusals are not caught for good here: they pass up through Confirma(), so nothing is
    // written. The login is checked first, then the limits, and the first refusal ends the pass.
    const QString usuario = ui_->dbe_usuario->text();
    if (usuario.toStdString() != edicao_.param().USUARIO) {
        try {
            Confere_usuario_bureau(usuario);
        } catch (const quiral::Erro& erro) {
            quiral::recusa(ui_->dbe_usuario, erro.texto());
        }
        edicao_.define(&P::USUARIO, usuario.toStdString());
    }
    for (auto [caixa, coluna] : {std::pair{ui_->dbe_vr_limite_bacen, &P::VR_LIMITE_BACEN},
                                 std::pair{ui_->dbe_vr_limite_confirmei, &P::VR_LIMITE_CONFIRMEI}})
        Le_valor(caixa, coluna);
}

// The user picks a file and its folder is what gets stored: choosing "/dados/fotos/a.jpg" gives
// "/dados/fotos/". An empty answer means the dialog was cancelled and leaves the row and the box
// alone.
void TF_CONFIG::Escolhe_pasta(QLineEdit* caixa, std::string db::Param::*coluna, const QString& titulo) {
    const QString arquivo = escolhe_arquivo(titulo);
    if (arquivo.isEmpty()) return;
    const QString pasta = QFileInfo(arquivo).absolutePath() + QLatin1Char('/');
    edicao_.define(coluna, pasta.toStdString());
    caixa->setText(pasta);
}

void TF_CONFIG::sb_disponibilidadeClick() {
    quiral::executa_acao(this, [this] {
        quiral::bureau::LigacaoVelune* ligacao = contexto_.ligacao;
        if (!ligacao) throw quiral::Erro("Biblioteca de comunicação não carregada.");
        // The call runs on the executor's worker thread while the window keeps handling events.
        // The executor takes one call at a time, so asking again before the answer arrives throws,
        // and executa_acao receives that exception.
        const std::string resposta = quiral::bureau::ExecutorChamada::executa(
            [ligacao] { return quiral::bureau::LigacaoVelune::chama<0>(ligacao->DialUPGetConexoes, {}); });
        // Cleared only once the answer is in, so a failed call leaves the names from the previous
        // one on screen.
        ui_->lb_disponibilidade->clear();
        ui_->lb_disponibilidade->addItems(Conexoes_discadas(resposta));
    });
}

void TF_CONFIG::sb_confirmaClick() {
    // The dialog closes only if the whole confirmation succeeded; after a refusal or a failed
    // write it stays open with the edits kept.
    if (quiral::executa_acao(this, [this] { Confirma(); })) accept();
}

// The order matters: pending text is taken and checked first, then the row is written, and only
// then does the data module read it again, so it picks up the new values. An exception in one step
// skips the rest.
void TF_CONFIG::Confirma() {
    Aplica_pendentes();
    // Moving the focus makes a limit box that was still active emit editingFinished, which puts
    // its amount in the standard format before the write.
    ui_->sb_confirma->setFocus();
    edicao_.Grava(contexto_.dm.IBT_sorvaneconsulta());
    contexto_.dm.Le_param();
}

void TF_CONFIG::sb_retornaClick() { reject(); }

// accept(), reject() and Esc all pass through here, which makes it the one place to drop unsaved
// edits. After a confirmation there is nothing to drop, because Grava() has already made both
// copies equal.
void TF_CONFIG::done(int resultado) {
    if (resultado != Accepted) edicao_.Cancela();
    const auto resolucao = rg_resolucao_->marcada() == 1 ? quiral::Resolucao::R1024x768 : quiral::Resolucao::R800x600;
    // The result is ignored: a failure to save the resolution does not keep the dialog open.
    quiral::executa_acao(this, [&] { configuracao_.grava(resolucao); });
    // Hiding the window takes the focus from the current box; with the flag set, the resulting
    // editingFinished starts no check and no refusal message.
    fechando_ = true;
    QDialog::done(resultado);
    fechando_ = false;
}

namespace {

// Deployment data: "X25"/"Telefones" in the deployment settings, separated by ";".
QStringList telefones_x25(const std::filesystem::path& pasta_instalacao) {
    const auto valor = quiral::Implantacao(pasta_instalacao / quiral::nomes::implantacao.toStdString())
                           .valor(quiral::chaves::telefones_x25);
    QStringList telefones;
    // "111; 222;" gives "111" and "222": the trailing separator adds no entry and the space is
    // trimmed.
    for (const QString& t : QString::fromStdString(valor).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        telefones << t.trimmed();
    return telefones;
}

// The constant exists for its initialiser, which registers the screen under "F_CONFIG" during
// static initialisation. The factory runs at each opening and takes the folder from the active
// session then, so the configuration file and the phone list follow that session's installation.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_CONFIG", {[](const nucleo::ContextoTela& c, QWidget* pai) {
                     const std::filesystem::path pasta = c.sessao_ativa().pasta_instalacao;
                     return new TF_CONFIG(
                         c, quiral::ArquivoConfiguracao(QString::fromStdString((pasta / quiral::nomes::configuracao.toStdString()).string())),
                         telefones_x25(pasta), pai);
                 },
                 nucleo::ExibicaoTela::Modal});

}  // namespace

}  // namespace config
