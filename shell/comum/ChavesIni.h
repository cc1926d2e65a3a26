// Every fixed key of the two configuration files, spelled in one place: Quiral.ini (read and
// written through ArquivoConfiguracao) and Implantacao.ini (through Implantacao).
#pragma once

#include <string_view>

namespace quiral {

struct ChaveIni {
    std::string_view secao;
    std::string_view nome;
};

namespace chaves {

// Quiral.ini
inline constexpr ChaveIni endereco{"Servidor", "Endereco"};
inline constexpr ChaveIni usuario_banco{"Servidor", "Usuário"};
inline constexpr ChaveIni senha_banco{"Servidor", "Senha"};
inline constexpr ChaveIni resolucao{"Tela", "Resolucao"};
inline constexpr ChaveIni tamanho_papel{"Pagina", "Tamanho_papel"};

// Implantacao.ini
inline constexpr ChaveIni usuario_admin{"Banco", "Usuario_admin"};
inline constexpr ChaveIni senha_admin{"Banco", "Senha_admin"};
inline constexpr ChaveIni chave_senha{"Seguranca", "Chave_senha"};
inline constexpr ChaveIni registro_habilitado{"Registro", "Habilitado"};
inline constexpr ChaveIni telefones_x25{"X25", "Telefones"};
inline constexpr ChaveIni atualizacao_servidor{"Atualizacao", "Servidor"};
inline constexpr ChaveIni atualizacao_porta{"Atualizacao", "Porta"};
inline constexpr ChaveIni atualizacao_usuario{"Atualizacao", "Usuario"};
inline constexpr ChaveIni atualizacao_senha{"Atualizacao", "Senha"};
inline constexpr ChaveIni atualizacao_tls{"Atualizacao", "Tls"};
inline constexpr ChaveIni atualizacao_chave_publica{"Atualizacao", "Chave_publica"};

}  // namespace chaves

}  // namespace quiral
