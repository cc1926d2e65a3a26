/*
 * Formats a scaled integer through a display mask in integer arithmetic. The mask is split into
 * prefix, pattern and suffix; the number is rescaled to the pattern's decimal places, then its
 * integer and fractional digits are built apart and joined with the sign.
 */
#include "relatorios/MascaraNumero.h"

#include <cstdlib>

namespace relatorios {

namespace {

bool caractere_padrao(QChar c) {
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// Digits of a non-negative number, thousands grouped with '.' when asked.
QString agrupa(const QString& digitos, bool milhares) {
    if (!milhares) return digitos;
    QString saida;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes wherever a multiple of three digits remains: with seven digits, before
        // indexes 1 and 4, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0) saida += u'.';
        saida += digitos[i];
    }
    return saida;
}

int64_t potencia10(int e) {
    int64_t p = 1;
    while (e-- > 0) p *= 10;
    return p;
}

}  // namespace

QString formata_mascara(const Decimal& numero, const QString& mascara) {
    qsizetype inicio = 0;
    while (inicio < mascara.size() && !caractere_padrao(mascara[inicio])) ++inicio;
    qsizetype fim = inicio;
    while (fim < mascara.size() && caractere_padrao(mascara[fim])) ++fim;
    const QString antes = mascara.left(inicio);
    const QString depois = mascara.mid(fim);
    const QString padrao = mascara.mid(inicio, fim - inicio);

    const qsizetype ponto = padrao.indexOf(u'.');
    const QString inteira = ponto < 0 ? padrao : padrao.left(ponto);
    const QString decimal = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    const bool milhares = padrao.contains(u',');
    const int zeros_inteiros = int(inteira.count(u'0'));
    const int casas_fixas = int(decimal.count(u'0'));
    const int casas = casas_fixas + int(decimal.count(u'#'));

    // Rescale to `casas` places, half away from zero.
    const bool negativo = numero.unidades < 0;
    int64_t absoluto = negativo ? -numero.unidades : numero.unidades;
    if (numero.escala > casas) {
        const int64_t divisor = potencia10(numero.escala - casas);
        // Adding half the divisor rounds the absolute value: 12345 at scale 3 to two places is
        // (12345 + 5) / 10 = 1235, so 12,35.
        absoluto = (absoluto + divisor / 2) / divisor;
    } else {
        absoluto *= potencia10(casas - numero.escala);
    }
    const int64_t escala = potencia10(casas);
    const int64_t parte_inteira = absoluto / escala;
    // Padding keeps leading zeros of the fraction: 5 of 100 is "05". The loop below then drops
    // trailing zeros, but only beyond the places a '0' makes mandatory.
    QString fracao = casas > 0 ? QString::number(absoluto % escala).rightJustified(casas, u'0') : QString();
    while (fracao.size() > casas_fixas && fracao.endsWith(u'0')) fracao.chop(1);

    // A zero integer part starts with no digits; only the '0's of the mask bring them back, so 50
    // centavos give "0,50" with ",0.00" but ",50" with ",#.00".
    QString digitos = parte_inteira == 0 ? QString() : QString::number(parte_inteira);
    if (digitos.size() < zeros_inteiros) digitos = digitos.rightJustified(zeros_inteiros, u'0');

    QString texto = agrupa(digitos, milhares);
    if (!fracao.isEmpty()) texto += u',' + fracao;
    // Tested after rounding, so -4 at scale 3 shown with two places prints "0,00" and not "-0,00".
    if (negativo && absoluto != 0) texto.prepend(u'-');
    return antes + texto + depois;
}

}  // namespace relatorios
