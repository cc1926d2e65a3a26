/*
 * Converts between C++ values and the raw bytes of Firebird messages. On the way in, forma_de
 * picks the type, length and scale for a value, and escreve then stores it in a field laid out
 * with that form. On the way out, the le_ functions check the null indicator, read the bytes at
 * the column's offset and convert by column type, throwing when there is no sensible reading.
 * Money stays in whole centavos, and blob content comes through a callback because the row carries
 * only its id.
 */
#include "db/ConversaoValores.h"

#include "db/StatusFirebird.h"

#include <ibase.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace db {
namespace {

// Character sets whose CHAR columns reserve 4 and 3 bytes per character; corta_char relies on
// this.
const unsigned kCharsetUtf8 = 4;
const unsigned kCharsetUnicodeFss = 3;

// Copies the bytes instead of casting the pointer, which would break aliasing and alignment rules
// on a plain byte buffer.
template <class T>
T le(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes exactly sizeof(T) bytes, so T must have the width of the field; callers name the type
// where deduction would choose another.
template <class T>
void grava(unsigned char* p, T v) { std::memcpy(p, &v, sizeof v); }

// Being noreturn, it can close a switch or a function without a return after it.
[[noreturn]] void nao_converte(const Campo& c, const char* para) {
    throw ErroBanco("O campo " + c.nome + " não pode ser lido como " + para, 0, 0);
}

// Zero or a negative n gives 1; up to 18 the result fits in int64_t.
int64_t potencia10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides rounding half away from zero.
int64_t divide_arredondando(int64_t v, int64_t d) {
    // The remainder has the sign of v, so its magnitude is compared; d must be positive. For -1235
    // by 10, q is -123 and r is -5; 2 * 5 >= 10, so the result is -124. For 1234, r is 4 and the
    // result stays 123.
    int64_t q = v / d, r = v % d;
    if (2 * (r < 0 ? -r : r) >= d) q += (v < 0 ? -1 : 1);
    return q;
}

// NUMERIC and DECIMAL columns of these types are integers with a negative scale: 12.34 is stored
// as 1234 with scale -2.
bool inteiro_escalado(const Campo& c) {
    return c.tipo == SQL_SHORT || c.tipo == SQL_LONG || c.tipo == SQL_INT64;
}

// The stored integer, scale not applied. Call it only when inteiro_escalado holds and the field is
// not null, as the default branch reads eight bytes whatever the type.
int64_t bruto(const Campo& c, const unsigned char* b) {
    const unsigned char* p = b + c.deslocamento;
    switch (c.tipo) {
        case SQL_SHORT: return le<int16_t>(p);
        case SQL_LONG: return le<int32_t>(p);
        default: return le<int64_t>(p);
    }
}

std::string texto_escalado(int64_t v, int escala) {
    // A positive scale means zeros to the right: 12 with scale 2 is "1200".
    if (escala >= 0) return std::to_string(v) + std::string(escala, '0');
    bool negativo = v < 0;
    // Negated as unsigned because the smallest int64_t has no positive counterpart.
    std::string digitos = std::to_string(negativo ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    size_t casas = static_cast<size_t>(-escala);
    // Pads so that a digit remains before the point: 5 with scale -2 becomes "005" and then
    // "0.05".
    if (digitos.size() <= casas) digitos.insert(0, casas + 1 - digitos.size(), '0');
    digitos.insert(digitos.size() - casas, 1, '.');
    return negativo ? "-" + digitos : digitos;
}

// Fifteen significant digits hide binary noise, so 0.1 prints as "0.1". Very large or small values
// come out in exponent form, such as "1e+20".
std::string texto_double(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// A UTF8 CHAR(n) arrives padded to 4n bytes; keep its n characters (blanks included).
std::string corta_char(std::string s, unsigned comprimento, unsigned charset) {
    // comprimento is in bytes, so dividing gives the declared n. "ção" in a CHAR(3) arrives as 12
    // bytes; its three characters take 2 + 2 + 1, so 5 bytes are kept.
    unsigned por_caractere = charset == kCharsetUtf8 ? 4 : charset == kCharsetUnicodeFss ? 3 : 1;
    if (por_caractere == 1) return s;
    size_t caracteres = comprimento / por_caractere, i = 0;
    for (size_t n = 0; i < s.size() && n < caracteres; ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a UTF-8 sequence tells its length.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    // A sequence cut short at the end could push i past the text; without the limit, resize would
    // append null bytes.
    s.resize(std::min(i, s.size()));
    return s;
}

std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int64_t inteiro_de_texto(const Campo& c, const std::string& s) {
    // CHAR columns come padded with blanks, which would fail the whole-text test below.
    std::string t = apara(s);
    int64_t v = 0;
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be a number that fits: "", "12.5", "+5" and an overflow are all refused.
    if (ec != std::errc() || fim != t.data() + t.size()) nao_converte(c, "número inteiro");
    return v;
}

// "1234.567" or "1234,567" to centavos, rounding the third decimal.
Centavos centavos_de_texto(const Campo& c, const std::string& s) {
    std::string t = apara(s);
    size_t i = 0;
    bool negativo = false;
    // The sign is kept apart, so that rounding works on the magnitude: "-1,235" becomes 124 and
    // then -124.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    int64_t inteiro = 0, frac = 0;
    int casas = 0;
    bool algum = false, arredonda = false;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, algum = true)
        inteiro = inteiro * 10 + (t[i] - '0');
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, algum = true) {
            // Two decimals are kept, the third decides the rounding and later ones are ignored:
            // "1.23499" gives 123.
            if (casas < 2) { frac = frac * 10 + (t[i] - '0'); ++casas; }
            else if (casas++ == 2) arredonda = t[i] >= '5';
        }
    }
    // At least one digit is required and nothing may be left over. ",5" and "5." pass; "", "-" and
    // "1.234,56" are refused, the last because the comma after the decimals is not consumed.
    if (!algum || i != t.size()) nao_converte(c, "valor");
    // Completes the cents, so "1,5" counts as 50 and not 5.
    while (casas < 2) { frac *= 10; ++casas; }
    int64_t v = inteiro * 100 + frac + (arredonda ? 1 : 0);
    return {negativo ? -v : v};
}

Firebird::IUtil* util() { return mestre()->getUtilInterface(); }

Data decodifica(ISC_DATE d) {
    unsigned a, m, dia;
    util()->decodeDate(d, &a, &m, &dia);
    return {int(a), int(m), int(dia)};
}

Hora decodifica_hora(ISC_TIME t) {
    unsigned h, m, s, f;
    util()->decodeTime(t, &h, &m, &s, &f);
    return {int(h), int(m), int(s), int(f)};
}

// The table gives February 29 days, cut to 28 in common years: 2000 and 2024 are leap years, 1900
// is not. The month is checked first because it indexes the table.
bool data_valida(const Data& d) {
    static const int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.ano < 1 || d.ano > 9999 || d.mes < 1 || d.mes > 12 || d.dia < 1) return false;
    bool bissexto = (d.ano % 4 == 0 && d.ano % 100 != 0) || d.ano % 400 == 0;
    return d.dia <= (d.mes == 2 && !bissexto ? 28 : dias[d.mes - 1]);
}

ISC_DATE codifica(const Data& d) {
    // Checked here because encodeDate takes unsigned parts, and a negative one would turn into a
    // huge number.
    if (!data_valida(d)) throw ErroBanco("Data inválida: " + texto_de(d), 0, 0);
    return util()->encodeDate(d.ano, d.mes, d.dia);
}

// The last part counts ten-thousandths of a second, 0 to 9999. Neither 24:00:00 nor a leap second
// is accepted.
ISC_TIME codifica(const Hora& h) {
    if (h.hora < 0 || h.hora > 23 || h.minuto < 0 || h.minuto > 59 || h.segundo < 0 || h.segundo > 59 ||
        h.decimilesimo < 0 || h.decimilesimo > 9999)
        throw ErroBanco("Hora inválida: " + texto_de(h), 0, 0);
    return util()->encodeTime(h.hora, h.minuto, h.segundo, h.decimilesimo);
}

// The longest VARCHAR, in bytes, that Firebird allows.
const unsigned kMaiorTexto = 32765;

}  // namespace

