// The main window's six status panels: their layout and the texts written into them.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <string>

#include "db/tabelas/Param.h"

namespace principal {

struct PainelStatus {
    int largura;
    bool centralizado;   // otherwise left-aligned
};

namespace BarraStatus {

inline constexpr int USUARIO = 0, VERSAO = 1, ACESSO = 2, PAPEL = 3, DATA = 4, HORA = 5;

const std::array<PainelStatus, 6>& Paineis();

QString Versao();                                        // "Versão 0309.01"
QString Usuario(const QString& nome_digitado);           // three blanks and the name
QString Acesso(db::FormaAcesso v_forma_acesso);       // " TCP" or " RENPAC"
QString Papel(const QString& tamanho_papel);             // a blank and the paper size
QString Data_longa(const QDate& data);                   // "terça-feira, 25 de março de 2009"
QString Hora(const QTime& hora);                         // "14:05:09", as pt_BR writes the time

}  // namespace BarraStatus

}  // namespace principal
