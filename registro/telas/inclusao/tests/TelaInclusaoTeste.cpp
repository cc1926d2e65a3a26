// The two inclusion screens driven by their controls: against the real simulator, the
// recording library, and a database that refuses the local copy.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "registro/telas/tests/apoio/DuranteAChamada.h"

#include "registro/GravacaoInclusao.h"
#include "registro/InclusaoCheque.h"
#include "registro/MotorRegistro.h"
#include "registro/telas/ChamadaRegistro.h"
#include "registro/telas/inclusao/TelaInclusao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using registro::teste::DuranteAChamada;
using simulador::teste::ProcessoSimulador;

namespace {

const QDate HOJE(2027, 3, 15);
using Digitado = std::vector<std::pair<const char*, QString>>;
using Linha = std::map<std::string, std::string>;

// A cheque and a PEFIN debt that pass every check on HOJE.
const Digitado CHEQUE = {
    {"ed_cic", "52998224725"}, {"ed_nome", QStringLiteral("JOÃO DA SILVA")}, {"ed_banco", "341"},
    {"ed_agencia", "0a1b"}, {"ed_cheque", "000451"}, {"ed_vr_cheque", "1.234,56"}, {"ed_vencimento", "13022027"},
    {"ed_endereco", "RUA DAS FLORES, 10"}, {"ed_bairro", "CENTRO"}, {"ed_cidade", QStringLiteral("SÃO PAULO")},
    {"ed_uf", "sp"}, {"ed_cep", "01310100"}, {"ed_telefone", "1133334444"}};
const Digitado EMPRESA = {
    {"ed_cic", "11222333000181"}, {"ed_nome", "COMERCIO LTDA"}, {"ed_vencimento", "13022027"},
    {"ed_valor", "0,01"}, {"ed_contrato", "CT-77"}, {"ed_endereco", "AV BRASIL, 500"}, {"ed_bairro", "JARDIM"},
    {"ed_cidade", "CAMPINAS"}, {"ed_uf", "SP"}, {"ed_cep", "13010000"}};

class TelaInclusaoTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    std::vector<std::unique_ptr<QWidget>> telas;

    TelaInclusaoTeste() {
        amb.relogio.define(QDateTime(HOJE, QTime(14, 5)));
        // A working folder apart from the installation folder, as PARAM may well name one.
        std::filesystem::create_directories(trabalho());
        amb.sessao.dir_trabalho = trabalho().string() + "/";
    }
    std::filesystem::path trabalho() const { return amb.pasta() / "trabalho"; }

    QWidget* abre(const char* instancia) {
        QWidget* tela = nucleo::RegistroTelas::procura(instancia)->cria(amb.contexto(), nullptr);
        telas.emplace_back(tela);
        tela->show();
        QApplication::setActiveWindow(tela);
        processa_eventos();
        return tela;
    }
    QLineEdit* edit(QWidget* tela, const char* nome) { return filho<QLineEdit>(tela, nome); }
    void preenche(QWidget* tela, const Digitado& campos) {
        // Typed over what the edit shows, as an operator would (an empty text empties it).
        for (const auto& [nome, texto] : campos) {
            QLineEdit* e = edit(tela, nome);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
            sai(e);
            processa_eventos();
        }
    }
    void escolhe(QWidget* tela, int indice) {
        auto* cb = filho<QComboBox>(tela, "cb_motivo");
        cb->setCurrentIndex(indice);
        emit cb->activated(indice);
    }
    void confirma(QWidget* tela) {
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    }
    void aceita(QWidget* tela, const QString& pergunta) {
        roteiro->espera_pergunta(pergunta, true);
        roteiro->espera(TipoCaixa::Aviso, quiral::titulo_atencao, QStringLiteral("Registro de inclusão efetivado com sucesso."));
        confirma(tela);
    }
    std::vector<Linha> registros() {
        db::Comando c(amb.transacao(), "SELECT * FROM REGISTRO ORDER BY COD_REGISTRO");
        c.abre();
        std::vector<Linha> linhas;
        while (c.proximo()) {
            Linha l;
            for (const auto& nome : c.campos()) l[nome] = c.nulo(nome) ? "<null>" : c.texto(nome);
            linhas.push_back(l);
        }
        return linhas;
    }
};