// Does not validate, since the error for an invalid date uses it to show the value.
std::string texto_de(const Data& d) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.ano, d.mes, d.dia);
    return b;
}

std::string texto_de(const Hora& h) {
    char b[32];
    // The fraction appears only when it is not zero: "08:05:00", but "08:05:00.2500".
    if (h.decimilesimo)
        std::snprintf(b, sizeof b, "%02d:%02d:%02d.%04d", h.hora, h.minuto, h.segundo, h.decimilesimo);
    else
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", h.hora, h.minuto, h.segundo);
    return b;
}

// Uses a decimal point and no thousands separator, "1234.56", unlike the pt_BR form of
// Formata_centavos.
std::string texto_de(const Centavos& c) { return texto_escalado(c.valor, -2); }

// The form depends only on the value, not on the column. A null gets the placeholder SQL_NULL,
// which monta_entrada replaces with the column's form. Centavos go as an integer with scale -2, so
// no floating value is involved.
FormaEntrada forma_de(const Valor& valor) {
    struct Visitante {
        FormaEntrada operator()(std::monostate) const { return {SQL_NULL, 0, 0}; }
        FormaEntrada operator()(const std::string& s) const {
            if (s.size() > kMaiorTexto)
                throw ErroBanco("Texto longo demais para um parâmetro (" + std::to_string(s.size()) + " bytes)", 0, 0);
            // Rounded up so that texts of similar size reuse one message layout.
            unsigned n = 64;
            while (n < s.size()) n *= 2;
            // The doubling can pass the limit: 20000 bytes lead to 32768, which is cut to 32765. A
            // 65-byte text gets 128.
            return {SQL_VARYING, std::min(n, kMaiorTexto), 0};
        }
        FormaEntrada operator()(int32_t) const { return {SQL_LONG, 4, 0}; }
        FormaEntrada operator()(int64_t) const { return {SQL_INT64, 8, 0}; }
        FormaEntrada operator()(const Data&) const { return {SQL_TYPE_DATE, 4, 0}; }
        FormaEntrada operator()(const Hora&) const { return {SQL_TYPE_TIME, 4, 0}; }
        FormaEntrada operator()(const DataHora&) const { return {SQL_TIMESTAMP, 8, 0}; }
        FormaEntrada operator()(const Centavos&) const { return {SQL_INT64, 8, -2}; }
    };
    return std::visit(Visitante{}, valor);
}

