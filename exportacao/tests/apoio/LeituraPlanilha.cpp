/*
 * Turns written files back into plain structures that tests can compare. XLSX goes through an
 * external Python script whose output, one tab-separated line per cell, is rebuilt into sheets,
 * rows and cells; CSV is parsed here character by character. Failures are reported with
 * ADD_FAILURE, which does not stop the test, so callers then go on with an empty or partial
 * result.
 */
#include "exportacao/tests/apoio/LeituraPlanilha.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace exportacao::teste {

CelulaLida PlanilhaLida::celula(int linha, int coluna, const QString& folha) const {
    // With no sheets at all, as after a failed read, the name stays empty, is not found, and the
    // answer is "vazio".
    const QString nome = folha.isEmpty() && !folhas.empty() ? folhas.front() : folha;
    const auto it = celulas.find(nome);
    if (it == celulas.end() || linha >= int(it->second.size()) || coluna >= int(it->second[size_t(linha)].size()))
        return {QStringLiteral("vazio"), {}, {}};
    return it->second[size_t(linha)][size_t(coluna)];
}

int PlanilhaLida::linhas(const QString& folha) const {
    const QString nome = folha.isEmpty() && !folhas.empty() ? folhas.front() : folha;
    const auto it = celulas.find(nome);
    return it == celulas.end() ? 0 : int(it->second.size());
}

PlanilhaLida Le_xlsx(const std::string& arquivo) {
    QProcess python;
    python.start(QStringLiteral(LE_PLANILHA_PYTHON), {QStringLiteral(LE_PLANILHA_PY), QString::fromStdString(arquivo)});
    PlanilhaLida lida;
    // waitForFinished also returns false when the process never started; the limit is 60 seconds.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "le_planilha.py " << arquivo << ": " << python.readAllStandardError().toStdString();
        return lida;
    }
    const QString saida = QString::fromUtf8(python.readAllStandardOutput());
    for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(u'\t');
        if (c.size() != 6) {
            ADD_FAILURE() << "linha inesperada: " << linha.toStdString();
            continue;
        }
        const QString& folha = c[0];
        // Must run before the operator[] below, which creates the entry; otherwise the sheet would
        // never be added to folhas.
        if (!lida.celulas.count(folha)) lida.folhas.push_back(folha);
        auto& linhas = lida.celulas[folha];
        // The script counts from 1: row 3, column 2 lands in [2][1].
        const auto l = size_t(c[1].toInt() - 1), col = size_t(c[2].toInt() - 1);
        if (linhas.size() <= l) linhas.resize(l + 1);
        // Cells the script skipped become "vazio"; skipped rows stay empty and celula answers the
        // same for them.
        if (linhas[l].size() <= col) linhas[l].resize(col + 1, {QStringLiteral("vazio"), {}, {}});
        linhas[l][col] = {c[3], c[4], c[5]};
    }
    return lida;
}

CsvLido Le_csv(const std::string& arquivo) {
    CsvLido lido;
    QFile f(QString::fromStdString(arquivo));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sem " << arquivo;
        return lido;
    }
    QByteArray bytes = f.readAll();
    lido.bom = bytes.startsWith("\xEF\xBB\xBF");
    if (lido.bom) bytes.remove(0, 3);
    const QString texto = QString::fromUtf8(bytes);
    QStringList campos;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            // A doubled quote inside quotes is one literal quote, and the extra ++i skips its
            // twin: "a""b" gives a"b.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') campo += u'"', ++i;
            else if (c == u'"') aspas = false;
            else campo += c;
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u';') {
            campos << campo, campo.clear();
        } else if (c == u'\n') {
            // Only breaks outside quotes get here, so a bare LF inside a quoted field does not
            // clear crlf.
            if (!campo.endsWith(u'\r')) lido.crlf = false;
            else campo.chop(1);
            campos << campo, campo.clear();
            lido.linhas.push_back(campos);
            campos.clear();
        } else {
            campo += c;
        }
    }
    // A last row without a line break is kept but counts against crlf; after a final break both
    // are empty and no extra row appears.
    if (!campo.isEmpty() || !campos.isEmpty()) {
        lido.crlf = false;
        campos << campo;
        lido.linhas.push_back(campos);
    }
    return lido;
}

}  // namespace exportacao::teste
