// The profile registration without any window: PERFIL read whole, changes held in memory and
// applied together in one unit of work, and the check that keeps a profile in use.
#pragma once

#include "db/Banco.h"

#include <QString>

#include <optional>
#include <vector>

namespace seguranca {

struct Perfil {
    int cod_perfil = 0;
    QString descricao;
};

inline const QString MSG_INFORME_CODIGO_PERFIL = QStringLiteral("Informe o código do perfil.");
inline const QString MSG_INFORME_DESCRICAO_PERFIL = QStringLiteral("Informe a descrição do perfil.");
inline const QString MSG_CODIGO_PERFIL_REPETIDO = QStringLiteral("Já existe um perfil com este código.");
inline const QString MSG_DESCRICAO_PERFIL_REPETIDA = QStringLiteral("Já existe um perfil com esta descrição.");
inline const QString MSG_PERFIL_DE_UM_USUARIO =
    QStringLiteral("Este perfil não pode ser excluído. Existe um usuário com este perfil.");
inline const QString MSG_PERFIL_DE_USUARIOS =
    QStringLiteral("Este perfil não pode ser excluído. Existem usuários com este perfil.");
inline const QString MSG_PERGUNTA_EXCLUI_PERFIL = QStringLiteral("Deseja realmente excluir este perfil ?");
inline const QString MSG_PERGUNTA_EFETIVA_PERFIS = QStringLiteral("Deseja efetivar as alterações realizadas ?");
inline const QString MSG_PERGUNTA_ABANDONA_PERFIS = QStringLiteral("Deseja abandonar as alterações realizadas ?");
inline const QString MSG_FALHA_GRAVACAO_PERFIL = QStringLiteral("Problemas na gravação do perfil.");

// Every profile in table order.
std::vector<Perfil> Le_perfis(db::Transacao& transacao);

// Throws quiral::Erro with the refusal when some user still has the profile.
void Verifica_exclusao_perfil(db::Transacao& transacao, int cod_perfil);

// A refused row: which row and column ("Código" 0, "Descrição" 1) to put the cursor on.
struct ErroLinhaPerfil : std::runtime_error {
    ErroLinhaPerfil(int linha_, int coluna_, const QString& texto)
        : std::runtime_error(texto.toStdString()), linha(linha_), coluna(coluna_) {}
    int linha;
    int coluna;
};

class EdicaoPerfis {
public:
    struct Linha {
        std::optional<Perfil> gravado;   // as read; none for a row typed in
        QString codigo;
        QString descricao;
    };

    void carrega(db::Transacao& transacao);
    const std::vector<Linha>& linhas() const { return linhas_; }

    int inclui();   // an empty row at the end; returns its index
    void define(int linha, int coluna, const QString& texto);
    void exclui(int linha);

    // A code (a positive number) and a description neither blank nor held by another row;
    // throws ErroLinhaPerfil.
    void valida(int linha) const;
    // Deletes, updates and inserts in one unit: committed retaining, or rolled back retaining
    // with the error passed on and every change still pending.
    void aplica(db::Transacao& transacao);
    void descarta();

private:
    std::vector<Linha> linhas_;
    std::vector<Perfil> lidos_;
    std::vector<Perfil> excluidos_;
};

}  // namespace seguranca