// The field must come from a message built with forma_de for this same value: nothing here
// converts or checks the length, so another layout would put bytes in the wrong place.
void escreve(const Valor& valor, const Campo& campo, unsigned char* buffer) {
    unsigned char* p = buffer + campo.deslocamento;
    // The indicator is written on each run, since the buffer is reused and may hold the previous
    // one; -1 means null.
    grava<int16_t>(buffer + campo.deslocamento_nulo, std::holds_alternative<std::monostate>(valor) ? -1 : 0);
    struct Visitante {
        unsigned char* p;
        void operator()(std::monostate) const {}
        void operator()(const std::string& s) const {
            // A VARYING field is a two-byte length followed by the bytes; kMaiorTexto keeps the
            // size within 16 bits.
            grava<uint16_t>(p, static_cast<uint16_t>(s.size()));
            std::memcpy(p + 2, s.data(), s.size());
        }
        void operator()(int32_t v) const { grava(p, v); }
        void operator()(int64_t v) const { grava(p, v); }
        void operator()(const Data& d) const { grava(p, codifica(d)); }
        void operator()(const Hora& h) const { grava(p, codifica(h)); }
        void operator()(const DataHora& dh) const {
            grava(p, ISC_TIMESTAMP{codifica(dh.data), codifica(dh.hora)});
        }
        void operator()(const Centavos& c) const { grava(p, c.valor); }
    };
    std::visit(Visitante{p}, valor);
}

bool le_nulo(const Campo& c, const unsigned char* b) {
    return c.tipo == SQL_NULL || le<int16_t>(b + c.deslocamento_nulo) != 0;
}

