/*
 * Holds the cheque being entered and applies each field's rule as its text is stored. Typed text
 * enters through define, which hands the two CMC-7 lines to define_linha, and texto gives back
 * what the edit shows. Verifica_campos then checks the record as a whole before a run and may fill
 * in the due date. Refusals travel as values naming a field; exceptions are kept for fields this
 * screen does not have.
 */
#include "consulta/entrada/RegistroCheque.h"

#include "consulta/validacao/RegrasCampo.h"
#include "shell/comum/DataDigitada.h"

#include <stdexcept>

namespace consulta {
namespace {

QString de(const std::string& s) { return QString::fromStdString(s); }

Recusa recusa_de(const validacao::Recusa& r, CampoEntrada campo) { return {campo, de(r.mensagem)}; }

// Distinguishes a real entry from an edit holding only separators, such as "  /  /    ".
bool tem_digito(const QString& texto) {
    for (QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

bool vazio(const QString& texto) { return texto.trimmed().isEmpty(); }

}  // namespace

Definicao RegistroCheque::define_linha(CampoEntrada campo, const QString& texto) {
    const bool leitora = campo == CampoEntrada::CMC7;
    // The typed edit keeps its dots when nothing was typed: that is an empty line.
    const QString linha = leitora || tem_digito(texto) ? texto : QString();
    // Both kinds of line share this rule and differ only in layout, which decides how the text is
    // parsed.
    const auto r = validacao::Regra_cmc7(linha.toStdString(),
                                         leitora ? validacao::LayoutCmc7::Leitora : validacao::LayoutCmc7::Digitado);
    // Stored ahead of the refusal test, so it follows the latest line even when that line is
    // refused; the other fields change only past the test.
    UTILIZA_CMC7 = QString::fromStdString(r.utiliza_cmc7());
    if (r.recusa) return {Recusa{campo, de(r.recusa->mensagem), r.esvazia_campo}, {}};
    (leitora ? CMC7 : CMC7_DIGITADO) = linha;
    // The parts are assigned directly rather than through define, so the separate C3 check does
    // not run on them, and they replace anything typed by hand.
    COMP = de(r.dados.comp);
    BANCO = de(r.dados.banco);
    AGENCIA = de(r.dados.agencia);
    NUMERO = de(r.dados.numero);
    DIGITO = de(r.dados.digito);
    CONTA_CORRENTE = de(r.dados.conta_corrente);
    // Only a valid line moves the focus on to the value. Other accepted outcomes, which carry no
    // refusal, leave it alone.
    if (r.situacao == validacao::ResultadoRegraCmc7::Situacao::Valida) return {{}, CampoEntrada::VALOR};
    return {};
}

Definicao RegistroCheque::define(CampoEntrada campo, const QString& texto, const QString& produto) {
    switch (campo) {
        case CampoEntrada::CIC: {
            // The rule sees the same cleaned text that gets stored, and a refusal returns before
            // the assignment, so the previous CIC stays.
            const QString cic = Limpa_CIC(texto);
            if (auto r = Regra_CIC(cic, produto)) return {r, {}};
            CIC = cic;
            break;
        }
        case CampoEntrada::DDD: DDD = texto.toUpper(); break;
        case CampoEntrada::TELEFONE: TELEFONE = texto; break;
        case CampoEntrada::CMC7:
        case CampoEntrada::CMC7_DIGITADO: return define_linha(campo, texto);
        case CampoEntrada::COMP: COMP = texto; break;
        case CampoEntrada::BANCO: BANCO = texto; break;
        case CampoEntrada::AGENCIA: AGENCIA = texto; break;
        case CampoEntrada::CONTA_CORRENTE: CONTA_CORRENTE = texto; break;
        case CampoEntrada::NUMERO:
            // NUMERO and DIGITO are checked as a pair: the new text goes with the other field's
            // stored value, and the last argument says which one is being edited.
            if (auto r = validacao::Regra_digito_c3(texto.toStdString(), DIGITO.toStdString(), validacao::Campo::NUMERO))
                return {recusa_de(*r, campo), {}};
            NUMERO = texto;
            break;
        case CampoEntrada::DIGITO:
            if (auto r = validacao::Regra_digito_c3(NUMERO.toStdString(), texto.toStdString(), validacao::Campo::DIGITO))
                return {recusa_de(*r, campo), {}};
            DIGITO = texto;
            break;
        case CampoEntrada::VALOR: {
            // The db:: prefix matters: consulta has its own Le_centavos, whose result carries no
            // refusal message.
            const auto leitura = db::Le_centavos(texto.toStdString());
            if (!leitura.valida()) return {Recusa{campo, de(leitura.recusa)}, {}};
            if (auto r = validacao::Regra_valor(leitura.valor)) return {recusa_de(*r, campo), {}};
            VALOR = leitura.valor;
            break;
        }
        case CampoEntrada::DT_VENCIMENTO: {
            const QString t = texto.trimmed();
            // Without any digit the date is cleared, not refused; vencimento_padrao can fill it
            // later.
            if (!tem_digito(t)) {
                DT_VENCIMENTO.reset();
                break;
            }
            const auto data = quiral::Le_data_digitada(t);
            if (!data) return {Recusa{campo, quiral::Texto_data_invalida(t)}, {}};
            DT_VENCIMENTO = data;
            break;
        }
        // PLACA and UF belong to the same enum but have no place in this record, so they end here.
        default: throw std::logic_error("campo fora da consulta de cheque");
    }
    return {};
}

QString RegistroCheque::texto(CampoEntrada campo) const {
    switch (campo) {
        case CampoEntrada::CIC: return CIC;
        case CampoEntrada::DDD: return DDD;
        case CampoEntrada::TELEFONE: return TELEFONE;
        case CampoEntrada::CMC7: return CMC7;
        case CampoEntrada::COMP: return COMP;
        case CampoEntrada::BANCO: return BANCO;
        case CampoEntrada::AGENCIA: return AGENCIA;
        case CampoEntrada::CONTA_CORRENTE: return CONTA_CORRENTE;
        case CampoEntrada::NUMERO: return NUMERO;
        case CampoEntrada::DIGITO: return DIGITO;
        case CampoEntrada::VALOR: return VALOR ? de(db::Formata_centavos(*VALOR)) : QString();
        case CampoEntrada::DT_VENCIMENTO: return DT_VENCIMENTO ? DT_VENCIMENTO->toString(formato_data) : QString();
        case CampoEntrada::CMC7_DIGITADO: return CMC7_DIGITADO;
        default: throw std::logic_error("campo fora da consulta de cheque");
    }
}

void RegistroCheque::vencimento_padrao(const QDate& hoje) {
    if (!DT_VENCIMENTO) DT_VENCIMENTO = hoje;
}

// Stops at the first refusal, so the order of the checks decides which message appears. The record
// may change even when the result is a refusal, because the due date is filled in on the way.
std::optional<Recusa> Verifica_campos(RegistroCheque& tb, const QDate& hoje) {
    using C = CampoEntrada;
    const std::pair<C, const char*> obrigatorios[] = {
        {C::COMP, "Informe o código da compensação."},
        {C::BANCO, "Informe o número do banco."},
        {C::AGENCIA, "Informe o número da agência."},
        {C::CONTA_CORRENTE, "Informe o número da conta-corrente."},
        {C::NUMERO, "Informe o número do cheque."},
        {C::DIGITO, "Informe o C3 do cheque."},
    };
    for (const auto& [campo, mensagem] : obrigatorios)
        if (vazio(tb.texto(campo))) return Recusa{campo, QString::fromUtf8(mensagem)};
    // A missing value and a typed zero both give 0 here, so they get the same message.
    if (tb.VR_INTEIRO() == 0) return Recusa{C::VALOR, QStringLiteral("Informe o valor do cheque.")};
    // Must run before the comparisons below, which dereference the optional date.
    tb.vencimento_padrao(hoje);
    if (*tb.DT_VENCIMENTO < hoje)
        return Recusa{C::DT_VENCIMENTO,
                      QStringLiteral("O vencimento do cheque não pode ser inferior a data corrente.")};
    // The limit is inclusive: a date exactly five years ahead passes and the following day is
    // refused.
    if (*tb.DT_VENCIMENTO > hoje.addYears(anos_maximos_vencimento))
        return Recusa{C::DT_VENCIMENTO, texto_vencimento_distante};
    return Verifica_telefone(tb.DDD, tb.TELEFONE);
}

}  // namespace consulta
