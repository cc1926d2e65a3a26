/*
 * Builds a small factoring database whose content depends only on the day and the number of
 * titles. Cria_demo_factoring creates the file, has the tables made and committed, then has them
 * filled and closes the connection. Every random choice is drawn from one seeded Sequencia, so the
 * order of the draws is part of the result: adding, dropping or moving one changes the data drawn
 * after it.
 */
#include "consulta/lote/DemoFactoring.h"

#include "shell/comum/Erro.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace consulta {

const std::vector<QString> cedentes_demo{
    QStringLiteral("Alfa Fomento Mercantil Ltda"),
    QStringLiteral("Comércio de Tecidos São Jorge Ltda"),
    QStringLiteral("Distribuidora Horizonte S.A."),
    QStringLiteral("Indústria Metalúrgica Paraná Ltda"),
};
// Preenche_demo_factoring picks from these two lists with the literal divisors 6 and 3, so their
// lengths and those divisors must change together.
const std::vector<QString> situacoes_demo{"DO", "IN", "CO", "DC", "PJ", "LQ"};
const std::vector<QString> tipos_demo{"CHE", "DUP", "PRO"};

namespace {

// A fixed sequence, the same on every machine (the standard distributions are not).
class Sequencia {
public:
    explicit Sequencia(uint64_t semente) : estado_(semente) {}
    uint32_t proximo(uint32_t limite) {
        // Unsigned arithmetic wraps modulo 2^64, which the sequence relies on.
        estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 31 bits are used because the low bits of such a generator repeat after short
        // periods. The result lies from 0 to limite - 1, so limite must not be zero.
        return static_cast<uint32_t>(estado_ >> 33) % limite;
    }

private:
    uint64_t estado_;
};

// Modulo 11 check digit: the weights fall from peso_inicial to 2 and then restart at peso_maximo.
// For 529982247 with weights 10 to 2 the sum is 295, the remainder 9 and the digit 11 - 9 = 2.
char digito_verificador(const std::string& digitos, int peso_inicial, int peso_maximo) {
    int soma = 0, peso = peso_inicial;
    for (char c : digitos) {
        soma += (c - '0') * peso;
        peso = peso == 2 ? peso_maximo : peso - 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

// Draws the whole string again while its digits are all equal. quantos must be at least 2, since a
// single digit always equals itself and the loop would not end.
std::string digitos(Sequencia& seq, int quantos) {
    std::string s;
    do {
        s.clear();
        for (int i = 0; i < quantos; ++i) s += static_cast<char>('0' + seq.proximo(10));
    } while (s.find_first_not_of(s[0]) == std::string::npos);   // never all one digit
    return s;
}

std::string cpf(Sequencia& seq) {
    std::string s = digitos(seq, 9);
    s += digito_verificador(s, 10, 10);
    // The second digit also covers the first, hence ten digits and a starting weight of 11.
    s += digito_verificador(s, 11, 11);
    return s;
}

std::string cnpj(Sequencia& seq) {
    std::string s = digitos(seq, 8) + "0001";
    // Twelve digits take the weights 5 to 2 and then 9 to 2; the second digit covers thirteen and
    // so starts at 6.
    s += digito_verificador(s, 5, 9);
    s += digito_verificador(s, 6, 9);
    return s;
}

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

void Cria_tabelas_factoring(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    transacao.executa_direto("CREATE TABLE CEDENTE (COD_CEDENTE INTEGER NOT NULL PRIMARY KEY, RAZAO_SOCIAL VARCHAR(60))");
    transacao.executa_direto("CREATE TABLE SACADO (COD_SACADO INTEGER NOT NULL PRIMARY KEY, CIC VARCHAR(18))");
    transacao.executa_direto(
        "CREATE TABLE OPEITE (COD_CEDENTE INTEGER, COD_SACADO INTEGER, VR_SALDO NUMERIC(15,2), STATUS CHAR(2), "
        "DT_VENCI DATE, DT_VENCI_NOVO DATE, BAIXADO CHAR(1), NUM_DESCONTO INTEGER, TIPO_TITULO CHAR(3))");
    // Committed separately, so the tables are in place before the filling prepares its inserts.
    transacao.commit();
}

ResumoDemoFactoring Preenche_demo_factoring(db::Transacao& transacao, const QDate& hoje, int titulos) {
    ResumoDemoFactoring resumo;
    Sequencia seq(20270304);
    transacao.inicia_se_inativa();

    db::Comando cedente(transacao, "INSERT INTO CEDENTE (COD_CEDENTE, RAZAO_SOCIAL) VALUES (:COD, :NOME)");
    for (const QString& nome : cedentes_demo) {
        // The counter serves as both code and total, so the codes run from 1 without gaps and the
        // titles can draw from that range.
        cedente.define("COD", static_cast<int32_t>(++resumo.cedentes));
        cedente.define("NOME", nome.toStdString());
        cedente.executa();
    }

    // About four titles per debtor, so most debtors owe several; one in three is a company.
    resumo.sacados = std::max(1, titulos / 4);
    // With 300 titles there are 75 debtors. The minimum of one keeps the draw of a debtor below
    // from having a limit of zero.
    db::Comando sacado(transacao, "INSERT INTO SACADO (COD_SACADO, CIC) VALUES (:COD, :CIC)");
    for (int cod = 1; cod <= resumo.sacados; ++cod) {
        sacado.define("COD", static_cast<int32_t>(cod));
        sacado.define("CIC", cod % 3 == 0 ? cnpj(seq) : cpf(seq));
        sacado.executa();
    }

    // The case of a title comes from its number through co-prime steps, so every combination of
    // status, kind, rescheduling, writing off and discount appears within the first 144 titles.
    db::Comando titulo(transacao,
                       "INSERT INTO OPEITE (COD_CEDENTE, COD_SACADO, VR_SALDO, STATUS, DT_VENCI, DT_VENCI_NOVO, "
                       "BAIXADO, NUM_DESCONTO, TIPO_TITULO) VALUES (:CEDENTE, :SACADO, :SALDO, :STATUS, :VENCI, "
                       ":VENCI_NOVO, :BAIXADO, :DESCONTO, :TIPO)");
    for (int i = 0; i < titulos; ++i) {
        // The index is read like a number with mixed bases, 6 * 3 * 2 * 2 * 2 = 144. Title 100
        // gives 100 % 6 = 4, "PJ"; 16 % 3 = 1, "DUP"; 5 % 2 = 1, rescheduled; 2 % 2 = 0, not
        // written off; 1 % 2 = 1, discounted.
        const auto situacao = situacoes_demo[static_cast<std::size_t>(i % 6)];
        const auto tipo = tipos_demo[static_cast<std::size_t>(i / 6 % 3)];
        const bool reagendado = i / 18 % 2 == 1, baixado = i / 36 % 2 == 1, descontado = i / 72 % 2 == 1;
        // A draw of 0 to 210 less 90 gives due dates from 90 days before hoje to 120 days after
        // it.
        const QDate venci = hoje.addDays(static_cast<int>(seq.proximo(211)) - 90);

        titulo.define("CEDENTE", static_cast<int32_t>(1 + seq.proximo(static_cast<uint32_t>(resumo.cedentes))));
        titulo.define("SACADO", static_cast<int32_t>(1 + seq.proximo(static_cast<uint32_t>(resumo.sacados))));
        // From 1000 to 5000999 centavos, that is 10.00 to 50009.99.
        titulo.define("SALDO", db::Centavos{1000 + static_cast<int64_t>(seq.proximo(5'000'000))});
        titulo.define("STATUS", situacao.toStdString());
        titulo.define("VENCI", data_banco(venci));
        // The new date falls 7 to 60 days after the first. The command is reused for each title,
        // so a title without one sets null explicitly.
        if (reagendado) titulo.define("VENCI_NOVO", data_banco(venci.addDays(7 + static_cast<int>(seq.proximo(54)))));
        else titulo.define_nulo("VENCI_NOVO");
        titulo.define("BAIXADO", std::string(baixado ? "T" : "F"));
        titulo.define("DESCONTO", static_cast<int32_t>(descontado ? 1 + seq.proximo(500) : 0));
        titulo.define("TIPO", tipo.toStdString());
        titulo.executa();
        ++resumo.titulos;
    }
    transacao.commit();
    return resumo;
}

ResumoDemoFactoring Cria_demo_factoring(const std::filesystem::path& arquivo, const QDate& hoje, int titulos) {
    // Checked before the try block, so the removal in its handler cannot reach a file that was
    // there beforehand.
    if (std::filesystem::exists(arquivo))
        throw quiral::Erro(QStringLiteral("O arquivo %1 já existe.").arg(QString::fromStdString(arquivo.string())));
    db::Conexao conexao;
    conexao.define_nome(arquivo.string());
    // A demonstration database: forced writes only slow the filling down.
    conexao.define_parametros({"user_name=SYSDBA", "force_write=0"});
    conexao.cria_banco();
    try {
        Cria_tabelas_factoring(conexao.transacao());
        const ResumoDemoFactoring resumo = Preenche_demo_factoring(conexao.transacao(), hoje, titulos);
        conexao.desconecta();
        return resumo;
    } catch (...) {
        // The connection is closed before the file is removed. An error in closing is swallowed so
        // that the first exception is the one passed on.
        try { conexao.desconecta(); } catch (...) {}
        std::error_code ec;
        std::filesystem::remove(arquivo, ec);   // half a database is of no use
        throw;
    }
}

}  // namespace consulta