const QString PERGUNTA_CHEQUE = QStringLiteral("Deseja efetivar o registro de inclusão deste cheque ?");
const QString PERGUNTA_DEVEDOR = QStringLiteral("Deseja efetivar o registro de inclusão deste devedor ?");

Digitado com(Digitado base, const Digitado& trocas) {
    for (const auto& troca : trocas) {
        auto campo = std::find_if(base.begin(), base.end(),
                                  [&](const auto& c) { return std::string(c.first) == troca.first; });
        if (campo == base.end())
            base.push_back(troca);
        else
            campo->second = troca.second;
    }
    return base;
}

}  // namespace

// The first edit shows the defaults; the accepted cheque becomes one C/K row with what was
// typed (literals of CEP and telephone included, for a landline and a mobile number) and the
// screen is empty again.
TEST_F(TelaInclusaoTeste, ChequeAceitoPeloSimuladorViraUmaLinhaEATelaEsvazia) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* tela = abre("F_REGINCLUSAO");
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Registro de Inclusão de Cheque"));
    EXPECT_EQ(edit(tela, "ed_qtd_cheque")->text(), "");
    EXPECT_FALSE(edit(tela, "ed_denuncia")->focusPolicy() & Qt::TabFocus);

    struct Caso { QString telefone, guardado; };
    const Caso casos[] = {{"1133334444", "(11)3333-4444"}, {"11987654321", "(11)98765-4321"}};
    for (const auto& c : casos) {
        preenche(tela, {{"ed_cic", "52998224725"}});
        EXPECT_EQ(edit(tela, "ed_qtd_cheque")->text(), "1");
        EXPECT_EQ(filho<QComboBox>(tela, "cb_motivo")->currentText(), "Fundos");
        EXPECT_EQ(edit(tela, "ed_denuncia")->text(), "15/03/2027");
        preenche(tela, com(CHEQUE, {{"ed_telefone", c.telefone}}));
        escolhe(tela, 2);
        EXPECT_EQ(edit(tela, "ed_telefone")->text(), c.guardado);
        aceita(tela, PERGUNTA_CHEQUE);

        const auto linhas = registros();
        ASSERT_FALSE(linhas.empty());
        const Linha& l = linhas.back();
        const std::pair<const char*, std::string> esperadas[] = {
            {"TIPO_REGISTRO", "C"}, {"STATUS", "K"}, {"CIC", "52998224725"}, {"NOME", "JOÃO DA SILVA"},
            {"BANCO", "341"}, {"AGENCIA", "0A1B"}, {"CHEQUE", "000451"}, {"QTD_CHEQUE", "1"},
            {"VR_CHEQUE", "1234.56"}, {"COD_MOTIVO", "5"}, {"DT_VENCIMENTO", "2027-02-13"},
            {"DT_DENUNCIA", "2027-03-15"}, {"LOGRADOURO", "RUA DAS FLORES, 10"}, {"COMPLEMENTO", "<null>"},
            {"UF", "SP"}, {"CEP", "01310-100"}, {"TELEFONE", c.guardado.toStdString()}, {"COD_USUARIO", "1"}};
        for (const auto& [coluna, valor] : esperadas) EXPECT_EQ(l.at(coluna), valor) << coluna;

        for (const char* nome : {"ed_cic", "ed_nome", "ed_qtd_cheque", "ed_vr_cheque", "ed_denuncia", "ed_telefone"})
            EXPECT_EQ(edit(tela, nome)->text(), "") << nome;
        EXPECT_EQ(filho<QComboBox>(tela, "cb_motivo")->currentIndex(), -1);
    }
    EXPECT_EQ(registros().size(), 2u);
}

