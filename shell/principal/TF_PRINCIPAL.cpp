/*
 * Runs the application's main window: start-up, sign-on, menus, status bar and the opening of
 * screens. Inicia() connects the database, reads PARAM and signs the operator on, in that order,
 * because each step uses the result of the one before. A menu click arrives in dispara() by entry
 * name, passes the rights check where the entry has one, and ends in mostra(), which displays the
 * screen built by its registered factory. The session is an immutable shared object that is
 * replaced rather than edited, so open screens keep the one they were given. Menu flags change in
 * menu_ first and reach the actions through aplica_menu().
 */
#include "shell/principal/TF_PRINCIPAL.h"

#include <QAction>

#include <cstdlib>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include "shell/principal/AjusteControles.h"
#include "shell/principal/BarraStatus.h"
#include "seguranca/ChaveSenha.h"
#include "seguranca/TF_ACESSO.h"
#include "seguranca/TF_ALTSENHA.h"
#include "seguranca/TF_USUARIOSENHA.h"
#include "shell/comum/EncerramentoPorSinal.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/RegrasConexao.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/ImagemInicial.h"
#include "shell/nucleo/MedicaoPartida.h"
#include "shell/nucleo/VerificacaoVersao.h"
#include "ui_TF_PRINCIPAL.h"

namespace principal {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Places of the start picture and its two labels, by screen resolution.
struct Posicoes {
    QPoint imagem, sistema, contato;
};
const Posicoes POSICOES_800 = {{214, 72}, {157, 391}, {237, 423}};
// Each place is the 800 one moved by 120 to the right and 80 down: the picture goes from (214, 72)
// to (334, 152).
const Posicoes POSICOES_1024 = {{334, 152}, {277, 471}, {357, 503}};

}  // namespace

TF_PRINCIPAL::TF_PRINCIPAL(nucleo::TDM_global& dm, QWidget* pai, const quiral::Relogio& relogio)
    : QMainWindow(pai), dm_(dm), calendario_(relogio), ui_(std::make_unique<Ui::TF_PRINCIPAL>()) {
    ui_->setupUi(this);
    setMenuBar(ui_->mm_principal);

    // The labels are children of the MDI area's viewport, the surface the child windows also live
    // on. That is why they are lowered below: otherwise they could cover an open screen.
    QWidget* fundo = ui_->mdi_principal->viewport();
    im_inicial_ = new QLabel(fundo);
    im_inicial_->setObjectName("im_inicial");
    im_inicial_->setFixedSize(347, 306);
    im_inicial_->setAlignment(Qt::AlignCenter);
    im_inicial_->setAttribute(Qt::WA_TranslucentBackground);
    lb_sistema_ = new QLabel(QStringLiteral("SISTEMA GESTOR DE CRÉDITO"), fundo);
    lb_sistema_->setObjectName("lb_sistema");
    lb_sistema_->setStyleSheet("font-weight: bold; font-size: 16pt; color: #000080;");
    lb_sistema_->adjustSize();
    lb_contato_ = new QLabel(fundo);
    lb_contato_->setObjectName("lb_contato");
    Define_contato(QString());
    for (QLabel* l : {im_inicial_, lb_sistema_, lb_contato_}) l->lower();

    monta_menu();
    monta_barra_status();

    relogio_ = new QTimer(this);
    relogio_->setObjectName("tm_relogio");
    connect(relogio_, &QTimer::timeout, this, &TF_PRINCIPAL::atualiza_relogio);
    relogio_->start(1000);

    // The file choice and the running of the sign-on dialog are held in replaceable members; these
    // are their defaults. Cancelling the dialog yields an empty string, which Localiza_servidor()
    // takes as giving up.
    escolhe_banco = [this] {
        QFileDialog dialogo(this, QString(), QString(), QStringLiteral("Banco de dados (*.gdb);;Todos (*)"));
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setDefaultSuffix(QStringLiteral("gdb"));
        dialogo.selectFile(QStringLiteral("Dados"));
        return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles().value(0) : QString();
    };
    executa_acesso = [](seguranca::TF_ACESSO& acesso) { acesso.exec(); };

    // Whether an entry can be used depends on its screen being registered, so the enabled states
    // are worked out again whenever the registry reports a change.
    observador_telas_ = nucleo::RegistroTelas::observa([this] { aplica_menu(); });
}

