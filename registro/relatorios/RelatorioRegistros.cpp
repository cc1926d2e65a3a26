/*
 * Reports the rows of REGISTRO, cheque or PEFIN, registered or cancelled, as printed pages and as
 * a spreadsheet. One ParametrosRegistros drives both: sql_registros selects the rows and
 * layout_registros picks one of four layouts. The column tables of colunas_cheque and
 * colunas_pefin feed the printed headings, the printed rows and campos_planilha, so a column
 * changed there changes in print and in the spreadsheet. Fields are found by name, either a column
 * of the query or an entry in the layout's calculados, and the two sets of names must stay in step
 * with the tables.
 */
#include "registro/relatorios/RelatorioRegistros.h"

#include "db/tabelas/Param.h"
#include "registro/CamposRegistro.h"
#include "relatorios/FonteComando.h"
#include "relatorios/ItensRelatorio.h"
#include "relatorios/PlanilhaRelatorio.h"

#include <algorithm>

namespace registro {

using relatorios::Alinhamento;
using relatorios::Banda;
using relatorios::Item;
using relatorios::Layout;
using relatorios::Linha;
using relatorios::TipoBanda;
using relatorios::TipoItem;
using relatorios::Valor;
using relatorios::item_linha;
using relatorios::item_texto;
using relatorios::Rodape_padrao;

// "K" is the STATUS an accepted registration is stored with, so the inclusion report lists the
// rows that still carry it.
QString status_registro(Situacao situacao) {
    return situacao == Situacao::inclusao ? QStringLiteral("K") : QStringLiteral("C");
}

// The letters belong to another column than those of status_registro: "C" is a cheque in
// TIPO_REGISTRO and a cancelled row in STATUS.
QString tipo_registro(TipoRegistro tipo) {
    return tipo == TipoRegistro::cheque ? QStringLiteral("C") : QStringLiteral("S");
}

// The date a report goes by, used both for the period filter and for the order: the day reported
// for inclusions, the day cancelled for exclusions.
QString coluna_data(Situacao situacao) {
    return situacao == Situacao::inclusao ? QStringLiteral("DT_DENUNCIA") : QStringLiteral("DT_EXCLUSAO");
}

namespace {

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QString documento_escolhido(const ParametrosRegistros& p) { return p.cic.trimmed(); }

}  // namespace

// Texts chosen by the enums are joined into the SQL, while the document and the dates travel as
// named parameters. Cheque inclusions of a period, by date and with no document, give WHERE
// TIPO_REGISTRO = 'C' AND DT_DENUNCIA BETWEEN :DT_INICIAL AND :DT_FINAL AND STATUS = 'K' ORDER BY
// DT_DENUNCIA.
relatorios::SqlRelatorio sql_registros(const ParametrosRegistros& p) {
    relatorios::SqlRelatorio sql;
    const std::string data = coluna_data(p.situacao).toStdString();
    sql.linhas = {"SELECT *", "FROM REGISTRO", "WHERE TIPO_REGISTRO = '" + tipo_registro(p.tipo).toStdString() + "'"};
    const QString documento = documento_escolhido(p);
    // A blank document drops the condition, so the report covers every document.
    if (!documento.isEmpty()) {
        sql.linhas.push_back("AND CIC = :CIC");
        sql.parametros.emplace_back("CIC", documento.toStdString());
    }
    if (p.por_periodo) {
        // Both end dates are included. A start later than the end selects nothing, and neither
        // does a row whose date is null get in.
        sql.linhas.push_back("AND " + data + " BETWEEN :DT_INICIAL AND :DT_FINAL");
        sql.parametros.emplace_back("DT_INICIAL", data_banco(p.inicio));
        sql.parametros.emplace_back("DT_FINAL", data_banco(p.fim));
    }
    sql.linhas.push_back("AND STATUS = '" + status_registro(p.situacao).toStdString() + "'");
    sql.linhas.push_back(p.ordem == OrdemRegistros::data ? "ORDER BY " + data : "ORDER BY CIC");
    return sql;
}

namespace {

QString texto(const Linha& linha, const char* campo) {
    return relatorios::texto_valor(relatorios::campo_linha(linha, QString::fromLatin1(campo)));
}

}  // namespace

// The separators stay when a part is empty: with no COMPLEMENTO, four blanks stand between the
// street and the BAIRRO.
QString lograd_comp_bairro(const Linha& l) {
    return (texto(l, "LOGRADOURO") + u' ' + texto(l, "COMPLEMENTO") + QStringLiteral("   ") + texto(l, "BAIRRO"))
        .left(120);
}

// The telephone comes last, so the cut at 60 takes it first: a CIDADE of 40 characters, a UF of 2
// and a CEP of 9 with their blanks make 61, and nothing of the telephone remains.
QString cidade_uf_cep(const Linha& l) {
    return (texto(l, "CIDADE") + QStringLiteral("   ") + texto(l, "UF") + QStringLiteral("   ") + texto(l, "CEP") +
            QStringLiteral("    ") + texto(l, "TELEFONE"))
        .left(60);
}

QString pai_mae(const Linha& l) {
    QStringList nomes;
    // Blank names are left out before joining, so " E " appears between two names and a single
    // known parent stands alone.
    for (const char* campo : {"NOME_PAI", "NOME_MAE"})
        if (const QString nome = texto(l, campo); !nome.trimmed().isEmpty()) nomes << nome;
    return nomes.join(QStringLiteral(" E ")).left(100);
}

// Turns the Data_zero() stored for a missing birth date, as for a company, back into null, so that
// the placeholder is not reported as a real date. Other values pass unchanged.
Valor nascimento(const Linha& l) {
    const Valor& valor = relatorios::campo_linha(l, QStringLiteral("DT_NASCIMENTO"));
    if (const auto* data = std::get_if<QDate>(&valor); data && *data == Data_zero()) return std::monostate{};
    return valor;
}

// Accepts the code as an integer or as text, so 4, "4" and " 04 " all give ENCERRADO for a cheque.
// Null, text that is not a number and codes outside the lists give an empty text.
QString motivo(TipoRegistro tipo, const Valor& codigo) {
    int64_t numero = 0;
    if (const auto* i = std::get_if<int64_t>(&codigo)) {
        numero = *i;
    } else if (const auto* t = std::get_if<QString>(&codigo)) {
        bool ok = false;
        numero = t->trimmed().toLongLong(&ok);
        if (!ok) return {};
    } else {
        return {};   // null: no reason
    }
    // The same number means different things in the two kinds: 1 is FUNDOS for a cheque and FIADOR
    // for a PEFIN debtor.
    if (tipo == TipoRegistro::cheque) {
        switch (numero) {
        case 1: return QStringLiteral("FUNDOS");
        case 4: return QStringLiteral("ENCERRADO");
        case 5: return QStringLiteral("SUSTADO");
        default: return {};
        }
    }
    switch (numero) {
    case 0: return QStringLiteral("COMPRADOR");
    case 1: return QStringLiteral("FIADOR");
    default: return {};
    }
}

RotulosRegistros rotulos_registros(const ParametrosRegistros& p) {
    RotulosRegistros r;
    // Without a period the label stays empty; the page heading still keeps its place, so the other
    // lines do not move.
    if (p.por_periodo)
        r.periodo = p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                    p.fim.toString(QStringLiteral("dd/MM/yyyy"));
    r.documento = documento_escolhido(p);
    return r;
}

namespace {

// One column of the four-line block: its heading (printed once, above the first row) and its
// field, on line `linha` (0 to 3) of both.
struct Coluna {
    Coluna(int linha_, double esquerda_, double largura_, QString titulo_, QString campo_,
           Alinhamento alinhamento_ = Alinhamento::esquerda, QString mascara_ = {}, bool negrito_ = false)
        : linha(linha_), esquerda(esquerda_), largura(largura_), titulo(std::move(titulo_)), campo(std::move(campo_)),
          alinhamento(alinhamento_), mascara(std::move(mascara_)), negrito(negrito_) {}
    int linha;
    double esquerda, largura;
    QString titulo;   // empty: no heading of its own (the second address line)
    QString campo;
    Alinhamento alinhamento;
    QString mascara;
    bool negrito;
};

constexpr double altura_linha = 4;
constexpr double margem_esquerda = 10, margem_direita = 5;
// Comes to 195. Items are placed from 0, so a column's esquerda plus largura must not pass this
// width.
constexpr double largura_util = 210 - margem_esquerda - margem_direita;

Banda cabecalho(const QString& nome_fantasia, const QString& titulo, const RotulosRegistros& r) {
    return {TipoBanda::cabecalho_pagina, 18,
            {item_texto(0, 0, 120, nome_fantasia),
             item_texto(0, 4, largura_util, titulo, Alinhamento::centro, true),
             item_texto(0, 8.5, largura_util, r.periodo, Alinhamento::centro),
             item_texto(0, 12.5, largura_util, r.documento, Alinhamento::centro)}};
}

// The height follows the last line that has a heading. For cheques the fourth line has none, so
// linhas is 3, the rule falls at 12.5 and the band is 13.5 high; PEFIN has the parents' heading
// there, so linhas is 4, with the rule at 16.5 and a height of 17.5.
Banda titulos_colunas(const std::vector<Coluna>& colunas) {
    Banda banda{TipoBanda::titulo, 0, {}};
    int linhas = 0;
    for (const Coluna& c : colunas) {
        // Skipped before linhas is raised, so an untitled column does not add an empty line to the
        // headings.
        if (c.titulo.isEmpty()) continue;
        banda.itens.push_back(item_texto(c.esquerda, c.linha * altura_linha, c.largura, c.titulo, c.alinhamento));
        linhas = std::max(linhas, c.linha + 1);
    }
    banda.itens.push_back(item_linha(0, linhas * altura_linha + 0.5, largura_util));
    banda.altura = linhas * altura_linha + 1.5;
    return banda;
}

// Holds four lines whatever the columns, 4 * 4 + 1 = 17 high. Each column takes the same position,
// width and alignment as in titulos_colunas, which keeps the values under their headings.
Banda detalhe(const std::vector<Coluna>& colunas) {
    Banda banda{TipoBanda::detalhe, 4 * altura_linha + 1, {}};
    for (const Coluna& c : colunas) {
        // Built as a text item for its geometry and then turned into a field; the empty text is
        // replaced by what campo names in each row.
        Item i = item_texto(c.esquerda, c.linha * altura_linha, c.largura, {}, c.alinhamento, c.negrito);
        i.tipo = TipoItem::campo;
        i.campo = c.campo;
        i.mascara = c.mascara;
        banda.itens.push_back(i);
    }
    return banda;
}

Banda sumario() {
    Item contagem = item_texto(0, 1.5, 60, {});
    contagem.tipo = TipoItem::contagem;
    // Counts over the whole report and not page by page.
    contagem.escopo = relatorios::Escopo::relatorio;
    contagem.mascara = QStringLiteral(",# Registro(s)");
    return {TipoBanda::sumario, 6.5, {item_linha(0, 0.5, largura_util), contagem}};
}

// Also the mark by which campos_planilha knows a money column: a value column given another mask
// would be exported as text.
const QString dinheiro = QStringLiteral(",0.00");

std::vector<Coluna> colunas_cheque(bool exclusao) {
    std::vector<Coluna> c{
        {0, 0, 26, QStringLiteral("CPF/CNPJ"), QStringLiteral("CIC"), Alinhamento::esquerda, {}, true},
        {0, 27, 16, QStringLiteral("Denúncia"), QStringLiteral("DT_DENUNCIA")},
        {0, 44, 18, QStringLiteral("Motivo"), QStringLiteral("MOTIVO")},
        {0, 63, 9, QStringLiteral("Banco"), QStringLiteral("BANCO")},
        {0, 73, 10, QStringLiteral("Agência"), QStringLiteral("AGENCIA")},
        {0, 84, 15, QStringLiteral("1o.Cheque"), QStringLiteral("CHEQUE")},
        {0, 100, 10, QStringLiteral("Quant."), QStringLiteral("QTD_CHEQUE"), Alinhamento::direita},
        {0, 111, 24, QStringLiteral("Valor"), QStringLiteral("VR_CHEQUE"), Alinhamento::direita, dinheiro},
        {0, 137, 17, QStringLiteral("Vencimento"), QStringLiteral("DT_VENCIMENTO")},
    };
    // Fits to the right of Vencimento, which ends at 137 + 17 = 154; the inclusion report leaves
    // this space empty.
    if (exclusao) c.push_back({0, 156, 17, QStringLiteral("Exclusão"), QStringLiteral("DT_EXCLUSAO")});
    c.push_back({1, 0, 120, QStringLiteral("Nome"), QStringLiteral("NOME")});
    c.push_back({2, 0, largura_util, QStringLiteral("Endereço / Telefone"), QStringLiteral("LOGRAD_COMP_BAIRRO")});
    c.push_back({3, 0, largura_util, {}, QStringLiteral("CIDADE_UF_CEP")});
    return c;
}

// Shows the birth date through the calculated NASCIMENTO rather than DT_NASCIMENTO, so a
// Data_zero() does not reach the report.
std::vector<Coluna> colunas_pefin(bool exclusao) {
    std::vector<Coluna> c{
        {0, 0, 26, QStringLiteral("CPF/CNPJ"), QStringLiteral("CIC"), Alinhamento::esquerda, {}, true},
        {0, 27, 16, QStringLiteral("Denúncia"), QStringLiteral("DT_DENUNCIA")},
        {0, 44, 18, QStringLiteral("Tipo"), QStringLiteral("MOTIVO")},
        {0, 63, 32, QStringLiteral("Reg.Geral"), QStringLiteral("RG")},
        {0, 96, 17, QStringLiteral("Nascimento"), QStringLiteral("NASCIMENTO")},
        {0, 114, 24, QStringLiteral("Contrato"), QStringLiteral("CONTRATO")},
        {0, 139, 17, QStringLiteral("Vencimento"), QStringLiteral("DT_VENCIMENTO")},
    };
    if (exclusao) c.push_back({0, 157, 17, QStringLiteral("Exclusão"), QStringLiteral("DT_EXCLUSAO")});
    c.push_back({1, 0, 120, QStringLiteral("Nome"), QStringLiteral("NOME")});
    // The first line is taken up to 174 in the exclusion report, so the value goes on the second,
    // beside the name: it starts at 195 - 45 = 150, clear of the name's end at 120, and reaches
    // the right edge.
    c.push_back({1, largura_util - 45, 45, QStringLiteral("Valor"), QStringLiteral("VR_CHEQUE"), Alinhamento::direita,
                 dinheiro});
    c.push_back({2, 0, largura_util, QStringLiteral("Endereço / Telefone"), QStringLiteral("LOGRAD_COMP_BAIRRO")});
    c.push_back({3, 0, 100, {}, QStringLiteral("CIDADE_UF_CEP")});
    // Shares the last line with the city text: that one ends at 100, and this one runs from 102
    // over the remaining 93.
    c.push_back({3, 102, largura_util - 102, QStringLiteral("Nome Pai / Mãe"), QStringLiteral("PAI_MAE")});
    return c;
}

Layout monta_layout(const QString& nome, const QString& titulo, TipoRegistro tipo, bool exclusao,
                    const QString& nome_fantasia, const RotulosRegistros& rotulos) {
    Layout l;
    l.nome = nome;
    l.titulo = titulo;
    l.margem_esquerda = margem_esquerda;
    l.margem_direita = margem_direita;
    // The code sits in a different column for each kind, while both column tables ask for the one
    // calculated field MOTIVO.
    const QString coluna_motivo =
        tipo == TipoRegistro::cheque ? QStringLiteral("COD_MOTIVO") : QStringLiteral("COD_TIPO_DEVEDOR");
    // These functions run after this one has returned, when rows are read, so MOTIVO's captures
    // tipo and coluna_motivo by value; references would be left dangling.
    l.calculados = {
        {QStringLiteral("LOGRAD_COMP_BAIRRO"), [](const Linha& r) -> Valor { return lograd_comp_bairro(r); }},
        {QStringLiteral("CIDADE_UF_CEP"), [](const Linha& r) -> Valor { return cidade_uf_cep(r); }},
        {QStringLiteral("MOTIVO"),
         [tipo, coluna_motivo](const Linha& r) -> Valor { return motivo(tipo, relatorios::campo_linha(r, coluna_motivo)); }},
    };
    // Only the PEFIN columns name these two fields.
    if (tipo == TipoRegistro::pefin) {
        l.calculados.push_back({QStringLiteral("PAI_MAE"), [](const Linha& r) -> Valor { return pai_mae(r); }});
        l.calculados.push_back({QStringLiteral("NASCIMENTO"), [](const Linha& r) -> Valor { return nascimento(r); }});
    }

    // One table goes to both the headings and the detail band, so the two cannot drift apart.
    const std::vector<Coluna> colunas = tipo == TipoRegistro::cheque ? colunas_cheque(exclusao) : colunas_pefin(exclusao);
    l.bandas = {cabecalho(nome_fantasia, titulo, rotulos), titulos_colunas(colunas), detalhe(colunas), sumario(),
                Rodape_padrao(largura_util)};
    return l;
}

}  // namespace

Layout TFR_INCCHEQUE(const QString& nome_fantasia, const RotulosRegistros& rotulos) {
    return monta_layout(QStringLiteral("TFR_INCCHEQUE"), QStringLiteral("Registro de Inclusão [Cheque]"),
                        TipoRegistro::cheque, false, nome_fantasia, rotulos);
}

Layout TFR_EXCCHEQUE(const QString& nome_fantasia, const RotulosRegistros& rotulos) {
    return monta_layout(QStringLiteral("TFR_EXCCHEQUE"), QStringLiteral("Registro de Exclusão [Cheque]"),
                        TipoRegistro::cheque, true, nome_fantasia, rotulos);
}

Layout TFR_INCSCPC(const QString& nome_fantasia, const RotulosRegistros& rotulos) {
    return monta_layout(QStringLiteral("TFR_INCSCPC"), QStringLiteral("Registro de Inclusão [PEFIN]"),
                        TipoRegistro::pefin, false, nome_fantasia, rotulos);
}

Layout TFR_EXCSCPC(const QString& nome_fantasia, const RotulosRegistros& rotulos) {
    return monta_layout(QStringLiteral("TFR_EXCSCPC"), QStringLiteral("Registro de Exclusão [PEFIN]"),
                        TipoRegistro::pefin, true, nome_fantasia, rotulos);
}

Layout layout_registros(const ParametrosRegistros& p, const QString& nome_fantasia) {
    const RotulosRegistros rotulos = rotulos_registros(p);
    const bool inclusao = p.situacao == Situacao::inclusao;
    if (p.tipo == TipoRegistro::cheque)
        return inclusao ? TFR_INCCHEQUE(nome_fantasia, rotulos) : TFR_EXCCHEQUE(nome_fantasia, rotulos);
    return inclusao ? TFR_INCSCPC(nome_fantasia, rotulos) : TFR_EXCSCPC(nome_fantasia, rotulos);
}

namespace {

// The report's columns as spreadsheet columns: money by its mask, dates by their fields.
std::vector<relatorios::CampoPlanilha> campos_planilha(const ParametrosRegistros& p) {
    using exportacao::TipoColuna;
    const std::vector<Coluna> colunas =
        p.tipo == TipoRegistro::cheque ? colunas_cheque(p.situacao == Situacao::exclusao)
                                       : colunas_pefin(p.situacao == Situacao::exclusao);
    std::vector<relatorios::CampoPlanilha> campos;
    for (const Coluna& c : colunas) {
        TipoColuna tipo = TipoColuna::texto;
        // The mask is tested first, then the field name. NASCIMENTO is named on its own because,
        // being calculated, it lacks the DT_ prefix; whatever matches no test, such as CIC, BANCO
        // or CHEQUE, stays text.
        if (c.mascara == dinheiro) tipo = TipoColuna::dinheiro;
        else if (c.campo.startsWith(QLatin1String("DT_")) || c.campo == QLatin1String("NASCIMENTO")) tipo = TipoColuna::data;
        else if (c.campo == QLatin1String("QTD_CHEQUE")) tipo = TipoColuna::inteiro;
        // The second address line has no heading of its own in print.
        const QString titulo = c.titulo.isEmpty() ? QStringLiteral("Cidade / UF / CEP / Telefone") : c.titulo;
        campos.push_back({c.campo, {titulo, tipo}});
    }
    return campos;
}

}  // namespace

void RelatorioRegistros::exporta(const ParametrosRegistros& parametros, exportacao::SaidaPlanilha& saida) {
    // The trade name can be empty here, since the export takes from the layout its title and
    // calculated fields and leaves the page heading aside.
    const Layout layout = layout_registros(parametros, {});
    relatorios::Exporta_consulta(transacao_, sql_registros(parametros), layout.titulo, campos_planilha(parametros),
                                 layout.calculados, saida);
}

relatorios::DocumentoPosto RelatorioRegistros::monta(const ParametrosRegistros& parametros, relatorios::Papel papel) {
    // Comes first because the parameters and the query below both read through this transaction.
    transacao_.inicia_se_inativa();
    const db::Param param = db::Le_param(transacao_);
    // Margins left null in the parameters count as 0.
    const relatorios::Pagina folha{papel, double(param.MARGEM_SUPERIOR.value_or(0)),
                                   double(param.MARGEM_INFERIOR.value_or(0))};
    const Layout layout = layout_registros(parametros, QString::fromStdString(param.NOME_FANTASIA));
    const relatorios::SqlRelatorio sql = sql_registros(parametros);

    db::Comando consulta(transacao_, sql.texto());
    // The parameters must have their values before abre runs the query; the names match those
    // sql_registros wrote with a colon.
    for (const auto& [nome, valor] : sql.parametros) consulta.define(nome, valor);
    consulta.abre();
    relatorios::FonteComando fonte(consulta);
    // Reads its rows through fonte from the open query, so fecha has to wait until the pages are
    // built.
    relatorios::DocumentoPosto documento = relatorios::monta_paginas(layout, folha, fonte, relogio_.agora());
    consulta.fecha();
    return documento;
}

}  // namespace registro