// A refusal tells the bureau's reason under the form's own line, writes nothing and keeps
// the record for a correction.
TEST_F(TelaInclusaoTeste, RecusaDoBureauMostraOMotivoEGuardaNada) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    amb.sessao.bureau.senha = "errada";
    struct Caso { const char* instancia; Digitado campos; QString pergunta, mensagem; };
    const Caso casos[] = {
        {"F_REGINCLUSAO", CHEQUE, PERGUNTA_CHEQUE,
         QStringLiteral("Não foi possível efetivar o registro de inclusão do cheque.\rSenha do operador incorreta")},
        {"F_REGINCSCPC", EMPRESA, PERGUNTA_DEVEDOR,
         QStringLiteral("Não foi possível efetivar o registro de inclusão do devedor.\rSenha do operador incorreta")},
    };
    for (const auto& c : casos) {
        QWidget* tela = abre(c.instancia);
        preenche(tela, c.campos);
        roteiro->espera_pergunta(c.pergunta, true);
        roteiro->espera(TipoCaixa::Erro, quiral::titulo_transacao, c.mensagem);
        confirma(tela);
        EXPECT_EQ(edit(tela, "ed_cic")->text(), c.campos.front().second) << c.instancia;
        EXPECT_FALSE(edit(tela, "ed_nome")->text().isEmpty()) << c.instancia;
    }
    EXPECT_TRUE(registros().empty());
}

// The screen refuses before asking: the first failing check of its record, in the standard
// error box, with the focus on the edit of that field. Nothing reaches the library.
TEST_F(TelaInclusaoTeste, RecusaAntesDePerguntarFocaOCampo) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso { const char* instancia; Digitado campos; QString mensagem; const char* foco; };
    const Caso casos[] = {
        {"F_REGINCLUSAO", {}, QStringLiteral("Informe o CPF/CNPJ do emitente."), "ed_cic"},
        {"F_REGINCSCPC", {}, QStringLiteral("Informe o CPF/CNPJ do devedor."), "ed_cic"},
        {"F_REGINCLUSAO", {{"ed_cic", "5299822472"}}, QStringLiteral("Dígito verificador não confere."), "ed_cic"},
        {"F_REGINCLUSAO", com(CHEQUE, {{"ed_vencimento", "14022027"}}),
         QStringLiteral("O vencimento do cheque não pode ser inferior a 30 dias."), "ed_vencimento"},
        {"F_REGINCLUSAO", com(CHEQUE, {{"ed_qtd_cheque", ""}}), QStringLiteral("Informe a quantidade de cheque."),
         "ed_qtd_cheque"},
        {"F_REGINCSCPC", {{"ed_cic", "52998224725"}}, QStringLiteral("Informe o RG do devedor."), "ed_rg"},
        {"F_REGINCSCPC", com(EMPRESA, {{"ed_valor", "0"}}),
         QStringLiteral("O valor da dívida deve ser maior que zero."), "ed_valor"},
        {"F_REGINCSCPC", com(EMPRESA, {{"ed_cep", ""}}), QStringLiteral("Informe o CEP do endereço."), "ed_cep"},
    };
    for (const auto& c : casos) {
        QWidget* tela = abre(c.instancia);
        preenche(tela, c.campos);
        roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, c.mensagem);
        confirma(tela);
        EXPECT_EQ(QApplication::focusWidget(), edit(tela, c.foco)) << c.mensagem.toStdString();
    }
    EXPECT_TRUE(gravador.chamadas().empty());
}

// Without the link library nothing is asked: the operator is told why at once.
TEST_F(TelaInclusaoTeste, SemBibliotecaNadaEPerguntado) {
    QWidget* tela = abre("F_REGINCLUSAO");
    preenche(tela, CHEQUE);
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao,
                    QStringLiteral("A biblioteca de ligação com o bureau não está carregada."));
    confirma(tela);
    EXPECT_EQ(edit(tela, "ed_cic")->text(), "52998224725");
}

