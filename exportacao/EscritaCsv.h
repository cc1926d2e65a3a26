// The CSV writer, in the form a Brazilian spreadsheet opens with a double click: UTF-8 with a
// byte-order mark (Excel and LibreOffice both recognise it; Windows-1252 cannot hold every
// name), ";" between fields, CRLF between rows, money "1234,56" (comma decimals, no thousands
// dots), dates dd/mm/aaaa, times hh:mm:ss, integers plain. A text holding ";", a quote or a line
// break is quoted, its quotes doubled.
#pragma once

#include "exportacao/SaidaPlanilha.h"

#include <QString>

#include <cstdio>

namespace exportacao {

class EscritaCsv : public SaidaPlanilha {
public:
    // The file is created at once: a folder that cannot be written is told here.
    explicit EscritaCsv(const QString& arquivo);
    ~EscritaCsv() override;

    void abre(const TabelaPlanilha& tabela) override;
    void linha(const LinhaPlanilha& celulas) override;
    void fecha() override;

private:
    void escreve(const QByteArray& bytes);
    [[noreturn]] void falha(int erro);

    QString arquivo_;
    std::FILE* saida_ = nullptr;
    TabelaPlanilha tabela_;
    QByteArray linha_;
};

// One field as it goes between the separators.
QByteArray Campo_csv(const Celula& celula);

}  // namespace exportacao
