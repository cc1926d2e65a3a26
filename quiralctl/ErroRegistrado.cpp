/*
 * A stream buffer that passes each character straight on to destino_ and also gathers it in
 * linha_, which goes to the event log without its newline whenever one arrives; an unfinished last
 * line is logged by the destructor.
 */
#include "quiralctl/ErroRegistrado.h"

#include "shell/comum/DiarioEventos.h"

namespace quiralctl {

ErroRegistrado::ErroRegistrado(std::ostream& destino, std::string comando)
    : destino_(destino), origem_("quiralctl " + std::move(comando)) {}

ErroRegistrado::~ErroRegistrado() {
    if (!linha_.empty()) registra_linha();
}

void ErroRegistrado::registra_linha() {
    quiral::DiarioEventos::registra(origem_, linha_);
    linha_.clear();
}

ErroRegistrado::int_type ErroRegistrado::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    destino_.put(ch);
    if (ch == '\n') registra_linha();
    else linha_ += ch;
    return c;
}

std::streamsize ErroRegistrado::xsputn(const char* s, std::streamsize n) {
    // Goes through overflow character by character, so a block holding several lines is split too.
    for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
    return n;
}

int ErroRegistrado::sync() {
    destino_.flush();
    return 0;
}

}  // namespace quiralctl
