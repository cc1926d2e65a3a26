/*
 * Copies the bureau settings of a parameter row into the run-time state. The sign-on, permission
 * and other fields are left alone, so a later reload does not disturb them.
 */
#include "shell/nucleo/EstadoExecucao.h"

namespace nucleo {

void Carrega_estado_param(EstadoExecucao& estado, const db::Param& param) {
    estado.v_host = param.HOST;
    estado.v_porta = param.PORTA;
    estado.v_forma_acesso = param.forma_acesso;
    estado.v_usuario = param.USUARIO;
    estado.v_senha = param.SENHA;
    estado.v_dir_trabalho = param.DIR_TRABALHO;
    estado.v_exige_usuario_senha = param.EXIGE_USUARIO_SENHA;
    estado.v_oculta_senha = param.OCULTA_SENHA;
}

}  // namespace nucleo
