#include "config/RegrasPainel.h"

#include "db/TrabalhoConfirmado.h"
#include "seguranca/CredenciaisOnLine.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

namespace config {

namespace {

struct DefinicaoColuna {
    Coluna coluna;
    const char* nome;
    bool valor;   // NUMERIC(15,2), held in centavos
};

const DefinicaoColuna colunas[] = {
    {Coluna::NOME_FANTASIA, "NOME_FANTASIA", false},
    {Coluna::DIR_TRABALHO, "DIR_TRABALHO", false},
    {Coluna::DIR_IMAGEM, "DIR_IMAGEM", false},
    {Coluna::FORMA_ACESSO, "FORMA_ACESSO", false},
    {Coluna::USUARIO, "USUARIO", false},
    {Coluna::SENHA, "SENHA", false},
    {Coluna::UTILIZA_LEITORA, "UTILIZA_LEITORA", false},
    {Coluna::EXIGE_USUARIO_SENHA, "EXIGE_USUARIO_SENHA", false},
    {Coluna::OCULTA_SENHA, "OCULTA_SENHA", false},
    {Coluna::HOST, "HOST", false},
    {Coluna::PORTA, "PORTA", false},
    {Coluna::CONEXAO_TCP, "CONEXAO_TCP", false},
    {Coluna::PROVEDOR, "PROVEDOR", false},
    {Coluna::TELEFONE, "TELEFONE", false},
    {Coluna::LINHA_EXTERNA, "LINHA_EXTERNA", false},
    {Coluna::TIPO_DISCAGEM, "TIPO_DISCAGEM", false},
    {Coluna::NIU_1, "NIU_1", false},
    {Coluna::SENHA_NIU_1, "SENHA_NIU_1", false},
    {Coluna::DTE, "DTE", false},
    {Coluna::STR_INICIALIZACAO, "STR_INICIALIZACAO", false},
    {Coluna::VELOCIDADE, "VELOCIDADE", false},
    {Coluna::PORTA_COM, "PORTA_COM", false},
    {Coluna::CONSULTA_PARAMETRIZADA, "CONSULTA_PARAMETRIZADA", false},
    {Coluna::VR_LIMITE_BACEN, "VR_LIMITE_BACEN", true},
    {Coluna::VR_LIMITE_CONFIRMEI, "VR_LIMITE_CONFIRMEI", true},
};

const DefinicaoColuna& definicao(Coluna coluna) {
    for (const auto& d : colunas)
        if (d.coluna == coluna) return d;
    throw std::logic_error("coluna desconhecida");
}

std::string flag(bool marcada) { return marcada ? "T" : "F"; }

std::string forma_acesso(const db::Param& p) {
    if (p.x25_declarado) return "1";
    return p.x25() ? std::string() : "0";
}

}  // namespace

const char* nome_coluna(Coluna coluna) { return definicao(coluna).nome; }

EdicaoParam::EdicaoParam(const db::Param& p, const std::string& conexao_tcp) {
    textos_ = {
        {Coluna::NOME_FANTASIA, p.NOME_FANTASIA},
        {Coluna::DIR_TRABALHO, p.DIR_TRABALHO},
        {Coluna::DIR_IMAGEM, p.DIR_IMAGEM},
        {Coluna::FORMA_ACESSO, forma_acesso(p)},
        {Coluna::USUARIO, p.USUARIO},
        {Coluna::SENHA, p.SENHA},
        {Coluna::UTILIZA_LEITORA, flag(p.UTILIZA_LEITORA)},
        {Coluna::EXIGE_USUARIO_SENHA, flag(p.EXIGE_USUARIO_SENHA)},
        {Coluna::OCULTA_SENHA, flag(p.OCULTA_SENHA)},
        {Coluna::HOST, p.HOST},
        {Coluna::PORTA, p.PORTA},
        {Coluna::CONEXAO_TCP, conexao_tcp},
        {Coluna::PROVEDOR, p.PROVEDOR},
        {Coluna::TELEFONE, p.TELEFONE},
        {Coluna::LINHA_EXTERNA, p.LINHA_EXTERNA},
        {Coluna::TIPO_DISCAGEM, p.TIPO_DISCAGEM},
        {Coluna::NIU_1, p.NIU_1},
        {Coluna::SENHA_NIU_1, p.SENHA_NIU_1},
        {Coluna::DTE, p.DTE},
        {Coluna::STR_INICIALIZACAO, p.STR_INICIALIZACAO},
        {Coluna::VELOCIDADE, p.VELOCIDADE},
        {Coluna::PORTA_COM, p.PORTA_COM},
        {Coluna::CONSULTA_PARAMETRIZADA, flag(p.CONSULTA_PARAMETRIZADA)},
    };
    valores_ = {{Coluna::VR_LIMITE_BACEN, p.VR_LIMITE_BACEN}, {Coluna::VR_LIMITE_CONFIRMEI, p.VR_LIMITE_CONFIRMEI}};
    textos_lidos_ = textos_;
    valores_lidos_ = valores_;
}

EdicaoParam EdicaoParam::Le(db::Transacao& transacao) {
    const db::Param param = db::Le_param(transacao);
    db::Comando qr(transacao, "SELECT CONEXAO_TCP FROM PARAM");
    qr.abre();
    std::string conexao_tcp = qr.proximo() ? qr.texto("CONEXAO_TCP") : std::string();
    qr.fecha();
    while (!conexao_tcp.empty() && conexao_tcp.back() == ' ') conexao_tcp.pop_back();
    return EdicaoParam(param, conexao_tcp);
}

const std::string& EdicaoParam::texto(Coluna coluna) const {
    static const std::string vazio;
    auto it = textos_.find(coluna);
    return it == textos_.end() ? vazio : it->second;
}

std::optional<int64_t> EdicaoParam::centavos(Coluna coluna) const {
    auto it = valores_.find(coluna);
    return it == valores_.end() ? std::nullopt : it->second;
}

void EdicaoParam::define(Coluna coluna, const std::string& valor) {
    if (definicao(coluna).valor) throw std::logic_error("coluna de valor definida como texto");
    if (texto(coluna) == valor) return;
    textos_[coluna] = valor;
    alteradas_.insert(coluna);
}

void EdicaoParam::define_centavos(Coluna coluna, std::optional<int64_t> valor) {
    if (!definicao(coluna).valor) throw std::logic_error("coluna de texto definida como valor");
    if (centavos(coluna) == valor) return;
    valores_[coluna] = valor;
    alteradas_.insert(coluna);
}

void EdicaoParam::Grava(db::Transacao& transacao) {
    if (alteradas_.empty()) return;
    std::string sql = "UPDATE PARAM SET ";
    for (Coluna c : alteradas_) {
        if (c != *alteradas_.begin()) sql += ", ";
        sql += std::string(nome_coluna(c)) + " = :" + nome_coluna(c);
    }
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando qr(transacao, sql);
        for (Coluna c : alteradas_) {
            if (definicao(c).valor) {
                if (const auto v = centavos(c)) qr.define(nome_coluna(c), db::Centavos{*v});
                else qr.define_nulo(nome_coluna(c));
            } else if (texto(c).empty()) {
                qr.define_nulo(nome_coluna(c));   // a cleared box leaves the column empty
            } else {
                qr.define(nome_coluna(c), texto(c));
            }
        }
        qr.executa();
    });
    textos_lidos_ = textos_;
    valores_lidos_ = valores_;
    alteradas_.clear();
}

