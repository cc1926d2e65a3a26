/*
 * Turns semicolon-separated text into registration and cancellation records, and asks the local
 * REGISTRO table whether a record was already dealt with. The text is first split into
 * LinhaRegistro values keyed by header name; the conversion functions then read those by name,
 * field by field. A header or value that is refused throws ErroLinhaRegistro with the line number,
 * so the caller gets no partial result. The two database checks only read, and leave ending the
 * transaction to the caller.
 */
#include "registro/ArquivoRegistros.h"

#include "db/Centavos.h"
#include "shell/comum/DataDigitada.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace registro {
namespace {

// le_endereco reads these same names; one added here alone would be accepted in the header and
// then ignored.
const std::vector<std::string> endereco = {"ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF", "CEP", "TELEFONE"};

std::vector<std::string> com_endereco(std::vector<std::string> campos) {
    campos.insert(campos.end(), endereco.begin(), endereco.end());
    return campos;
}

// Splits at each ";", then trims and unquotes each piece. The result has at least one field, and a
// trailing ";" adds an empty one: "7; x ;" gives "7", "x" and "". Dropping "\r" lets files with
// Windows line ends read the same.
std::vector<std::string> separa(const std::string& linha) {
    std::vector<std::string> campos(1);
    for (char c : linha) {
        if (c == ';') campos.emplace_back();
        else if (c != '\r') campos.back() += c;
    }
    for (auto& c : campos) {
        const auto inicio = c.find_first_not_of(" \t");
        const auto fim = c.find_last_not_of(" \t");
        // A field of blanks only has no first character to find, and substr would throw on npos.
        c = inicio == std::string::npos ? std::string{} : c.substr(inicio, fim - inicio + 1);
        // A spreadsheet may quote a field: "..." with "" for a quote inside.
        if (c.size() >= 2 && c.front() == '"' && c.back() == '"') {
            std::string sem;
            // Walks between the outer quotes and skips the second of a doubled pair: "a""b" in
            // quotes becomes a"b. The i + 2 bound keeps the closing quote from being taken as half
            // of a pair.
            for (size_t i = 1; i + 1 < c.size(); ++i) {
                sem += c[i];
                if (c[i] == '"' && i + 2 < c.size() && c[i + 1] == '"') ++i;
            }
            c = sem;
        }
    }
    return campos;
}

// Being noreturn, it lets the callers use the checked value right after the test.
[[noreturn]] void recusa(const LinhaRegistro& linha, const std::string& texto) {
    throw ErroLinhaRegistro("linha " + std::to_string(linha.numero) + ": " + texto);
}

QString texto(const LinhaRegistro& linha, const std::string& nome) { return QString::fromStdString(linha.campo(nome)); }

// The document as the forms keep it: its digits, the punctuation of a pasted one left out.
QString documento(const LinhaRegistro& linha) {
    QString cic = texto(linha, "CIC");
    cic.remove(QRegularExpression(QStringLiteral("[./\\- ]")));
    return cic;
}

// Empty means no date, while text that is not a date is refused, so a typing mistake never passes
// as an empty field.
std::optional<QDate> data(const LinhaRegistro& linha, const std::string& nome) {
    const QString valor = texto(linha, nome);
    if (valor.isEmpty()) return std::nullopt;
    const auto lida = quiral::Le_data_digitada(valor);
    if (!lida) recusa(linha, nome + ": " + quiral::Texto_data_invalida(valor).toStdString());
    return lida;
}

// Unlike data and inteiro, it has no test of its own for empty text; Le_centavos decides what that
// gives.
std::optional<db::Centavos> dinheiro(const LinhaRegistro& linha, const std::string& nome) {
    const auto lido = db::Le_centavos(linha.campo(nome));
    if (!lido.valida()) recusa(linha, nome + ": " + lido.recusa);
    return lido.valor;
}

// toInt also fails on a number outside the range of int, so 3000000000 is refused, not wrapped.
std::optional<int> inteiro(const LinhaRegistro& linha, const std::string& nome) {
    const QString valor = texto(linha, nome);
    if (valor.isEmpty()) return std::nullopt;
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok) recusa(linha, nome + ": '" + valor.toStdString() + "' não é um número inteiro.");
    return n;
}

// A template because the cheque and PEFIN records are separate types that share these member
// names.
template <typename Registro>
void le_endereco(const LinhaRegistro& linha, Registro& r) {
    r.ENDERECO = texto(linha, "ENDERECO");
    r.COMPLEMENTO = texto(linha, "COMPLEMENTO");
    r.BAIRRO = texto(linha, "BAIRRO");
    r.CIDADE = texto(linha, "CIDADE");
    r.UF = texto(linha, "UF").toUpper();
    const auto cep = Formata_cep(texto(linha, "CEP"));
    if (!cep) recusa(linha, "CEP: informe os oito dígitos.");
    r.CEP = *cep;
    const auto telefone = Formata_telefone(texto(linha, "TELEFONE"));
    if (!telefone) recusa(linha, "TELEFONE: informe o DDD e o número, dez ou onze dígitos.");
    r.TELEFONE = *telefone;
}

