// The lot screens' fixed texts that depend on counts.
#pragma once

#include <QString>

namespace consulta {

inline const QString legenda_lote_vazio = QStringLiteral("&Lote");
// "&Lote [ 1 consulta ]", otherwise "&Lote [ <n> consultas ]" (also for none).
QString Legenda_lote(int itens);

// "Consulta do lote concluída.", a line break, then "<n> ocorrência(s) e <m> falha(s)".
QString Texto_conclusao_lote(int ocorrencias, int falhas);
// The tally line alone, as quiralctl prints it: "... N ocorrência(s) e M falha(s)".
QString Texto_contagem_lote(int ocorrencias, int falhas);

inline const QString texto_lote_consultado = QStringLiteral("Este lote já foi consultado.");
inline const QString texto_lote_vazio = QStringLiteral("O lote ainda não foi preenchido.");
inline const QString texto_cic_repetido = QStringLiteral("Este CPF/CNPJ já está registrado no lote.");
inline const QString pergunta_cic_repetido =
    QStringLiteral("Este CPF/CNPJ já está registrado no lote. Aceita novo registro ?");
inline const QString texto_inclusao_cancelada =
    QStringLiteral("Inclusão cancelada. CPF/CNPJ já estava registrado no lote.");
inline const QString pergunta_novo_lote = QStringLiteral("Deseja realmente iniciar um novo lote ?");
inline const QString pergunta_esvazia_lote = QStringLiteral("Deseja realmente excluir o lote completamente ?");
inline const QString pergunta_exclui_cheque = QStringLiteral("Deseja realmente excluir este cheque do lote ?");
inline const QString pergunta_exclui_documento = QStringLiteral("Deseja realmente excluir esta consulta do lote ?");
// Appended to the document in the import's warning box (caption "Leitura").
inline const QString sufixo_documento_invalido = QStringLiteral(" - Documento inválido. Não será incluído no lote.");

}  // namespace consulta
