// What both inclusion screens (cheque, PEFIN) share: one record that the first edit creates,
// the address group, and "Confirma": the pending edit stored, the form checked, and the record
// as it stands handed to the registration engine (question, call, local REGISTRO copy); an
// accepted one leaves the screen empty again. Each screen lays out its own fields and names
// the record it edits (FichaInclusao).
#pragma once

#include "registro/CamposRegistro.h"
#include "registro/telas/ChamadaRegistro.h"
#include "registro/telas/inclusao/FichaInclusao.h"
#include "shell/nucleo/ContextoTela.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QWidget>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;

namespace registro {

namespace Ui { class TelaInclusao; }

class TelaInclusao : public QWidget {
    Q_OBJECT
public:
    ~TelaInclusao() override;

    void sb_confirmaClick();   // F1
    void sb_saidaClick();      // F2

protected:
    struct Apresentacao {
        const char* instancia;
        QString titulo, titulo_endereco;
    };
    TelaInclusao(std::unique_ptr<FichaInclusao> ficha, const Apresentacao& apresentacao,
                 const nucleo::ContextoTela& contexto, QWidget* pai);

    // Where the screen lays out its own fields, above the address.
    QWidget* dados() const;

    struct Campo {
        QWidget* widget;   // a QLineEdit, or the QComboBox of COD_MOTIVO
        CampoRegistro campo;
    };
    // The screen's own fields in their tab order (the address follows them), the choices of
    // its drop-down and the read-only DT_DENUNCIA edit.
    void liga(const std::vector<Campo>& campos, const std::vector<std::pair<int, QString>>& opcoes,
              QLineEdit* denuncia);

    void closeEvent(QCloseEvent* evento) override;

private:
    void liga_edit(QLineEdit* edit, CampoRegistro campo);
    void liga_opcoes(QComboBox* combo, CampoRegistro campo);
    void Inicia_registro();
    void Confirma_edit(QLineEdit* edit);
    void Mostra_todos();
    // True when the record was registered and the screen emptied.
    bool Confirma();
    QWidget* Widget_de(CampoRegistro campo) const;

    std::unique_ptr<FichaInclusao> ficha_;
    nucleo::ContextoTela contexto_;
    std::unique_ptr<Ui::TelaInclusao> ui_;
    std::vector<std::pair<QWidget*, CampoRegistro>> campos_;   // in tab order
    std::vector<std::pair<int, QString>> opcoes_;
    QLineEdit* denuncia_ = nullptr;
    ChamadaRegistro* chamada_ = nullptr;
};

// Registers screen T under its instance name, opened as a child of the main window.
template <class T>
bool Registra_inclusao(const char* instancia) {
    return nucleo::RegistroTelas::registra(
        instancia, {[](const nucleo::ContextoTela& c, QWidget* pai) -> QWidget* { return new T(c, pai); },
                    nucleo::ExibicaoTela::Filha});
}

}  // namespace registro
