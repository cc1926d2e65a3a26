// Second process for the shared-access test: opens an embedded database another process holds,
// reads the rows of table T, adds one and commits.
// Usage: quiral_db_auxiliar <database file> <value to insert>
#include "db/Banco.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: quiral_db_auxiliar <banco> <valor>\n";
        return 2;
    }
    try {
        db::Conexao conexao;
        conexao.define_nome(argv[1]);
        conexao.define_parametros({"user_name=SYSDBA"});
        conexao.conecta();
        auto& t = conexao.transacao();
        t.inicia();
        db::Comando sel(t, "SELECT V FROM T ORDER BY V");
        sel.abre();
        while (sel.proximo()) std::cout << "lido " << sel.texto("V") << "\n";
        db::Comando ins(t, "INSERT INTO T (V) VALUES (:V)");
        ins.define("V", std::string(argv[2]));
        ins.executa();
        t.commit();
        std::cout << "gravado " << argv[2] << "\n";
        return 0;
    } catch (const db::ErroBanco& e) {
        std::cerr << "erro " << e.sqlcode() << " " << e.gdscode() << ": " << e.what() << "\n";
        return 1;
    }
}
