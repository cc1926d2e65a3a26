// A program that quits while a consultation waits on a bureau that never answers, the way Zelvo
// quits when the operator leaves it (Saída, Sim) during a call. It must end promptly with the
// database released; the process test runs it and gives it a deadline.
// Usage: saida_durante_chamada <tcp|x25>
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/tests/apoio/EstadoTelaConsulta.h"
#include "bureau/tests/apoio/ModemSimulado.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/TelaConsulta.h"

#include "shell/comum/Mensagem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Every question answered Yes; any other box is printed.
class SempreSim : public quiral::Mensagem {
public:
    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        if (caixa.tipo == quiral::TipoCaixa::Pergunta) return quiral::Botao::Sim;
        std::fprintf(stderr, "caixa: %s\n", caixa.texto.toUtf8().constData());
        return quiral::Botao::Ok;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool x25 = argc > 1 && std::strcmp(argv[1], "x25") == 0;
    int resultado = 1;
    {
        AmbienteConsulta amb;   // creates the application on the offscreen platform
        quiral::Mensagem::instala(std::make_unique<SempreSim>());
        std::unique_ptr<simulador::teste::ProcessoSimulador> simulador;
        std::unique_ptr<quiral::bureau::teste::ModemSimulado> linha;
        if (x25) {
            linha = std::make_unique<quiral::bureau::teste::ModemSimulado>();
            for (auto [coluna, valor] : {std::pair{"FORMA_ACESSO", "1"}, {"PORTA_COM", "1"}, {"STR_INICIALIZACAO", "AT&F"},
                                         {"VELOCIDADE", "7"}, {"LINHA_EXTERNA", "0,"}, {"NIU_1", "5551234"},
                                         {"SENHA_NIU_1", "chave"}, {"TIPO_DISCAGEM", "1"}, {"DTE", "72300001"}})
                amb.define_param(coluna, valor);
            amb.define_param("TELEFONE", "30609999");   // a dial that takes a minute
            amb.usa_velune();
        } else {
            simulador = std::make_unique<simulador::teste::ProcessoSimulador>(
                std::vector<std::string>{"--falha", "trava"});
            amb.define_param("FORMA_ACESSO", "0");
            amb.define_param("CONEXAO_TCP", "1");
            amb.usa_simulador(*simulador);
        }
        QWidget* tela = amb.abre_produto("5");
        auto* cic = tela->findChild<QLineEdit*>(QStringLiteral("dbe_cic"));
        cic->setText(QStringLiteral("11144477735"));
        cic->setModified(true);
        bool chamando = false;
        QTimer::singleShot(0, tela, [&] {
            QTimer::singleShot(700, [&] {
                chamando = AmbienteConsulta::discando(tela) || tela->findChild<QWidget*>(QStringLiteral("pa_espera"))->isVisible();
                QApplication::quit();
            });
            static_cast<consulta::TelaConsulta*>(tela)->sb_consultaClick();
        });
        QApplication::exec();
        if (!chamando) {
            std::fprintf(stderr, "the consultation was not under way when the program quit (status \"%s\")\n",
                         AmbienteConsulta::retorno(tela).c_str());
        } else {
            amb.dm().Encerra();
            resultado = amb.dm().IB_sorvaneconsulta.conectada() ? 1 : 0;
        }
    }
    std::printf("fim %d\n", resultado);
    std::fflush(stdout);
    return resultado;
}
