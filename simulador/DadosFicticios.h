#pragma once
// Made-up but stable registry data for a consulted key: the same document always gets the
// same name, address and phones, so pages are deterministic and tests can rely on them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simulador {

class Sorteio {
public:
    explicit Sorteio(std::string_view chave);
    std::uint32_t proximo();
    int entre(int minimo, int maximo);  // both inclusive
    template <class T>
    const T& um_de(const std::vector<T>& opcoes) { return opcoes[entre(0, static_cast<int>(opcoes.size()) - 1)]; }
    std::string digitos(int quantidade);

private:
    std::uint64_t estado_;
};

struct Endereco {
    std::string logradouro, bairro, cidade, uf, cep;
};

struct Cadastro {  // UTF-8
    bool empresa = false;           // CNPJ (14 digits)
    std::string nome;               // person or company name
    std::string data;               // birth or foundation, dd/mm/yyyy
    std::string mae;                // person only
    std::string situacao_receita;   // "REGULAR", ...
    Endereco endereco;
    std::vector<std::string> telefones;  // "(DD) NNNN-NNNN", five
};

Cadastro cadastro_ficticio(std::string_view documento_digitos);

// A date "dd/mm/yyyy" some days before a fixed reference day (pages stay deterministic).
std::string data_ficticia(Sorteio& s, int dias_max);

}  // namespace simulador
