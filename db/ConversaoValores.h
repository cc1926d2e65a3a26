// Moving values between Valor and the engine's message buffers.
#pragma once

#include "db/Banco.h"

#include <functional>
#include <string>

namespace db {

// One column (or parameter) of a message, as the engine describes it.
struct Campo {
    std::string nome;
    unsigned tipo = 0;        // SQL_* without the nullable bit
    int subtipo = 0;
    int escala = 0;
    unsigned comprimento = 0;
    unsigned charset = 0;
    unsigned deslocamento = 0;
    unsigned deslocamento_nulo = 0;
};

// Reads a blob's whole content (text blobs arrive in the connection charset).
using LeitorBlob = std::function<std::string(const void* id_blob)>;

// How a parameter value travels: type, length and scale for the metadata builder.
struct FormaEntrada {
    unsigned tipo = 0;
    unsigned comprimento = 0;
    int escala = 0;
};
FormaEntrada forma_de(const Valor& valor);

// Writes a non-null value into its slot; the slot has the shape forma_de gave.
void escreve(const Valor& valor, const Campo& campo, unsigned char* buffer);

bool le_nulo(const Campo& c, const unsigned char* buffer);
std::string le_texto(const Campo& c, const unsigned char* buffer, const LeitorBlob& blob);
int64_t le_inteiro(const Campo& c, const unsigned char* buffer, const LeitorBlob& blob);
Centavos le_centavos(const Campo& c, const unsigned char* buffer, const LeitorBlob& blob);
std::optional<Data> le_data(const Campo& c, const unsigned char* buffer);
std::optional<Hora> le_hora(const Campo& c, const unsigned char* buffer);
std::optional<DataHora> le_data_hora(const Campo& c, const unsigned char* buffer);
Valor le_valor(const Campo& c, const unsigned char* buffer, const LeitorBlob& blob);

// Plain text forms used when a value is read as text.
std::string texto_de(const Data& d);     // "YYYY-MM-DD"
std::string texto_de(const Hora& h);     // "HH:MM:SS", ".ffff" when there are fractions
std::string texto_de(const Centavos& c); // "-1234.57"

}  // namespace db
