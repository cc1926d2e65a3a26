#include "registro/telas/exclusao/TelaExclusao.h"

#include "shell/nucleo/LigacaoExigida.h"
#include "registro/RespostaRegistro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"

#include <QAbstractButton>

namespace registro {

TelaExclusao::TelaExclusao(const nucleo::ContextoTela& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    setAttribute(Qt::WA_DeleteOnClose);
}

TelaExclusao::~TelaExclusao() = default;

void TelaExclusao::liga_botoes(QAbstractButton* confirma, QAbstractButton* saida) {
    connect(confirma, &QAbstractButton::clicked, this, &TelaExclusao::sb_confirmaClick);
    connect(saida, &QAbstractButton::clicked, this, &TelaExclusao::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, confirma);
    quiral::liga_tecla(this, Qt::Key_F2, saida);
    quiral::instala_enter_proximo(this);
}

AcessoBureau TelaExclusao::Acesso() const {
    const auto& e = contexto_.dm.estado;
    return {e.v_host, e.v_porta, e.v_usuario, e.v_senha};
}

db::Transacao& TelaExclusao::Transacao() const { return contexto_.dm.IBT_sorvaneconsulta(); }

void TelaExclusao::sb_confirmaClick() {
    quiral::executa_acao(this, [this] { Exclui(); });
}

void TelaExclusao::sb_saidaClick() {
    quiral::fecha_tela(this);
}

void TelaExclusao::Exclui() {
    const PedidoExclusao pedido = Prepara();

    int& selecionado = contexto_.dm.estado.v_codigo_selecionado;
    selecionado = 0;
    switch (Selecao_de(pedido.ativos)) {
        case Selecao::nenhum: break;   // the bureau may hold registrations made elsewhere
        case Selecao::um: selecionado = pedido.ativos.front().COD_REGISTRO; break;
        case Selecao::lista:
            mostra_lista(pedido.ativos);
            if (selecionado <= 0) throw quiral::Erro(pedido.nenhum_selecionado);
            break;
    }
    // Kept now: another screen's list may overwrite the shared value while the call runs.
    const int codigo = selecionado;

    nucleo::Exige_ligacao(contexto_);
    if (!quiral::Mensagem::pergunta(pedido.pergunta)) return;

    const QString resposta = Chama_registro(*contexto_.ligacao, pedido.exportacao, pedido.argumentos);
    if (!Le_resposta_registro(resposta).aceita) {
        quiral::Mensagem::erro(quiral::titulo_transacao, Mensagem_recusa(pedido.recusa, resposta));
        if (pedido.apos_resposta) pedido.apos_resposta();
        return;
    }
    quiral::Mensagem::aviso(quiral::titulo_atencao, SUCESSO_EXCLUSAO);
    if (pedido.ao_aceitar) pedido.ao_aceitar();
    if (codigo > 0) {
        try {
            Marca_excluido(Transacao(), codigo, contexto_.relogio.hoje(), contexto_.dm.estado.v_codusuario);
        } catch (const std::exception& erro) {
            quiral::Mensagem::erro(quiral::titulo_transacao, FALHA_EXCLUSAO_LOCAL);
            throw quiral::Erro(erro.what());
        }
    }
    if (pedido.apos_resposta) pedido.apos_resposta();
}

}  // namespace registro
