#include "quiralctl/SaidaLote.h"

#include "consulta/lote/ConsultaLote.h"
#include "shell/comum/Erro.h"

#include <fstream>
#include <ostream>

namespace quiralctl {
namespace {

constexpr int largura_barra = 30;

std::string campo_csv(const std::string& valor) {
    if (valor.find_first_of(",\"\r\n") == std::string::npos) return valor;
    std::string r = "\"";
    for (char c : valor) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

}  // namespace

ProgressoLote::ProgressoLote(consulta::LoteBase& lote, std::ostream& erro, bool terminal,
                             const std::atomic<bool>& parar)
    : lote_(lote), erro_(erro), terminal_(terminal), parar_(parar), codigos_(lote.tamanho()) {}

void ProgressoLote::antes_do_item(std::size_t n) {
    if (!terminal_) return;
    const std::size_t total = lote_.tamanho();
    const auto cheios = static_cast<int>(total ? n * largura_barra / total : 0);
    erro_ << "\r[" << std::string(std::size_t(cheios), '#') << std::string(std::size_t(largura_barra - cheios), '.')
          << "] " << n + 1 << " de " << total << std::flush;
    barra_aberta_ = true;
}

void ProgressoLote::item(std::size_t n, const consulta::DesfechoItem& desfecho) {
    consulta::Registra_desfecho(lote_, n, desfecho);
    if (desfecho.codigo) codigos_[n] = std::to_string(*desfecho.codigo);
    if (terminal_) return;
    erro_ << n + 1 << " de " << lote_.tamanho() << ": " << lote_.cic(n).toStdString() << ' '
          << (desfecho.falhou() ? "falha (" + desfecho.retorno.toStdString() + ")"
                                : consulta::Codigo_resultado(lote_.resultado(n)).toStdString())
          << '\n';
}

void ProgressoLote::fecha() {
    if (barra_aberta_) erro_ << '\n';
    barra_aberta_ = false;
}

void Grava_resultado_csv(const consulta::LoteBase& lote, const std::vector<std::string>& codigos,
                         const std::string& caminho) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo)
        throw quiral::Erro(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(QString::fromStdString(caminho)));
    arquivo << "documento,resultado,codigo,pagina\n";
    for (std::size_t n = 0; n < lote.tamanho(); ++n) {
        const std::string pagina = lote.pagina(n).toStdString();
        arquivo << campo_csv(lote.cic(n).toStdString()) << ',' << consulta::Codigo_resultado(lote.resultado(n)).toStdString()
                << ',' << (n < codigos.size() ? codigos[n] : std::string()) << ',' << campo_csv(pagina) << '\n';
    }
    arquivo.flush();
    if (!arquivo)
        throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QString::fromStdString(caminho)));
}

}  // namespace quiralctl
