// quiralctl registro end to end: a real installation with registrations enabled, the simulator
// on loopback, files of cheques and debtors. Checked-only runs send nothing; a file run again
// registers nothing twice; every line's outcome reaches the result file.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using simulador::teste::ProcessoSimulador;

const char* const cheques =
    "CIC;NOME;BANCO;AGENCIA;CHEQUE;VR_CHEQUE;DT_VENCIMENTO;ENDERECO;BAIRRO;CIDADE;UF;CEP;TELEFONE\n"
    "529.982.247-25;JOSE DA SILVA;341;0001;123456;1.234,56;01/10/2026;RUA A 10;CENTRO;SAO PAULO;SP;01001-000;"
    "(11)3333-4444\n"
    "12345678900;DIGITO ERRADO;001;1234;000778;150,00;01/09/2026;RUA B 5;CENTRO;SANTOS;SP;11010000;1332221111\n"
    "\n"
    "66666666666;IMPEDIDO;001;1234;000779;150,00;01/09/2026;RUA B 5;CENTRO;SANTOS;SP;11010000;1332221111\n";

class ComandoRegistro : public quiralctl::teste::InstalacaoComSenha {
protected:
    // A fatal failure in the base SetUp returns from that function alone, hence the check before
    // going on. migra runs first, then bureau points the installation at the simulator's port and
    // switches registrations on. The fixture object is built anew for each test, so simulador
    // already exists here and its request count starts at 0.
    void SetUp() override {
        InstalacaoComSenha::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(roda({"migra", "--pasta", q(pasta)}).codigo, 0);
        ASSERT_EQ(roda({"bureau", "--pasta", q(pasta), "--host", "127.0.0.1", "--porta",
                        QString::fromStdString(simulador.porta()), "--operador", "11001", "--senha-operador", "demo",
                        "--registro", "sim"})
                      .codigo,
                  0);
    }
    // The temporary stream is destroyed at the end of its statement, so the content is flushed and
    // closed before the path reaches the program. Binary mode keeps each \n as written on every
    // platform. Reusing a name replaces the file.
    fs::path arquivo(const std::string& nome, const std::string& conteudo) {
        std::ofstream(raiz / nome, std::ios::binary) << conteudo;
        return raiz / nome;
    }
    // The password line goes through standard input, as --stdin in the option's name asks, so it
    // does not appear among the arguments.
    quiralctl::teste::Execucao registro(const QStringList& argumentos) {
        return roda(QStringList{"registro"} + argumentos + QStringList{"--pasta", q(pasta), "--usuario", "admin", "--senha-stdin"},
                    "SEGREDO\n");
    }
    // "CIC:STATUS" of every REGISTRO row, in code order.
    std::vector<std::string> registros() {
        // c has to outlive the query, which reads through its transaction. The rows are those the
        // program, a separate process, left in the database.
        const auto c = conecta();
        db::Comando qr(c->transacao(), "SELECT CIC, STATUS FROM REGISTRO ORDER BY COD_REGISTRO");
        qr.abre();
        std::vector<std::string> r;
        while (qr.proximo()) r.push_back(qr.texto("CIC") + ":" + qr.texto("STATUS"));
        return r;
    }
    // A file that cannot be opened reads as an empty string, so a missing result file shows up as
    // a failed find in the caller. Text mode turns platform line ends into \n, which the
    // expectations rely on.
    static std::string le(const fs::path& caminho) {
        std::ifstream f(caminho);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    ProcessoSimulador simulador;
};

TEST_F(ComandoRegistro, ConfereNaoEnviaNada) {
    const auto r = registro({"inclui", "--tipo", "cheque", "--confere", q(arquivo("c.csv", cheques))});
    EXPECT_EQ(r.codigo, 1) << r.saida << r.erro;
    EXPECT_NE(r.saida.find("linha 2 (52998224725): conferido"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("linha 3 (12345678900): inválido: Dígito verificador não confere."), std::string::npos)
        << r.saida;
    EXPECT_NE(simulador.estado().find("requisicoes=0"), std::string::npos) << simulador.estado();
    EXPECT_TRUE(registros().empty());
}

TEST_F(ComandoRegistro, InclusaoDeArquivoEDeNovoSemRegistrarDuasVezes) {
    const fs::path entrada = arquivo("c.csv", cheques);
    const fs::path resultado = raiz / "resultado.csv";
    const auto r = registro({"inclui", "--tipo", "cheque", "--resultado", q(resultado), q(entrada)});
    EXPECT_EQ(r.codigo, 1) << r.saida << r.erro;
    EXPECT_EQ(registros(), std::vector<std::string>{"52998224725:K"});
    const std::string csv = le(resultado);
    EXPECT_NE(csv.find("2;52998224725;efetivado;Registro de inclusão efetivado com sucesso.\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("3;12345678900;inválido;"), std::string::npos) << csv;
    // The text stops without a closing \n, so whatever follows the bureau's reason in that field
    // is left open.
    EXPECT_NE(csv.find("5;66666666666;recusado;Não foi possível efetivar o registro de inclusão do cheque. Documento "
                       "impedido de registro pelo bureau"),
              std::string::npos)
        << csv;

    // The simulator's count is cumulative, so it is taken before the second run and compared as a
    // difference.
    const std::string antes = simulador.estado();
    const auto de_novo = registro({"inclui", "--tipo", "cheque", q(entrada)});
    EXPECT_NE(de_novo.saida.find("linha 2 (52998224725): pulado: o mesmo registro já está ativo"), std::string::npos)
        << de_novo.saida;
    EXPECT_EQ(registros(), std::vector<std::string>{"52998224725:K"});
    // Only the refused line went out again.
    const auto requisicoes = [](const std::string& estado) {
        // 12 is the length of "requisicoes=", and stoi stops at the first character that is not a
        // digit. If the key were absent both times, the comparison would be -1 against 0 and still
        // fail.
        const auto p = estado.find("requisicoes=");
        return p == std::string::npos ? -1 : std::stoi(estado.substr(p + 12));
    };
    EXPECT_EQ(requisicoes(simulador.estado()), requisicoes(antes) + 1);
}

TEST_F(ComandoRegistro, ExclusaoDePefinMarcaACopiaEDepoisPula) {
    const std::string devedores =
        "COD_MOTIVO;CIC;RG;NOME;DT_NASCIMENTO;VALOR;CONTRATO;DT_VENCIMENTO;ENDERECO;BAIRRO;CIDADE;UF;CEP;TELEFONE\n"
        "0;11144477735;12345;MARIA SOUZA;02/03/1970;500,00;CT-9;01/09/2026;RUA B 5;CENTRO;SANTOS;SP;11010000;1332221111\n";
    // An assertion, because the exclusion below needs this active row to work on.
    ASSERT_EQ(registro({"inclui", "--tipo", "pefin", q(arquivo("p.csv", devedores))}).codigo, 0);
    EXPECT_EQ(registros(), std::vector<std::string>{"11144477735:K"});

    // Three columns are enough for an exclusion. The document is punctuated here but was
    // registered as bare digits, so the match depends on both being reduced to the same form.
    const fs::path exclusao = arquivo("e.csv", "CIC;NOME;DT_NASCIMENTO\n111.444.777-35;MARIA SOUZA;02/03/1970\n");
    const auto r = registro({"exclui", "--tipo", "pefin", q(exclusao)});
    EXPECT_EQ(r.codigo, 0) << r.saida << r.erro;
    EXPECT_NE(r.saida.find("efetivado: Registro de exclusão efetivado com sucesso."), std::string::npos) << r.saida;
    // The exclusion changes the existing row from K to C; the row count stays at one, so the
    // registration remains as history.
    EXPECT_EQ(registros(), std::vector<std::string>{"11144477735:C"});

    const auto de_novo = registro({"exclui", "--tipo", "pefin", q(exclusao)});
    // A skipped line alone leaves the exit code at 0, unlike an invalid or refused one.
    EXPECT_EQ(de_novo.codigo, 0);
    EXPECT_NE(de_novo.saida.find("pulado: os registros deste documento já estão cancelados"), std::string::npos)
        << de_novo.saida;
}

TEST_F(ComandoRegistro, ArquivoMalFormadoOuRegistroDesabilitado) {
    // An unknown column rejects the file as a whole: code 2, with the message on the error output.
    // A bad value, as in the next file, belongs to its line: code 1, reported on the normal
    // output.
    const auto campo = registro({"inclui", "--tipo", "cheque", q(arquivo("x.csv", "CIC;VALOR_ERRADO\n1;2\n"))});
    EXPECT_EQ(campo.codigo, 2);
    EXPECT_NE(campo.erro.find("campo desconhecido no cabeçalho: 'VALOR_ERRADO'"), std::string::npos) << campo.erro;
    const auto data = registro({"inclui", "--tipo", "pefin",
                                q(arquivo("d.csv", "CIC;NOME;DT_NASCIMENTO\n11144477735;MARIA;31/02/1970\n"))});
    EXPECT_EQ(data.codigo, 1);
    EXPECT_NE(data.saida.find("DT_NASCIMENTO: '31/02/1970' não é uma data válida."), std::string::npos) << data.saida;

    // This comes last because the two runs above need registrations enabled. Giving --registro
    // alone is accepted, without repeating host or operator.
    ASSERT_EQ(roda({"bureau", "--pasta", q(pasta), "--registro", "nao"}).codigo, 0);
    const auto desabilitado = registro({"inclui", "--tipo", "cheque", q(arquivo("c.csv", cheques))});
    EXPECT_EQ(desabilitado.codigo, 1);
    EXPECT_NE(desabilitado.erro.find("não está habilitado"), std::string::npos) << desabilitado.erro;
    // The count covers all three runs of this test, so neither the malformed files nor the
    // disabled run reached the bureau.
    EXPECT_NE(simulador.estado().find("requisicoes=0"), std::string::npos);
}

}  // namespace
