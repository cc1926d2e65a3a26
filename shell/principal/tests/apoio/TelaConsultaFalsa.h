// A stand-in consultation screen for the main window's tests: only the named controls the
// per-product set-up acts on (the real screens come with the consultation folder).
#pragma once

#include <QWidget>

class TelaConsultaFalsa : public QWidget {
    Q_OBJECT
public:
    explicit TelaConsultaFalsa(QWidget* pai = nullptr);
    bool visivel(const char* nome) const;       // not hidden, whatever the window's state
    bool no_tab(const char* nome) const;
    QString texto(const char* nome) const;
    int largura_coluna(const char* grade, int coluna) const;   // -1 when the column is hidden
    static int criadas;
};
