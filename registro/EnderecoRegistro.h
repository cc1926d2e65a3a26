// The address group that both inclusion forms carry (ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF,
// CEP, TELEFONE): its checks, its seven texts (the 9th to 15th of both registration calls) and
// its REGISTRO columns, for any record that has those fields.
#pragma once

#include "registro/CamposRegistro.h"
#include "registro/GravacaoInclusao.h"

#include <optional>
#include <string>
#include <vector>

namespace registro {

template <class Registro>
std::optional<RecusaRegistro> Verifica_endereco(const Registro& r) {
    using C = CampoRegistro;
    const auto branco = [](const QString& s) { return s.trimmed().isEmpty(); };
    if (branco(r.ENDERECO)) return RecusaRegistro{C::ENDERECO, QStringLiteral("Informe o logradouro e número.")};
    if (branco(r.BAIRRO)) return RecusaRegistro{C::BAIRRO, QStringLiteral("Informe o bairro do endereço.")};
    if (branco(r.CIDADE)) return RecusaRegistro{C::CIDADE, QStringLiteral("Informe a cidade do endereço.")};
    if (branco(r.UF)) return RecusaRegistro{C::UF, QStringLiteral("Informe a UF do endereço.")};
    if (r.CEP.isEmpty()) return RecusaRegistro{C::CEP, QStringLiteral("Informe o CEP do endereço.")};
    return std::nullopt;
}

template <class Registro>
void Acrescenta_textos_endereco(std::vector<std::string>& textos, const Registro& r) {
    for (const QString* s : {&r.ENDERECO, &r.COMPLEMENTO, &r.BAIRRO, &r.CIDADE, &r.UF, &r.CEP, &r.TELEFONE})
        textos.push_back(s->toStdString());
}

template <class Registro>
void Poe_endereco(LinhaInclusao& l, const Registro& r) {
    l.poe_texto("LOGRADOURO", r.ENDERECO);
    l.poe_texto("COMPLEMENTO", r.COMPLEMENTO);
    l.poe_texto("BAIRRO", r.BAIRRO);
    l.poe_texto("CIDADE", r.CIDADE);
    l.poe_texto("UF", r.UF);
    l.poe_texto("CEP", r.CEP);
    l.poe_texto("TELEFONE", r.TELEFONE);
}

}  // namespace registro
