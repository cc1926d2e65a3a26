// Process-wide values that carry the signed-on user, the rights and the bureau settings
// between screens. Held by the data module; plain values, nothing else owns them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/Banco.h"
#include "db/tabelas/Param.h"

namespace nucleo {

struct EstadoExecucao {
    // Bureau settings, loaded from PARAM at start-up and by the control panel.
    std::string v_host;
    std::string v_porta;
    db::FormaAcesso v_forma_acesso = db::FormaAcesso::X25;
    std::string v_usuario;          // bureau operator login in use
    std::string v_senha;            // its password
    std::string v_dir_trabalho;     // ends with a separator
    bool v_exige_usuario_senha = false;
    bool v_oculta_senha = false;

    // Sign-on.
    int v_codusuario = 0;
    int v_codperfil = 0;
    bool v_acesso_liberado = false;

    // Menu and permission gate: one shared set, overwritten by every gated screen.
    std::string v_produto;
    bool v_consulta = false;
    bool v_inclusao = false;
    bool v_alteracao = false;
    bool v_exclusao = false;

    // Consultation.
    std::string v_nome_usuario;
    std::string v_retorno;
    bool v_discando = false;

    // Selection dialogs: 0 or less means nothing chosen.
    int v_codigo_selecionado = 0;

    // Version update.
    bool v_versao_verificada = false;
    std::optional<db::Data> v_dt_aplicativo1;
    std::optional<db::Data> v_dt_aplicativo2;
    std::optional<db::Data> v_dt_dll;
    std::optional<db::Data> v_dt_imagem;
    bool v_atualizando = false;
    int64_t v_tamanho_download = 0;
};

// Copies the parameter row's bureau settings into the run-time state.
void Carrega_estado_param(EstadoExecucao& estado, const db::Param& param);

}  // namespace nucleo
