/*
 * Shows a batch's progress and keeps its result file, so that a stopped run can be resumed.
 * ArquivoResultado starts the file, keeping the lines an earlier run completed when resuming, and
 * then appends and flushes one line per item. ProgressoLote is told of each item: it records the
 * outcome in the lot first and has the line written afterwards, since the line is built from the
 * lot. It also retries the database when the history cannot be written. fecha ends the run by
 * listing the items not reached, with empty results.
 */
#include "quiralctl/SaidaLote.h"

#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/LinhasArquivo.h"
#include "consulta/resposta/MotivoFalha.h"
#include "shell/comum/Erro.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>
#include <vector>

namespace quiralctl {
namespace {

constexpr int largura_barra = 30;
const std::string cabecalho_antigo = "documento,resultado,codigo,pagina";
// Built from cabecalho_antigo, which must stay defined above it. Files with either header can be
// resumed; the shorter one has four columns, this one seven.
const std::string cabecalho = cabecalho_antigo + ",resultado_anterior,data_anterior,mudou";
constexpr std::size_t colunas_antigas = 4, colunas = 7;

// "falha (XX): why"; a status that is not one (bytes of a garbled answer) is left out.
std::string texto_falha(const consulta::DesfechoItem& desfecho) {
    const std::string codigo =
        consulta::Retorno_legivel(desfecho.retorno) ? " (" + desfecho.retorno.toStdString() + ")" : std::string();
    return "falha" + codigo + ": " + desfecho.motivo.toStdString();
}

// Quotes only when needed, doubling inner quotes: a,b becomes "a,b" and a value without commas,
// quotes or line breaks stays as it is.
std::string campo_csv(const std::string& valor) {
    if (valor.find_first_of(",\"\r\n") == std::string::npos) return valor;
    std::string r = "\"";
    for (char c : valor) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

// The fields of one CSV line as campo_csv writes them.
std::vector<std::string> campos_csv(const std::string& linha) {
    std::vector<std::string> campos(1);
    bool aspas = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        // Two quotes in a row inside a quoted field stand for one, and the second is skipped. So
        // "a ""b"", c",1 gives the two fields a "b", c and 1.
        if (aspas && c == '"' && i + 1 < linha.size() && linha[i + 1] == '"') {
            campos.back() += '"';
            ++i;
        } else if (c == '"') {
            aspas = !aspas;
        } else if (c == ',' && !aspas) {
            campos.emplace_back();
        } else {
            campos.back() += c;
        }
    }
    return campos;
}

// Whatever is not 0, 1 or 9, the empty field written by completa included, means not consulted and
// so marks where a resumed run starts. A failure, 9, counts as reached and is not tried again.
consulta::ResultadoItem resultado_de(const std::string& codigo) {
    if (codigo == "0") return consulta::ResultadoItem::Nada;
    if (codigo == "1") return consulta::ResultadoItem::Restricao;
    if (codigo == "9") return consulta::ResultadoItem::Falha;
    return consulta::ResultadoItem::NaoConsultado;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// The lines of the items an earlier run reached: complete lines, in the lot's order, up to the
// first item it did not reach.
std::vector<std::vector<std::string>> linhas_alcancadas(const std::string& caminho, const consulta::LoteBase& lote) {
    // A file without a single complete line gives an empty list, not an error, because the loop
    // ends before the header is checked.
    std::ifstream entrada(caminho, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(entrada), {}};
    std::vector<std::vector<std::string>> linhas;
    std::size_t inicio = 0;
    bool primeira = true;
    while (true) {
        const std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) break;   // a line cut short by a kill was not reached
        const std::string linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (primeira) {
            primeira = false;
            if (linha != cabecalho && linha != cabecalho_antigo)
                throw quiral::Erro(QStringLiteral("O arquivo \"%1\" não é um arquivo de resultado do quiralctl lote.").arg(q(caminho)));
            continue;
        }
        auto campos = campos_csv(linha);
        // An incomplete or unreached line just ends the reading; a different document at the same
        // position, below, is an error, as the file then belongs to another lot.
        if ((campos.size() != colunas && campos.size() != colunas_antigas) || resultado_de(campos[1]) == consulta::ResultadoItem::NaoConsultado) break;
        const std::size_t n = linhas.size();
        if (n >= lote.tamanho() || campos[0] != lote.cic(n).toStdString())
            throw quiral::Erro(QStringLiteral("O arquivo de resultado \"%1\" não é deste lote: a linha %2 traz o documento "
                                              "\"%3\", e o item %4 do lote, \"%5\".")
                                   .arg(q(caminho))
                                   .arg(n + 2)
                                   .arg(consulta::Texto_visivel(q(campos[0])))
                                   .arg(n + 1)
                                   .arg(n < lote.tamanho() ? lote.cic(n) : QString()));
        linhas.push_back(std::move(campos));
    }
    return linhas;
}

}  // namespace

ArquivoResultado::ArquivoResultado(const std::string& caminho, consulta::LoteBase& lote, bool retoma)
    : lote_(lote), caminho_(caminho) {
    std::vector<std::vector<std::string>> anteriores;
    // Without retoma, or with no readable file, the list stays empty and the file starts over with
    // only its header.
    if (retoma && std::ifstream(caminho).good()) anteriores = linhas_alcancadas(caminho, lote);
    std::string texto = cabecalho + '\n';
    for (std::size_t n = 0; n < anteriores.size(); ++n) {
        auto c = anteriores[n];
        // Lines with four columns gain three empty ones, so the rewritten file has seven
        // throughout.
        c.resize(colunas);
        lote.define_resultado(n, resultado_de(c[1]), q(c[3]));
        // The earlier run's comparison stands: this run would find that run's own rows.
        texto += campo_csv(c[0]) + ',' + c[1] + ',' + campo_csv(c[2]) + ',' + campo_csv(c[3]) + ',' + c[4] + ',' +
                 c[5] + ',' + c[6] + '\n';
    }
    // The lines kept replace the file at once: a stop right now loses none of them.
    const std::string novo = caminho + ".novo";
    {
        // The stream is flushed and checked before the rename, so a full disk leaves the existing
        // file untouched.
        std::ofstream saida(novo, std::ios::binary | std::ios::trunc);
        saida << texto;
        saida.flush();
        if (!saida || std::rename(novo.c_str(), caminho.c_str()) != 0)
            throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(q(caminho)));
    }
    arquivo_.open(caminho, std::ios::binary | std::ios::app);
    if (!arquivo_) throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(q(caminho)));
    retomados_ = anteriores.size();
}

