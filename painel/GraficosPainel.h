// The panel's figures as the charts and texts it shows: one stacked bar per day ("Nada consta"
// under "Com registro", in the consultation report's colours), one bar per login, and the share
// "Com registro" in words. Plain functions: a screen paints them, a PDF could as well.
#pragma once

#include "painel/ConsultasPainel.h"
#include "relatorios/DadosGrafico.h"

#include <QString>

namespace painel {

relatorios::DadosGrafico grafico_por_dia(const ResumoPainel& resumo);     // labels "dd/MM"
relatorios::DadosGrafico grafico_por_login(const ResumoPainel& resumo);
// "Consultas no período: 1.234"
QString texto_consultas(const TotaisPainel& totais);
// "Com registro: 30,1% (372)"
QString texto_registro(const TotaisPainel& totais);

}  // namespace painel
