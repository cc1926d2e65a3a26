// Per-product set-up of a freshly created consultation screen, before it is shown. The plan is
// plain data; applying it acts on the screen's child widgets by objectName, so any screen that
// carries the named controls (be_ddd, lb_ddd, dbe_ddd, ..., lb_codigo, dbe_codigo) takes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/nucleo/Produtos.h"

class QWidget;

namespace principal {

struct ColunaGrade {
    std::string grade;   // objectName of a QTableView
    int coluna;          // zero-based
    int largura;
};

struct AjusteControles {
    std::vector<std::string> mostrar;
    std::vector<std::string> esconder;
    std::vector<std::pair<std::string, std::string>> textos;   // objectName, text
    std::vector<std::pair<std::string, std::string>> dicas;    // objectName, hint
    std::vector<std::string> fora_do_tab;                     // skipped by Tab
    std::vector<ColunaGrade> colunas;                         // columns to show with a width
};

AjusteControles Plano_ajuste(const nucleo::EntradaConsulta& entrada, bool utiliza_leitora);

// Controls the screen does not have are left alone.
void Aplica_ajuste(QWidget* tela, const AjusteControles& ajuste);

}  // namespace principal