// A null reads as "". Numbers and dates use the point and year-first forms, not the pt_BR ones.
std::string le_texto(const Campo& c, const unsigned char* b, const LeitorBlob& blob) {
    if (le_nulo(c, b)) return "";
    const unsigned char* p = b + c.deslocamento;
    switch (c.tipo) {
        case SQL_TEXT:
            return corta_char(std::string(reinterpret_cast<const char*>(p), c.comprimento), c.comprimento, c.charset);
        case SQL_VARYING:
            return std::string(reinterpret_cast<const char*>(p + 2), le<uint16_t>(p));
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: return texto_escalado(bruto(c, b), c.escala);
        // The float is widened before printing, so its own error shows: 0.1 reads as
        // "0.100000001490116".
        case SQL_FLOAT: return texto_double(le<float>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return texto_double(le<double>(p));
        case SQL_TYPE_DATE: return texto_de(decodifica(le<ISC_DATE>(p)));
        case SQL_TYPE_TIME: return texto_de(decodifica_hora(le<ISC_TIME>(p)));
        case SQL_TIMESTAMP: {
            auto ts = le<ISC_TIMESTAMP>(p);
            return texto_de(decodifica(ts.timestamp_date)) + " " + texto_de(decodifica_hora(ts.timestamp_time));
        }
        case SQL_BOOLEAN: return *p ? "TRUE" : "FALSE";
        case SQL_BLOB: return blob(p);
        default: nao_converte(c, "texto");
    }
}

// A null reads as 0.
int64_t le_inteiro(const Campo& c, const unsigned char* b, const LeitorBlob& blob) {
    if (le_nulo(c, b)) return 0;
    const unsigned char* p = b + c.deslocamento;
    if (inteiro_escalado(c)) {
        int64_t v = bruto(c, b);
        // The fraction is dropped, not rounded: 1299 with scale -2 gives 12, and -1299 gives -12.
        return c.escala >= 0 ? v * potencia10(c.escala) : v / potencia10(-c.escala);
    }
    switch (c.tipo) {
        case SQL_FLOAT: return static_cast<int64_t>(le<float>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return static_cast<int64_t>(le<double>(p));
        case SQL_BOOLEAN: return *p ? 1 : 0;
        case SQL_TEXT:
        case SQL_VARYING:
        // A text with decimals is refused here, while a numeric column with decimals is truncated.
        case SQL_BLOB: return inteiro_de_texto(c, le_texto(c, b, blob));
        default: nao_converte(c, "número inteiro");
    }
}

Centavos le_centavos(const Campo& c, const unsigned char* b, const LeitorBlob& blob) {
    if (le_nulo(c, b)) return {};
    const unsigned char* p = b + c.deslocamento;
    if (inteiro_escalado(c)) {
        int64_t v = bruto(c, b);
        // Distance from the column's scale to that of centavos. Scale -2 gives 0 and leaves the
        // value as it is; scale 0 turns 7 into 700; scale -4 divides by 100, so 12345 gives 123
        // and 12350 gives 124.
        int ajuste = c.escala + 2;
        return {ajuste >= 0 ? v * potencia10(ajuste) : divide_arredondando(v, potencia10(-ajuste))};
    }
    switch (c.tipo) {
        // The factor is a double, so a float is widened before multiplying; llround takes halves
        // away from zero, as divide_arredondando does.
        case SQL_FLOAT: return {std::llround(le<float>(p) * 100.0)};
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return {std::llround(le<double>(p) * 100.0)};
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_BLOB: return centavos_de_texto(c, le_texto(c, b, blob));
        default: nao_converte(c, "valor");
    }
}

// A timestamp gives its date part; a text column is refused even if it looks like a date.
std::optional<Data> le_data(const Campo& c, const unsigned char* b) {
    if (le_nulo(c, b)) return std::nullopt;
    const unsigned char* p = b + c.deslocamento;
    if (c.tipo == SQL_TYPE_DATE) return decodifica(le<ISC_DATE>(p));
    if (c.tipo == SQL_TIMESTAMP) return decodifica(le<ISC_TIMESTAMP>(p).timestamp_date);
    nao_converte(c, "data");
}

std::optional<Hora> le_hora(const Campo& c, const unsigned char* b) {
    if (le_nulo(c, b)) return std::nullopt;
    const unsigned char* p = b + c.deslocamento;
    if (c.tipo == SQL_TYPE_TIME) return decodifica_hora(le<ISC_TIME>(p));
    if (c.tipo == SQL_TIMESTAMP) return decodifica_hora(le<ISC_TIMESTAMP>(p).timestamp_time);
    nao_converte(c, "hora");
}

std::optional<DataHora> le_data_hora(const Campo& c, const unsigned char* b) {
    if (le_nulo(c, b)) return std::nullopt;
    const unsigned char* p = b + c.deslocamento;
    // A plain date has no time, so a default Hora goes with it.
    if (c.tipo == SQL_TYPE_DATE) return DataHora{decodifica(le<ISC_DATE>(p)), {}};
    if (c.tipo == SQL_TIMESTAMP) {
        auto ts = le<ISC_TIMESTAMP>(p);
        return DataHora{decodifica(ts.timestamp_date), decodifica_hora(ts.timestamp_time)};
    }
    nao_converte(c, "data e hora");
}

// Picks the C++ type from the column, so that the result can go back in through define.
Valor le_valor(const Campo& c, const unsigned char* b, const LeitorBlob& blob) {
    if (le_nulo(c, b)) return std::monostate{};
    if (inteiro_escalado(c)) {
        // A scale of -2 is taken as money. Other fractional scales reach le_texto below, which
        // keeps the digits exact: 1234 with scale -3 becomes the text "1.234".
        if (c.escala == -2) return Centavos{bruto(c, b)};
        if (c.escala == 0) {
            if (c.tipo == SQL_INT64) return bruto(c, b);
            return static_cast<int32_t>(bruto(c, b));
        }
    }
    switch (c.tipo) {
        // The optional cannot be empty here, because nulls returned at the top.
        case SQL_TYPE_DATE: return *le_data(c, b);
        case SQL_TYPE_TIME: return *le_hora(c, b);
        case SQL_TIMESTAMP: return *le_data_hora(c, b);
        // Floating, boolean and blob columns end up as text too.
        default: return le_texto(c, b, blob);
    }
}

}  // namespace db
