// The limits of each entry field as the journal (CONSULTA) and the bureau take it: length,
// kind of characters, range. One description for the forms, the lot import and the lot files,
// so that a value is refused before the bureau is called, never by the journal's insert after.
// An empty value passes here: whether a field is required is the screens' checks' business.
#pragma once

#include "consulta/entrada/CamposEntrada.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace consulta {

enum class TipoCampo {
    Digitos,      // 0-9 only
    Letras,       // A-Z, a-z only
    Alfanumerico, // letters and digits
    Livre,        // checked by its own rule (document, CMC-7 lines, value, date)
};

struct LimiteCampo {
    const char* nome;       // as the screens label it
    TipoCampo tipo;
    int minimo, maximo;     // characters of a given value (blanks around it not counted)
    int menor = -1, maior = -1;   // a number's range, when it has one
};

// TELEFONE takes 8 or 9 digits (mobile numbers have nine); the journal's column holds 10.
// DDD: Brazilian area codes run from 11 to 99.
constexpr LimiteCampo Limite_campo(CampoEntrada campo) {
    using C = CampoEntrada;
    switch (campo) {
        case C::CIC: return {"CPF / CNPJ", TipoCampo::Livre, 11, 14};
        case C::DDD: return {"DDD", TipoCampo::Digitos, 2, 2, 11, 99};
        case C::TELEFONE: return {"Telefone", TipoCampo::Digitos, 8, 9};
        case C::PLACA: return {"Placa", TipoCampo::Alfanumerico, 7, 7};
        case C::UF: return {"UF", TipoCampo::Letras, 2, 2};
        case C::CMC7: return {"CMC7", TipoCampo::Livre, 0, 34};
        case C::CMC7_DIGITADO: return {"CMC7", TipoCampo::Livre, 0, 33};
        case C::COMP: return {"Comp", TipoCampo::Digitos, 1, 3};
        case C::BANCO: return {"Banco", TipoCampo::Digitos, 1, 3};
        case C::AGENCIA: return {"Agência", TipoCampo::Digitos, 1, 4};
        case C::CONTA_CORRENTE: return {"C.Corrente", TipoCampo::Digitos, 1, 10};
        case C::NUMERO: return {"N.Cheque", TipoCampo::Digitos, 1, 6};
        case C::DIGITO: return {"C3", TipoCampo::Digitos, 1, 1};
        case C::VALOR: return {"Vr cheque", TipoCampo::Livre, 0, 0};
        case C::DT_VENCIMENTO: return {"Vencimento", TipoCampo::Livre, 0, 10};
    }
    return {"", TipoCampo::Livre, 0, 0};
}

// NUMERIC(15,2): the largest value the journal keeps, in centavos.
inline constexpr int64_t valor_maximo_centavos = 999'999'999'999'999;

namespace detalhe_limites {

inline bool aceita(TipoCampo tipo, QChar c) {
    const bool digito = c >= u'0' && c <= u'9';
    const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    switch (tipo) {
        case TipoCampo::Digitos: return digito;
        case TipoCampo::Letras: return letra;
        case TipoCampo::Alfanumerico: return digito || letra;
        case TipoCampo::Livre: return true;
    }
    return true;
}

inline QString quantos(const LimiteCampo& l, const char* unidade) {
    if (l.minimo == l.maximo) return QStringLiteral("%1 %2").arg(l.maximo).arg(QString::fromUtf8(unidade));
    if (l.minimo <= 1) return QStringLiteral("até %1 %2").arg(l.maximo).arg(QString::fromUtf8(unidade));
    return QStringLiteral("de %1 a %2 %3").arg(l.minimo).arg(l.maximo).arg(QString::fromUtf8(unidade));
}

}  // namespace detalhe_limites

// Why `texto` breaks the field's limits ("DDD: use 2 dígitos."), or nothing. Blanks around the
// value are not counted; an empty value passes. Fields of kind Livre are left to their own rules.
inline std::optional<QString> Confere_limite(CampoEntrada campo, const QString& texto) {
    using namespace detalhe_limites;
    const LimiteCampo l = Limite_campo(campo);
    const QString valor = texto.trimmed();
    if (valor.isEmpty() || l.tipo == TipoCampo::Livre) return std::nullopt;
    const char* unidade = l.tipo == TipoCampo::Digitos ? "dígito(s)"
                          : l.tipo == TipoCampo::Letras ? "letra(s)"
                                                         : "letra(s) ou dígito(s)";
    bool bom = valor.size() >= l.minimo && valor.size() <= l.maximo;
    for (QChar c : valor) bom = bom && aceita(l.tipo, c);
    const QString nome = QString::fromUtf8(l.nome);
    if (!bom) return QStringLiteral("%1: use %2.").arg(nome, quantos(l, unidade));
    if (l.menor >= 0 && (valor.toInt() < l.menor || valor.toInt() > l.maior))
        return QStringLiteral("%1: use um número de %2 a %3.").arg(nome).arg(l.menor).arg(l.maior);
    return std::nullopt;
}

}  // namespace consulta
