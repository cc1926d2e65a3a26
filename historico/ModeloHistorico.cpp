/*
 * Feeds a table view from an open cursor: abre runs the statement and loads the first page,
 * fetchMore appends later ones, and data turns packed fields into display text on demand.
 * le_pagina writes a row's fields in Guardado order and campo finds them again by counting, so
 * both depend on that order. Row lookup also relies on each page except the last being full. That
 * holds because a page ends short only when the cursor is exhausted, after which no further page
 * is read.
 */
#include "historico/ModeloHistorico.h"

#include <QColor>

namespace historico {
namespace {

// The fields kept of each row, in the order they are packed.
enum Guardado {
    g_tipo, g_resultado, g_data, g_hora, g_documento, g_banco, g_agencia, g_conta, g_numero, g_dv,
    g_valor, g_ddd, g_telefone, g_placa, g_uf, g_nome, g_login, g_html, g_total
};
// Indexed by Guardado: a name out of step with the enum would be stored and shown as another
// field.
const char* const nomes_guardados[g_total] = {
    "TIPO_CONSULTA", "RESULTADO", "DATA", "HORA", "DOCUMENTO", "BANCO", "AGENCIA", "CONTA_CORRENTE",
    "NUMERO", "DV", "VALOR", "DDD", "TELEFONE", "PLACA", "AUTO_UF", "NOME", "LOGIN", "RESULTADO_HTML"};

// Numbered like the entries of Colunas_historico, from which headerData takes the titles. These
// numbers part from Guardado after the cheque number, because NUMERO and DV are packed apart but
// shown together: c_valor is 9 and g_valor is 10.
enum Coluna {
    c_consulta, c_resultado, c_data, c_hora, c_documento, c_banco, c_agencia, c_conta, c_numero_dv,
    c_valor, c_ddd, c_telefone, c_placa, c_uf, c_nome, c_login, c_total
};

// The packed field a plain column shows.
constexpr Guardado guardado_da_coluna[c_total] = {
    g_tipo, g_resultado, g_data, g_hora, g_documento, g_banco, g_agencia, g_conta, g_numero,
    g_valor, g_ddd, g_telefone, g_placa, g_uf, g_nome, g_login};

QString texto(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// "YYYY-MM-DD" -> "dd/MM/yyyy".
QString data_br(const std::string& s) {
    // Text of another length is shown as it is, so an empty date stays empty and substr never
    // starts past the end.
    if (s.size() != 10) return texto(s);
    return texto(s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4));
}

}  // namespace

const std::vector<ColunaHistorico>& Colunas_historico() {
    static const std::vector<ColunaHistorico> colunas{
        {"CONSULTA", QStringLiteral("Tipo Consulta"), 0},
        {"RESULTADO_CONSULTA", QStringLiteral("Resul."), 35},
        {"DATA", QStringLiteral("Data"), 65},
        {"HORA", QStringLiteral("Hora"), 47},
        {"DOCUMENTO", QStringLiteral("CPF / CNPJ"), 0},
        {"BANCO", QStringLiteral("Banco"), 0},
        {"AGENCIA", QStringLiteral("Agência"), 0},
        {"CONTA_CORRENTE", QStringLiteral("C.Corrente"), 67},
        {"NUMERO_DV", QStringLiteral("N.Cheque"), 53},
        {"VALOR", QStringLiteral("Valor"), 55},
        {"DDD", QStringLiteral("DDD"), 0},
        {"TELEFONE", QStringLiteral("Telefone"), 0},
        {"PLACA", QStringLiteral("Placa"), 55},
        {"AUTO_UF", QStringLiteral("UF"), 20},
        {"NOME", QStringLiteral("Usuário"), 110},
        {"LOGIN", QStringLiteral("Login"), 0},
    };
    return colunas;
}

ModeloHistorico::ModeloHistorico(db::Transacao& transacao, QObject* pai)
    : QAbstractTableModel(pai), transacao_(transacao) {}

ModeloHistorico::~ModeloHistorico() = default;

void ModeloHistorico::abre(const FiltroHistorico& filtro) {
    beginResetModel();
    comando_.reset();
    paginas_.clear();
    linhas_ = 0;
    fim_ = true;
    try {
        const ComandoHistorico sql = Comando_lista(filtro);
        auto comando = std::make_unique<db::Comando>(transacao_, sql.texto());
        sql.define_em(*comando);
        comando->abre();
        // The member is set only once the cursor is open, and before le_pagina, which reads
        // through it.
        comando_ = std::move(comando);
        fim_ = false;
        linhas_ = le_pagina();
    } catch (...) {
        // The partial state is cleared and the reset ended before the error goes on; otherwise the
        // view would stay in the middle of a reset.
        comando_.reset();
        paginas_.clear();
        linhas_ = 0;
        fim_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModeloHistorico::fecha() {
    beginResetModel();
    comando_.reset();
    paginas_.clear();
    paginas_.shrink_to_fit();
    linhas_ = 0;
    fim_ = true;
    endResetModel();
}

// Works with a command of its own, so comando_ and the pages already read are not touched.
int64_t ModeloHistorico::conta(const FiltroHistorico& filtro) {
    const ComandoHistorico sql = Comando_contagem(filtro);
    db::Comando comando(transacao_, sql.texto());
    sql.define_em(comando);
    comando.executa();
    return comando.inteiro("REGISTROS");
}

// With 450 matching rows the calls return 200, 200 and 50. With exactly 400, the third call
// returns 0 and stores no page. The page is built locally and added at the end, so an error while
// reading leaves paginas_ as it was.
int ModeloHistorico::le_pagina() {
    Pagina pagina;
    pagina.inicio.reserve(linhas_por_busca);
    int lidas = 0;
    while (lidas < linhas_por_busca) {
        if (!comando_->proximo()) {
            fim_ = true;
            comando_->fecha();
            break;
        }
        pagina.inicio.push_back(uint32_t(pagina.dados.size()));
        for (int g = 0; g < g_total; ++g) {
            // The value is packed as whole centavos, 1234.56 as "123456". A null is packed as
            // empty text, which keeps it apart from a zero, packed as "0".
            if (g == g_valor) {
                if (!comando_->nulo(nomes_guardados[g]))
                    pagina.dados += std::to_string(comando_->centavos(nomes_guardados[g]).valor);
            } else {
                pagina.dados += comando_->texto(nomes_guardados[g]);
            }
            // Written after empty fields too, since campo finds a field by counting these
            // terminators.
            pagina.dados += '\0';
        }
        ++lidas;
    }
    if (lidas > 0) {
        pagina.dados.shrink_to_fit();
        paginas_.push_back(std::move(pagina));
    }
    return lidas;
}

// Row 450 is entry 50 of page 2; from its start, g terminated texts are skipped. Nothing is
// checked here, so the caller must pass a row below linhas_ and a g below g_total.
std::string ModeloHistorico::campo(int linha, int g) const {
    const Pagina& p = paginas_[size_t(linha / linhas_por_busca)];
    const char* c = p.dados.data() + p.inicio[size_t(linha % linhas_por_busca)];
    for (int i = 0; i < g; ++i) c += std::char_traits<char>::length(c) + 1;
    return c;
}

QString ModeloHistorico::pagina(int linha) const {
    return linha >= 0 && linha < linhas_ ? texto(campo(linha, g_html)) : QString();
}

bool ModeloHistorico::com_registro(int linha) const {
    return linha >= 0 && linha < linhas_ && campo(linha, g_resultado) == "1";
}

size_t ModeloHistorico::bytes_guardados() const {
    size_t total = paginas_.capacity() * sizeof(Pagina);
    for (const auto& p : paginas_) total += p.dados.capacity() + p.inicio.capacity() * sizeof(uint32_t);
    return total;
}

int ModeloHistorico::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloHistorico::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : c_total; }

QVariant ModeloHistorico::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= linhas_ || indice.column() >= c_total) return {};
    const int linha = indice.row();
    // The colour depends on the row alone, so each cell of a row with a record is red.
    if (papel == Qt::ForegroundRole) return com_registro(linha) ? QVariant(QColor(Qt::red)) : QVariant();
    if (papel == Qt::TextAlignmentRole && indice.column() == c_valor)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole) return {};
    switch (indice.column()) {
        case c_consulta: {
            const std::string tipo = campo(linha, g_tipo);
            // An empty text stands for a null and must not reach stoll, which throws on it; the
            // value column has the same guard.
            return tipo.empty() ? QString() : Nome_consulta(std::stoll(tipo));
        }
        case c_resultado: return Resultado_consulta(texto(campo(linha, g_resultado)));
        case c_data: return data_br(campo(linha, g_data));
        // Keeps at most "HH:MM:SS", dropping whatever follows the eighth character; an empty time
        // stays empty.
        case c_hora: return texto(campo(linha, g_hora).substr(0, 8));
        case c_numero_dv: return Numero_dv(texto(campo(linha, g_numero)), texto(campo(linha, g_dv)));
        case c_valor: {
            const std::string valor = campo(linha, g_valor);
            return valor.empty() ? QString() : Valor_formatado(std::stoll(valor));
        }
        default: return texto(campo(linha, guardado_da_coluna[indice.column()]));
    }
}

QVariant ModeloHistorico::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < c_total)
        return Colunas_historico()[size_t(secao)].titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// At the end le_pagina closes the cursor but comando_ stays set, so fim_ is what stops further
// reads while aberto still answers true.
bool ModeloHistorico::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && comando_ && !fim_; }

void ModeloHistorico::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai)) return;
    // The page is read first, then announced: the view does not look in between.
    const int lidas = le_pagina();
    if (lidas == 0) return;
    // The range is inclusive: 50 rows added to 200 are announced as 200 to 249.
    beginInsertRows({}, linhas_, linhas_ + lidas - 1);
    linhas_ += lidas;
    endInsertRows();
}

}  // namespace historico
