/*
 * Keeps the record behind an inclusion screen and moves text in and out of it through a table from
 * field code to pointer to member. For a field, std::visit takes its pointer and the member's type
 * picks the overload: le to read typed text, mostra to show the value. One template, FichaDe,
 * serves both forms; what differs between them sits in two static Formulario tables. The record is
 * absent until cria or the first define, and the checks, arguments and row then work on a blank
 * one.
 */
#include "registro/telas/inclusao/FichaInclusao.h"

#include "db/Centavos.h"
#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"
#include "shell/comum/DataDigitada.h"
#include "shell/comum/Relogio.h"

#include <map>
#include <variant>

namespace registro {
namespace {

const QString formato_data = QStringLiteral("dd/MM/yyyy");

// Tells a date edit left blank from one filled in: a text of separators alone, such as "  /  /
// ", holds no digit.
bool tem_digito(const QString& texto) {
    for (const QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

QString so_digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// One text field read from what was typed. The document keeps its digits only (a pasted
// "529.982.247-25"); the CEP and the telephone get their literals.
std::optional<QString> le(QString& destino, CampoRegistro campo, const QString& texto) {
    // Starts as the text itself, so fields without a rule below are stored as typed. A refusal
    // returns before destino is assigned, and the record keeps its previous value.
    std::optional<QString> valor = texto;
    if (campo == CampoRegistro::CIC) valor = so_digitos(texto);
    if (campo == CampoRegistro::CEP) {
        valor = Formata_cep(texto);
        if (!valor) return QStringLiteral("Informe o CEP com oito dígitos.");
    }
    if (campo == CampoRegistro::TELEFONE) {
        // Ten digits for a landline, eleven for a mobile number.
        valor = Formata_telefone(texto);
        if (!valor) return QStringLiteral("Informe o telefone com o DDD: dez ou onze dígitos.");
    }
    destino = *valor;
    return std::nullopt;
}

// A plain int has no empty state: toInt gives 0 for text that is no number, and that 0 is stored
// without a refusal.
std::optional<QString> le(int& destino, CampoRegistro, const QString& texto) {
    destino = texto.toInt();
    return std::nullopt;
}

std::optional<QString> le(std::optional<int>& destino, CampoRegistro, const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = true;
    const int valor = t.toInt(&ok);
    // toInt also fails on empty text, so emptiness is tested first: clearing the edit clears the
    // value, " 12 " stores 12, and "1a" is refused with the old value kept.
    if (!t.isEmpty() && !ok) return QStringLiteral("'%1' não é um valor inteiro válido.").arg(t);
    destino = t.isEmpty() ? std::nullopt : std::optional<int>(valor);
    return std::nullopt;
}

std::optional<QString> le(std::optional<db::Centavos>& destino, CampoRegistro, const QString& texto) {
    const db::LeituraCentavos leitura = db::Le_centavos(texto.toStdString());
    if (!leitura.valida()) return QString::fromStdString(leitura.recusa);
    destino = leitura.valor;
    return std::nullopt;
}

std::optional<QString> le(std::optional<QDate>& destino, CampoRegistro, const QString& texto) {
    const QString t = texto.trimmed();
    // Without this test a blank edit would go to the date reader instead of clearing the field.
    if (!tem_digito(t)) {
        destino.reset();
        return std::nullopt;
    }
    const auto data = quiral::Le_data_digitada(t);
    if (!data) return quiral::Texto_data_invalida(t);
    destino = data;
    return std::nullopt;
}

// The reverse of le, again chosen by the member's type. An optional without a value shows as empty
// text, while a plain int holding zero shows "0".
QString mostra(const QString& valor) { return valor; }
QString mostra(int valor) { return QString::number(valor); }
QString mostra(const std::optional<int>& valor) { return valor ? QString::number(*valor) : QString(); }
QString mostra(const std::optional<db::Centavos>& valor) {
    return valor ? QString::fromStdString(db::Formata_centavos(*valor)) : QString();
}
QString mostra(const std::optional<QDate>& valor) { return valor ? valor->toString(formato_data) : QString(); }

// The member types a form's field may have. std::visit compiles its lambda for each alternative,
// so a new type here needs both a le and a mostra overload.
template <class R>
using Membro = std::variant<QString R::*, int R::*, std::optional<int> R::*, std::optional<db::Centavos> R::*,
                            std::optional<QDate> R::*>;

// What tells one form's record from the other's.
template <class R>
struct Formulario {
    std::string exportacao;
    QString pergunta, recusa;
    R (*nova)(const QDate&);
    std::optional<RecusaRegistro> (*valida)(const R&, const QDate&);
    std::vector<std::string> (*argumentos)(const R&, const AcessoBureau&);
    LinhaInclusao (*linha)(const R&, int);
    // Holds just the fields the form has; a lookup of another one throws.
    std::map<CampoRegistro, Membro<R>> campos;
};

// Holds the form table and the clock by reference, so both must outlive the object. R must be
// default constructible and have a DT_DENUNCIA date.
template <class R>
class FichaDe : public FichaInclusao {
public:
    FichaDe(const Formulario<R>& formulario, const quiral::Relogio& relogio)
        : formulario_(formulario), relogio_(relogio) {}

    bool vazia() const override { return !registro_; }
    void cria() override { registro_ = formulario_.nova(relogio_.hoje()); }
    void esvazia() override { registro_.reset(); }

    std::optional<QString> define(CampoRegistro campo, const QString& texto) override {
        // The record is created before the text is read, so even a refused text leaves a record
        // with its defaults behind.
        if (!registro_) cria();
        return std::visit([&](auto membro) { return le((*registro_).*membro, campo, texto); }, membro(campo));
    }

    QString texto(CampoRegistro campo) const override {
        if (!registro_) return {};
        return std::visit([&](auto membro) { return mostra((*registro_).*membro); }, membro(campo));
    }

    // DT_DENUNCIA has no entry in either field table, so define cannot change it and it needs its
    // own way out.
    QString denuncia() const override { return registro_ ? registro_->DT_DENUNCIA.toString(formato_data) : QString(); }

    std::optional<RecusaRegistro> valida() const override {
        // R{} is a blank record, without the defaults nova would give. Today is asked from the
        // clock at each check, not kept from the record's creation.
        return formulario_.valida(registro_.value_or(R{}), relogio_.hoje());
    }
    std::string exportacao() const override { return formulario_.exportacao; }
    std::vector<std::string> argumentos(const AcessoBureau& acesso) const override {
        return formulario_.argumentos(registro_.value_or(R{}), acesso);
    }
    LinhaInclusao linha(int cod_usuario) const override {
        return formulario_.linha(registro_.value_or(R{}), cod_usuario);
    }
    QString pergunta() const override { return formulario_.pergunta; }
    QString recusa() const override { return formulario_.recusa; }

private:
    // at throws std::out_of_range for a field the form lacks, such as BANCO on the PEFIN form.
    const Membro<R>& membro(CampoRegistro campo) const { return formulario_.campos.at(campo); }

    const Formulario<R>& formulario_;
    const quiral::Relogio& relogio_;
    std::optional<R> registro_;
};

using C = CampoRegistro;

// The fields that are on both forms.
template <class R>
std::map<CampoRegistro, Membro<R>> campos_comuns() {
    return {{C::CIC, &R::CIC},           {C::NOME, &R::NOME},     {C::COD_MOTIVO, &R::COD_MOTIVO},
            {C::DT_VENCIMENTO, &R::DT_VENCIMENTO},
            {C::ENDERECO, &R::ENDERECO}, {C::COMPLEMENTO, &R::COMPLEMENTO}, {C::BAIRRO, &R::BAIRRO},
            {C::CIDADE, &R::CIDADE},     {C::UF, &R::UF},         {C::CEP, &R::CEP},
            {C::TELEFONE, &R::TELEFONE}};
}

// merge moves over only the keys not yet present, so a form's own entry wins over a common one.
// The cheque's 5 fields and the 11 common ones give 16.
template <class R>
std::map<CampoRegistro, Membro<R>> com(std::map<CampoRegistro, Membro<R>> proprios) {
    proprios.merge(campos_comuns<R>());
    return proprios;
}

const Formulario<InclusaoCheque>& cheque() {
    using R = InclusaoCheque;
    // Built on the first call and kept until the program ends, which is what lets FichaDe hold a
    // reference. The initialisers follow the declaration order of Formulario's members.
    static const Formulario<R> f{"RegistroCheque", PERGUNTA_INCLUSAO_CHEQUE, RECUSA_INCLUSAO_CHEQUE,
                                 Nova_inclusao_cheque, Valida_inclusao_cheque, Argumentos_RegistroCheque,
                                 Linha_inclusao_cheque,
                                 com<R>({{C::BANCO, &R::BANCO}, {C::AGENCIA, &R::AGENCIA}, {C::CHEQUE, &R::CHEQUE},
                                         {C::QTD_CHEQUE, &R::QTD_CHEQUE}, {C::VR_CHEQUE, &R::VR_CHEQUE}})};
    return f;
}

const Formulario<InclusaoPefin>& pefin() {
    using R = InclusaoPefin;
    static const Formulario<R> f{"RegistroSPC", PERGUNTA_INCLUSAO_PEFIN, RECUSA_INCLUSAO_PEFIN,
                                 Nova_inclusao_pefin, Valida_inclusao_pefin, Argumentos_RegistroSPC,
                                 Linha_inclusao_pefin,
                                 com<R>({{C::RG, &R::RG}, {C::DT_NASCIMENTO, &R::DT_NASCIMENTO}, {C::PAI, &R::PAI},
                                         {C::MAE, &R::MAE}, {C::VALOR, &R::VALOR}, {C::CONTRATO, &R::CONTRATO}})};
    return f;
}

}  // namespace

// The caller owns the result, which starts without a record; the clock must outlive it.
std::unique_ptr<FichaInclusao> Ficha_cheque(const quiral::Relogio& relogio) {
    return std::make_unique<FichaDe<InclusaoCheque>>(cheque(), relogio);
}

std::unique_ptr<FichaInclusao> Ficha_pefin(const quiral::Relogio& relogio) {
    return std::make_unique<FichaDe<InclusaoPefin>>(pefin(), relogio);
}

}  // namespace registro
