/*
 * Turns a typed document or cheque into what is sent to the bureau, a product code with its slots,
 * and into the row kept in the journal. A document goes out under the product already set, while a
 * cheque first has its product chosen from the parameters, caption and amount.
 */
#include "consulta/motor/EnvioRegistro.h"

namespace consulta {
namespace {

std::string s(const QString& texto) { return texto.toStdString(); }

}  // namespace

Envio Envio_documento(const DadosBureau& bureau, const QString& legenda, const RegistroDocumento& registro) {
    return {bureau.produto, Slots_documento(bureau, legenda.trimmed(), registro)};
}

Envio Envio_cheque(const db::Param& param, const DadosBureau& bureau, const QString& legenda,
                   const RegistroCheque& registro) {
    const EscolhaProduto escolha =
        Escolhe_produto(param, QString::fromStdString(bureau.produto), legenda, db::Centavos{registro.VR_INTEIRO()});
    // Works on a copy so the caller's bureau data keeps its product, while the slots and the
    // returned code both use the chosen one.
    DadosBureau escolhido = bureau;
    escolhido.produto = s(escolha.produto);
    return {escolhido.produto, Slots_cheque(escolhido, escolha.rotulo, registro, escolha.com_cheque)};
}

LinhaJornal Jornal_documento(const RegistroDocumento& r) {
    return JornalDocumento{s(r.CIC), s(r.DDD), s(r.TELEFONE), s(r.PLACA), s(r.UF)};
}

LinhaJornal Jornal_cheque(const RegistroCheque& r) {
    JornalCheque j;
    j.cic = s(r.CIC);
    j.ddd = s(r.DDD);
    j.telefone = s(r.TELEFONE);
    j.cmc7 = s(r.CMC7);
    j.cmc7_digitado = s(r.CMC7_DIGITADO);
    j.comp = s(r.COMP);
    j.banco = s(r.BANCO);
    j.agencia = s(r.AGENCIA);
    j.conta_corrente = s(r.CONTA_CORRENTE);
    j.numero = s(r.NUMERO);
    j.digito = s(r.DIGITO);
    j.valor = {r.VR_INTEIRO()};
    // Without a due date the journal field keeps its default value.
    if (r.DT_VENCIMENTO)
        j.dt_vencimento = db::Data{r.DT_VENCIMENTO->year(), r.DT_VENCIMENTO->month(), r.DT_VENCIMENTO->day()};
    return j;
}

}  // namespace consulta
