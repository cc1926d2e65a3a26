/*
 * Builds a working consultation environment for the screen tests: a data module over a test
 * database, a logged-in operator, and a choice of bureau library. A test picks the library with
 * one of the usa_ methods, then opens screens with abre, which hands them the context and keeps
 * them for the destructor. The library must be chosen first, because the context takes a raw
 * pointer to the current link and a later choice destroys that link. The remaining methods read
 * back what the screens stored in CONSULTA.
 */
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

#include "bureau/tests/apoio/ApoioBureau.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/telas/TelaExecucao.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include "shell/comum/Win1252.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/principal/AjusteControles.h"

#include <QApplication>
#include <QDate>

#include <filesystem>

using nucleo::ContextoTela;
using nucleo::TDM_global;
using nucleo::ConsultaPermissao;
using nucleo::EntradaConsulta;
namespace RegistroTelas = nucleo::RegistroTelas;
using principal::Plano_ajuste;
using principal::Aplica_ajuste;

// The order matters: the application object comes first, and the database is connected before the
// parameters are read from it. The LOGIN row has the same code as the user set in the state.
AmbienteConsulta::AmbienteConsulta() {
    garante_aplicacao();
    dm_ = std::make_unique<TDM_global>(pasta().string());
    conecta(dm_->IB_sorvaneconsulta);
    dm_->Le_param();
    dm_->Carrega_estado_param();
    dm_->qr_permissao = std::make_unique<ConsultaPermissao>(dm_->IBT_sorvaneconsulta());
    auto& e = dm_->estado;
    e.v_codusuario = 1;
    e.v_codperfil = 1;
    e.v_acesso_liberado = true;
    e.v_usuario = OPERADOR;
    e.v_senha = "segredo";
    executa(std::string("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO) VALUES (1, '") + OPERADOR + "', '" +
            NOME_OPERADOR + "')");
    std::filesystem::create_directories(pasta() / "Consulta");
}

// The screens go before the data module they refer to. One that has already closed and freed
// itself left a null pointer here, and deleting null does nothing.
AmbienteConsulta::~AmbienteConsulta() {
    for (auto& t : telas_) delete t.data();
    dm_.reset();
}

void AmbienteConsulta::usa_simulador(const simulador::teste::ProcessoSimulador& simulador) {
    estado().v_host = simulador.host();
    estado().v_porta = simulador.porta();
    dm_->ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(quiral::bureau::teste::biblioteca_velune());
}

// Leaves host and port as they are, unlike the other two.
void AmbienteConsulta::usa_velune() {
    dm_->ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(quiral::bureau::teste::biblioteca_velune());
}

void AmbienteConsulta::usa_gravador() {
    estado().v_host = "127.0.0.1";
    estado().v_porta = "8085";
    dm_->ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(quiral::bureau::teste::biblioteca_gravador());
}

QWidget* AmbienteConsulta::abre(const EntradaConsulta& entrada) {
    estado().v_produto = entrada.produto;
    QWidget* tela = RegistroTelas::procura(entrada.instancia)->cria(contexto(), nullptr);
    // Read at each opening, so a test can change the parameter before it opens a screen.
    db::Comando qr(transacao(), "SELECT UTILIZA_LEITORA FROM PARAM");
    qr.abre();
    qr.proximo();
    // The adjustment is applied before the screen is shown.
    Aplica_ajuste(tela, Plano_ajuste(entrada, qr.texto("UTILIZA_LEITORA") == "T"));
    tela->setWindowTitle(QString::fromStdString(entrada.titulo_janela));
    tela->show();
    // Focus checks through QApplication::focusWidget() need the screen's window to be active.
    QApplication::setActiveWindow(tela);
    processa_eventos();
    telas_.emplace_back(tela);
    return tela;
}

ContextoTela AmbienteConsulta::contexto() { return {*dm_, dm_->ligacao_bureau.get(), relogio}; }

// A null or another kind of widget gives a text no real answer would match, instead of a crash.
std::string AmbienteConsulta::retorno(QWidget* tela) {
    auto* t = qobject_cast<consulta::TelaExecucao*>(tela);
    return t ? t->retorno().toStdString() : "<sem tela>";
}

bool AmbienteConsulta::discando(QWidget* tela) {
    auto* t = qobject_cast<consulta::TelaExecucao*>(tela);
    return t && t->discando();
}

// Counts the rows a test inserted itself as well as those from a run.
int AmbienteConsulta::conta_consultas() {
    db::Comando qr(transacao(), "SELECT COUNT(*) AS N FROM CONSULTA");
    qr.abre();
    qr.proximo();
    return int(qr.inteiro("N"));
}

int AmbienteConsulta::ultimo_codigo() {
    db::Comando qr(transacao(), "SELECT MAX(COD_CONSULTA) AS C FROM CONSULTA");
    qr.abre();
    qr.proximo();
    return int(qr.inteiro("C"));
}

// Each column is read by its type and turned into text: VALOR in cents, so 1.234,57 gives
// "123457", and dates as dd/MM/yyyy, empty when null.
std::string AmbienteConsulta::coluna(int codigo, const std::string& nome) {
    db::Comando qr(transacao(), "SELECT * FROM CONSULTA WHERE COD_CONSULTA = :C");
    qr.define("C", int32_t(codigo));
    qr.abre();
    if (!qr.proximo()) return "<sem linha>";
    if (nome == "VALOR") return std::to_string(qr.centavos(nome).valor);
    if (nome == "DT_VENCIMENTO" || nome == "DATA") {
        auto d = qr.data(nome);
        return d ? QDate(d->ano, d->mes, d->dia).toString("dd/MM/yyyy").toStdString() : "";
    }
    if (nome == "TIPO_CONSULTA" || nome == "COD_USUARIO") return std::to_string(qr.inteiro(nome));
    return qr.texto(nome);
}

// Turns Windows-1252 arguments into UTF-8, so they can be compared with the literals of the tests.
std::vector<std::string> em_utf8(const std::vector<std::string>& argumentos) {
    std::vector<std::string> r;
    for (const auto& a : argumentos) r.push_back(quiral::win1252_para_utf8(a));
    return r;
}