void EdicaoParam::Cancela() {
    textos_ = textos_lidos_;
    valores_ = valores_lidos_;
    alteradas_.clear();
}

const QStringList& Velocidades() {
    static const QStringList lista{"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    return lista;
}

std::optional<int> Posicao_velocidade(const std::string& velocidade) {
    bool ok = false;
    const int posicao = QString::fromStdString(velocidade).trimmed().toInt(&ok);
    if (!ok || posicao < 0 || posicao >= Velocidades().size()) return std::nullopt;
    return posicao;
}

void Confere_usuario_bureau(const QString& texto) {
    bool ok = false;
    const long long codigo = texto.trimmed().toLongLong(&ok);
    if (!ok) throw quiral::Erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    if (!seguranca::Codigo_operador_valido(codigo)) throw quiral::Erro("Usuário inválido.");
}

QStringList Conexoes_discadas(const std::string& resposta_win1252) {
    const QString texto = QString::fromStdString(quiral::win1252_para_utf8(resposta_win1252));
    QStringList nomes;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (linha.isEmpty()) break;
        nomes << linha;
    }
    return nomes;
}

const std::vector<RegraHabilitacao>& Regras_habilitacao() {
    static const std::vector<RegraHabilitacao> regras{
        {"gb_provedor", Coluna::CONEXAO_TCP, "0"},          // dial-up only
        {"gb_disponibilidade", Coluna::CONEXAO_TCP, "0"},
        {"gb_limites", Coluna::CONSULTA_PARAMETRIZADA, "T"},
    };
    return regras;
}

bool Habilitado(const RegraHabilitacao& regra, const EdicaoParam& edicao) {
    return edicao.texto(regra.coluna) == regra.valor;
}

const QStringList& Resolucoes() {
    static const QStringList lista{"800x600", "1024x768"};
    return lista;
}

int Posicao_resolucao(const QString& valor) { return valor == Resolucoes()[1] ? 1 : 0; }

}  // namespace config