// What each screen sends, exactly; No at the question sends nothing and keeps the record.
// The PEFIN debtor is a guarantor company without RG and birth date.
TEST_F(TelaInclusaoTeste, ArgumentosDaChamadaEALinhaGravada) {
    GravadorVelune gravador;
    amb.usa_gravador();
    struct Caso {
        const char* instancia;
        Digitado campos;
        int opcao;
        QString pergunta;
        std::string exportacao;
        std::vector<std::string> argumentos;
        std::vector<std::pair<const char*, std::string>> colunas;
    };
    const Caso casos[] = {
        {"F_REGINCLUSAO", com(CHEQUE, {{"ed_qtd_cheque", "3"}, {"ed_telefone", "11987654321"}}), 1, PERGUNTA_CHEQUE,
         "RegistroCheque",
         {"4", "127.0.0.1", "8085", "52998224725", "", "", "", "", "RUA DAS FLORES, 10", "", "CENTRO", "SÃO PAULO",
          "SP", "01310-100", "(11)98765-4321", "", "15/03/2027", "13/02/2027", "123456", "JOÃO DA SILVA", "341",
          "0A1B", "3", "000451", "11001", "segredo"},
         {{"TIPO_REGISTRO", "C"}, {"COD_MOTIVO", "4"}, {"QTD_CHEQUE", "3"}, {"COD_TIPO_DEVEDOR", "<null>"}}},
        {"F_REGINCSCPC", EMPRESA, 1, PERGUNTA_DEVEDOR, "RegistroSPC",
         {"F", "127.0.0.1", "8085", "11222333000181", "COMERCIO LTDA", "30/12/1899", "", "", "AV BRASIL, 500", "",
          "JARDIM", "CAMPINAS", "SP", "13010-000", "", "", "15/03/2027", "13/02/2027", "1", "CT-77", "11001",
          "segredo"},
         {{"TIPO_REGISTRO", "S"}, {"COD_TIPO_DEVEDOR", "1"}, {"DT_NASCIMENTO", "1899-12-30"}, {"VR_CHEQUE", "0.01"},
          {"CONTRATO", "CT-77"}, {"RG", "<null>"}, {"COD_MOTIVO", "<null>"}, {"TELEFONE", "<null>"}}},
    };
    for (const auto& c : casos) {
        QWidget* tela = abre(c.instancia);
        escolhe(tela, c.opcao);   // the first edit of the empty screen
        preenche(tela, c.campos);
        EXPECT_EQ(filho<QComboBox>(tela, "cb_motivo")->currentIndex(), c.opcao);
        const size_t antes = gravador.chamadas().size();
        roteiro->espera_pergunta(c.pergunta, false);
        confirma(tela);
        EXPECT_EQ(gravador.chamadas().size(), antes) << c.instancia;
        EXPECT_EQ(edit(tela, "ed_cic")->text(), c.campos.front().second);

        aceita(tela, c.pergunta);
        const auto chamadas = gravador.chamadas();
        ASSERT_EQ(chamadas.size(), antes + 1);
        EXPECT_EQ(chamadas.back().nome, c.exportacao);
        EXPECT_EQ(em_utf8(chamadas.back().argumentos), c.argumentos);
        const Linha l = registros().back();
        for (const auto& [coluna, valor] : c.colunas) EXPECT_EQ(l.at(coluna), valor) << c.instancia << " " << coluna;
    }
}

// A typed text that is no value of its field is refused when the edit is left, and the focus
// goes back to it.
TEST_F(TelaInclusaoTeste, TextoInvalidoRecusadoAoSairDoCampo) {
    struct Caso { const char* instancia; const char* edit; QString texto, mensagem; };
    const Caso casos[] = {
        {"F_REGINCLUSAO", "ed_cep", "0131010", QStringLiteral("Informe o CEP com oito dígitos.")},
        {"F_REGINCLUSAO", "ed_telefone", "113333444", QStringLiteral("Informe o telefone com o DDD: dez ou onze dígitos.")},
        {"F_REGINCSCPC", "ed_nascimento", "31022000", QStringLiteral("'31/02/2000' não é uma data válida.")},
    };
    for (const auto& c : casos) {
        QWidget* tela = abre(c.instancia);
        roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, c.mensagem);
        preenche(tela, {{c.edit, c.texto}});
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), edit(tela, c.edit)) << c.edit;
    }
}

