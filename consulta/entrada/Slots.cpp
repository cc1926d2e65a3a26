/*
 * Lays a record and the bureau settings out as positional texts, then turns them into the argument
 * list of either transport. Both builders start from fixos and add their own slots, and a slot
 * nobody fills goes out as an empty string.
 */
#include "consulta/entrada/Slots.h"

namespace consulta {
namespace {

std::string s(const QString& texto) { return texto.toStdString(); }

Slots fixos(const DadosBureau& b, const QString& rotulo) {
    Slots v;
    v[0] = "A";
    v[1] = "HTML";
    v[3] = b.host;
    v[4] = b.porta;
    v[5] = b.produto;
    v[6] = s(rotulo);
    v[27] = "0";
    v[28] = b.usuario;
    v[29] = b.senha;
    return v;
}

}  // namespace

Slots Slots_documento(const DadosBureau& bureau, const QString& rotulo, const RegistroDocumento& tb) {
    Slots v = fixos(bureau, rotulo);
    v[8] = s(tb.CIC);
    v[17] = "1";
    v[19] = s(tb.DDD);
    v[20] = s(tb.TELEFONE);
    v[21] = s(tb.PLACA);
    v[25] = s(tb.UF);
    return v;
}

Slots Slots_cheque(const DadosBureau& bureau, const QString& rotulo, const RegistroCheque& tb, bool com_cheque) {
    Slots v = fixos(bureau, rotulo);
    v[8] = s(tb.CIC);
    v[19] = s(tb.DDD);
    v[20] = s(tb.TELEFONE);
    // Slot 18 takes "1" where the amount would go, and the bank data is left out.
    if (!com_cheque) {
        v[17] = "1";
        return v;
    }
    v[10] = s(tb.COMP);
    v[11] = s(tb.BANCO);
    v[12] = s(tb.AGENCIA);
    v[13] = s(tb.CONTA_CORRENTE);
    // Number and C3 share one slot: "000123" and "6" give "0001236".
    v[14] = s(tb.NUMERO + tb.DIGITO);
    v[16] = s(tb.texto(CampoEntrada::DT_VENCIMENTO));
    v[17] = std::to_string(tb.VR_INTEIRO());
    v[18] = s(tb.UTILIZA_CMC7);
    return v;
}

std::vector<std::string> Argumentos_socket(const Slots& v) { return {v.begin(), v.end()}; }

std::vector<std::string> Argumentos_x25(const Slots& v) {
    std::vector<std::string> a(v.begin(), v.begin() + 3);
    // Leaves out host and port, so 3 + 25 texts remain and the empty one makes 29.
    a.insert(a.end(), v.begin() + 5, v.end());
    a[25] = "08";   // slot 28, two places earlier without slots 4 and 5
    a.emplace_back();
    return a;
}

}  // namespace consulta
