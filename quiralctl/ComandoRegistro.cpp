/*
 * Registers the negative records of a file with the bureau, or cancels them, one line at a time.
 * The options, the input file and the installation's setting are checked before the password is
 * read and the login made. Each line is then validated, compared with what the database already
 * holds and, unless only checking, passed to the engine. Its outcome goes to the console and to
 * the optional result file before the next line starts. The checks and the engine share one
 * transaction, and the lines that end badly are counted to give the exit code.
 */
#include "quiralctl/ComandoRegistro.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/EntradaUsuario.h"

#include "bureau/LigacaoVelune.h"
#include "launcher/Lancador.h"
#include "registro/ArquivoRegistros.h"
#include "registro/MotorRegistro.h"
#include "registro/PedidosExclusao.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"

#include <fstream>
#include <ostream>

namespace quiralctl {
namespace {

using registro::DesfechoRegistro;
using registro::TipoRegistro;

const char* const ajuda =
    "uso: quiralctl registro inclui|exclui --tipo cheque|pefin --usuario NOME [--senha-stdin]\n"
    "                        [--confere] [--resultado ARQUIVO.csv] [--pasta DIR] ARQUIVO\n"
    "\n"
    "Registra no bureau (inclui) ou cancela (exclui) os registros negativos de um arquivo, com\n"
    "as mesmas conferências, textos e direitos das telas de Registro.\n"
    "\n"
    "O arquivo: a primeira linha nomeia os campos, separados por \";\"; cada linha seguinte é\n"
    "um registro, com os valores na mesma ordem (UTF-8; datas dd/mm/aaaa, valores 1.234,56).\n"
    "Um campo ausente ou vazio é um campo em branco da tela. Campos aceitos:\n"
    "  inclui cheque: CIC NOME BANCO AGENCIA CHEQUE QTD_CHEQUE VR_CHEQUE COD_MOTIVO\n"
    "                 DT_VENCIMENTO DT_DENUNCIA ENDERECO COMPLEMENTO BAIRRO CIDADE UF CEP TELEFONE\n"
    "  inclui pefin:  COD_MOTIVO (0 comprador, 1 avalista) CIC RG DT_NASCIMENTO NOME PAI MAE\n"
    "                 DT_DENUNCIA DT_VENCIMENTO VALOR CONTRATO e os mesmos campos de endereço\n"
    "  exclui cheque: CIC [COD_REGISTRO]\n"
    "  exclui pefin:  CIC NOME DT_NASCIMENTO [COD_REGISTRO]\n"
    "COD_REGISTRO escolhe a cópia local quando o documento tem mais de uma ativa.\n"
    "\n"
    "  --usuario NOME     o usuário do Quiral (senha e direitos da tela conferidos)\n"
    "  --senha-stdin      lê a senha da primeira linha da entrada padrão\n"
    "  --confere          só confere todas as linhas; nada é enviado\n"
    "  --resultado ARQ    grava o desfecho de cada linha assim que acontece (CSV com \";\")\n"
    "\n"
    "Uma linha cujo registro idêntico já está ativo (ou, na exclusão, já cancelado) é pulada e\n"
    "dita: um arquivo interrompido pode ser rodado de novo sem registrar duas vezes.\n"
    "Saída 0: todas as linhas efetivadas ou puladas; 1: alguma linha recusada ou com falha;\n"
    "2: uso errado ou arquivo ilegível.\n";

// The login is made for the screen that does the same work: excluding a pefin record, for example,
// goes in as F_REGEXCSCPC.
std::string tela_de(bool inclusao, TipoRegistro tipo) {
    if (inclusao) return tipo == TipoRegistro::Cheque ? "F_REGINCLUSAO" : "F_REGINCSCPC";
    return tipo == TipoRegistro::Cheque ? "F_REGEXCLUSAO" : "F_REGEXCSCPC";
}

// Answers the engine without asking anybody: the file is the operator's confirmation.
class AcompanhamentoArquivo : public registro::AcompanhamentoRegistro {
public:
    explicit AcompanhamentoArquivo(std::optional<int> escolhido) : escolhido_(escolhido) {}
    bool confirma(const QString&) override { return true; }
    // Returns the number given in the file only if it is among the active copies the engine
    // offers. With 7 chosen and copies 3 and 7 active the answer is 7; with copies 3 and 5, or
    // with no number chosen, it is nothing.
    std::optional<int> escolhe(const std::vector<registro::RegistroAtivo>& ativos) override {
        for (const auto& a : ativos)
            if (escolhido_ && a.COD_REGISTRO == *escolhido_) return escolhido_;
        return std::nullopt;
    }

private:
    std::optional<int> escolhido_;
};

// The result file: one line per record of the input, written as soon as it is known.
class Resultado {
public:
    // Without a path the stream stays closed and linha does nothing. An existing file is emptied,
    // so a second run with the same path replaces the earlier outcomes. A path that can't be
    // opened throws here, before any record is handled.
    explicit Resultado(const std::optional<std::string>& caminho) {
        if (!caminho) return;
        arquivo_.open(*caminho, std::ios::trunc);
        if (!arquivo_) throw std::runtime_error("não foi possível gravar " + *caminho);
        arquivo_ << "linha;documento;desfecho;mensagem\n" << std::flush;
    }
    void linha(int numero, const std::string& documento, const std::string& desfecho, std::string mensagem) {
        if (!arquivo_.is_open()) return;
        // A semicolon or line break inside the message would add a column or a row to the CSV, so
        // each becomes a space.
        for (char& c : mensagem)
            if (c == ';' || c == '\n') c = ' ';
        arquivo_ << numero << ';' << documento << ';' << desfecho << ';' << mensagem << '\n' << std::flush;
    }

private:
    std::ofstream arquivo_;
};

// These texts are more than display: diz compares them whole to decide what counts as a problem.
// Of this list only "efetivado" passes, so "efetivado sem cópia local" and "já enviado" both lead
// to exit code 1.
std::string nome_desfecho(DesfechoRegistro::Fim fim) {
    using Fim = DesfechoRegistro::Fim;
    switch (fim) {
        case Fim::Efetivada: return "efetivado";
        case Fim::Recusada: return "recusado";
        case Fim::SemCopiaLocal: return "efetivado sem cópia local";
        case Fim::Incerta: return "incerto";
        case Fim::JaEnviado: return "já enviado";
        case Fim::NadaEscolhido: return "sem escolha";
        default: return "falha";
    }
}

// Joins the warning and the error with a space when both are present. With neither, the result is
// empty and diz leaves out the colon after the outcome.
std::string texto_desfecho(const DesfechoRegistro& d) {
    std::string texto;
    if (d.aviso) texto = d.aviso->texto.toStdString();
    if (d.erro) texto += (texto.empty() ? "" : " ") + d.erro->toStdString();
    for (char& c : texto)
        if (c == '\r' || c == '\n') c = ' ';   // the box's line break
    return texto;
}

// The lines of one file, one after the other: each checked as its screen checks it, skipped
// when already done, and sent unless only checking (no engine).
struct LinhasDoArquivo {
    TipoRegistro tipo;
    // The session, transaction, stream and result file are held by reference and must outlive this
    // object; in executa_registro they are all declared before it or belong to the caller.
    const nucleo::Sessao& sessao;
    db::Transacao& transacao;
    registro::MotorRegistro* motor;   // null: --confere
    QDate hoje;
    std::ostream& saida;
    Resultado& resultado;
    int problemas = 0;