TF_PRINCIPAL::~TF_PRINCIPAL() {
    // The observer holds `this`. Left registered, it would call aplica_menu() on a destroyed
    // window at the next change of the registry.
    nucleo::RegistroTelas::deixa_de_observar(observador_telas_);
    // An exception leaving a destructor would terminate the process, so a failed release of the
    // database is swallowed.
    try {
        dm_.Encerra();
    } catch (...) {
        // The process is ending; there is nobody left to tell.
    }
}

QMdiArea* TF_PRINCIPAL::mdi() const { return ui_->mdi_principal; }

// ---- start-up -------------------------------------------------------------------------------

bool TF_PRINCIPAL::Inicia() {
    Posiciona_inicial();
    if (!Conecta_banco()) {
        quiral::Mensagem::erro(quiral::titulo_atencao,
                               QStringLiteral("Não foi possível estabelecer conexão com o servidor."));
        Encerra_programa();
        return false;
    }
    // A signal from the system ends the run without the exit question, database released.
    quiral::Encerra_por_sinal(this, [this] {
        dm_.Encerra();
        // _Exit() runs no destructors, so the release that ~TF_PRINCIPAL() would do has to happen
        // explicitly beforehand.
        std::_Exit(0);
    });
    // PARAM has to be there before the sign-on, which takes the picture folder and the session's
    // settings from it. The permission query must exist before Habilita_menus() uses it.
    dm_.Le_param();
    dm_.qr_permissao = std::make_unique<nucleo::ConsultaPermissao>(dm_.IBT_sorvaneconsulta());
    // On refusal Efetua_acesso() has already told the operator and ended the program, so only the
    // result is passed on.
    if (!Efetua_acesso()) return false;
    nucleo::Carrega_imagem_inicial(im_inicial_, q(dm_.qr_param->DIR_IMAGEM));
    tb_usuariosenha_.esvazia();
    return true;
}

void TF_PRINCIPAL::Posiciona_inicial() {
    // Any resolution other than 1024x768 falls back to the 800 layout.
    const auto& p = configuracao_.resolucao() == quiral::Resolucao::R1024x768 ? POSICOES_1024 : POSICOES_800;
    im_inicial_->move(p.imagem);
    lb_sistema_->move(p.sistema);
    lb_contato_->move(p.contato);
}

