// Purging the consultation journal without windows: the rows of a period (optionally of one
// product and one result) and their answer files. The purge screen asks, calls Elimina_historico
// and shows what it returns or throws; a command-line front end can do the same.
#pragma once

#include "historico/PesquisaHistorico.h"

#include <QDate>
#include <QStringList>

#include <cstddef>
#include <stdexcept>

namespace historico {

inline const QString MSG_PERGUNTA_ELIMINACAO = QStringLiteral("Deseja realmente eliminar o histórico de consultas ?");
inline const QString MSG_ELIMINADO = QStringLiteral("Histórico de consultas eliminado com sucesso.");
inline const QString MSG_FALHA_ELIMINACAO = QStringLiteral("Problemas na eliminação do histórico de consultas.");

struct FiltroEliminacao {
    int consulta = 0;                 // " Todas" or the product code 1 to 8
    QDate inicio, fim;                // both days included; always applied
    ResultadoFiltro resultado = ResultadoFiltro::todos;
};

// The "&Resultado" group's choices, in position order.
const QStringList& Itens_resultado_eliminacao();

// The delete statement (seven lines) and the query of the answer files (five lines), with the
// two dates as parameters.
ComandoHistorico Comando_eliminacao(const FiltroEliminacao& filtro);
ComandoHistorico Comando_arquivos_eliminacao(const FiltroEliminacao& filtro);

struct ResultadoEliminacao {
    std::size_t linhas = 0;             // journal rows deleted
    std::size_t arquivos = 0;           // answer files deleted
    std::size_t arquivos_mantidos = 0;  // named by a deleted row, but missing or not deletable
};

// A purge that failed: the transaction is back at its last commit and no file was deleted.
class ErroEliminacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the answer files' names, deletes the rows and commits (retaining); only then deletes the
// files, so a failure never leaves rows whose pages are gone. A file that cannot be deleted is
// passed over.
ResultadoEliminacao Elimina_historico(db::Transacao& transacao, const FiltroEliminacao& filtro);

}  // namespace historico
