#include "consulta/telas/TF_CONSULTA3.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "db/Centavos.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/lote/Responsabilidade.h"
#include "consulta/telas/TF_DEFRESPON.h"
#include "consulta/telas/LigacaoCampos.h"
#include "ui_BarraLote.h"

#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QFileDialog>
#include <QTableView>

namespace consulta {
namespace {

QString dialogo_importacao(QWidget* pai) {
    QFileDialog dialogo(pai, QString(), QString(), QStringLiteral("Lote CIC (*.TXT *.txt)"));
    dialogo.setObjectName(QStringLiteral("od_importa"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("TXT"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().front();
}

}  // namespace

TF_CONSULTA3::TF_CONSULTA3(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaLote(contexto, pai, produtos_documento, std::make_unique<LoteDocumentos>()),
      tb_tmplote_(static_cast<LoteDocumentos&>(lote_da_tela())),
      entrada_(this, pa_entrada(), [this] { return produto(); }) {
    setObjectName(QStringLiteral("F_CONSULTA3"));
    escolhe_arquivo = [this] { return dialogo_importacao(this); };
    executa_responsabilidade = [](TF_DEFRESPON& dialogo) { dialogo.exec(); };
    com_factoring_ = quiral::ArquivoConfiguracao().Le_ini(QStringLiteral("Servidor"), QStringLiteral("korvexIB")) ==
                     QLatin1String("Sim");
    connect(botoes().sb_importa, &QAbstractButton::clicked, this, &TF_CONSULTA3::sb_importaClick);
    quiral::liga_tecla(this, Qt::Key_F4, botoes().sb_importa);
    quiral::liga_tecla(this, Qt::Key_F5, botoes().sb_saida);
    connect(botoes().sb_cedente, &QAbstractButton::clicked, this, &TF_CONSULTA3::sb_cedenteClick);
    quiral::liga_tecla(this, Qt::Key_F6, [this] {
        if (botoes().sb_cedente->isVisibleTo(this)) sb_cedenteClick();
    });
    Mostra_botoes_proprios(true);

    const auto& l = tb_tmplote_;
    std::vector<ColunaLote> colunas{
        {QStringLiteral("CPF / CNPJ"), 116, [&l](std::size_t n) { return l[n].dados.CIC; }},
        {QStringLiteral("DDD"), 40, [&l](std::size_t n) { return l[n].dados.DDD; }},
        {QStringLiteral("Telefone"), 0, [&l](std::size_t n) { return l[n].dados.TELEFONE; }},
        {QStringLiteral("Placa"), 70, [&l](std::size_t n) { return l[n].dados.PLACA; }},
        {QStringLiteral("UF"), 30, [&l](std::size_t n) { return l[n].dados.UF; }}};
    if (com_factoring_)
        colunas.push_back({QStringLiteral("Responsabilidade"), 110,
                           [&l](std::size_t n) {
                               const auto& v = l[n].responsabilidade;
                               return v ? QString::fromStdString(db::Formata_centavos(*v)) : QString();
                           },
                           true});
    Prepara_lote(entrada_.campos(), std::move(colunas),
                 {{QStringLiteral("Ordenar p/ CPF/CNPJ"), OrdemLote::Cic},
                  {QStringLiteral("Ordenar p/ digitação"), OrdemLote::Inclusao}});
    // Plate and UF are shown by the opener for Info Auto only.
    for (int coluna : {3, 4}) findChild<QTableView*>(QStringLiteral("dbg_lote"))->setColumnHidden(coluna, true);
}

TF_CONSULTA3::~TF_CONSULTA3() = default;

void TF_CONSULTA3::Mostra_botoes_proprios(bool visiveis) {
    botoes().sb_importa->setVisible(visiveis);
    botoes().sb_cedente->setVisible(visiveis && com_factoring_);
}

std::optional<RecusaInclusao> TF_CONSULTA3::Inclui_registro() {
    return Inclui_documento(tb_tmplote_, entrada_.tb_tmpconsulta, produto());
}

ItensLote TF_CONSULTA3::Itens(const DadosBureau& bureau) { return Itens_do_lote(tb_tmplote_, bureau, windowTitle()); }

void TF_CONSULTA3::sb_importaClick() {
    if (em_execucao()) return;
    quiral::executa_acao(this, [this] { Importa(); });
}

// A new lot from a text file, then the run, its question included (also when no file was
// chosen: the empty lot is then refused).
void TF_CONSULTA3::Importa() {
    if (!quiral::Mensagem::pergunta(pergunta_novo_lote)) return;
    Esvazia_lote();
    if (const QString arquivo = escolhe_arquivo(); !arquivo.isEmpty()) {
        const ImportacaoDocumentos importacao =
            Importa_linhas(tb_tmplote_, Le_arquivo_lote(arquivo.toStdString()), produto());
        const auto& invalidos = importacao.invalidas;
        Lote_mudou();
        // One box for them all: a box per line, cleared Enter after Enter, carried the last Enter
        // on into the run question.
        if (!invalidos.empty()) quiral::Mensagem::alerta(titulo_leitura, Texto_documentos_invalidos(invalidos));
    }
    Consulta_lote();
}

void TF_CONSULTA3::sb_cedenteClick() {
    if (em_execucao() || !com_factoring_) return;
    quiral::executa_acao(this, [this] { Cedente(); });
}

// A new lot from the factoring database's open titles; the operator starts the run. A factoring
// database that cannot be opened is told and the program goes on.
void TF_CONSULTA3::Cedente() {
    if (!quiral::Mensagem::pergunta(pergunta_novo_lote)) return;
    Esvazia_lote();
    auto& dm = contexto().dm;
    Abre_korvex(dm.IB_korvex, quiral::ArquivoConfiguracao());
    TF_DEFRESPON dialogo(dm.IBT_korvex(), tb_tmplote_, relogio().hoje(), this);
    executa_responsabilidade(dialogo);
    // A selection that failed part way keeps the debtors added so far, but the caption is only
    // given the new count by a selection that ended.
    if (dialogo.result() == QDialog::Accepted)
        Lote_mudou();
    else
        Mostra_itens();
    campos().foca(CampoEntrada::CIC);
}

namespace {
const bool registrada = nucleo::RegistroTelas::registra(
    nucleo::F_CONSULTA3, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA3(c, pai); }});
}  // namespace

}  // namespace consulta
