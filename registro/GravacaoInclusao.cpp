/*
 * Writes an accepted registration to REGISTRO and, if that fails, to a recovery file.
 * Guarda_inclusao drives both steps: it tries Grava_inclusao, falls back on Acrescenta_recuperacao
 * and reports the failure as FalhaGravacaoInclusao even when the file was written. The columns of
 * LinhaInclusao feed both paths, as the names and parameters of the insert and as the lines of the
 * file, so a column added to the row appears in both.
 */
#include "registro/GravacaoInclusao.h"

#include "db/TrabalhoConfirmado.h"
#include "shell/comum/Relogio.h"

#include <QLocale>

#include <fstream>

namespace registro {
namespace {

// std::visit compiles only if Texto accepts every alternative of db::Valor, so a new alternative
// may need its own operator() here.
std::string texto_valor(const db::Valor& valor) {
    struct Texto {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t n) const { return std::to_string(n); }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(const db::Data& d) const {
            return QDate(d.ano, d.mes, d.dia).toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        }
        std::string operator()(const db::Hora& h) const {
            return QTime(h.hora, h.minuto, h.segundo).toString(QStringLiteral("HH:mm:ss")).toStdString();
        }
        std::string operator()(const db::DataHora& dh) const { return (*this)(dh.data) + " " + (*this)(dh.hora); }
        std::string operator()(db::Centavos c) const {
            // The sign is taken off first so that the remainder is not negative, and is put back
            // in front: -1234505 gives 12345 and 5, hence "-12345,05", and -5 gives "-0,05", which
            // a plain division would leave without its sign.
            const int64_t abs = c.valor < 0 ? -c.valor : c.valor;
            const int64_t resto = abs % 100;
            return (c.valor < 0 ? "-" : "") + std::to_string(abs / 100) + (resto < 10 ? ",0" : ",") +
                   std::to_string(resto);
        }
    };
    return std::visit(Texto{}, valor);
}

// One line of the file: line breaks inside a value would start a false line.
std::string uma_linha(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

void LinhaInclusao::poe_texto(const std::string& coluna, const QString& texto) {
    // Only a text of no characters becomes null; one made of blanks is stored as typed.
    if (texto.isEmpty()) poe(coluna, std::monostate{});
    else poe(coluna, texto.toStdString());
}

// Column names are pasted into the SQL and so must come from the code, not from typed data; the
// values travel as parameters. Each parameter bears its column's name, which is how Grava_inclusao
// binds them, so a column may be put only once.
std::string Comando_inclusao(const LinhaInclusao& linha) {
    std::string nomes, parametros;
    for (const auto& [coluna, _] : linha.colunas) {
        if (!nomes.empty()) {
            nomes += ", ";
            parametros += ", ";
        }
        nomes += coluna;
        parametros += ":" + coluna;
    }
    return "INSERT INTO REGISTRO (" + nomes + ")\nVALUES (" + parametros + ")";
}

// The row is taken by value: the code is filled into this copy, and the caller's row keeps its
// empty COD_REGISTRO.
int Grava_inclusao(db::Transacao& transacao, LinhaInclusao linha) {
    transacao.inicia_se_inativa();
    return db::executa_confirmando(transacao, [&] {
        int codigo = 0;
        {
            // The inner block ends the life of this command before the insert is prepared.
            db::Comando proximo(transacao, "SELECT COD_REGISTRO FROM V_COD_REGISTRO");
            proximo.executa();
            codigo = static_cast<int>(proximo.inteiro("COD_REGISTRO"));
        }
        // Only an existing entry is filled in, so the row must already hold a COD_REGISTRO
        // placeholder, as both Linha_inclusao_ functions put; without it the insert would carry no
        // code.
        for (auto& [coluna, valor] : linha.colunas)
            if (coluna == "COD_REGISTRO") valor = int32_t{codigo};
        db::Comando insere(transacao, Comando_inclusao(linha));
        for (const auto& [coluna, valor] : linha.colunas) insere.define(coluna, valor);
        insere.executa();
        return codigo;
    });
}

std::filesystem::path Arquivo_recuperacao(const std::filesystem::path& pasta) {
    return pasta / "Registros_nao_gravados.txt";
}

CamposRecuperacao Campos_recuperacao(const LinhaInclusao& linha) {
    CamposRecuperacao campos;
    // The caller's row has no code to show, and the registration gets a new one when it is entered
    // later.
    for (const auto& [coluna, valor] : linha.colunas)
        if (coluna != "COD_REGISTRO") campos.emplace_back(coluna, texto_valor(valor));
    return campos;
}

void Acrescenta_bloco(const std::filesystem::path& arquivo, const std::string& cabecalho,
                      const CamposRecuperacao& campos, const QString& resposta, const quiral::Relogio& relogio) {
    // Append mode keeps the earlier blocks, and binary mode keeps each line end a single "\n" on
    // Windows as well.
    std::ofstream saida(arquivo, std::ios::app | std::ios::binary);
    if (!saida) throw std::runtime_error("não foi possível abrir " + arquivo.string());
    saida << "[" << relogio.agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString() << " " << cabecalho
          << "]\n";
    for (const auto& [nome, valor] : campos) saida << nome << '=' << uma_linha(valor) << '\n';
    saida << "RESPOSTA=" << uma_linha(resposta.toStdString()) << "\n\n";
    // The stream buffers its output, so a write error may show only on flushing. Without this the
    // test below could pass and the error be lost when the destructor closes the file.
    saida.flush();
    if (!saida) throw std::runtime_error("não foi possível gravar " + arquivo.string());
}

void Acrescenta_recuperacao(const std::filesystem::path& arquivo, const LinhaInclusao& linha,
                            const QString& resposta, const quiral::Relogio& relogio) {
    Acrescenta_bloco(arquivo, ACEITO_NAO_GRAVADO, Campos_recuperacao(linha), resposta, relogio);
}

FalhaGravacaoInclusao::FalhaGravacaoInclusao(const std::string& causa, std::filesystem::path arquivo_,
                                             bool guardado_, std::string falha_arquivo_)
    : std::runtime_error(causa), arquivo(std::move(arquivo_)), guardado(guardado_),
      falha_arquivo(std::move(falha_arquivo_)) {}

QString FalhaGravacaoInclusao::mensagem() const {
    const QString caminho = QString::fromStdString(arquivo.string());
    if (guardado)
        return QStringLiteral("Problemas na gravação da inclusão.\rO registro foi aceito pelo bureau e está guardado "
                              "em %1 para ser lançado depois.")
            .arg(caminho);
    // Both texts go in one arg call, so a "%2" that happens to be in the path is not taken for a
    // place marker, as it would be with two chained calls.
    return QStringLiteral("Problemas na gravação da inclusão.\rO registro foi aceito pelo bureau, mas também não "
                          "pôde ser guardado em %1 (%2). Anote os dados da tela antes de fechá-la.")
        .arg(caminho, QString::fromStdString(falha_arquivo));
}

int Guarda_inclusao(db::Transacao& transacao, const LinhaInclusao& linha, const QString& resposta,
                    const std::filesystem::path& arquivo_recuperacao, const quiral::Relogio& relogio) {
    try {
        return Grava_inclusao(transacao, linha);
    } catch (const std::exception& erro) {
        try {
            Acrescenta_recuperacao(arquivo_recuperacao, linha, resposta, relogio);
        } catch (const std::exception& falha) {
            // The database error stays the main cause, read through what(), and the file's own
            // error travels beside it in falha_arquivo. Letting the second exception out alone
            // would hide why the insert failed.
            throw FalhaGravacaoInclusao(erro.what(), arquivo_recuperacao, false, falha.what());
        }
        throw FalhaGravacaoInclusao(erro.what(), arquivo_recuperacao, true, {});
    }
}

}  // namespace registro
