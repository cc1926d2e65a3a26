#include "db/StatusFirebird.h"

#include "db/MotorBanco.h"

#include <ibase.h>

namespace db {

Firebird::IMaster* mestre() {
    static Firebird::IMaster* const m = [] {
        prepara_motor();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

ErroBanco erro_do_status(const Firebird::IStatus* status) {
    auto* s = const_cast<Firebird::IStatus*>(status);
    char texto[4096] = {};
    mestre()->getUtilInterface()->formatStatus(texto, sizeof texto - 1, s);
    const ISC_STATUS* vetor = s->getErrors();
    intptr_t gds = (vetor[0] == isc_arg_gds) ? vetor[1] : 0;
    return ErroBanco(texto, static_cast<int>(isc_sqlcode(vetor)), gds);
}

}  // namespace db