bool TF_PRINCIPAL::Conecta_banco() {
    auto& banco = dm_.IB_sorvaneconsulta;
    // Starts from a closed connection, so the settings defined below apply to the one about to be
    // opened.
    if (banco.conectada()) banco.desconecta();
    quiral::DadosConexao dados;
    const bool lida = quiral::executa_acao(this, [&] {
        dados = quiral::conexao_da_configuracao(configuracao_, quiral::Implantacao::da_instalacao());
    });
    // The site key is taken over whenever the configuration could be read, even if it names no
    // database and the operator has to pick the file.
    if (lida) banco.define_chave_site(dados.chave_site);
    if (lida && dados.configurada()) {
        banco.define_parametros(dados.parametros);
        banco.define_nome(dados.nome);
    } else {
        // If the operator gives up there, no new name is set; the attempt below is still made, and
        // a failure comes back as false.
        Localiza_servidor();
    }
    try {
        banco.conecta();
        dm_.IBT_sorvaneconsulta().inicia();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_PRINCIPAL::Localiza_servidor() {
    // Until the operator picks the file the program will open, or gives up.
    for (;;) {
        const QString arquivo = escolhe_banco ? escolhe_banco() : QString();
        if (arquivo.isEmpty()) return;
        const quiral::BancoEscolhido escolha = quiral::avalia_banco_escolhido(arquivo.toStdString());
        if (!escolha.aceito) {
            quiral::Mensagem::aviso(quiral::titulo_atencao, q(escolha.motivo));
            continue;
        }
        // The outcome of saving is not looked at: the chosen database is named on the next line
        // either way, so this run does not depend on the stored setting.
        quiral::executa_acao(this, [&] { configuracao_.grava(quiral::chaves::endereco, q(escolha.pasta)); });
        dm_.IB_sorvaneconsulta.define_nome(quiral::nome_banco(escolha.pasta));
        return;
    }
}

void TF_PRINCIPAL::Define_contato(const QString& texto) {
    lb_contato_->setText(texto);
    lb_contato_->adjustSize();
    lb_contato_->setVisible(!texto.isEmpty());   // an empty label would still take its place
}

QString TF_PRINCIPAL::Le_ini(const QString& secao, const QString& chave, bool avisa) const {
    return configuracao_.Le_ini(secao, chave, avisa);
}

void TF_PRINCIPAL::Grava_ini(const QString& secao, const QString& chave, const QString& valor) const {
    configuracao_.Grava_ini(secao, chave, valor);
}

// ---- sign-on and menus ----------------------------------------------------------------------

bool TF_PRINCIPAL::Efetua_acesso() {
    // The old session goes before the dialog opens, so during the sign-on nobody counts as signed
    // on and Ao_ativar() starts no version check. Clearing the second flag makes the check due
    // again for the new operator.
    sessao_.reset();
    versao_verificada_ = false;
    QString nome_digitado;
    std::optional<nucleo::Operador> operador;
    std::string chave;
    // If the key cannot be obtained, the dialog is not opened and `operador` stays empty, which
    // ends below as a denied access.
    if (quiral::executa_acao(this, [&] { chave = seguranca::Chave_senha_instalacao(); })) {
        seguranca::TF_ACESSO acesso(dm_.IBT_sorvaneconsulta(), chave, q(dm_.qr_param->DIR_IMAGEM), this);
        executa_acesso(acesso);
        nome_digitado = acesso.nome_digitado();
        operador = acesso.operador();
    }
    paineis_[BarraStatus::USUARIO]->setText(BarraStatus::Usuario(nome_digitado));
    paineis_[BarraStatus::DATA]->setText(BarraStatus::Data_longa(calendario_.hoje()));

    // A start-up measurement ends here whatever the sign-on result was, ahead of the denial
    // message, which would wait for a click.
    if (nucleo::MedicaoPartida::ativa()) {
        Encerra_programa();
        return false;
    }
    if (!operador) {
        versao_verificada_ = true;
        quiral::Mensagem::erro(quiral::titulo_atencao, QStringLiteral("Acesso negado."));
        Encerra_programa();
        return false;
    }
    // Enabling the menus queries the database, so a connection found closed at this point is
    // opened again and IBT_sorvaneconsulta started, as in Conecta_banco().
    if (!dm_.IB_sorvaneconsulta.conectada()) {
        dm_.IB_sorvaneconsulta.conecta();
        dm_.IBT_sorvaneconsulta().inicia();
    }
    sessao_ = std::make_shared<const nucleo::Sessao>(nucleo::Monta_sessao(*operador, *dm_.qr_param, dm_.pasta_instalacao()));
    paineis_[BarraStatus::ACESSO]->setText(BarraStatus::Acesso(sessao_->param.forma_acesso));
    atualiza_papel();
    Habilita_menus();
    if (dm_.qr_param->CONSULTA_PARAMETRIZADA) menu_.Ativa_parametrizada();
    if (quiral::Implantacao::da_instalacao().registro_habilitado()) menu_.Mostra_registro();
    // Habilita_menus() has already applied the flags once, but the two calls after it change
    // visibility in the tree only, so the actions need another pass.
    aplica_menu();
    return true;
}

// An empty result means the profile has no access to the screen, and callers then stop quietly.
// Asking before anybody has signed on is a misuse and throws instead.
std::optional<nucleo::Direitos> TF_PRINCIPAL::Verifica_permissao(const std::string& tela) {
    if (!dm_.qr_permissao || !sessao_) throw std::logic_error("Verifica_permissao: nobody signed on");
    return nucleo::Verifica_permissao(*dm_.qr_permissao, sessao_->operador.cod_perfil, tela);
}

void TF_PRINCIPAL::Habilita_menus() {
    const int perfil = sessao_ ? sessao_->operador.cod_perfil : 0;
    // The mere existence of a rights record enables the product; what it grants in detail matters
    // only once the screen is opened. Without a session, profile 0 is asked.
    menu_.Habilita_menus(
        [&](const std::string& tela) { return dm_.qr_permissao->consulta(perfil, tela).has_value(); });
    aplica_menu();
}

void TF_PRINCIPAL::Solicita_usuario_senha() {
    seguranca::Solicita_usuario_senha(dm_.IBT_sorvaneconsulta(), dm_.qr_param->OCULTA_SENHA, tb_usuariosenha_, this);
}

nucleo::SessaoCompartilhada TF_PRINCIPAL::Sessao_da_consulta() {
    // Without the extra identification the consultation shares the current session. Otherwise it
    // gets a copy of its own carrying the user and password, and sessao_ stays without them.
    if (!sessao_->param.EXIGE_USUARIO_SENHA) return sessao_;
    Solicita_usuario_senha();   // checked there: a refusal ends the menu handler
    return std::make_shared<const nucleo::Sessao>(
        nucleo::Com_operador_bureau(*sessao_, tb_usuariosenha_.USUARIO, tb_usuariosenha_.SENHA));
}

void TF_PRINCIPAL::dispara(const std::string& nome) {
    // An unknown name throws std::out_of_range here, outside executa_acao(). The reference stays
    // valid through the handlers, even a new sign-on, because they change flags in the tree and
    // not its entries.
    const ItemMenu& item = menu_.item(nome);
    // Tested again at the moment of the call, so the command is held to the current flags and
    // registry however it was triggered.
    if (!menu_.disponivel(item)) return;
    quiral::executa_acao(this, [&] {
        switch (item.comando) {
            case ComandoMenu::Consulta: Consulta(*item.consulta); break;
            case ComandoMenu::Tela: Abre_tela(item); break;
            case ComandoMenu::AlteraSenha: Altera_senha(); break;
            case ComandoMenu::Logoff: Efetua_acesso(); break;
            case ComandoMenu::Saida: close(); break;
            case ComandoMenu::Atualizacao: Verifica_versao(); break;
            case ComandoMenu::Submenu:
            case ComandoMenu::Separador: break;
        }
    });
}

void TF_PRINCIPAL::Consulta(const nucleo::EntradaConsulta& entrada) {
    // Comes before the rights check, so where PARAM demands user and password the operator is
    // asked for them first, even if the profile is then refused.
    const nucleo::SessaoCompartilhada sessao = Sessao_da_consulta();
    std::optional<nucleo::Direitos> direitos;
    // All listed screens must be granted, and the rights of the last one are passed on: with A and
    // B listed, a refusal of either stops the call, and otherwise the screen works with B's
    // rights. An empty list leaves default rights.
    for (const auto& tela : entrada.telas)
        if (!(direitos = Verifica_permissao(tela))) return;
    const nucleo::FabricaTela* fabrica = nucleo::RegistroTelas::procura(entrada.instancia);
    if (!fabrica) return;
    nucleo::ContextoTela contexto = contexto_tela(direitos.value_or(nucleo::Direitos{}));
    // contexto_tela() filled in the window's session; this puts in the one that may carry the
    // operator's extra identification.
    contexto.sessao = sessao;
    contexto.produto = entrada.produto;
    QWidget* tela = fabrica->cria(contexto, this);
    // Has to precede mostra(), which for a modal screen returns only after the screen has been
    // closed.
    Aplica_ajuste(tela, Plano_ajuste(entrada, dm_.qr_param->UTILIZA_LEITORA));
    tela->setWindowTitle(q(entrada.titulo_janela));
    mostra(tela, fabrica->exibicao);
}

void TF_PRINCIPAL::Abre_tela(const ItemMenu& item) {
    // The control panel may have changed PARAM, the paper screen the paper: they are read
    // again however the screen ended.
    const auto rele = [&] {
        if (item.rele_param) Rele_param();
        if (item.rele_papel) atualiza_papel();
    };
    try {
        Abre_tela_gatilhada(item);
    } catch (...) {
        rele();
        // Passed on after the re-reading, so that the executa_acao() in dispara() still receives
        // the error.
        throw;
    }
    rele();
}

// The tests run from connection to rights to registry. Only the connection test raises a message;
// a missing right or an unregistered screen just opens nothing. An entry without gate code gets
// default rights.
void TF_PRINCIPAL::Abre_tela_gatilhada(const ItemMenu& item) {
    if (item.exige_banda_larga && !dm_.qr_param->banda_larga())
        throw quiral::Erro("Disponível somente para conexão TCP/Banda larga");
    nucleo::Direitos direitos;
    if (!item.tela.empty()) {
        const auto concedidos = Verifica_permissao(item.tela);
        if (!concedidos) return;
        direitos = *concedidos;
    }
    const nucleo::FabricaTela* fabrica = nucleo::RegistroTelas::procura(item.instancia);
    if (!fabrica) return;
    mostra(fabrica->cria(contexto_tela(direitos), this), fabrica->exibicao);
}

void TF_PRINCIPAL::Rele_param() {
    // The control panel may have changed the access mode: the status bar follows the row.
    // Screens opened from now on get the new settings; those open keep the session they have.
    const db::Param& param = dm_.Le_param();
    // The operator is carried over from the old session, so nobody has to sign on again. With no
    // session there is nothing to rebuild, yet the panel below is still updated.
    if (sessao_)
        sessao_ = std::make_shared<const nucleo::Sessao>(nucleo::Monta_sessao(sessao_->operador, param, dm_.pasta_instalacao()));
    paineis_[BarraStatus::ACESSO]->setText(BarraStatus::Acesso(param.forma_acesso));
}

nucleo::ContextoTela TF_PRINCIPAL::contexto_tela(nucleo::Direitos direitos) const {
    // The bureau link goes out as a plain pointer whose owner remains dm_, so a screen must not
    // delete it. The product is left empty for Consulta() to fill in.
    return {dm_, dm_.ligacao_bureau.get(), calendario_, sessao_, direitos, {}};
}

void TF_PRINCIPAL::Altera_senha() {
    seguranca::TF_ALTSENHA altsenha(dm_.IBT_sorvaneconsulta(), seguranca::Chave_senha_instalacao(), this);
    altsenha.exec();
}

// Read with the warn flag every time, so a missing file or key is told here as well.
void TF_PRINCIPAL::atualiza_papel() {
    paineis_[BarraStatus::PAPEL]->setText(BarraStatus::Papel(configuracao_.le(quiral::chaves::tamanho_papel, true)));
}

// Takes charge of deleting the screen in each of its branches, so the caller must not touch the
// pointer afterwards. A modal screen holds the caller until it is closed; the other two kinds
// return at once.
void TF_PRINCIPAL::mostra(QWidget* tela, nucleo::ExibicaoTela exibicao) {
    switch (exibicao) {
        case nucleo::ExibicaoTela::Filha: {
            tela->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow* janela = ui_->mdi_principal->addSubWindow(tela);
            janela->show();
            break;
        }
        case nucleo::ExibicaoTela::Modal: {
            if (auto* dialogo = qobject_cast<QDialog*>(tela)) {
                dialogo->exec();
                // exec() only hides the dialog when it ends, and this branch sets no
                // delete-on-close, so it is deleted here.
                delete dialogo;
                break;
            }
            // Qt::Window keeps the screen a top-level window; with a parent alone it would be
            // embedded in the main window.
            tela->setParent(this, Qt::Window);
            // The wait below ends on the destroyed signal. Without this attribute, closing would
            // merely hide the widget and the loop would go on running.
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->setWindowModality(Qt::ApplicationModal);
            QEventLoop espera;
            connect(tela, &QObject::destroyed, &espera, &QEventLoop::quit);
            tela->show();
            espera.exec();
            break;
        }
        case nucleo::ExibicaoTela::Avulsa:
            tela->setParent(this, Qt::Window);
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->show();
            break;
    }
}

void TF_PRINCIPAL::Encerra_programa() {
    // Must be set before close(), because closeEvent() would otherwise ask the exit question and
    // the operator could refuse.
    encerrado_ = true;
    close();
    // Only a running loop can be left; exit() without one would make every later modal loop
    // return at once. At start-up the caller returns instead.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

// ---- window events --------------------------------------------------------------------------

void TF_PRINCIPAL::closeEvent(QCloseEvent* evento) {
    if (encerrado_) {
        evento->accept();
        return;
    }
    if (!quiral::Mensagem::pergunta(QStringLiteral("Deseja realmente sair do sistema ?"),
                                    QStringLiteral("Saída"), quiral::Botao::Nao)) {
        evento->ignore();
        return;
    }
    // Remembers the consent, so a further close event is accepted without a second question.
    encerrado_ = true;
    evento->accept();
}

void TF_PRINCIPAL::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // This event also comes when the window loses activation, hence the isActiveWindow() test. It
    // can arrive before Inicia() has read PARAM too, which Ao_ativar() relies on.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && dm_.qr_param)
        Ao_ativar();
}

void TF_PRINCIPAL::Ao_ativar() {
    // Limits the check to once per sign-on, as Efetua_acesso() clears the flag.
    if (versao_verificada_ || !sessao_) return;
    // Leaves the flag unset, so the connection is looked at again at the next activation and a
    // change to broadband can still start the check.
    if (!dm_.qr_param->banda_larga()) return;
    Verifica_versao();
}

void TF_PRINCIPAL::Verifica_versao() {
    const auto& verificacao = nucleo::Verificacao_versao();
    if (!verificacao) {
        versao_verificada_ = true;   // no update check installed: nothing to run
        return;
    }
    // The check waits on the network with events flowing: a second activation meanwhile must
    // not start another one.
    if (verificando_versao_) return;
    verificando_versao_ = true;
    bool encerra = false;
    quiral::executa_acao(this, [&] { encerra = verificacao(contexto_tela(), this); });
    verificando_versao_ = false;
    // Set whether or not the check succeeded, so a failure is not repeated at each activation.
    // `encerra` is then still false and the program carries on.
    versao_verificada_ = true;
    if (encerra) Encerra_programa();
}

// ---- menus and status bar -------------------------------------------------------------------

void TF_PRINCIPAL::monta_menu() {
    monta_itens(ui_->mm_principal, menu_.raiz());
    // New actions start out visible and enabled, so the tree's flags have to be applied once after
    // building.
    aplica_menu();
}

// Calls itself for each submenu, with the new QMenu as destination, so the widgets nest like the
// tree. The menu's own action stands for it in the parent and in acoes_.
void TF_PRINCIPAL::monta_itens(QWidget* destino, const std::vector<ItemMenu>& itens) {
    for (const auto& item : itens) {
        QAction* acao = nullptr;
        switch (item.comando) {
            case ComandoMenu::Submenu: {
                auto* submenu = new QMenu(q(item.titulo), destino);
                submenu->setObjectName(q(item.nome));
                monta_itens(submenu, item.itens);
                acao = submenu->menuAction();
                break;
            }
            case ComandoMenu::Separador:
                acao = new QAction(destino);
                acao->setSeparator(true);
                break;
            default: {
                acao = new QAction(q(item.titulo), destino);
                if (!item.atalho.empty()) acao->setShortcut(QKeySequence(q(item.atalho)));
                // The click handler captures a copy of the name rather than a reference to the
                // entry, and dispara() looks the entry up afresh, so it sees the current flags.
                const std::string nome = item.nome;
                connect(acao, &QAction::triggered, this, [this, nome] { dispara(nome); });
                break;
            }
        }
        acao->setObjectName(q(item.nome));
        destino->addAction(acao);
        acoes_[item.nome] = acao;
    }
}

void TF_PRINCIPAL::aplica_menu() {
    // A std::function because the lambda has to call itself for nested entries. at() throws if an
    // entry has no action, so an entry added to the tree after monta_menu() would fail here.
    std::function<void(const std::vector<ItemMenu>&)> aplica = [&](const std::vector<ItemMenu>& itens) {
        for (const auto& item : itens) {
            QAction* acao = acoes_.at(item.nome);
            acao->setVisible(item.visivel);
            acao->setEnabled(menu_.disponivel(item));
            aplica(item.itens);
        }
    };
    aplica(menu_.raiz());
}

void TF_PRINCIPAL::monta_barra_status() {
    const auto& paineis = BarraStatus::Paineis();
    for (size_t i = 0; i < paineis.size(); ++i) {
        auto* painel = new QLabel(ui_->barra_status);
        painel->setObjectName(QStringLiteral("painel_%1").arg(i));
        // The designed width, unless this font needs more for the text (the clock, the date).
        painel->setMinimumWidth(paineis[i].largura);
        painel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        painel->setAlignment(Qt::AlignVCenter | (paineis[i].centralizado ? Qt::AlignHCenter : Qt::AlignLeft));
        ui_->barra_status->addWidget(painel);
        paineis_[i] = painel;
    }
    paineis_[BarraStatus::VERSAO]->setText(BarraStatus::Versao());
    // Shows the time at once; the first tick of the timer comes only a second later.
    paineis_[BarraStatus::HORA]->setText(BarraStatus::Hora(calendario_.hora()));
}

void TF_PRINCIPAL::atualiza_relogio() {
    // Time and date come from a single reading, so at midnight the panels cannot show 00:00:00
    // beside the old day.
    const QDateTime agora = calendario_.agora();
    paineis_[BarraStatus::HORA]->setText(BarraStatus::Hora(agora.time()));
    // The date panel is empty until the sign-on fills it and is left so. From then on each tick
    // rewrites it, which turns the day over at midnight.
    if (!paineis_[BarraStatus::DATA]->text().isEmpty())
        paineis_[BarraStatus::DATA]->setText(BarraStatus::Data_longa(agora.date()));
}

}  // namespace principal