// The screen opens on its first field; Enter walks the fields in the screen's order past the
// read-only report date into the address; F2 closes the screen.
TEST_F(TelaInclusaoTeste, EnterSegueOsCamposEF2Fecha) {
    struct Caso { const char* instancia; const char* primeiro; std::vector<const char*> ordem; };
    const Caso casos[] = {
        {"F_REGINCLUSAO", "ed_cic", {"ed_agencia", "ed_cheque", "ed_qtd_cheque", "ed_vr_cheque", "cb_motivo", "ed_vencimento",
                           "ed_endereco"}},
        {"F_REGINCSCPC", "cb_motivo", {"ed_pai", "ed_mae", "ed_vencimento", "ed_valor", "ed_contrato", "ed_endereco"}},
    };
    for (const auto& c : casos) {
        QWidget* tela = abre(c.instancia);
        EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, c.primeiro)) << c.instancia;
        filho<QWidget>(tela, c.ordem.front())->setFocus();
        for (size_t i = 1; i < c.ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            processa_eventos();
            EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(tela, c.ordem[i])) << c.instancia << " " << c.ordem[i];
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        processa_eventos();
        EXPECT_FALSE(tela->isVisible()) << c.instancia;
    }
}

// The bureau accepted but the row cannot be written: the operator is told once that the bureau
// holds it and where (the installation folder) it was kept, then the database's error; the
// record stays on the screen, and a second F1 does not register it again.
TEST_F(TelaInclusaoTeste, LinhaQueNaoPodeSerGravadaFicaNaTelaENoArquivoDeRecuperacao) {
    GravadorVelune gravador;
    gravador.responde("RegistroSPC", "000Registro PEFIN incluido Protocolo 9");
    amb.usa_gravador();
    amb.executa("CREATE EXCEPTION E_REGISTRO 'registro bloqueado'");
    amb.executa("CREATE TRIGGER T_REGISTRO FOR REGISTRO BEFORE INSERT AS BEGIN EXCEPTION E_REGISTRO; END");
    auto& conexao = amb.dm().IB_sorvaneconsulta;
    conexao.desconecta();
    amb.conecta(conexao);   // an attachment made after the trigger fires it
    std::string erro_banco;
    try {
        amb.executa("INSERT INTO REGISTRO (COD_REGISTRO, TIPO_REGISTRO) VALUES (-1, 'S')");
    } catch (const std::exception& e) {
        erro_banco = e.what();
    }
    ASSERT_FALSE(erro_banco.empty());
    const auto arquivo = registro::Arquivo_recuperacao(amb.pasta());

    QWidget* tela = abre("F_REGINCSCPC");
    preenche(tela, EMPRESA);
    roteiro->espera_pergunta(PERGUNTA_DEVEDOR, true);
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_transacao,
                    registro::FalhaGravacaoInclusao("", arquivo, true, "").mensagem());
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, QString::fromStdString(erro_banco));
    confirma(tela);

    EXPECT_EQ(edit(tela, "ed_cic")->text(), "11222333000181");
    EXPECT_EQ(edit(tela, "ed_contrato")->text(), "CT-77");
    EXPECT_TRUE(registros().empty());
    EXPECT_FALSE(std::filesystem::exists(registro::Arquivo_recuperacao(trabalho())));
    std::ifstream entrada(arquivo);
    std::stringstream texto;
    texto << entrada.rdbuf();
    EXPECT_NE(texto.str().find("CIC=11222333000181\n"), std::string::npos) << texto.str();
    EXPECT_NE(texto.str().find("RESPOSTA=000Registro PEFIN incluido Protocolo 9\n"), std::string::npos);

    roteiro->espera(TipoCaixa::Alerta, quiral::titulo_transacao, registro::Mensagem_ja_enviado(arquivo));
    confirma(tela);
    EXPECT_EQ(gravador.chamadas().size(), 1u) << "registered once";
}

