// The fields of the consultation screens' one-record entry table (tb_tmpconsulta) and the
// refusals their rules give. A refusal names the field whose edit gets the focus.
#pragma once

#include <QString>

#include <optional>

namespace consulta {

enum class CampoEntrada {
    CIC, DDD, TELEFONE, PLACA, UF,
    CMC7, COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DIGITO, VALOR, DT_VENCIMENTO, CMC7_DIGITADO,
};

struct Recusa {
    CampoEntrada campo;
    QString mensagem;
    // A bad reader line: the message goes in an "Atenção" box, then the edit is emptied and
    // the value refused without a further message.
    bool caixa_e_esvazia = false;
    bool operator==(const Recusa&) const = default;
};

// Outcome of storing one typed value.
struct Definicao {
    std::optional<Recusa> recusa;
    std::optional<CampoEntrada> proximo_foco;   // where the focus goes after an accepted value
};

// Size of a text field of the entry record, which its edit's maxLength matches; none for the
// value and the due date. TELEFONE takes nine: mobile numbers have nine digits.
std::optional<int> Tamanho_campo(CampoEntrada campo);

// Rules shared by both screens' checks before a run.
std::optional<Recusa> Verifica_telefone(const QString& ddd, const QString& telefone);

// CIC field rule: blank accepted unchecked, otherwise a valid CPF/CNPJ for the product.
std::optional<Recusa> Regra_CIC(const QString& cic, const QString& produto);

// The CIC as the rule checks it and the record keeps it: a pasted "529.982.247-25" is
// "52998224725".
QString Limpa_CIC(const QString& cic);

}  // namespace consulta
