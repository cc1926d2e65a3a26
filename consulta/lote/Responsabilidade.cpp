/*
 * Fills a lot of documents with each debtor's open balance from the factoring database. A load
 * checks the filter, resolves the assignor's name to a code, runs two selections built from the
 * same filter and hands each row to SomaResponsabilidade, which adds it to an item or appends a
 * new one. The SQL text and its parameters come from separate functions, so a condition changed in
 * one must be changed in the other. The exposure of all debtors is the same load poured into a
 * temporary lot and copied to a map.
 */
#include "consulta/lote/Responsabilidade.h"

#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/RegrasConexao.h"

namespace consulta {
namespace {

constexpr int linhas_por_consulta = 15;

// BETWEEN takes in both end dates. Without `ate` the text does not name DTFINAL.
QString periodo(const FiltroResponsabilidade& filtro) {
    return filtro.ate ? QStringLiteral("BETWEEN :DTINICIAL AND :DTFINAL") : QStringLiteral(">= :DTINICIAL");
}

db::Data data_banco(const QDate& data) { return {data.year(), data.month(), data.day()}; }

bool todos(const QString& opcao) { return opcao == opcao_todos; }

// RAZAO_SOCIAL is a VARCHAR(60): a longer name cannot be an assignor's, and as a parameter it
// would fail as a truncation instead of being refused.
constexpr int maior_razao_social = 60;

// Each test here mirrors one in the query text, so that a parameter is defined exactly when the
// text names it.
void define_parametros(db::Comando& comando, const FiltroResponsabilidade& filtro, std::optional<int> cod_cedente) {
    comando.define("DTINICIAL", data_banco(filtro.de_inicial));
    if (filtro.ate) comando.define("DTFINAL", data_banco(filtro.de_final));
    if (cod_cedente) comando.define("CODCEDENTE", static_cast<int32_t>(*cod_cedente));
    if (!todos(filtro.cb_tipo)) comando.define("TIPO", filtro.cb_tipo.toStdString());
}

}  // namespace

// No title meets both selections: 'DO' is only in the first, and 'IN' and 'CO' are split by
// whether DT_VENCI_NOVO is null. This must hold, because the balances of both are added together
// and a title in both would count twice.
QString Linha_situacao_periodo(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro) {
    const QString p = periodo(filtro);
    QStringList termos;
    if (consulta == ConsultaResponsabilidade::qr_titulos) {
        termos << QStringLiteral("ITE.STATUS = 'DO' AND ITE.DT_VENCI ") + p;
        // Defaulted titles carry no period condition, so they are taken whatever their due date.
        if (filtro.inadimplentes) termos << QStringLiteral("ITE.STATUS = 'IN' AND ITE.DT_VENCI_NOVO IS NULL");
        if (filtro.descontados)
            termos << QStringLiteral("ITE.STATUS = 'CO' AND ITE.BAIXADO = 'T' AND NUM_DESCONTO > 0 AND ITE.DT_VENCI ") + p +
                          QStringLiteral(" AND ITE.DT_VENCI_NOVO IS NULL");
    } else {
        // Without the defaulted titles, 'IN' joins the statuses left out of the rescheduled ones.
        const QString fora = filtro.inadimplentes ? QStringLiteral("('DO','CO','DC','PJ')")
                                                  : QStringLiteral("('DO','CO','DC','PJ','IN')");
        // With `inadimplentes` on, an 'IN' title with a new date inside the period meets this term
        // and the next; joined by OR in one query, it still comes back once.
        termos << QStringLiteral("NOT ITE.STATUS IN ") + fora + QStringLiteral(" AND DT_VENCI_NOVO ") + p;
        if (filtro.inadimplentes) termos << QStringLiteral("ITE.STATUS = 'IN' AND (NOT DT_VENCI_NOVO IS NULL)");
        if (filtro.descontados)
            termos << QStringLiteral("ITE.STATUS = 'CO' AND ITE.BAIXADO = 'T' AND NUM_DESCONTO > 0 AND ITE.DT_VENCI_NOVO ") + p;
    }
    for (QString& termo : termos) termo = '(' + termo + ')';
    // AND binds tighter than OR: without the outer brackets the joins would hold for the first
    // term only, and the assignor and kind conditions for the last.
    return QStringLiteral("AND (") + termos.join(QStringLiteral(" OR ")) + ')';
}

QStringList Linhas_consulta(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro, bool com_cedente) {
    QStringList linhas(linhas_por_consulta);
    linhas[0] = QStringLiteral("SELECT CED.RAZAO_SOCIAL,");
    linhas[1] = QStringLiteral("SAC.CIC, ITE.VR_SALDO");
    linhas[2] = QStringLiteral("FROM OPEITE ITE, CEDENTE CED, SACADO SAC");
    linhas[3] = QStringLiteral("WHERE (ITE.COD_CEDENTE = CED.COD_CEDENTE) AND (ITE.COD_SACADO = SAC.COD_SACADO)");
    linhas[4] = Linha_situacao_periodo(consulta, filtro);
    if (com_cedente) linhas[5] = QStringLiteral("AND (CED.COD_CEDENTE = :CODCEDENTE) ");
    // The typed kind is a value from outside: it travels as a parameter, never inside the text.
    // The cast keeps a kind longer than the column from failing as a truncation: it matches nothing.
    if (!todos(filtro.cb_tipo))
        linhas[7] = QStringLiteral("AND (ITE.TIPO_TITULO = CAST(:TIPO AS VARCHAR(%1)))").arg(maior_tipo_titulo);
    return linhas;
}

QString Texto_consulta(ConsultaResponsabilidade consulta, const FiltroResponsabilidade& filtro, bool com_cedente) {
    return Linhas_consulta(consulta, filtro, com_cedente).join('\n');
}

std::optional<RecusaResponsabilidade> Confere_periodo(const FiltroResponsabilidade& filtro) {
    // Equal dates pass, so a period may be a single day.
    if (filtro.ate && filtro.de_final < filtro.de_inicial)
        return RecusaResponsabilidade{CampoResponsabilidade::de_final, texto_data_final_menor};
    return std::nullopt;
}

QStringList Lista_cedentes(db::Transacao& IBT_korvex) {
    QStringList lista{opcao_todos};
    db::Comando consulta(IBT_korvex, "SELECT RAZAO_SOCIAL\nFROM CEDENTE");
    consulta.abre();
    while (consulta.proximo()) lista << QString::fromStdString(consulta.texto("RAZAO_SOCIAL"));
    consulta.fecha();
    return lista;
}

std::optional<int> Codigo_cedente(db::Transacao& IBT_korvex, const QString& razao_social) {
    if (razao_social.size() > maior_razao_social) return std::nullopt;
    db::Comando consulta(IBT_korvex, "SELECT COD_CEDENTE FROM CEDENTE WHERE UPPER(RAZAO_SOCIAL) = :RAZAOSOCIAL");
    consulta.define("RAZAOSOCIAL", razao_social.toUpper().toStdString());
    consulta.abre();
    std::optional<int> codigo;
    // Only the first row counts when several assignors share the name.
    if (consulta.proximo()) {
        if (const auto c = consulta.inteiro("COD_CEDENTE"); c != 0) codigo = static_cast<int>(c);
    }
    consulta.fecha();
    return codigo;
}

SomaResponsabilidade::SomaResponsabilidade(LoteDocumentos& lote) : lote_(lote), ordem_(lote.ordem()) {
    // In the order of inclusion a row is a position, so rows stay valid while items are appended.
    lote_.ordena(OrdemLote::Inclusao);
    linhas_.reserve(lote_.tamanho());
    // try_emplace keeps the first row of a CIC the lot holds more than once; the balances go to
    // that row and the repeats are left as they are.
    for (std::size_t linha = 0; linha < lote_.tamanho(); ++linha) linhas_.try_emplace(lote_[linha].cic(), linha);
}

// This also runs when a query throws, so a failed load does not leave the lot in another order
// than the user chose.
SomaResponsabilidade::~SomaResponsabilidade() { lote_.ordena(ordem_); }

void SomaResponsabilidade::soma(const QString& cic, db::Centavos saldo) {
    if (const auto it = linhas_.find(cic); it != linhas_.end()) {
        // An item without an exposure starts from zero; one with 15000 that receives a balance of
        // 2500 ends at 17500.
        const db::Centavos atual = lote_[it->second].responsabilidade.value_or(db::Centavos{});
        lote_.define_responsabilidade(it->second, db::Centavos{atual.valor + saldo.valor});
        return;
    }
    ItemDocumento item;
    item.dados.CIC = cic;
    item.responsabilidade = saldo;
    // The new row is indexed at once, so the debtor's next title is added to it instead of
    // appending a second item.
    linhas_.emplace(cic, lote_.acrescenta(std::move(item), /*digitado=*/false));
    ++novos_;
}

int Soma_titulos(const std::vector<TituloAberto>& titulos, LoteDocumentos& lote) {
    int novos = 0;
    {
        // The block ends the object's life, and so restores the lot's order, before the caption is
        // set; the count has to be read out inside it.
        SomaResponsabilidade soma(lote);
        for (const TituloAberto& t : titulos) soma.soma(t.cic, t.saldo);
        novos = soma.novos();
    }
    lote.fecha_carga();
    return novos;
}

CargaResponsabilidade Carrega_responsabilidade(db::Transacao& IBT_korvex, const FiltroResponsabilidade& filtro,
                                               LoteDocumentos& lote) {
    if (auto recusa = Confere_periodo(filtro)) return {std::move(recusa), 0};
    std::optional<int> cod_cedente;
    if (!todos(filtro.cb_cedente)) {
        cod_cedente = Codigo_cedente(IBT_korvex, filtro.cb_cedente);
        // Going on without a code would drop the assignor condition and load the titles of all
        // assignors.
        if (!cod_cedente) return {RecusaResponsabilidade{CampoResponsabilidade::cb_cedente, texto_cedente_nao_cadastrado}, 0};
    }

    // No kind of title is that long: nothing can match.
    if (filtro.cb_tipo.size() > maior_tipo_titulo) {
        // This is a load that found nothing, not a refusal, so the caption is set as after a query
        // without rows.
        lote.fecha_carga();
        return {std::nullopt, 0};
    }

    int novos = 0;
    {
        // One object serves both queries, so a debtor found in the two gets one item and counts
        // once in `novos`.
        SomaResponsabilidade soma(lote);
        for (const auto consulta : {ConsultaResponsabilidade::qr_titulos, ConsultaResponsabilidade::qr_ocorrencias}) {
            db::Comando comando(IBT_korvex, Texto_consulta(consulta, filtro, cod_cedente.has_value()).toStdString());
            define_parametros(comando, filtro, cod_cedente);
            comando.abre();
            while (comando.proximo())
                soma.soma(QString::fromStdString(comando.texto("CIC")), comando.centavos("VR_SALDO"));
            comando.fecha();
        }
        novos = soma.novos();
    }
    lote.fecha_carga();
    return {std::nullopt, novos};
}

std::unordered_map<QString, db::Centavos> Responsabilidade_sacados(db::Transacao& IBT_korvex) {
    FiltroResponsabilidade todos_os_titulos;
    // The start date has no default and both queries name DTINICIAL, so one must be given; with
    // `ate` off nothing bounds the end.
    todos_os_titulos.de_inicial = QDate(1900, 1, 1);
    LoteDocumentos sacados;
    Carrega_responsabilidade(IBT_korvex, todos_os_titulos, sacados);
    std::unordered_map<QString, db::Centavos> responsabilidades;
    responsabilidades.reserve(sacados.tamanho());
    for (std::size_t n = 0; n < sacados.tamanho(); ++n)
        responsabilidades[sacados[n].cic().trimmed()] = sacados[n].responsabilidade.value_or(db::Centavos{});
    return responsabilidades;
}

std::string Arquivo_korvex(const quiral::ArquivoConfiguracao& configuracao) {
    const QString pasta = configuracao.Le_ini(QStringLiteral("Servidor"), QStringLiteral("Endereco_korvexIB"));
    // No folder configured: a name at the root, which fails, rather than a file in the working folder.
    if (pasta.isEmpty()) return "/Dados.gdb";
    return quiral::nome_banco(pasta.toStdString());
}

void Abre_korvex(db::Conexao& IB_korvex, const quiral::ArquivoConfiguracao& configuracao) {
    try {
        if (!IB_korvex.conectada()) {
            const std::string arquivo = Arquivo_korvex(configuracao);
            IB_korvex.desconecta();
            IB_korvex.define_nome(arquivo);
            IB_korvex.conecta();
        }
        // Done for a connection that was already open too, as that alone does not mean a
        // transaction is active.
        IB_korvex.transacao().inicia_se_inativa();
    } catch (const std::exception&) {
        // The cause, be it the configuration, the connection or the transaction, is replaced by
        // one text, which leaves callers a single error to handle.
        throw quiral::Erro(texto_sem_conexao_korvex);
    }
}

std::optional<std::unordered_map<QString, db::Centavos>> Responsabilidade_configurada(
    db::Conexao& IB_korvex, const quiral::ArquivoConfiguracao& configuracao) {
    // The comparison is exact: "sim" counts as no factoring database, and the connection is then
    // left untouched.
    if (configuracao.Le_ini(QStringLiteral("Servidor"), QStringLiteral("korvexIB")) != QLatin1String("Sim"))
        return std::nullopt;
    Abre_korvex(IB_korvex, configuracao);
    return Responsabilidade_sacados(IB_korvex.transacao());
}

}  // namespace consulta
