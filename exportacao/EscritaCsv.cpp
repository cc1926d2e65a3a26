/*
 * Streams a table to a CSV file through a buffered C stream. The constructor creates the file,
 * abre() writes the titles and keeps the table, linha() checks each row against it, and fecha()
 * makes the file final. An open stream means an unfinished file: a failure or destruction in that
 * state closes and removes it.
 */
#include "exportacao/EscritaCsv.h"

#include "exportacao/ErrosXlsx.h"

#include <QFile>

#include <cerrno>

namespace exportacao {
namespace {

QByteArray texto_csv(const QString& texto) {
    QByteArray bytes = texto.toUtf8();
    const bool aspas = bytes.contains(';') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r');
    if (!aspas) return bytes;
    // Quotes are doubled before the outer pair is added, otherwise the outer pair would be doubled
    // too: a"b becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray dinheiro_csv(db::Centavos v) {
    const bool negativo = v.valor < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive value
    // does not fit in int64_t.
    const uint64_t abs = negativo ? uint64_t(0) - uint64_t(v.valor) : uint64_t(v.valor);
    QByteArray b = QByteArray::number(qulonglong(abs / 100)) + ',';
    const auto resto = int(abs % 100);
    // Two digits are written one by one to keep the leading zero: -5 centavos gives 0 and
    // remainder 5, so "-0,05".
    b += char('0' + resto / 10);
    b += char('0' + resto % 10);
    return negativo ? '-' + b : b;
}

}  // namespace

QByteArray Campo_csv(const Celula& celula) {
    if (const auto* t = std::get_if<QString>(&celula)) return texto_csv(*t);
    if (const auto* i = std::get_if<int64_t>(&celula)) return QByteArray::number(qlonglong(*i));
    if (const auto* v = std::get_if<db::Centavos>(&celula)) return dinheiro_csv(*v);
    if (const auto* d = std::get_if<QDate>(&celula)) return d->toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    if (const auto* h = std::get_if<QTime>(&celula)) return h->toString(QStringLiteral("HH:mm:ss")).toLatin1();
    return {};
}

EscritaCsv::EscritaCsv(const QString& arquivo) : arquivo_(arquivo) {
    saida_ = std::fopen(QFile::encodeName(arquivo_).constData(), "wbe");
    if (!saida_) falha(errno);
    std::setvbuf(saida_, nullptr, _IOFBF, 1 << 16);
    escreve("\xEF\xBB\xBF");
}

EscritaCsv::~EscritaCsv() {
    if (saida_) {
        std::fclose(saida_);
        QFile::remove(arquivo_);   // not finished
    }
}

// Also does the cleanup for a constructor that throws, because the destructor does not run then.
// The error number comes by value, so closing and removing cannot change it.
void EscritaCsv::falha(int erro) {
    if (saida_) {
        std::fclose(saida_);
        saida_ = nullptr;
        QFile::remove(arquivo_);
    }
    throw ErroExportacao(
        QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(arquivo_, Texto_erro_sistema(erro)).toStdString());
}

void EscritaCsv::escreve(const QByteArray& bytes) {
    if (!saida_) throw std::logic_error("planilha já fechada");
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida_) != size_t(bytes.size())) falha(errno);
}

void EscritaCsv::abre(const TabelaPlanilha& tabela) {
    tabela_ = tabela;
    linha_.clear();
    for (std::size_t c = 0; c < tabela.colunas.size(); ++c) {
        if (c) linha_ += ';';
        linha_ += texto_csv(tabela.colunas[c].titulo);
    }
    linha_ += "\r\n";
    escreve(linha_);
}

void EscritaCsv::linha(const LinhaPlanilha& celulas) {
    confere(tabela_, celulas);
    linha_.clear();
    for (std::size_t c = 0; c < celulas.size(); ++c) {
        if (c) linha_ += ';';
        linha_ += Campo_csv(celulas[c]);
    }
    linha_ += "\r\n";
    escreve(linha_);
}

void EscritaCsv::fecha() {
    if (!saida_) throw std::logic_error("planilha já fechada");
    if (std::fflush(saida_) != 0) falha(errno);
    std::FILE* f = saida_;
    // Cleared before fclose, which ends the stream even when it fails; the destructor must neither
    // close it again nor remove a finished file.
    saida_ = nullptr;
    if (std::fclose(f) != 0) {
        const int erro = errno;
        QFile::remove(arquivo_);
        throw ErroExportacao(
            QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(arquivo_, Texto_erro_sistema(erro)).toStdString());
    }
}

}  // namespace exportacao
