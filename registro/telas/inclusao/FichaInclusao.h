// The record an inclusion screen edits (tb_tmpregistro), without windows: nothing until the
// first edit creates it with its defaults, the typed texts read into its fields and shown back,
// and the checks, call texts and REGISTRO row of the form it belongs to.
#pragma once

#include "registro/AcessoBureau.h"
#include "registro/CamposRegistro.h"
#include "registro/GravacaoInclusao.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quiral { class Relogio; }

namespace registro {

class FichaInclusao {
public:
    virtual ~FichaInclusao() = default;

    virtual bool vazia() const = 0;
    // The record with its defaults (today from the clock), replacing any other.
    virtual void cria() = 0;
    virtual void esvazia() = 0;

    // Stores the text typed into the field's edit, creating the record first when there is
    // none; the refusal when the text is no value of the field. The drop-down's field takes
    // the chosen code as decimal text.
    virtual std::optional<QString> define(CampoRegistro campo, const QString& texto) = 0;
    // What the field's edit shows: money as "1.234,56", dates "dd/mm/yyyy", the CEP and the
    // telephone with their literals; empty when there is no record.
    virtual QString texto(CampoRegistro campo) const = 0;
    virtual QString denuncia() const = 0;   // DT_DENUNCIA, shown only

    // The form's checks on the record (an empty screen is checked as a blank record).
    virtual std::optional<RecusaRegistro> valida() const = 0;
    virtual std::string exportacao() const = 0;
    virtual std::vector<std::string> argumentos(const AcessoBureau& acesso) const = 0;
    virtual LinhaInclusao linha(int cod_usuario) const = 0;
    virtual QString pergunta() const = 0;
    virtual QString recusa() const = 0;   // the first line of a refusal
};

std::unique_ptr<FichaInclusao> Ficha_cheque(const quiral::Relogio& relogio);
std::unique_ptr<FichaInclusao> Ficha_pefin(const quiral::Relogio& relogio);

}  // namespace registro
