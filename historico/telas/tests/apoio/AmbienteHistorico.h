// Test installation for the history screens: the Zelvo test installation with a data module
// connected to it, a fixed clock, a journal written by the journal writer itself (rows with
// their page files), and the screens created through the registry as the main window does.
#pragma once

#include "shell/comum/Relogio.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class AmbienteHistorico : public AmbienteZelvo {
public:
    AmbienteHistorico();
    ~AmbienteHistorico();

    nucleo::TDM_global& dm() { return *dm_; }
    quiral::RelogioFixo relogio{QDate(2024, 5, 20)};
    // The rights the screens opened from now on are granted.
    nucleo::Direitos direitos{true, false, false, false};

    // Journals one consultation (with its page file) and returns the page's path; a page with
    // the warning is a record ("1").
    std::string consulta(const QDate& dia, const char* produto, bool registro,
                         const std::string& documento = "52998224725", const std::string& login = "11001",
                         const QTime& hora = QTime(10, 30));

    // Creates `instancia` through the registry (an MDI child; the one opened before is freed),
    // shows it and makes it active.
    QWidget* abre(const char* instancia);
    // The data module attaches again (database triggers are read when attaching).
    void reconecta();

private:
    std::unique_ptr<nucleo::TDM_global> dm_;
    QPointer<QWidget> tela_;
};
