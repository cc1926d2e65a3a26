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
    return contexto_.sessao_ativa().bureau;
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

    int codigo = 0;
    switch (Selecao_de(pedido.ativos)) {
        case Selecao::nenhum: break;   // the bureau may hold registrations made elsewhere
        case Selecao::um: codigo = pedido.ativos.front().COD_REGISTRO; break;
        case Selecao::lista: {
            const auto escolhido = mostra_lista(pedido.ativos);
            if (!escolhido || *escolhido <= 0) throw quiral::Erro(pedido.nenhum_selecionado);
            codigo = *escolhido;
            break;
        }
    }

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
            Marca_excluido(Transacao(), codigo, contexto_.relogio.hoje(), contexto_.sessao_ativa().operador.cod_usuario);
        } catch (const std::exception& erro) {
            quiral::Mensagem::erro(quiral::titulo_transacao, FALHA_EXCLUSAO_LOCAL);
            throw quiral::Erro(erro.what());
        }
    }
    if (pedido.apos_resposta) pedido.apos_resposta();
}

}  // namespace registro
