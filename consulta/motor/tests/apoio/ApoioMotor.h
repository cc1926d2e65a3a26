// Test support for the engine: a migrated database with its working folder and operator, a
// fixed clock, the configuration file, the bureau link bound to a chosen library, and a front
// end that records what the engine asked and told.
#pragma once

#include "consulta/motor/MotorConsulta.h"
#include "consulta/tests/apoio/BancoConsulta.h"

#include "bureau/tests/apoio/ApoioBureau.h"
#include "bureau/LigacaoVelune.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Relogio.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace consulta::teste {

// Everything here is static because QCoreApplication keeps referring to argc and argv, which must
// live as long as it does. The first fixture builds the application; later ones get the same
// object.
inline QCoreApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "motor_testes";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

inline const char* const OPERADOR = "11001";
inline const char* const CPF_COM_OCORRENCIA = "52998224725";   // odd last digit
inline const char* const CPF_NADA_CONSTA = "98765432100";

// Records the engine's side of the conversation.
struct AcompanhamentoGravado : Acompanhamento {
    bool responde_sim = true;
    bool guarda_pagina = true;
    // A callable rather than a flag, so that a test can change the reply while a run is under way.
    std::function<bool()> abandona = [] { return false; };
    std::vector<QString> perguntas;
    std::vector<std::string> inicios;
    std::vector<bool> discagens;
    std::vector<Resposta> respostas;

    bool confirma(const QString& pergunta) override {
        perguntas.push_back(pergunta);
        return responde_sim;
    }
    void inicio(const std::string& nome) override { inicios.push_back(nome); }
    void discando(bool ativo) override { discagens.push_back(ativo); }
    bool abandonada() const override { return abandona(); }
    bool resposta(const Resposta& r) override {
        respostas.push_back(r);
        return guarda_pagina;
    }
};

// Holds what an engine needs to run. A test picks the access mode, calls usa() to choose the
// library, then runs motor().executa(). param is a copy of the PARAM table in memory, so change
// settings through define_param, which rereads it.
class MotorTeste : public ::testing::Test {
protected:
    MotorTeste() {
        aplicacao();
        banco.cria_login(OPERADOR, "MARIA OPERADORA");
        rele_param();
    }

    void define_param(const std::string& coluna, const std::string& valor) {
        // The column name is joined into the SQL because a name cannot be a bound parameter, so
        // pass only literal names; the value is bound. There is no WHERE: the update applies to
        // the whole table.
        db::Comando qr(banco.transacao(), "UPDATE PARAM SET " + coluna + " = :V");
        qr.define("V", valor);
        qr.executa();
        banco.transacao().commit_retaining();
        rele_param();
    }
    void rele_param() { param = db::Le_param(banco.transacao()); }

    void modo_x25(const std::string& telefone = "30603000") {
        for (auto [coluna, valor] : {std::pair{"FORMA_ACESSO", "1"}, {"PORTA_COM", "1"}, {"STR_INICIALIZACAO", "AT&F"},
                                     {"VELOCIDADE", "7"}, {"LINHA_EXTERNA", "0,"}, {"NIU_1", "5551234"},
                                     {"SENHA_NIU_1", "chave"}, {"TIPO_DISCAGEM", "1"}, {"DTE", "72300001"}})
            define_param(coluna, valor);
        define_param("TELEFONE", telefone);
    }
    // FORMA_ACESSO "0" sets TCP apart from the "1" of modo_x25; CONEXAO_TCP is then "0" for
    // dial-up and "1" for broadband.
    void modo_tcp(bool discada) {
        define_param("FORMA_ACESSO", "0");
        define_param("CONEXAO_TCP", discada ? "0" : "1");
        define_param("PROVEDOR", "provedor");
    }

    void usa(const std::string& biblioteca) {
        ligacao = std::make_unique<quiral::bureau::LigacaoVelune>(biblioteca);
    }

    // Call usa() first, as ligacao is null until then. Each call builds a new engine from the
    // param loaded at that moment.
    MotorConsulta motor() {
        return MotorConsulta({*ligacao, banco.transacao(), param, {OPERADOR, "segredo"}, banco.dir_trabalho(), 1,
                              configuracao, relogio});
    }

    // A Cartorial consultation of one document, sent to `host`:`porta`.
    ItemConsulta item(const std::string& cic, const std::string& host = "127.0.0.1", const std::string& porta = "8085") {
        RegistroDocumento tb;
        tb.CIC = QString::fromStdString(cic);
        // Both lambdas capture by copy, so the item stays usable after this function's arguments
        // and tb are gone.
        return {QStringLiteral("CARTORIAL"),
                [=] { return Envio{"5", Slots_documento({host, porta, "5", OPERADOR, "segredo"}, "CARTORIAL", tb)}; },
                [=] { return LinhaJornal{JornalDocumento{cic, "", "", "", ""}}; }};
    }

    std::string coluna(int codigo, const std::string& nome) {
        // The alias V lets one read serve whichever column is asked for. "<sem linha>" keeps a
        // missing row apart from an empty value.
        db::Comando qr(banco.transacao(), "SELECT " + nome + " AS V FROM CONSULTA WHERE COD_CONSULTA = :C");
        qr.define("C", int32_t(codigo));
        qr.abre();
        return qr.proximo() ? qr.texto("V") : "<sem linha>";
    }

    // Declared before configuracao, whose initialiser calls banco.pasta(): members are built in
    // declaration order.
    BancoConsulta banco;
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 3, 4), QTime(9, 15, 7))};
    quiral::ArquivoConfiguracao configuracao{QString::fromStdString((banco.pasta() / "Quiral.ini").string())};
    db::Param param;
    std::unique_ptr<quiral::bureau::LigacaoVelune> ligacao;
    AcompanhamentoGravado acompanhamento;
};

}  // namespace consulta::teste