    void diz(const registro::LinhaRegistro& l, const QString& cic, const std::string& desfecho,
             const std::string& mensagem) {
        // The flush at the end of each line keeps the console in step with the records already
        // handled.
        saida << "linha " << l.numero << " (" << cic.toStdString() << "): " << desfecho
              << (mensagem.empty() ? "" : ": " + mensagem) << std::endl;
        resultado.linha(l.numero, cic.toStdString(), desfecho, mensagem);
        // Exactly three texts count as success. A new outcome, or a changed wording in one of
        // these, moves lines into the problem count and so changes the exit code.
        if (desfecho != "efetivado" && desfecho != "pulado" && desfecho != "conferido") ++problemas;
    }

    // The decisions have a fixed order: an invalid record is refused, one already active is
    // skipped, a checking run stops, and only then is the engine called. As the duplicate test
    // comes before the test for an engine, a checking run also shows which lines would be skipped.
    void inclui(const registro::LinhaRegistro& l) {
        QString cic;
        std::optional<registro::RecusaRegistro> recusa;
        registro::PedidoInclusao pedido;
        const int usuario = sessao.operador.cod_usuario;
        if (tipo == TipoRegistro::Cheque) {
            const auto r = registro::Inclusao_cheque_de(l, hoje);
            cic = r.CIC;
            recusa = registro::Valida_inclusao_cheque(r, hoje);
            // The request is built even when recusa is set, so these builders also receive records
            // that failed validation. It is then dropped unused at the return below.
            pedido = {"RegistroCheque", registro::Argumentos_RegistroCheque(r, sessao.bureau),
                      registro::Linha_inclusao_cheque(r, usuario), registro::PERGUNTA_INCLUSAO_CHEQUE,
                      registro::RECUSA_INCLUSAO_CHEQUE};
        } else {
            const auto r = registro::Inclusao_pefin_de(l, hoje);
            cic = r.CIC;
            recusa = registro::Valida_inclusao_pefin(r, hoje);
            pedido = {"RegistroSPC", registro::Argumentos_RegistroSPC(r, sessao.bureau),
                      registro::Linha_inclusao_pefin(r, usuario), registro::PERGUNTA_INCLUSAO_PEFIN,
                      registro::RECUSA_INCLUSAO_PEFIN};
        }
        if (recusa) return diz(l, cic, "inválido", recusa->mensagem.toStdString());
        if (registro::Inclusao_ja_ativa(transacao, pedido.linha))
            return diz(l, cic, "pulado", "o mesmo registro já está ativo");
        if (!motor) return diz(l, cic, "conferido", "");
        // Including a record leaves no existing copy to choose, so the answers carry no number.
        AcompanhamentoArquivo acompanhamento(std::nullopt);
        const DesfechoRegistro d = motor->inclui(pedido, acompanhamento);
        diz(l, cic, nome_desfecho(d.fim), texto_desfecho(d));
    }

