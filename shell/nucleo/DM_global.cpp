#include "DM_global.h"

#include <stdexcept>

TDM_global* DM_global = nullptr;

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

void TDM_global::Carrega_estado_param() {
    // HOST is CHAR(15): the padding is not part of the address.
    estado.v_host = qr_param.texto("HOST");
    while (!estado.v_host.empty() && estado.v_host.back() == ' ') estado.v_host.pop_back();
    estado.v_porta = qr_param.texto("PORTA");
    estado.v_forma_acesso = qr_param.texto("FORMA_ACESSO");
    estado.v_usuario = qr_param.texto("USUARIO");
    estado.v_senha = qr_param.texto("SENHA");
    estado.v_dir_trabalho = qr_param.texto("DIR_TRABALHO");
    estado.v_exige_usuario_senha = qr_param.texto("EXIGE_USUARIO_SENHA") == "T";
    estado.v_oculta_senha = qr_param.texto("OCULTA_SENHA") == "T";
}

void TDM_global::Encerra() {
    qr_permissao.reset();
    qr_param.fecha();
    if (IB_sorvaneconsulta.conectada()) {
        if (IBT_sorvaneconsulta().ativa()) IBT_sorvaneconsulta().commit();
        IB_sorvaneconsulta.desconecta();
    }
    if (IB_korvex.conectada()) IB_korvex.desconecta();
}
