#include "shell/nucleo/DM_global.h"

#include <stdexcept>

nucleo::TDM_global* DM_global = nullptr;

namespace nucleo {

TDM_global::TDM_global(const std::string& pasta_instalacao) {
    if (DM_global) throw std::logic_error("TDM_global: only one data module per process");
    IB_sorvaneconsulta.define_nome(pasta_instalacao + "/Tabelas/Dados.gdb");
    IB_korvex.define_nome("/korvexIB/Tabelas/Dados.gdb");
    DM_global = this;
}

TDM_global::~TDM_global() {
    try {
        Encerra();
    } catch (...) {
        // Nothing left to report to at this point.
    }
    DM_global = nullptr;
}

const db::Param& TDM_global::Le_param() {
    qr_param = db::Le_param(IBT_sorvaneconsulta());
    return *qr_param;
}

void TDM_global::Carrega_estado_param() {
    if (!qr_param) Le_param();
    nucleo::Carrega_estado_param(estado, *qr_param);
}

void TDM_global::Encerra() {
    qr_permissao.reset();
    qr_param.reset();
    if (IB_sorvaneconsulta.conectada()) {
        if (IBT_sorvaneconsulta().ativa()) IBT_sorvaneconsulta().commit();
        IB_sorvaneconsulta.desconecta();
    }
    if (IB_korvex.conectada()) IB_korvex.desconecta();
}

}  // namespace nucleo