    // Keeps the order of inclui, but builds the request only after the checking stop, since that
    // step looks up the document's active copies in the database.
    void exclui(const registro::LinhaRegistro& l) {
        const auto e = registro::Exclusao_de(l);
        const auto recusa = tipo == TipoRegistro::Cheque ? registro::Valida_exclusao_cheque(e.CIC)
                                                         : registro::Valida_exclusao_pefin(e.CIC, e.DT_NASCIMENTO, e.NOME);
        if (recusa) return diz(l, e.CIC, "inválido", recusa->mensagem.toStdString());
        if (registro::Exclusao_ja_feita(transacao, tipo, e.CIC))
            return diz(l, e.CIC, "pulado", "os registros deste documento já estão cancelados");
        if (!motor) return diz(l, e.CIC, "conferido", "");
        registro::PedidoExclusao p =
            tipo == TipoRegistro::Cheque
                ? registro::Pedido_exclusao_cheque(transacao, e.CIC, sessao.bureau)
                : registro::Pedido_exclusao_pefin(transacao, e.CIC, e.DT_NASCIMENTO, e.NOME, sessao.bureau);
        // The builders above get the bureau's part of the session but not the operator, so the
        // Quiral user is filled in here, before the engine sees the request.
        p.cod_usuario = sessao.operador.cod_usuario;
        // With several active copies the line has to name one: two copies and an empty
        // COD_REGISTRO end as "inválido", and nothing is sent. A single copy passes without a
        // number.
        if (p.ativos.size() > 1 && !e.COD_REGISTRO)
            return diz(l, e.CIC, "inválido",
                       std::to_string(p.ativos.size()) + " registros ativos: informe COD_REGISTRO para escolher um");
        AcompanhamentoArquivo acompanhamento(e.COD_REGISTRO);
        const DesfechoRegistro d = motor->exclui(p, acompanhamento);
        diz(l, e.CIC, nome_desfecho(d.fim), texto_desfecho(d));
    }
};

}  // namespace

int executa_registro(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"tipo", "usuario", "resultado"}, {"senha-stdin", "confere"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(2, 2);
    // The first positional is the operation and the second the input file; exactly two were
    // required above, so both indexes exist.
    const std::string operacao = argumentos.posicionais()[0];
    if (operacao != "inclui" && operacao != "exclui") throw ErroUso("use 'inclui' ou 'exclui'");
    const bool inclusao = operacao == "inclui";
    const auto tipo_texto = argumentos.valor("tipo");
    if (!tipo_texto || (*tipo_texto != "cheque" && *tipo_texto != "pefin")) throw ErroUso("--tipo cheque ou --tipo pefin");
    const TipoRegistro tipo = *tipo_texto == "cheque" ? TipoRegistro::Cheque : TipoRegistro::Pefin;
    const auto usuario = argumentos.valor("usuario");
    if (!usuario) throw ErroUso("falta --usuario");

    std::ifstream entrada(argumentos.posicionais()[1]);
    if (!entrada) throw ErroUso("não foi possível ler " + argumentos.posicionais()[1]);
    std::vector<registro::LinhaRegistro> linhas;
    try {
        linhas = registro::Le_linhas_registro(
            entrada, inclusao ? registro::Campos_inclusao(tipo) : registro::Campos_exclusao(tipo));
    } catch (const registro::ErroLinhaRegistro& erro) {
        // No record has been handled yet, so a file that can't be parsed counts as wrong use. The
        // same exception inside the loop further down costs only its own line.
        throw ErroUso(erro.what());
    }

    // Checked before the password is asked for, so an installation without this feature stops with
    // no login attempt.
    const quiral::Implantacao implantacao(contexto.pasta / quiral::nomes::implantacao.toStdString());
    if (!implantacao.registro_habilitado())
        throw std::runtime_error("o registro negativo não está habilitado nesta instalação");

    const std::string senha = Le_senha(contexto, argumentos.chave("senha-stdin"), "Senha: ");
    lancador::Lancador lancador(contexto.pasta);
    const EntradaCli sessao = Entra_na_instalacao(contexto, lancador, *usuario, senha, tela_de(inclusao, tipo));
    db::Transacao& transacao = lancador.conexao().transacao();
    const quiral::Relogio& relogio = quiral::Relogio::sistema();
    // Read once, so that a run that passes midnight still checks all its lines against the same
    // day.
    const QDate hoje = relogio.hoje();
    const bool so_confere = argumentos.chave("confere");

    // Opened only after the login, so a run that fails before this point leaves an existing result
    // file as it was.
    Resultado resultado(argumentos.valor("resultado"));
    // Both stay empty when only checking, so no bureau connection object is created. The engine is
    // built from the connection and declared after it, which means it is destroyed first.
    std::optional<quiral::bureau::LigacaoVelune> ligacao;
    std::optional<registro::MotorRegistro> motor;
    if (!so_confere) {
        ligacao.emplace((contexto.pasta / quiral::nomes::biblioteca.toStdString()).string());
        motor.emplace(registro::ContextoRegistro{*ligacao, transacao, registro::Arquivo_recuperacao(contexto.pasta), relogio});
    }

    LinhasDoArquivo execucao{tipo, sessao.sessao, transacao, motor ? &*motor : nullptr, hoje, contexto.saida, resultado};
    for (const auto& l : linhas) {
        try {
            if (inclusao) execucao.inclui(l);
            else execucao.exclui(l);
        } catch (const registro::ErroLinhaRegistro& erro) {
            // The converted record may not exist when this is thrown, so the document is taken
            // from the line's raw CIC field. The line is reported as invalid and the loop goes on
            // with the next one.
            execucao.diz(l, QString::fromStdString(l.campo("CIC")), "inválido", erro.what());
        }
    }
    const int problemas = execucao.problemas;
    // Ends the transaction the lookups ran in, for a checking run too, before the launcher lets go
    // of the database. An exception other than ErroLinhaRegistro leaves the function without
    // getting here.
    transacao.commit();
    lancador.solta_banco();
    contexto.saida << linhas.size() << " linha(s), " << problemas << " com problema" << std::endl;
    // Skipped lines are not problems: running a finished file again, with all its records found
    // active, ends with code 0.
    return problemas == 0 ? saida_ok : saida_falha;
}

}  // namespace quiralctl
