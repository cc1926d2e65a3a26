// The data module: the two database connections with their transactions, the parameter row
// and the prepared permission query. One instance per run, created before the main window and
// handed to the screens in their context.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bureau/LigacaoVelune.h"
#include "db/Banco.h"
#include "shell/nucleo/Permissao.h"
#include "db/tabelas/Param.h"

namespace nucleo {

class TDM_global {
public:
    // pasta_instalacao gives the local database's default name (<pasta>/Tabelas/Dados.gdb),
    // used only when start-up sets nothing else.
    explicit TDM_global(const std::string& pasta_instalacao);
    ~TDM_global();
    TDM_global(const TDM_global&) = delete;
    TDM_global& operator=(const TDM_global&) = delete;

    db::Conexao IB_sorvaneconsulta;
    db::Transacao& IBT_sorvaneconsulta() { return IB_sorvaneconsulta.transacao(); }

    // The factoring product's database: read only, opened on demand, never at start.
    db::Conexao IB_korvex;
    db::Transacao& IBT_korvex() { return IB_korvex.transacao(); }

    const std::string& pasta_instalacao() const { return pasta_instalacao_; }

    // The parameter row as the main window last read it (empty before the first reading).
    std::optional<db::Param> qr_param;
    std::unique_ptr<ConsultaPermissao> qr_permissao;   // prepared once the database is open

    // The bureau link library, bound when Zelvo starts (see Carrega_ligacao_bureau).
    std::unique_ptr<quiral::bureau::LigacaoVelune> ligacao_bureau;

    // Reads the parameter row again.
    const db::Param& Le_param();

    // Closes the queries and both connections (the local transaction is committed first,
    // so nothing written with a retaining commit is lost).
    void Encerra();

private:
    std::string pasta_instalacao_;
};

}  // namespace nucleo
