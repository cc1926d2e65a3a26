// The consultation history search without windows: the filter record and its choices, the
// checks before a search, the statement built line by line, the calculated columns and the
// tab captions. The history screen binds its controls to FiltroHistorico and shows what these
// functions return; a command-line front end can do the same.
#pragma once

#include "db/Banco.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace historico {

enum class ResultadoFiltro { todos, nada_consta, com_registro };
enum class OrdemHistorico { data_consulta, cpf_cnpj, dados_cheque };

// tb_tmpconsulta (CIC, LOGIN) and the other filter controls of the history screen.
struct FiltroHistorico {
    QString CIC;                // as accepted by Define_cic
    QString LOGIN;
    int consulta = 0;           // drop-down position: 0 " Todas", 1 to 8 the product code
    ResultadoFiltro resultado = ResultadoFiltro::todos;
    bool periodo = false;       // "&Período" ticked
    QDate inicio, fim;          // both days included
    OrdemHistorico ordem = OrdemHistorico::data_consulta;

    void limpa_registro() { CIC.clear(), LOGIN.clear(); }   // "Limpa dados para consulta", Nova
};

// The controls a refusal puts the focus on.
enum class CampoFiltro { CIC, inicio };

struct Recusa {
    CampoFiltro foco;
    QString mensagem;
    bool operator==(const Recusa&) const = default;
};

inline const QString MSG_SEM_PERMISSAO = QStringLiteral("Usuário sem permissão para consultar histórico.");
inline const QString MSG_PERIODO = QStringLiteral("A data inicial não pode ser superior a data final.");
inline const QString MSG_SEM_REGISTROS = QStringLiteral("Não existem informações para os parâmetros solicitados.");
inline const QString LEGENDA_ABA = QStringLiteral("&Histórico de Consultas");

// The drop-down's items: " Todas", then the product names in code order.
const QStringList& Itens_consulta();
// The choices of the two radio groups, in position order.
const QStringList& Itens_ordem();
const QStringList& Itens_resultado();

// The CPF/CNPJ field rule of the product `produto` (empty: the rule every product shares).
// On acceptance the record keeps the document as its digits; on refusal it keeps the old value.
std::optional<Recusa> Define_cic(FiltroHistorico& filtro, const QString& texto, const QString& produto);

// The checks of a search, in order: the consult right last loaded by the gate, then the period.
std::optional<Recusa> Verifica_pesquisa(const FiltroHistorico& filtro, bool v_consulta);

// A statement as its lines plus its named parameters.
struct ComandoHistorico {
    std::vector<std::string> linhas;
    std::vector<std::pair<std::string, db::Valor>> parametros;
    std::string texto() const;      // the lines, each ended by a line break
    void define_em(db::Comando& comando) const;
};

// The list: the two query lines, one line per condition ("WHERE " before the first, "AND "
// before the others), the order line.
ComandoHistorico Comando_lista(const FiltroHistorico& filtro);
// The number of rows the list gives: the same conditions over the journal alone (the outer
// join to USUARIO is on its unique code, so it never adds or removes rows), no order.
ComandoHistorico Comando_contagem(const FiltroHistorico& filtro);

// Calculated columns.
QString Nome_consulta(int64_t tipo_consulta);          // "CCF Bacen" ... "Info Auto", other codes empty
QString Resultado_consulta(const QString& resultado);  // "NC" for "0", otherwise "RG"
QString Numero_dv(const QString& numero, const QString& dv);

// Tab caption after a search that gave `registros` rows.
QString Legenda_aba(int64_t registros);

// A NUMERIC(15,2) in centavos as the list shows it (",0.00" with the pt_BR separators): "1.234,56".
QString Valor_formatado(int64_t centavos);

}  // namespace historico
