/*
 * Turns a key text into repeatable made-up registry data. The key is hashed into a generator state
 * and each draw advances that state, so the output depends on the key and on the sequence of
 * draws. cadastro_ficticio builds its own generator from the document, while data_ficticia draws
 * from the caller's and so shifts whatever the caller draws next. Adding, removing or reordering a
 * draw, or resizing a table, changes the data of existing keys.
 */
#include "simulador/DadosFicticios.h"

#include <cstdio>

namespace simulador {

namespace {

// These tables are filled during static initialization, so cadastro_ficticio must not run from the
// initializer of a namespace-scope object in another file. None may be empty, because um_de would
// then ask for entre(0, -1), which divides by zero.
const std::vector<std::string> PRENOMES{"ANA",    "JOÃO",    "MARIA",   "JOSÉ",    "ANTÔNIO", "FRANCISCA",
                                        "CARLOS", "PAULO",   "LÚCIA",   "MÁRCIA",  "PEDRO",   "LUIZ",
                                        "JÚLIA",  "RAFAEL",  "BEATRIZ", "SÉRGIO",  "HELENA",  "FÁBIO"};
const std::vector<std::string> SOBRENOMES{"SILVA",  "SANTOS",  "OLIVEIRA", "SOUZA",   "LIMA",   "PEREIRA",
                                          "COSTA",  "RODRIGUES", "ALMEIDA", "NASCIMENTO", "ARAÚJO", "MELO",
                                          "BARBOSA", "RIBEIRO", "CARVALHO", "GONÇALVES", "ROCHA",  "DIAS"};
const std::vector<std::string> RAMOS{"COMÉRCIO DE ALIMENTOS", "MATERIAIS DE CONSTRUÇÃO", "AUTO PEÇAS",
                                     "DISTRIBUIDORA DE BEBIDAS", "CONFECÇÕES", "FARMÁCIA", "PAPELARIA",
                                     "TRANSPORTES", "INFORMÁTICA", "MÓVEIS E DECORAÇÃO"};
const std::vector<std::string> SUFIXOS{"LTDA", "LTDA - ME", "EIRELI", "S/A", "LTDA - EPP"};
const std::vector<std::string> RUAS{"RUA DAS FLORES", "AV. BRASIL", "RUA SETE DE SETEMBRO", "AV. GETÚLIO VARGAS",
                                    "RUA DOM PEDRO II", "RUA XV DE NOVEMBRO", "AV. DAS NAÇÕES",
                                    "RUA TIRADENTES", "RUA SÃO JOÃO", "AV. INDEPENDÊNCIA"};
const std::vector<std::string> BAIRROS{"CENTRO", "JARDIM AMÉRICA", "VILA NOVA", "BELA VISTA", "SANTA CRUZ",
                                       "BOA VISTA", "LIBERDADE", "SÃO JOSÉ"};
// The area code and the first two CEP digits are kept with the city so that phones and CEP agree
// with it.
struct Cidade { const char* nome; const char* uf; const char* ddd; const char* cep; };
const std::vector<Cidade> CIDADES{{"SÃO PAULO", "SP", "11", "01"},      {"CAMPINAS", "SP", "19", "13"},
                                  {"RIO DE JANEIRO", "RJ", "21", "20"}, {"BELO HORIZONTE", "MG", "31", "30"},
                                  {"CURITIBA", "PR", "41", "80"},       {"PORTO ALEGRE", "RS", "51", "90"},
                                  {"SALVADOR", "BA", "71", "40"},       {"RECIFE", "PE", "81", "50"},
                                  {"GOIÂNIA", "GO", "62", "74"},        {"FORTALEZA", "CE", "85", "60"}};
// REGULAR is repeated to weight the draw: four of six entries, so about two keys in three get it.
const std::vector<std::string> SITUACOES{"REGULAR", "REGULAR", "REGULAR", "REGULAR", "PENDENTE DE REGULARIZAÇÃO",
                                         "SUSPENSA"};

std::string nome_pessoa(Sorteio& s) {
    return s.um_de(PRENOMES) + " " + s.um_de(SOBRENOMES) + " " + s.um_de(SOBRENOMES);
}

}  // namespace

Sorteio::Sorteio(std::string_view chave) : estado_(1469598103934665603ull) {
    for (unsigned char c : chave) {  // FNV-1a
        estado_ ^= c;
        estado_ *= 1099511628211ull;
    }
    // A zero state would survive every shift and xor, and proximo would return 0 forever.
    if (estado_ == 0) estado_ = 88172645463325252ull;
}

std::uint32_t Sorteio::proximo() {  // xorshift64*
    estado_ ^= estado_ >> 12;
    estado_ ^= estado_ << 25;
    estado_ ^= estado_ >> 27;
    // The product is only the returned value, cut to its high 32 bits; the stored state stays the
    // plain shift result.
    return static_cast<std::uint32_t>((estado_ * 2685821657736338717ull) >> 32);
}

int Sorteio::entre(int minimo, int maximo) {
    // Needs maximo >= minimo. For entre(10, 2999) the remainder is taken by 2990, giving 0 to
    // 2989, and 10 is added back.
    return minimo + static_cast<int>(proximo() % static_cast<std::uint32_t>(maximo - minimo + 1));
}

std::string Sorteio::digitos(int quantidade) {
    std::string s;
    for (int i = 0; i < quantidade; ++i) s += static_cast<char>('0' + entre(0, 9));
    return s;
}

std::string data_ficticia(Sorteio& s, int dias_max) {
    // Days back from 15/06/2024 on a 30-day month grid: good enough for made-up dates.
    int dias = s.entre(1, dias_max);
    int d = 15, m = 6, a = 2024;
    // The code steps in 28-day months and 336-day years. For dias = 400: day 15 - 8 = 7, month 6 -
    // 2 = 4, year 2024 - 1, giving 07/04/2023.
    d -= dias % 28;
    m -= (dias / 28) % 12;
    a -= dias / 336;
    // Borrowing 28 keeps the day within 1 to 28, which exists in every month. For dias = 20 the
    // day is -5, so it becomes 23 and the month drops to 5.
    while (d < 1) { d += 28; --m; }
    while (m < 1) { m += 12; --a; }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, a);
    return buf;
}

