#include "db/tabelas/Param.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace db {
namespace {

std::string maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string sem_brancos_finais(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The row by column name, tolerant of columns a database at an older version lacks.
class Linha {
public:
    explicit Linha(Comando& qr) {
        for (const auto& campo : qr.campos()) valores_[maiusculas(campo)] = qr.valor(campo);
    }

    // VARCHAR as stored; CHAR(n) without its padding.
    std::string texto(const char* coluna) const {
        const Valor* v = procura(coluna);
        if (!v) return {};
        if (const auto* s = std::get_if<std::string>(v)) return *s;
        if (const auto* i = std::get_if<int32_t>(v)) return std::to_string(*i);
        if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
        return {};
    }
    std::string caracteres(const char* coluna) const { return sem_brancos_finais(texto(coluna)); }
    bool flag(const char* coluna) const { return caracteres(coluna) == "T"; }
    std::optional<int64_t> centavos(const char* coluna) const {
        const Valor* v = procura(coluna);
        if (!v) return std::nullopt;
        if (const auto* c = std::get_if<Centavos>(v)) return c->valor;
        if (const auto* i = std::get_if<int32_t>(v)) return int64_t(*i) * 100;
        if (const auto* i = std::get_if<int64_t>(v)) return *i * 100;
        return std::nullopt;
    }
    std::optional<int> inteiro(const char* coluna) const {
        const Valor* v = procura(coluna);
        if (!v) return std::nullopt;
        if (const auto* i = std::get_if<int32_t>(v)) return *i;
        if (const auto* i = std::get_if<int64_t>(v)) return int(*i);
        return std::nullopt;
    }
    std::optional<Data> data(const char* coluna) const {
        const Valor* v = procura(coluna);
        if (!v) return std::nullopt;
        if (const auto* d = std::get_if<Data>(v)) return *d;
        return std::nullopt;
    }

private:
    const Valor* procura(const char* coluna) const {
        auto it = valores_.find(coluna);
        if (it == valores_.end() || std::holds_alternative<std::monostate>(it->second)) return nullptr;
        return &it->second;
    }
    std::map<std::string, Valor> valores_;
};

FormaAcesso forma_acesso(const std::string& forma, const std::string& conexao_tcp) {
    if (forma != "0") return FormaAcesso::X25;
    return conexao_tcp == "0" ? FormaAcesso::Discada : FormaAcesso::BandaLarga;
}

Param converte(const Linha& l) {
    Param p;
    p.DIR_TRABALHO = l.texto("DIR_TRABALHO");
    p.DIR_IMAGEM = l.texto("DIR_IMAGEM");
    p.HOST = l.caracteres("HOST");
    p.PORTA = l.texto("PORTA");
    p.USUARIO = l.texto("USUARIO");
    p.SENHA = l.texto("SENHA");
    p.NOME_FANTASIA = l.texto("NOME_FANTASIA");
    const std::string forma = l.caracteres("FORMA_ACESSO");
    p.forma_acesso = forma_acesso(forma, l.caracteres("CONEXAO_TCP"));
    p.x25_declarado = forma == "1";
    p.PROVEDOR = l.texto("PROVEDOR");
    p.PORTA_COM = l.texto("PORTA_COM");
    p.STR_INICIALIZACAO = l.texto("STR_INICIALIZACAO");
    p.VELOCIDADE = l.texto("VELOCIDADE");
    p.LINHA_EXTERNA = l.texto("LINHA_EXTERNA");
    p.TELEFONE = l.texto("TELEFONE");
    p.NIU_1 = l.texto("NIU_1");
    p.SENHA_NIU_1 = l.texto("SENHA_NIU_1");
    p.DTE = l.texto("DTE");
    p.TIPO_DISCAGEM = l.caracteres("TIPO_DISCAGEM");
    p.UTILIZA_LEITORA = l.flag("UTILIZA_LEITORA");
    p.EXIGE_USUARIO_SENHA = l.flag("EXIGE_USUARIO_SENHA");
    p.OCULTA_SENHA = l.flag("OCULTA_SENHA");
    p.CONSULTA_PARAMETRIZADA = l.flag("CONSULTA_PARAMETRIZADA");
    p.VR_LIMITE_BACEN = l.centavos("VR_LIMITE_BACEN");
    p.VR_LIMITE_CONFIRMEI = l.centavos("VR_LIMITE_CONFIRMEI");
    p.MARGEM_INFERIOR = l.inteiro("MARGEM_INFERIOR");
    p.MARGEM_SUPERIOR = l.inteiro("MARGEM_SUPERIOR");
    p.DT_VERSAO = l.data("DT_VERSAO");
    p.DT_APLICATIVO1 = l.data("DT_APLICATIVO1");
    p.DT_APLICATIVO2 = l.data("DT_APLICATIVO2");
    p.DT_DLL = l.data("DT_DLL");
    p.DT_IMAGEM = l.data("DT_IMAGEM");
    return p;
}

}  // namespace

Param Le_param(Transacao& transacao) {
    transacao.inicia_se_inativa();
    Comando qr_param(transacao, sql_param);
    qr_param.abre();
    Param p;
    if (qr_param.proximo()) p = converte(Linha(qr_param));
    qr_param.fecha();
    return p;
}

}  // namespace db
