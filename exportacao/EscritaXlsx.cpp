/*
 * Streams a table to an XLSX workbook through libxlsxwriter, whose objects sit in a state struct
 * hidden from the header. The constructor proves the path writable and opens the workbook, abre()
 * starts the first sheet, linha() adds rows and starts another sheet when one is full, and fecha()
 * has the library assemble the file. A non-null workbook pointer means the file is unfinished.
 * Each path that closes the workbook in an open writer sets that pointer to null, so it is closed
 * once.
 */
#include "exportacao/EscritaXlsx.h"

#include "exportacao/ErrosXlsx.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace exportacao {

// Defined here so that the header needs no libxlsxwriter types. The sheet and format pointers
// belong to the workbook and are dead once workbook_close has run.
struct EscritaXlsx::Estado {
    lxw_workbook* livro = nullptr;
    lxw_worksheet* folha = nullptr;
    lxw_format* titulo = nullptr;
    lxw_format* dinheiro = nullptr;
    lxw_format* data = nullptr;
    lxw_format* hora = nullptr;
    std::string pasta_temporaria;
    TabelaPlanilha tabela;
    // Sheets started so far; from the second on, the number goes into the sheet's name.
    int folhas = 0;
    lxw_row_t linha = 0;   // next row of the current sheet
};

namespace {

constexpr int maximo_folha = 31;
constexpr int maximo_celula = 32767;   // characters a cell holds

// The wider of the kind's base width and the title plus 2: a money column titled "Valor" gets 14,
// one with a title of 20 characters gets 22.
double largura(const ColunaPlanilha& c) {
    double base = 12;
    switch (c.tipo) {
    case TipoColuna::texto: base = 14; break;
    case TipoColuna::inteiro: base = 10; break;
    case TipoColuna::dinheiro: base = 14; break;
    case TipoColuna::data: base = 11; break;
    case TipoColuna::hora: base = 9; break;
    }
    return std::max(base, double(c.titulo.size()) + 2);
}

}  // namespace

// Forbidden characters are swapped first, then spaces and outer apostrophes go, then the fallback
// name covers an empty result. "'Vendas: 1/2'" becomes "Vendas- 1-2". The last trim removes a
// space that the cut at 31 may leave at the end.
QString Nome_folha(const QString& nome) {
    QString n = nome;
    n.replace(u'[', u'(').replace(u']', u')');
    for (QChar c : {u':', u'*', u'?', u'/', u'\\'}) n.replace(c, u'-');
    n = n.trimmed();
    while (n.startsWith(u'\'')) n.remove(0, 1);
    while (n.endsWith(u'\'')) n.chop(1);
    if (n.isEmpty()) n = QStringLiteral("Planilha");
    return n.left(maximo_folha).trimmed();
}

// The row limit is clamped to 1 through linhas_por_folha_padrao, so 0 becomes 1 and a sheet is
// never asked to hold more rows than the format allows.
EscritaXlsx::EscritaXlsx(const QString& arquivo, int64_t linhas_por_folha)
    : arquivo_(arquivo), linhas_por_folha_(std::max<int64_t>(1, std::min(linhas_por_folha, linhas_por_folha_padrao))),
      estado_(std::make_unique<Estado>()) {
    // The library would only find out at the end, and say it in English on standard error.
    const QByteArray caminho = QFile::encodeName(arquivo_);
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int erro = errno;
        // Thrown directly because falha() would remove the path, and a file that could not be
        // opened must stay as it was.
        throw ErroExportacao(
            QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(arquivo_, Texto_erro_sistema(erro)).toStdString());
    }
    ::close(fd);
    estado_->pasta_temporaria = QFile::encodeName(QDir::tempPath()).toStdString();
    lxw_workbook_options opcoes{};
    // In this mode a row that has been left cannot be written again, so rows must go in ascending
    // order: titles in row 0, then e.linha upwards.
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = estado_->pasta_temporaria.data();
    opcoes.use_zip64 = LXW_TRUE;   // past 4 GB uncompressed, a million rows of text can get there
    estado_->livro = workbook_new_opt(caminho.constData(), &opcoes);
    // With no workbook, falha() skips the close and only removes the empty file created above.
    if (!estado_->livro) falha(Texto_erro_xlsx(LXW_ERROR_MEMORY_MALLOC_FAILED));
    auto* livro = estado_->livro;
    estado_->titulo = workbook_add_format(livro);
    format_set_bold(estado_->titulo);
    estado_->dinheiro = workbook_add_format(livro);
    format_set_num_format(estado_->dinheiro, "#,##0.00");
    estado_->data = workbook_add_format(livro);
    format_set_num_format(estado_->data, "dd/mm/yyyy");
    estado_->hora = workbook_add_format(livro);
    format_set_num_format(estado_->hora, "hh:mm:ss");
}

EscritaXlsx::~EscritaXlsx() {
    if (estado_ && estado_->livro) {
        // Not finished: the library's memory and temporary files go, the partial file too.
        workbook_close(estado_->livro);
        QFile::remove(arquivo_);
    }
}