void ArquivoResultado::escreve(const std::string& texto) {
    arquivo_ << texto;
    arquivo_.flush();
    if (!arquivo_)
        throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(q(caminho_)));
}

// Reads result, page and earlier consultation from the lot, which must already hold them for item
// n.
void ArquivoResultado::grava(std::size_t n, const std::string& codigo) {
    const auto& anterior = lote_.anterior(n);
    const consulta::Mudanca mudanca = consulta::Mudanca_do_item(anterior, lote_.resultado(n));
    // Starts as three empty columns. With an earlier result of 1 it becomes 1, its moment and a
    // trailing comma, after which the 1 or 0 for changed or not is added; without a comparison
    // that last column stays empty.
    std::string comparacao = ",,";
    if (anterior)
        comparacao = consulta::Codigo_resultado(anterior->resultado).toStdString() + ',' +
                     anterior->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString() + ',';
    if (mudanca != consulta::Mudanca::SemComparacao) comparacao += consulta::Mudou(mudanca) ? "1" : "0";
    escreve(campo_csv(lote_.cic(n).toStdString()) + ',' + consulta::Codigo_resultado(lote_.resultado(n)).toStdString() +
            ',' + codigo + ',' + campo_csv(lote_.pagina(n).toStdString()) + ',' + comparacao + '\n');
}

void ArquivoResultado::completa(std::size_t n) {
    std::string texto;
    // Six commas make seven fields. The empty result is what linhas_alcancadas stops at, so a
    // resumed run takes up at the first of these lines.
    for (; n < lote_.tamanho(); ++n) texto += campo_csv(lote_.cic(n).toStdString()) + ",,,,,,\n";
    escreve(texto);
}