Cadastro cadastro_ficticio(std::string_view doc) {
    Sorteio s(doc);
    Cadastro c;
    // Only the length decides: any key that is not 14 bytes long, even an empty one, gets a
    // person's data.
    c.empresa = doc.size() == 14;
    // Drawn before the branch, because phones, CEP and address below all rely on this one city.
    const Cidade& cidade = s.um_de(CIDADES);
    if (c.empresa) {
        c.nome = s.um_de(SOBRENOMES) + " " + s.um_de(RAMOS) + " " + s.um_de(SUFIXOS);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", s.entre(1, 28), s.entre(1, 12), s.entre(1975, 2019));
        c.data = buf;
    } else {
        c.nome = nome_pessoa(s);
        c.mae = s.um_de(PRENOMES) + " " + s.um_de(SOBRENOMES) + " " + s.um_de(SOBRENOMES);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", s.entre(1, 28), s.entre(1, 12), s.entre(1945, 2004));
        c.data = buf;
    }
    c.situacao_receita = s.um_de(SITUACOES);
    c.endereco.logradouro = s.um_de(RUAS) + ", " + std::to_string(s.entre(10, 2999));
    c.endereco.bairro = s.um_de(BAIRROS);
    c.endereco.cidade = cidade.nome;
    c.endereco.uf = cidade.uf;
    // Two prefix digits plus six drawn ones make the eight digits of a CEP, such as 01234-567.
    c.endereco.cep = std::string(cidade.cep) + s.digitos(3) + "-" + s.digitos(3);
    for (int i = 0; i < 5; ++i)
        c.telefones.push_back(std::string("(") + cidade.ddd + ") " + std::to_string(s.entre(2, 9)) + s.digitos(3) +
                              "-" + s.digitos(4));
    return c;
}

}  // namespace simulador
