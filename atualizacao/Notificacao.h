// The notification file the update server publishes ("notificacao.dat"): the release date of
// each managed file and, for each published file, its size and SHA-256, signed with Ed25519.
//
//   DT_APLICATIVO1=2026-12-15 10:30:00        (the time is optional)
//   DT_APLICATIVO2=...   DT_DLL=...   DT_IMAGEM=...
//   ARQUIVO=atualiza_quiral;1834520;<sha-256 in hex>
//   ASSINATURA=<base64 signature of every byte above this line>
//
// Lines starting with '#' are comments; unknown keys are passed over (signed all the same).
#pragma once

#include "atualizacao/ArquivosGerenciados.h"
#include "db/Banco.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace atualizacao {

// The file is missing a date, is malformed, or its signature does not match: it counts as
// damaged.
class ErroNotificacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The signature does not match the configured key: the release is refused, not just unread.
class ErroAssinaturaNotificacao : public ErroNotificacao {
public:
    using ErroNotificacao::ErroNotificacao;
};

struct ArquivoPublicado {
    int64_t tamanho = 0;
    std::string sha256;   // lower-case hex
    bool operator==(const ArquivoPublicado&) const = default;
};

struct Notificacao {
    std::array<db::DataHora, total_campos> datas{};
    std::map<std::string, ArquivoPublicado> arquivos;   // by name on the server

    const db::DataHora& data(CampoData campo) const { return datas[static_cast<std::size_t>(campo)]; }
    db::DataHora& data(CampoData campo) { return datas[static_cast<std::size_t>(campo)]; }
    const ArquivoPublicado* arquivo(const std::string& remoto) const;
};

// Checks the signature against the public key (base64) first, then reads the fields.
Notificacao Le_notificacao(std::string_view texto, std::string_view chave_publica);

// The unsigned text of a notification, up to the signature line.
std::string Corpo_notificacao(const Notificacao& notificacao);
// The whole file: the body followed by its signature line.
std::string Com_assinatura(const std::string& corpo, const std::string& assinatura_base64);

std::string Texto_data(const db::DataHora& data);   // "yyyy-mm-dd hh:mm:ss"
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"; none when malformed or not a calendar date.
std::optional<db::DataHora> Le_data(std::string_view texto);

}  // namespace atualizacao
