#include "consulta/validacao/Cmc7.h"

#include "consulta/validacao/Caracteres.h"

namespace validacao {

namespace {

// Digits from `inicio` on, `quantos` of them, alternating weights starting with `primeiro_peso`.
// A doubled digit counts as the sum of its decimal digits; the result must equal the
// digit at grupo_digito[posicao_digito].
bool confere(std::string_view grupo, std::size_t inicio, std::size_t quantos, int primeiro_peso,
             std::string_view grupo_digito, std::size_t posicao_digito) {
    if (grupo.size() < inicio + quantos || grupo_digito.size() <= posicao_digito) return false;
    int soma = 0;
    int peso = primeiro_peso;
    for (std::size_t i = inicio; i < inicio + quantos; ++i) {
        if (!E_digito(grupo[i])) return false;
        const int valor = (grupo[i] - '0') * peso;
        soma += valor > 9 ? valor - 9 : valor;
        peso = 3 - peso;
    }
    // A zero sum is refused on purpose: an all-zero group is no real cheque.
    if (soma == 0) return false;
    const char esperado = static_cast<char>('0' + (10 - soma % 10) % 10);
    return grupo_digito[posicao_digito] == esperado;
}

}  // namespace

ResultadoCmc7 Valida_cmc7(std::string_view grupo1, std::string_view grupo2, std::string_view grupo3) {
    if (!confere(grupo1, 0, 7, 2, grupo3, 0)) return {1};
    if (!confere(grupo2, 0, 10, 1, grupo1, 7)) return {2};
    if (!confere(grupo3, 1, 10, 1, grupo3, 11)) return {3};
    return {0};
}

}  // namespace validacao
