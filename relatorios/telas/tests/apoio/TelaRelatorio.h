// What the report parameter screens' tests share: a signed-on test installation with a data
// module, a journal filled by the test, the screen created through the registry as the main
// window does (its preview replaced by a seam that keeps the laid-out report), and the helpers
// that drive and read it.
#pragma once

#include "relatorios/Paginador.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/Relogio.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace relatorios::teste {

template <typename Tela>
class TelaRelatorio : public ::testing::Test {
protected:
    explicit TelaRelatorio(const char* instancia) : instancia_(instancia) {}

    void SetUp() override {
        garante_aplicacao();
        dm = std::make_unique<nucleo::TDM_global>(amb.pasta().string());
        amb.conecta(dm->IB_sorvaneconsulta);
    }
    void TearDown() override { delete tela.data(); }

    // The trade name the report's header prints, and the journal's rows.
    void prepara(const std::string& nome_fantasia, std::initializer_list<ConsultaGravada> consultas) {
        amb.define_param("NOME_FANTASIA", nome_fantasia);
        for (const auto& c : consultas) grava_consulta(amb.transacao(), c);
    }

    // What the main window does for the menu entry: create through the registry and show.
    Tela* abre() {
        const auto* fabrica = nucleo::RegistroTelas::procura(instancia_);
        if (!fabrica) {
            ADD_FAILURE() << instancia_ << " is not registered";
            return nullptr;
        }
        EXPECT_EQ(fabrica->exibicao, nucleo::ExibicaoTela::Filha);
        tela = static_cast<Tela*>(fabrica->cria({*dm, nullptr, relogio, nullptr, {}, {}}, nullptr));
        tela->visualiza = [this](const DocumentoPosto& d) { visto = d; };
        tela->show();
        QApplication::setActiveWindow(tela);
        processa_eventos();
        return tela;
    }
    template <typename T = QWidget>
    T* w(const char* nome) { return filho<T>(tela, nome); }
    void clica(const char* nome) {
        QTest::mouseClick(w(nome), Qt::LeftButton, {}, QPoint(4, 4));
        processa_eventos();
    }
    // The texts of every band of one kind, page after page, of the report last shown.
    QStringList textos(TipoBanda tipo) const {
        QStringList saida;
        for (const auto& p : visto->paginas)
            for (const auto& b : p.bandas)
                if (b.tipo == tipo) saida << b.resumo();
        return saida;
    }

    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    quiral::RelogioFixo relogio{QDate(2027, 3, 31), QTime(16, 45, 12)};
    std::unique_ptr<nucleo::TDM_global> dm;
    QPointer<Tela> tela;
    std::optional<DocumentoPosto> visto;

private:
    const char* instancia_;
};

}  // namespace relatorios::teste
