// The lot filled from the Korvex IB factoring database (TF_DEFRESPON without its window): the
// selection of open titles of one assignor or of all, per period and kind, and each debtor's
// exposure summed into one lot item. The dialog binds its fields to FiltroResponsabilidade and
// maps a RecusaResponsabilidade to a focused field and a box.
#pragma once

#include "consulta/lote/Lote.h"
#include "db/Banco.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quiral {
class ArquivoConfiguracao;
}

namespace consulta {

// First entry of the assignor and kind lists: no restriction.
inline const QString opcao_todos = QStringLiteral(" Todos");
inline const QStringList tipos_titulo{opcao_todos, QStringLiteral("CHE"), QStringLiteral("DUP"), QStringLiteral("PRO")};

inline const QString titulo_responsabilidade = QStringLiteral("Responsabilidade Korvex IB");
inline const QString texto_data_final_menor = QStringLiteral("A data final deve ser maior que a inicial.");
inline const QString texto_cedente_nao_cadastrado = QStringLiteral("Cedente não cadastrado.");
inline const QString texto_sem_conexao_korvex = QStringLiteral("Não foi possível estabelecer conexão com o Korvex IB.");

struct FiltroResponsabilidade {
    QString cb_cedente = opcao_todos;   // " Todos" or an assignor's name, in any case
    bool descontados = false;           // "Co&nsidera títulos descontados"
    bool inadimplentes = true;          // "Con&sidera títulos inadimplentes"
    QDate de_inicial;
    bool ate = false;                   // "A&té": de_final bounds the period
    QDate de_final;
    QString cb_tipo = opcao_todos;      // " Todos", "CHE", "DUP", "PRO" or a typed kind
};

enum class ConsultaResponsabilidade {
    qr_titulos,      // titles by their first due date
    qr_ocorrencias,  // titles with a new due date
};

// The longest typed kind compared with TIPO_TITULO; a longer one selects nothing.
inline constexpr int maior_tipo_titulo = 255;

// Line 4: the status and period condition.
QString Linha_situacao_periodo(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro);

// The query's lines 0 to 14. Line 5 holds the assignor condition when `com_cedente`; line 7 the
// kind condition (the kind travels as the parameter TIPO, cast to VARCHAR(maior_tipo_titulo)) unless the kind is " Todos".
QStringList Linhas_consulta(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro, bool com_cedente);
// The lines joined by line breaks, as the statement is prepared.
QString Texto_consulta(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro, bool com_cedente);

enum class CampoResponsabilidade { de_final, cb_cedente };

struct RecusaResponsabilidade {
    CampoResponsabilidade campo;   // the field to focus
    QString mensagem;
    bool operator==(const RecusaResponsabilidade&) const = default;
};

// "A data final deve ser maior que a inicial." when "A&té" is ticked and the end is earlier.
std::optional<RecusaResponsabilidade> Confere_periodo(const FiltroResponsabilidade& filtro);

// " Todos" followed by every RAZAO_SOCIAL of CEDENTE in the order the database returns them.
QStringList Lista_cedentes(db::Transacao& IBT_korvex);

// COD_CEDENTE of the typed name (matched in upper case); nothing when absent or 0.
std::optional<int> Codigo_cedente(db::Transacao& IBT_korvex, const QString& razao_social);

// The debtors' sums poured into a lot, row by row: a CIC already in the lot (exact match) gets
// the balance added to its exposure, a new one becomes an item with ORDEM_DIGITACAO 1. Existing
// items are indexed once, by hash, never searched row by row.
class SomaResponsabilidade {
public:
    explicit SomaResponsabilidade(LoteDocumentos& lote);
    ~SomaResponsabilidade();   // puts back the lot's order
    SomaResponsabilidade(const SomaResponsabilidade&) = delete;
    SomaResponsabilidade& operator=(const SomaResponsabilidade&) = delete;

    void soma(const QString& cic, db::Centavos saldo);
    int novos() const { return novos_; }

private:
    LoteDocumentos& lote_;
    OrdemLote ordem_;
    std::unordered_map<QString, std::size_t> linhas_;   // CIC -> row in the order of inclusion
    int novos_ = 0;
};

struct TituloAberto {
    QString cic;
    db::Centavos saldo;
};

// The sum step over rows already read; ends with the caption. Returns the number of new items.
int Soma_titulos(const std::vector<TituloAberto>& titulos, LoteDocumentos& lote);

struct CargaResponsabilidade {
    std::optional<RecusaResponsabilidade> recusa;   // nothing read, the lot untouched
    int novos = 0;                                  // the item count the screen shows
};

// "Consulta" of the dialog: checks the period and the assignor, runs qr_titulos then
// qr_ocorrencias on IBT_korvex and sums each debtor into the lot, then sets the caption.
// A failing query throws the database error; the items added so far stay and the caption is
// left as it was.
CargaResponsabilidade Carrega_responsabilidade(db::Transacao& IBT_korvex, const FiltroResponsabilidade& filtro,
                                               LoteDocumentos& lote);

// Every debtor's exposure (CPF/CNPJ trimmed -> sum of balances), over all assignors: the titles
// the "Cedente" load takes with its defaults (open or defaulted, not discounted, any kind), due
// on any date. The same queries and sums as the lot's, so a report and a lot agree.
std::unordered_map<QString, db::Centavos> Responsabilidade_sacados(db::Transacao& IBT_korvex);

// The factoring database's file: "Servidor"/"Endereco_korvexIB" followed by "/Dados.gdb".
std::string Arquivo_korvex(const quiral::ArquivoConfiguracao& configuracao);

// Opens IB_korvex from the configuration (unless it is already connected) and starts its
// transaction. Throws quiral::Erro(texto_sem_conexao_korvex) when either fails; the caller
// shows it and the program goes on.
void Abre_korvex(db::Conexao& IB_korvex, const quiral::ArquivoConfiguracao& configuracao);

// The debtors' exposure when the installation uses a factoring database ("Servidor"/"korvexIB"
// = "Sim"): opens it through IB_korvex (Abre_korvex, so quiral::Erro when it cannot) and reads
// Responsabilidade_sacados. Nothing when the installation uses none.
std::optional<std::unordered_map<QString, db::Centavos>> Responsabilidade_configurada(
    db::Conexao& IB_korvex, const quiral::ArquivoConfiguracao& configuracao);

}  // namespace consulta
