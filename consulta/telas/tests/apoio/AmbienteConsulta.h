// Test installation for the consultation screens: the Zelvo test installation with a data
// module connected to it, a signed-on administrator, a bureau operator in LOGIN, the working
// folder with its "Consulta" subfolder, and the bureau link bound to a chosen library.
#pragma once

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/ContextoTela.h"
#include "shell/comum/Relogio.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace simulador::teste { class ProcessoSimulador; }

class AmbienteConsulta : public AmbienteZelvo {
public:
    static constexpr const char* OPERADOR = "11001";
    static constexpr const char* NOME_OPERADOR = "MARIA OPERADORA";

    AmbienteConsulta();
    ~AmbienteConsulta();

    nucleo::TDM_global& dm() { return *dm_; }
    // What the screens opened from now on are handed: the signed-on session (operator 1 of
    // profile 1, bureau operator OPERADOR) and the rights the gate granted.
    nucleo::Sessao sessao;
    nucleo::Direitos direitos{true, true, true, true};
    // The windows opened, oldest first (null where one was freed).
    const std::vector<QPointer<QWidget>>& telas() const { return telas_; }
    std::string dir_trabalho() const { return pasta().string() + "/"; }

    // The bureau link: the real library talking to a simulator, or the recording library.
    void usa_simulador(const simulador::teste::ProcessoSimulador& simulador);
    void usa_velune();   // the real library, its bureau set elsewhere (the modem simulator)
    void usa_gravador();

    // What a menu handler does: create through the registry with the product, per-product
    // set-up, caption, show. The window is deleted with the fixture if still open.
    QWidget* abre(const nucleo::EntradaConsulta& entrada);
    QWidget* abre_produto(const std::string& produto) { return abre(nucleo::Entrada_produto(*nucleo::Produto_por_codigo(produto), false)); }

    // What the main window hands the screens it creates.
    nucleo::ContextoTela contexto(const std::string& produto = {});
    // The screens' clock: now when the fixture starts, until a test sets it.
    quiral::RelogioFixo relogio{QDateTime::currentDateTime()};

    // What a consultation screen keeps of its last run: the answer's status, an X.25 line in use.
    // Defined in EstadoTelaConsulta.h, for the programs that link the screens.
    static std::string retorno(QWidget* tela);
    static bool discando(QWidget* tela);

    int conta_consultas();
    // The journal's columns for one code, as text ("" for null).
    std::string coluna(int codigo, const std::string& nome);
    int ultimo_codigo();

private:
    std::unique_ptr<nucleo::TDM_global> dm_;
    std::vector<QPointer<QWidget>> telas_;
};

// The recorded arguments as UTF-8.
std::vector<std::string> em_utf8(const std::vector<std::string>& argumentos);