// Gives empty text when the column is absent or holds something other than a string, since get_if
// then returns null.
std::string coluna_texto(const LinhaInclusao& linha, const std::string& nome) {
    for (const auto& [coluna, valor] : linha.colunas)
        if (coluna == nome)
            if (const auto* t = std::get_if<std::string>(&valor)) return *t;
    return {};
}

}  // namespace

// Uses find because operator[] would insert the missing name and cannot be called on a const map.
// A column left out of the header and a value missing from a short line read alike.
std::string LinhaRegistro::campo(const std::string& nome) const {
    const auto it = campos.find(nome);
    return it == campos.end() ? std::string{} : it->second;
}

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& Campos_inclusao(TipoRegistro tipo) {
    static const auto cheque = com_endereco({"CIC", "NOME", "BANCO", "AGENCIA", "CHEQUE", "QTD_CHEQUE", "VR_CHEQUE",
                                             "COD_MOTIVO", "DT_VENCIMENTO", "DT_DENUNCIA"});
    static const auto pefin = com_endereco({"COD_MOTIVO", "CIC", "RG", "DT_NASCIMENTO", "NOME", "PAI", "MAE",
                                            "DT_DENUNCIA", "DT_VENCIMENTO", "VALOR", "CONTRATO"});
    return tipo == TipoRegistro::Cheque ? cheque : pefin;
}

const std::vector<std::string>& Campos_exclusao(TipoRegistro tipo) {
    static const std::vector<std::string> cheque = {"CIC", "COD_REGISTRO"};
    static const std::vector<std::string> pefin = {"CIC", "NOME", "DT_NASCIMENTO", "COD_REGISTRO"};
    return tipo == TipoRegistro::Cheque ? cheque : pefin;
}