ProgressoLote::ProgressoLote(consulta::LoteBase& lote, std::ostream& erro, bool terminal,
                             const std::atomic<bool>& parar, ArquivoResultado* resultado, std::size_t primeiro,
                             Banco banco, db::Transacao& jornal)
    : lote_(lote),
      erro_(erro),
      terminal_(terminal),
      parar_(parar),
      resultado_(resultado),
      primeiro_(primeiro),
      proximo_(primeiro),
      banco_(std::move(banco)),
      anteriores_(jornal) {}

void ProgressoLote::antes_do_item(std::size_t n) {
    if (!terminal_) return;
    const std::size_t total = lote_.tamanho();
    const std::size_t item = primeiro_ + n;
    // The bar counts items already finished: before item index 25 of 100 it has 25 * 30 / 100 = 7
    // marks and 23 dots, while the text says 26 de 100.
    const auto cheios = static_cast<int>(total ? item * largura_barra / total : 0);
    erro_ << "\r[" << std::string(std::size_t(cheios), '#') << std::string(std::size_t(largura_barra - cheios), '.')
          << "] " << item + 1 << " de " << total << std::flush;
    barra_aberta_ = true;
}

void ProgressoLote::item(std::size_t n, const consulta::DesfechoItem& desfecho) {
    // n counts from the start of this run; primeiro_ turns it into the position in the whole lot.
    const std::size_t item = primeiro_ + n;
    // An item that got through gives the next one the full number of reconnection attempts again.
    religacoes_ = 0;
    consulta::Registra_desfecho(lote_, item, desfecho, anteriores_);
    proximo_ = item + 1;
    if (resultado_) resultado_->grava(item, desfecho.codigo ? std::to_string(*desfecho.codigo) : std::string());
    if (terminal_) return;
    erro_ << item + 1 << " de " << lote_.tamanho() << ": " << lote_.cic(item).toStdString() << ' '
          << (desfecho.falhou() ? texto_falha(desfecho) : consulta::Codigo_resultado(lote_.resultado(item)).toStdString())
          << '\n';
}

bool ProgressoLote::religa_banco(int tentativa, const consulta::ErroJornal& erro) {
    if (!banco_.religa) return false;
    // The bar's line has no newline of its own, so one is written before the message.
    if (barra_aberta_) erro_ << '\n';
    barra_aberta_ = false;
    erro_ << "quiralctl lote: a gravação no histórico falhou (" << erro.what() << "); conectando de novo ao banco"
          << (tentativa > 1 ? " outra vez" : "") << ".\n";
    // religacoes_ lives on between calls, so a database that reconnects but fails again on the
    // same item uses up the same allowance.
    while (religacoes_ < banco_.tentativas && !parar_) {
        // The wait doubles after an immediate first try: 0, 1, 2, 4, 8 seconds. It is slept in
        // steps of 100 ms so that parar_ is noticed quickly.
        const int espera_s = religacoes_ == 0 ? 0 : 1 << (religacoes_ - 1);
        ++religacoes_;
        const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(espera_s);
        while (std::chrono::steady_clock::now() < ate && !parar_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (banco_.religa()) return true;
        erro_ << "quiralctl lote: banco indisponível (tentativa " << religacoes_ << " de " << banco_.tentativas << ").\n";
    }
    return false;
}

std::optional<QString> ProgressoLote::guarda_nao_jornalizado(std::size_t, const consulta::ConsultaNaoJornalizada& consulta,
                                                             const consulta::ErroJornal&) {
    // Without a guarda function nothing is kept, and nullopt tells the caller so.
    if (!banco_.guarda) return std::nullopt;
    return q(banco_.guarda(consulta));
}

void ProgressoLote::fecha() {
    if (barra_aberta_) erro_ << '\n';
    barra_aberta_ = false;
    // proximo_ is the item after the last one recorded, so finished items are not listed again.
    if (resultado_) resultado_->completa(proximo_);
}

}  // namespace quiralctl
