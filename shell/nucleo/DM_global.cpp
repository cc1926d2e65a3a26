/*
 * Names the two databases, rereads the parameter row on request and shuts everything down. Encerra
 * tests each connection before touching it, so the destructor can call it whether or not it ran
 * earlier.
 */
#include "shell/nucleo/DM_global.h"

namespace nucleo {

TDM_global::TDM_global(const std::string& pasta_instalacao) : pasta_instalacao_(pasta_instalacao) {
    IB_sorvaneconsulta.define_nome(pasta_instalacao + "/Tabelas/Dados.gdb");
    IB_korvex.define_nome("/korvexIB/Tabelas/Dados.gdb");
}

TDM_global::~TDM_global() {
    try {
        Encerra();
    } catch (...) {
        // Nothing left to report to at this point.
    }
}

const db::Param& TDM_global::Le_param() {
    // The reference returned points into qr_param: the next reading changes what it shows, and
    // Encerra leaves it dangling.
    qr_param = db::Le_param(IBT_sorvaneconsulta());
    return *qr_param;
}

void TDM_global::Encerra() {
    // The permission query holds a command on a transaction, so it is released before the
    // connections close.
    qr_permissao.reset();
    qr_param.reset();
    if (IB_sorvaneconsulta.conectada()) {
        if (IBT_sorvaneconsulta().ativa()) IBT_sorvaneconsulta().commit();
        IB_sorvaneconsulta.desconecta();
    }
    if (IB_korvex.conectada()) IB_korvex.desconecta();
}

}  // namespace nucleo
