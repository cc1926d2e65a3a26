// The first row of "SELECT * FROM PARAM", kept for the whole run. The main window reads it
// at start-up and again after the control panel; screens read its fields by column name.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "db/Banco.h"

class RegistroParam {
public:
    // Reads the first row the server returns; with no row every field reads empty.
    void abre(db::Transacao& transacao);
    void fecha();
    bool aberto() const { return aberto_; }

    // Column text as stored (CHAR columns keep their padding); "" for null or absent.
    std::string texto(const std::string& coluna) const;
    std::optional<db::Data> data(const std::string& coluna) const;

private:
    const db::Valor* valor(const std::string& coluna) const;
    std::map<std::string, db::Valor> campos_;
    bool aberto_ = false;
};
