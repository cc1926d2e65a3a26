#include "db/StatusFirebird.h"

#include "db/MotorBanco.h"
#include "db/OrientacaoErro.h"

#include <ibase.h>

namespace db {

Firebird::IMaster* mestre() {
    static Firebird::IMaster* const m = [] {
        prepara_motor();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

bool codigo_de_conexao_perdida(intptr_t gds) {
    switch (gds) {
        case isc_network_error:        // "Unable to complete network request to host"
        case isc_net_read_err:         // "Error reading data from the connection."
        case isc_net_write_err:        // "Error writing data to the connection."
        case isc_net_connect_err:      // "Failed to establish a connection."
        case isc_net_connect_listen_err:
        case isc_net_server_shutdown:
        case isc_connect_reject:       // "connection rejected by remote interface"
        case isc_conn_lost:
        case isc_lost_db_connection:
        case isc_att_shutdown:         // "connection shutdown"
        case isc_shutdown:             // "database ... shutdown"
        case isc_shutinprog:
        case isc_bad_db_handle:        // the attachment's handle is no longer valid
            return true;
        default:
            return false;
    }
}

bool status_de_conexao_perdida(const intptr_t* vetor) {
    // Codes come as (isc_arg_gds, code) pairs among other arguments; the lost attachment may
    // be named by any of them, not only the first.
    for (const intptr_t* p = vetor; *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds && codigo_de_conexao_perdida(*p)) return true;
        p += (tipo == isc_arg_cstring) ? 2 : 1;
    }
    return false;
}

ErroBanco erro_do_status(const Firebird::IStatus* status) {
    auto* s = const_cast<Firebird::IStatus*>(status);
    char texto[4096] = {};
    mestre()->getUtilInterface()->formatStatus(texto, sizeof texto - 1, s);
    const ISC_STATUS* vetor = s->getErrors();
    intptr_t gds = (vetor[0] == isc_arg_gds) ? vetor[1] : 0;
    const int sqlcode = static_cast<int>(isc_sqlcode(vetor));
    const bool perdida = status_de_conexao_perdida(vetor);
    if (const char* orientacao = orientacao_do_status(vetor))
        return ErroBanco(std::string(orientacao) + "\n\n" + texto, sqlcode, gds, perdida);
    return ErroBanco(texto, sqlcode, gds, perdida);
}

}  // namespace db
