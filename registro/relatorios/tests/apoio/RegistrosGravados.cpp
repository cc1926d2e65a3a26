/*
 * Stores registrations for the report tests and supplies the example set they share. The cheque
 * and pefin builders fill in what each type needs, registros_exemplo adds the details, and
 * grava_registro inserts one record at a time and commits it. Fields left empty in the record are
 * not defined on the command, which is how the tests get rows with blank columns.
 */
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"

namespace registro::teste {

namespace {

// An empty text is skipped, not sent as an empty string. Type, status, document and name do not
// pass through here and are defined even when empty.
void define_texto(db::Comando& qr, const std::string& nome, const std::string& valor) {
    if (!valor.empty()) qr.define(nome, valor);
}

// Tests whether a value is present, not whether it is zero: debtor type 0 is defined, an absent
// one is skipped.
template <typename T>
void define_opcional(db::Comando& qr, const std::string& nome, const std::optional<T>& valor) {
    if (valor) qr.define(nome, *valor);
}

}  // namespace

void grava_registro(db::Transacao& transacao, const RegistroGravado& r) {
    // The select list fills the columns by position, so a new column needs its placeholder at the
    // same place in both lists, plus a define below with the same name. The user code is the fixed
    // 1 at the end.
    db::Comando qr(transacao,
                   "INSERT INTO REGISTRO (COD_REGISTRO, TIPO_REGISTRO, STATUS, CIC, NOME, DT_DENUNCIA, DT_EXCLUSAO, "
                   "COD_MOTIVO, COD_TIPO_DEVEDOR, BANCO, AGENCIA, CHEQUE, QTD_CHEQUE, VR_CHEQUE, DT_VENCIMENTO, "
                   "DT_NASCIMENTO, RG, NOME_PAI, NOME_MAE, CONTRATO, LOGRADOURO, COMPLEMENTO, BAIRRO, CIDADE, UF, "
                   "CEP, TELEFONE, COD_USUARIO) "
                   "SELECT COD_REGISTRO, :TIPO, :STATUS, :CIC, :NOME, :DENUNCIA, :EXCLUSAO, :MOTIVO, :DEVEDOR, "
                   ":BANCO, :AGENCIA, :CHEQUE, :QTD, :VALOR, :VENCIMENTO, :NASCIMENTO, :RG, :PAI, :MAE, :CONTRATO, "
                   ":LOGRADOURO, :COMPLEMENTO, :BAIRRO, :CIDADE, :UF, :CEP, :TELEFONE, 1 FROM V_COD_REGISTRO");
    qr.define("TIPO", r.tipo);
    qr.define("STATUS", r.status);
    qr.define("CIC", r.cic);
    qr.define("NOME", r.nome);
    qr.define("DENUNCIA", r.denuncia);
    define_opcional(qr, "EXCLUSAO", r.exclusao);
    define_opcional(qr, "MOTIVO", r.motivo);
    define_opcional(qr, "DEVEDOR", r.tipo_devedor);
    define_texto(qr, "BANCO", r.banco);
    define_texto(qr, "AGENCIA", r.agencia);
    define_texto(qr, "CHEQUE", r.cheque);
    define_opcional(qr, "QTD", r.quantidade);
    // Handled apart from the other optionals because the cents must be wrapped as db::Centavos;
    // the template would pass the bare integer.
    if (r.valor_centavos) qr.define("VALOR", db::Centavos{*r.valor_centavos});
    define_opcional(qr, "VENCIMENTO", r.vencimento);
    define_opcional(qr, "NASCIMENTO", r.nascimento);
    define_texto(qr, "RG", r.rg);
    define_texto(qr, "PAI", r.pai);
    define_texto(qr, "MAE", r.mae);
    define_texto(qr, "CONTRATO", r.contrato);
    define_texto(qr, "LOGRADOURO", r.logradouro);
    define_texto(qr, "COMPLEMENTO", r.complemento);
    define_texto(qr, "BAIRRO", r.bairro);
    define_texto(qr, "CIDADE", r.cidade);
    define_texto(qr, "UF", r.uf);
    define_texto(qr, "CEP", r.cep);
    define_texto(qr, "TELEFONE", r.telefone);
    qr.executa();
    transacao.commit_retaining();
}

namespace {

// Sets the reason and leaves the debtor type absent; pefin below does the opposite. Bank, value
// and address stay empty unless the caller fills them.
RegistroGravado cheque(std::string status, std::string cic, std::string nome, db::Data denuncia, int32_t motivo) {
    RegistroGravado r;
    r.tipo = "C";
    r.status = std::move(status);
    r.cic = std::move(cic);
    r.nome = std::move(nome);
    r.denuncia = denuncia;
    r.motivo = motivo;
    return r;
}

RegistroGravado pefin(std::string status, std::string cic, std::string nome, db::Data denuncia, int32_t devedor) {
    RegistroGravado r;
    r.tipo = "S";
    r.status = std::move(status);
    r.cic = std::move(cic);
    r.nome = std::move(nome);
    r.denuncia = denuncia;
    r.tipo_devedor = devedor;
    return r;
}

}  // namespace

// The tests compare these values literally, so a change here means changing their expectations.
// ANA's document appears on an active cheque, a cancelled one and a PEFIN, so a report that
// filtered by document alone would show too many rows.
std::vector<RegistroGravado> registros_exemplo() {
    RegistroGravado ana = cheque("K", "11144477735", "ANA SOUZA", {2027, 3, 10}, 1);
    ana.banco = "341";
    ana.agencia = "0123";
    ana.cheque = "000123";
    ana.quantidade = 2;
    ana.valor_centavos = 123456;
    ana.vencimento = db::Data{2027, 2, 28};
    ana.logradouro = "RUA DAS FLORES 10";
    ana.complemento = "AP 3";
    ana.bairro = "CENTRO";
    ana.cidade = "CAMPINAS";
    ana.uf = "SP";
    ana.cep = "13010-000";
    ana.telefone = "(19)3232-1000";

    RegistroGravado davi = cheque("C", "22233344405", "DAVI LIMA", {2027, 2, 1}, 5);
    // Inside the 10 to 31 March period used by the tests, while the 01/03 of the next record is
    // outside it.
    davi.exclusao = db::Data{2027, 3, 15};
    RegistroGravado ana_antiga = cheque("C", "11144477735", "ANA SOUZA", {2027, 1, 10}, 5);
    ana_antiga.exclusao = db::Data{2027, 3, 1};

    RegistroGravado eva = pefin("K", "33344455560", "EVA COSTA", {2027, 3, 12}, 0);
    eva.rg = "12.345.678-9";
    eva.nascimento = db::Data{1980, 5, 17};
    eva.contrato = "CT-2027-001";
    eva.vencimento = db::Data{2027, 1, 31};
    eva.valor_centavos = 98765432;
    eva.pai = "JOSE COSTA";
    eva.mae = "MARIA COSTA";
    eva.logradouro = "AV BRASIL 500";
    eva.bairro = "JARDIM";
    eva.cidade = "SANTOS";
    eva.uf = "SP";
    eva.cep = "11010-000";
    // Debtor type 3 has no text, so the report leaves the type blank.
    RegistroGravado bruno_pefin = pefin("C", "52998224725", "BRUNO ALVES", {2027, 2, 10}, 3);
    bruno_pefin.exclusao = db::Data{2027, 3, 18};

    // Not in date order: ANA's 10/03 comes before BRUNO's 05/03, so insertion order cannot pass
    // for sorting.
    return {ana,
            cheque("K", "52998224725", "BRUNO ALVES", {2027, 3, 5}, 4),
            cheque("K", "11222333000181", "CARLOS LTDA", {2027, 3, 20}, 7),
            davi,
            ana_antiga,
            eva,
            pefin("K", "11144477735", "ANA SOUZA", {2027, 3, 8}, 1),
            bruno_pefin};
}

}  // namespace registro::teste