// Closes the workbook before removing the file, because workbook_close itself writes to that path.
// The null pointer then keeps the destructor from closing it a second time.
void EscritaXlsx::falha(const QString& motivo) {
    if (estado_->livro) {
        workbook_close(estado_->livro);
        estado_->livro = nullptr;
    }
    QFile::remove(arquivo_);
    throw ErroExportacao(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(arquivo_, motivo).toStdString());
}

void EscritaXlsx::abre(const TabelaPlanilha& tabela) {
    estado_->tabela = tabela;
    nova_folha();
}

void EscritaXlsx::nova_folha() {
    Estado& e = *estado_;
    if (!e.livro) throw std::logic_error("planilha já fechada");
    ++e.folhas;
    QString nome = Nome_folha(e.tabela.nome);
    if (e.folhas > 1) {
        const QString sufixo = QStringLiteral(" (%1)").arg(e.folhas);
        // The name is cut to make room for the suffix: on sheet 2, " (2)" takes 4 characters, so
        // 27 of the name remain and the total stays within 31.
        nome = nome.left(maximo_folha - int(sufixo.size())).trimmed() + sufixo;
    }
    e.folha = workbook_add_worksheet(e.livro, nome.toUtf8().constData());
    // A failed add returns only null, so the name is validated again to get a code for the
    // message.
    if (!e.folha) falha(Texto_erro_xlsx(workbook_validate_sheet_name(e.livro, nome.toUtf8().constData())));
    const auto& colunas = e.tabela.colunas;
    for (std::size_t c = 0; c < colunas.size(); ++c) {
        lxw_format* formato = nullptr;
        if (colunas[c].tipo == TipoColuna::dinheiro) formato = e.dinheiro;
        if (colunas[c].tipo == TipoColuna::data) formato = e.data;
        if (colunas[c].tipo == TipoColuna::hora) formato = e.hora;
        const auto col = lxw_col_t(c);
        // The column's format also covers cells that are never written, such as empty ones.
        if (const lxw_error r = worksheet_set_column(e.folha, col, col, largura(colunas[c]), formato); r != LXW_NO_ERROR)
            falha(Texto_erro_xlsx(r));
        const QByteArray titulo = colunas[c].titulo.toUtf8();
        if (const lxw_error r = worksheet_write_string(e.folha, 0, col, titulo.constData(), e.titulo); r != LXW_NO_ERROR)
            falha(Texto_erro_xlsx(r));
    }
    worksheet_freeze_panes(e.folha, 1, 0);
    e.linha = 1;
}

void EscritaXlsx::linha(const LinhaPlanilha& celulas) {
    Estado& e = *estado_;
    confere(e.tabela, celulas);
    if (!e.folha || !e.livro) throw std::logic_error("planilha sem abre() ou já fechada");
    // Tested before writing, so a new sheet starts only when there is a row for it. With a limit
    // of 2, rows 1 and 2 fill the sheet and the third finds e.linha at 3.
    if (int64_t(e.linha) > linhas_por_folha_) nova_folha();
    for (std::size_t c = 0; c < celulas.size(); ++c) {
        const auto col = lxw_col_t(c);
        lxw_error r = LXW_NO_ERROR;
        if (const auto* t = std::get_if<QString>(&celulas[c])) {
            if (!t->isEmpty()) r = worksheet_write_string(e.folha, e.linha, col, t->left(maximo_celula).toUtf8().constData(), nullptr);
        } else if (const auto* i = std::get_if<int64_t>(&celulas[c])) {
            r = worksheet_write_number(e.folha, e.linha, col, double(*i), nullptr);
        } else if (const auto* v = std::get_if<db::Centavos>(&celulas[c])) {
            // A cell holds a double; the division gives the nearest one to the exact value.
            r = worksheet_write_number(e.folha, e.linha, col, double(v->valor) / 100.0, e.dinheiro);
        } else if (const auto* d = std::get_if<QDate>(&celulas[c])) {
            // An invalid date writes nothing and leaves the cell empty, as an invalid time does
            // below.
            if (d->isValid()) {
                lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0.0};
                r = worksheet_write_datetime(e.folha, e.linha, col, &dt, e.data);
            }
        } else if (const auto* h = std::get_if<QTime>(&celulas[c])) {
            // A spreadsheet time is a fraction of a day: 06:00:00 is 21 600 000 ms, which gives
            // 0.25.
            if (h->isValid())
                r = worksheet_write_number(e.folha, e.linha, col, h->msecsSinceStartOfDay() / 86'400'000.0, e.hora);
        }
        if (r != LXW_NO_ERROR) falha(Texto_erro_xlsx(r));
    }
    ++e.linha;
}

void EscritaXlsx::fecha() {
    Estado& e = *estado_;
    if (!e.livro) throw std::logic_error("planilha já fechada");
    if (!e.folha) abre(e.tabela);   // a workbook needs a sheet
    const lxw_error r = workbook_close(e.livro);
    // workbook_close frees the workbook even when it reports an error, so the pointer is cleared
    // before the result is looked at.
    e.livro = nullptr;
    if (r != LXW_NO_ERROR) {
        QFile::remove(arquivo_);
        throw ErroExportacao(
            QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(arquivo_, Texto_erro_xlsx(r)).toStdString());
    }
}

}  // namespace exportacao