// During the call the inputs are locked and the window says it waits; F1 again (or a confirm
// past the locked button) asks and sends nothing; an edit that slips in is not what is kept:
// the row holds what the bureau got. Closing waits for the answer, keeps it and then closes.
TEST_F(TelaInclusaoTeste, DuranteAChamadaNadaMudaOQueFoiEnviado) {
    ProcessoSimulador simulador({"--atraso", "1500"});
    amb.usa_simulador(simulador);
    struct Caso { const char* instancia; Digitado campos; QString pergunta; bool fecha; };
    const Caso casos[] = {
        {"F_REGINCLUSAO", CHEQUE, PERGUNTA_CHEQUE, false},
        {"F_REGINCSCPC", EMPRESA, PERGUNTA_DEVEDOR, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.instancia);
        QWidget* tela = abre(c.instancia);
        auto* t = qobject_cast<registro::TelaInclusao*>(tela);
        ASSERT_TRUE(t);
        preenche(tela, c.campos);
        const size_t antes = registros().size();
        const size_t caixas = roteiro->caixas().size() + 1;   // the question
        roteiro->espera_pergunta(c.pergunta, true);
        roteiro->espera(TipoCaixa::Aviso, quiral::titulo_atencao, QStringLiteral("Registro de inclusão efetivado com sucesso."));
        DuranteAChamada durante([&] {
            QLineEdit* nome = edit(tela, "ed_nome");
            EXPECT_FALSE(nome->isEnabled()) << "inputs locked during the call";
            EXPECT_EQ(filho<QLabel>(tela, "lb_aguarda")->text(), registro::AGUARDANDO_BUREAU);
            QTest::keyClick(tela, Qt::Key_F1);
            t->sb_confirmaClick();
            EXPECT_EQ(roteiro->caixas().size(), caixas) << "nothing asked again";
            // Should an edit get through all the same, it is not what is kept.
            filho<QWidget>(tela, "pa_dados")->setEnabled(true);
            preenche(tela, {{"ed_nome", "OUTRO NOME"}});
            if (c.fecha) {
                tela->close();
                EXPECT_TRUE(tela->isVisible());
                EXPECT_EQ(filho<QLabel>(tela, "lb_aguarda")->text(), registro::AGUARDANDO_PARA_FECHAR);
            }
        });
        confirma(tela);
        EXPECT_TRUE(durante.executado());
        processa_eventos();

        const auto linhas = registros();
        ASSERT_EQ(linhas.size(), antes + 1) << "registered once";
        EXPECT_EQ(linhas.back().at("NOME"), c.campos.at(1).second.toStdString());
        EXPECT_EQ(tela->isVisible(), !c.fecha);
        if (!c.fecha) {
            EXPECT_TRUE(edit(tela, "ed_nome")->isEnabled());
        }
    }
}

// "Registro de inclusão efetivado com sucesso." comes once the row exists, never before.
TEST_F(TelaInclusaoTeste, SucessoSoDepoisDaLinhaGravada) {
    GravadorVelune gravador;
    amb.usa_gravador();
    // A script that also looks at the table whenever a box comes up.
    struct Olha : quiral::MensagemRoteiro {
        std::function<void(const quiral::Caixa&)> ao_mostrar;
        quiral::Botao mostra(const quiral::Caixa& caixa) override {
            ao_mostrar(caixa);
            return MensagemRoteiro::mostra(caixa);
        }
    };
    auto proprio = std::make_unique<Olha>();
    Olha& olha = *proprio;
    std::vector<size_t> linhas_no_sucesso;
    olha.ao_mostrar = [&](const quiral::Caixa& caixa) {
        if (caixa.texto == registro::SUCESSO_INCLUSAO) linhas_no_sucesso.push_back(registros().size());
    };
    quiral::Mensagem::instala(std::move(proprio));   // the fixture's script is replaced for this test

    QWidget* tela = abre("F_REGINCLUSAO");
    preenche(tela, CHEQUE);
    olha.espera_pergunta(PERGUNTA_CHEQUE, true);
    olha.espera(TipoCaixa::Aviso, quiral::titulo_atencao, registro::SUCESSO_INCLUSAO);
    QTest::keyClick(tela, Qt::Key_F1);
    processa_eventos();
    EXPECT_TRUE(olha.cumprido()) << olha.pendentes().toStdString();
    EXPECT_EQ(linhas_no_sucesso, std::vector<size_t>{1});
}