// The first non-blank line is the header. numero counts blank lines too, so the number in a
// message matches what a text editor shows.
std::vector<LinhaRegistro> Le_linhas_registro(std::istream& entrada, const std::vector<std::string>& aceitos) {
    std::string linha;
    int numero = 0;
    std::vector<std::string> nomes;
    while (nomes.empty() && std::getline(entrada, linha)) {
        ++numero;
        // Left in place, the mark would become part of the first name and make it an unknown
        // field.
        if (numero == 1 && linha.starts_with("\xEF\xBB\xBF")) linha.erase(0, 3);   // a spreadsheet's UTF-8 mark
        if (linha.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::set<std::string> vistos;
        for (std::string nome : separa(linha)) {
            // The unsigned char parameter matters: toupper is undefined for the negative values
            // that non-ASCII bytes have where char is signed.
            std::ranges::transform(nome, nome.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (std::ranges::find(aceitos, nome) == aceitos.end())
                throw ErroLinhaRegistro("linha " + std::to_string(numero) + ": campo desconhecido no cabeçalho: '" + nome + "'");
            // With a repeated name, the later column would overwrite the earlier one in the map.
            if (!vistos.insert(nome).second)
                throw ErroLinhaRegistro("linha " + std::to_string(numero) + ": campo repetido no cabeçalho: " + nome);
            nomes.push_back(nome);
        }
    }
    if (nomes.empty()) throw ErroLinhaRegistro("o arquivo está vazio: falta a linha de cabeçalho com os nomes dos campos");
    std::vector<LinhaRegistro> linhas;
    while (std::getline(entrada, linha)) {
        ++numero;
        // ";" counts as blank here, so a row of empty cells such as ";;;" is skipped instead of
        // becoming an empty record.
        if (linha.find_first_not_of(" \t\r;") == std::string::npos) continue;
        const auto valores = separa(linha);
        // Fewer values than names is accepted, and the missing ones read as empty. More is
        // refused, which also keeps nomes[i] below within range: under "CIC;NOME", the line "1;A;"
        // has three fields and throws.
        if (valores.size() > nomes.size())
            throw ErroLinhaRegistro("linha " + std::to_string(numero) + ": " + std::to_string(valores.size()) +
                                    " campos, o cabeçalho nomeia " + std::to_string(nomes.size()));
        LinhaRegistro r{numero, {}};
        for (size_t i = 0; i < valores.size(); ++i) r.campos[nomes[i]] = valores[i];
        linhas.push_back(std::move(r));
    }
    return linhas;
}

// Starts from the form's new record for hoje. QTD_CHEQUE, COD_MOTIVO and DT_DENUNCIA are replaced
// only when the line gives them, so the new record's values stand otherwise; the other fields take
// the line's value even when it is empty. The first field refused, in this order, is the one
// reported.
InclusaoCheque Inclusao_cheque_de(const LinhaRegistro& linha, const QDate& hoje) {
    InclusaoCheque r = Nova_inclusao_cheque(hoje);
    r.CIC = documento(linha);
    r.NOME = texto(linha, "NOME");
    r.BANCO = texto(linha, "BANCO");
    r.AGENCIA = texto(linha, "AGENCIA");
    r.CHEQUE = texto(linha, "CHEQUE");
    if (const auto qtd = inteiro(linha, "QTD_CHEQUE")) r.QTD_CHEQUE = qtd;
    r.VR_CHEQUE = dinheiro(linha, "VR_CHEQUE");
    if (const auto motivo = inteiro(linha, "COD_MOTIVO")) r.COD_MOTIVO = *motivo;
    r.DT_VENCIMENTO = data(linha, "DT_VENCIMENTO");
    if (const auto denuncia = data(linha, "DT_DENUNCIA")) r.DT_DENUNCIA = *denuncia;
    le_endereco(linha, r);
    return r;
}

// Here only COD_MOTIVO and DT_DENUNCIA keep the new record's value when the line leaves them
// empty.
InclusaoPefin Inclusao_pefin_de(const LinhaRegistro& linha, const QDate& hoje) {
    InclusaoPefin r = Nova_inclusao_pefin(hoje);
    if (const auto motivo = inteiro(linha, "COD_MOTIVO")) r.COD_MOTIVO = *motivo;
    r.CIC = documento(linha);
    r.RG = texto(linha, "RG");
    r.DT_NASCIMENTO = data(linha, "DT_NASCIMENTO");
    r.NOME = texto(linha, "NOME");
    r.PAI = texto(linha, "PAI");
    r.MAE = texto(linha, "MAE");
    if (const auto denuncia = data(linha, "DT_DENUNCIA")) r.DT_DENUNCIA = *denuncia;
    r.DT_VENCIMENTO = data(linha, "DT_VENCIMENTO");
    r.VALOR = dinheiro(linha, "VALOR");
    r.CONTRATO = texto(linha, "CONTRATO");
    le_endereco(linha, r);
    return r;
}

ExclusaoArquivo Exclusao_de(const LinhaRegistro& linha) {
    // The values follow the member order of ExclusaoArquivo and are evaluated left to right, so a
    // bad birth date is reported before a bad COD_REGISTRO.
    return {documento(linha), texto(linha, "NOME"), data(linha, "DT_NASCIMENTO"), inteiro(linha, "COD_REGISTRO")};
}

// A cheque is matched by document, bank, branch and cheque number; any other kind is looked up as
// "S" by document and contract. The match is exact, on the column values the inclusion carries.
bool Inclusao_ja_ativa(db::Transacao& transacao, const LinhaInclusao& linha) {
    const std::string tipo = coluna_texto(linha, "TIPO_REGISTRO");
    const bool cheque = tipo == "C";
    db::Comando c(transacao,
                  cheque ? "SELECT COUNT(*) AS N FROM REGISTRO WHERE TIPO_REGISTRO = 'C' AND STATUS = 'K' AND CIC = :CIC "
                           "AND BANCO = :BANCO AND AGENCIA = :AGENCIA AND CHEQUE = :CHEQUE"
                         : "SELECT COUNT(*) AS N FROM REGISTRO WHERE TIPO_REGISTRO = 'S' AND STATUS = 'K' AND CIC = :CIC "
                           "AND CONTRATO = :CONTRATO");
    c.define("CIC", coluna_texto(linha, "CIC"));
    // Binds just the parameters that the chosen statement names.
    if (cheque) {
        c.define("BANCO", coluna_texto(linha, "BANCO"));
        c.define("AGENCIA", coluna_texto(linha, "AGENCIA"));
        c.define("CHEQUE", coluna_texto(linha, "CHEQUE"));
    } else {
        c.define("CONTRATO", coluna_texto(linha, "CONTRATO"));
    }
    transacao.inicia_se_inativa();
    c.executa();
    // COUNT gives one row even when nothing matches, so N can be read without testing for a row.
    return c.inteiro("N") > 0;
}

// Counts both states in one query over the document's copies of that kind. One active and two
// cancelled gives false, because there is still something to cancel; none active and two cancelled
// gives true.
bool Exclusao_ja_feita(db::Transacao& transacao, TipoRegistro tipo, const QString& cic) {
    db::Comando c(transacao,
                  "SELECT SUM(CASE WHEN STATUS = 'K' THEN 1 ELSE 0 END) AS ATIVOS, "
                  "SUM(CASE WHEN STATUS = 'C' THEN 1 ELSE 0 END) AS CANCELADOS "
                  "FROM REGISTRO WHERE TIPO_REGISTRO = :TIPO AND CIC = :CIC");
    c.define("TIPO", std::string(tipo == TipoRegistro::Cheque ? "C" : "S"));
    c.define("CIC", cic.toStdString());
    transacao.inicia_se_inativa();
    c.executa();
    return c.inteiro("ATIVOS") == 0 && c.inteiro("CANCELADOS") > 0;
}

}  // namespace registro
