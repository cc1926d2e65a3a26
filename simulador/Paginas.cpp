/*
 * Builds the bureau's HTML answer pages as strings. pagina_consulta derives a key from the
 * request, makes a Cadastro from it, and runs the list of section builders that belongs to the
 * product, each appending to one Pagina. The builders share a read-mostly Contexto, and most seed
 * their own Sorteio with the key plus a suffix, so equal requests give equal pages and a change in
 * one section's draws leaves the others alone. The restriction flag and the registered occurrences
 * come from the caller. Text from the request passes through vazio_ou to be escaped, as Pagina
 * inserts what it gets unchanged.
 */
#include "simulador/Paginas.h"

#include <cctype>
#include <functional>
#include <map>

#include "veluneskt/Cp1252.h"
#include "simulador/DadosFicticios.h"

namespace simulador {

namespace {

const char* const TITULO_BUREAU = "VELUNE - Central de Informações de Crédito";
const char* const FONTE = "<font face=\"verdana\" size=\"2\">";

// Small HTML builder in the style of the bureau's pages: tables with a shaded title row.
class Pagina {
public:
    // Must be the first call on a Pagina. The head declares windows-1252, but nothing in this
    // builder converts the text, so that is left to whoever sends the page.
    void abre(const std::string& titulo) {
        s_ += "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n";
        s_ += "<title>" + titulo + "</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" leftmargin=\"8\" topmargin=\"8\">\r\n";
        s_ += "<table width=\"100%\" border=\"0\" cellpadding=\"4\" cellspacing=\"0\" bgcolor=\"#003366\"><tr><td>";
        s_ += "<font face=\"verdana\" size=\"3\" color=\"#FFFFFF\"><b>" + std::string(TITULO_BUREAU) +
              "</b></font><br><font face=\"verdana\" size=\"1\" color=\"#FFFFFF\">" + titulo +
              "</font></td></tr></table>\r\n<br>\r\n";
    }
    // Opens a table that stays open: rows added by linha, par and texto belong to it until
    // fecha_secao, so each call needs its matching close before the next section or banner.
    void secao(const std::string& titulo) {
        s_ += "<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"0\" bordercolor=\"#999999\">\r\n";
        s_ += "<tr bgcolor=\"#DDE6F0\"><td colspan=\"8\">" + std::string(FONTE) + "<b>" + titulo + "</b></font></td></tr>\r\n";
    }
    // Cells are inserted as HTML, so request data must be escaped before it gets here.
    void linha(const std::vector<std::string>& celulas, bool cabecalho = false) {
        s_ += cabecalho ? "<tr bgcolor=\"#F2F2F2\">" : "<tr>";
        for (const auto& c : celulas) s_ += "<td>" + std::string(FONTE) + (cabecalho ? "<b>" + c + "</b>" : c) + "</font></td>";
        s_ += "</tr>\r\n";
    }
    // The value cell spans 7 columns, which with the label makes the 8 that the title row spans.
    void par(const std::string& rotulo, const std::string& valor) {
        s_ += "<tr><td width=\"30%\">" + std::string(FONTE) + "<b>" + rotulo + "</b></font></td><td colspan=\"7\">" +
              FONTE + valor + "</font></td></tr>\r\n";
    }
    void texto(const std::string& t) {
        s_ += "<tr><td colspan=\"8\">" + std::string(FONTE) + t + "</font></td></tr>\r\n";
    }
    void nada_consta() { texto("<b>NADA CONSTA</b> para o documento consultado nesta base."); }
    void fecha_secao() { s_ += "</table>\r\n<br>\r\n"; }
    // Writes a table of its own, so it has to be called between sections, not inside one.
    void alerta(bool restricao) {
        if (restricao)
            s_ += "<table width=\"100%\" border=\"0\" cellpadding=\"6\" bgcolor=\"#FFE0E0\"><tr><td align=\"center\">"
                  "<font face=\"verdana\" size=\"3\" color=\"#CC0000\"><b>ATENÇÃO !!! CONSTAM OCORRÊNCIAS PARA O "
                  "DOCUMENTO CONSULTADO</b></font></td></tr></table>\r\n<br>\r\n";
        else
            s_ += "<table width=\"100%\" border=\"0\" cellpadding=\"6\" bgcolor=\"#E0FFE0\"><tr><td align=\"center\">"
                  "<font face=\"verdana\" size=\"3\" color=\"#006600\"><b>nada consta - não há ocorrências para o "
                  "documento consultado</b></font></td></tr></table>\r\n<br>\r\n";
    }
    std::string fecha() {
        s_ += "<hr>\r\n<font face=\"verdana\" size=\"1\" color=\"#666666\">As informações acima são de uso exclusivo do "
              "consulente, protegidas por sigilo, e não podem ser divulgadas a terceiros. A decisão sobre a "
              "concessão de crédito é de inteira responsabilidade do consulente. Informações fornecidas pelo "
              "ambiente de simulação do bureau: os dados são fictícios e gerados a partir do documento consultado."
              "</font>\r\n</body>\r\n</html>\r\n";
        // Moves the buffer out to avoid copying the page; the Pagina must not be used after this
        // call.
        return std::move(s_);
    }
    // Lets a section compare the buffer size before and after a helper to learn whether it wrote
    // anything.
    std::string& bruto() { return s_; }

private:
    std::string s_;
};

// Holds references to the request and the occurrences, not copies, so it must not outlive the
// pagina_consulta call that creates it.
struct Contexto {
    const DadosConsulta& d;
    bool restricao;
    const std::vector<Ocorrencia>& registradas;
    Cadastro cadastro;
    std::string chave;  // what the made-up data derive from
};

// Escapes v but returns padrao as it stands, so a default must already be valid HTML text.
std::string vazio_ou(const std::string& v, const std::string& padrao = "-") { return v.empty() ? padrao : escapa_html(v); }

void eco_consulta(Pagina& p, const DadosConsulta& d) {
    p.secao("Dados da consulta");
    p.par("Produto", vazio_ou(d.produto) + " - " + vazio_ou(d.rotulo));
    p.par("CPF / CNPJ", vazio_ou(d.documento));
    // Either part is enough to show the row. The empty default keeps a missing area code as "()"
    // instead of "(-)".
    if (!d.telefone.empty() || !d.ddd.empty()) p.par("Telefone", "(" + vazio_ou(d.ddd, "") + ") " + vazio_ou(d.telefone, ""));
    // Bank or cheque number alone brings in all the cheque rows, with "-" for the fields left
    // blank.
    if (!d.banco.empty() || !d.cheque.empty()) {
        p.par("Cheque", "Comp " + vazio_ou(d.comp) + " - Banco " + vazio_ou(d.banco) + " - Agência " +
                            vazio_ou(d.agencia) + " - Conta " + vazio_ou(d.conta) + " - Cheque " + vazio_ou(d.cheque));
        // formata_valor keeps digits only, so its result needs no escaping.
        p.par("Vencimento / Valor", vazio_ou(d.vencimento) + " - R$ " + formata_valor(d.valor));
        p.par("Leitura CMC-7", d.cmc7 == "S" ? "Sim" : "Não");
    }
    if (!d.placa.empty() || !d.uf.empty()) p.par("Placa / UF", vazio_ou(d.placa) + " / " + vazio_ou(d.uf));
    p.par("Operador", vazio_ou(d.operador));
    // Seeded from the request itself, so repeating a consultation repeats the number. The document
    // is used as typed here: the same digits with other punctuation give another protocol, though
    // the sections stay the same.
    p.par("Protocolo", Sorteio(d.documento + d.telefone + d.placa + d.cheque + d.produto).digitos(12));
    p.fecha_secao();
}

void ccf(Pagina& p, Contexto& c) {
    p.secao("Cheques sem fundos - Banco Central (CCF, alíneas 12, 13 e 14)");
    if (!c.restricao) {
        p.nada_consta();
    } else {
        // The suffix gives this section its own stream of draws, apart from other sections with
        // the same key.
        Sorteio s(c.chave + "ccf");
        p.linha({"Banco", "Agência", "Alínea", "Quantidade", "Última ocorrência"}, true);
        int n = s.entre(1, 3);
        // The elements of a braced list are evaluated from left to right, which fixes the order of
        // the draws; computing them as ordinary function arguments would not.
        for (int i = 0; i < n; ++i)
            p.linha({std::to_string(s.entre(1, 399)), s.digitos(4), std::to_string(s.entre(12, 14)),
                     std::to_string(s.entre(1, 6)), data_ficticia(s, 900)});
    }
    p.fecha_secao();
}

void nome(Pagina& p, Contexto& c) {
    p.secao(c.cadastro.empresa ? "Confirmação da razão social" : "Confirmação do nome");
    p.par(c.cadastro.empresa ? "Razão social" : "Nome", c.cadastro.nome);
    p.par(c.cadastro.empresa ? "Data de fundação" : "Data de nascimento", c.cadastro.data);
    if (!c.cadastro.empresa) p.par("Nome da mãe", c.cadastro.mae);
    p.fecha_secao();
}

void receita(Pagina& p, Contexto& c) {
    p.secao("Situação cadastral junto à Receita Federal");
    p.par("Situação", c.cadastro.situacao_receita);
    Sorteio s(c.chave + "rf");
    p.par("Data da situação", data_ficticia(s, 2000));
    p.fecha_secao();
}

// Records registered in this run for the document, as occurrences of one kind.
void registradas(Pagina& p, Contexto& c, char tipo) {
    bool algum = false;
    for (const auto& o : c.registradas) {
        if (o.tipo != tipo) continue;
        // The header goes out only with the first matching record, so with no match nothing is
        // written. The callers depend on that.
        if (!algum) p.linha({"Data", "Valor (R$)", "Detalhe", "Informante"}, true);
        algum = true;
        p.linha({vazio_ou(o.data), formata_valor(o.valor), vazio_ou(o.detalhe), "REGISTRO DO CONSULENTE"});
    }
}

void pendencias_internas(Pagina& p, Contexto& c) {
    p.secao("Pendências internas (dívidas em outras empresas)");
    // Measured after the section title, so any later growth can only come from registradas.
    size_t antes = p.bruto().size();
    registradas(p, c, 'C');
    // Registered records take the place of made-up ones and show even when restricao is false.
    // Only without them does restricao choose between invented rows and NADA CONSTA.
    if (p.bruto().size() == antes) {
        if (!c.restricao) {
            p.nada_consta();
        } else {
            Sorteio s(c.chave + "pi");
            p.linha({"Data", "Valor (R$)", "Credor", "Natureza"}, true);
            // Amounts are drawn in centavos, here from 50,00 to 9.000,00.
            for (int i = 0, n = s.entre(1, 3); i < n; ++i)
                p.linha({data_ficticia(s, 700), formata_valor(std::to_string(s.entre(5000, 900000))),
                         "EMPRESA " + s.digitos(6), s.entre(0, 1) ? "DUPLICATA" : "CHEQUE DEVOLVIDO"});
        }
    }
    p.fecha_secao();
}

void pendencias_financeiras(Pagina& p, Contexto& c) {
    p.secao("Pendências financeiras (instituições financeiras e outras empresas)");
    // Same method as pendencias_internas, but for records of kind 'S'.
    size_t antes = p.bruto().size();
    registradas(p, c, 'S');
    if (p.bruto().size() == antes) {
        if (!c.restricao) {
            p.nada_consta();
        } else {
            Sorteio s(c.chave + "pf");
            p.linha({"Data", "Valor (R$)", "Instituição", "Contrato"}, true);
            // The kind of creditor is drawn before its digits, and the two kinds use a different
            // number of digits, so the choice also shifts the draws that follow.
            for (int i = 0, n = s.entre(1, 2); i < n; ++i)
                p.linha({data_ficticia(s, 900), formata_valor(std::to_string(s.entre(10000, 2500000))),
                         s.entre(0, 1) ? "BANCO " + s.digitos(3) + " S/A" : "FINANCEIRA " + s.digitos(4),
                         s.digitos(10)});
        }
    }
    p.fecha_secao();
}

void cheques_sustados(Pagina& p, Contexto& c) {
    p.secao("Cheques sustados, extraviados, roubados e cancelados (abrangência nacional)");
    // Without bank and cheque number there is nothing to report on, so this comes before the
    // restriction test.
    if (c.d.banco.empty() && c.d.cheque.empty()) {
        p.texto("Nenhum cheque informado na consulta.");
    } else if (c.restricao) {
        const char* motivos[] = {"SUSTADO", "EXTRAVIADO", "ROUBADO", "CANCELADO"};
        Sorteio s(c.chave + "cs");
        p.linha({"Banco", "Agência", "Conta", "Cheque", "Ocorrência", "Data"}, true);
        // The cheque data are echoed from the request; only the reason and the date are drawn. The
        // range 0 to 3 must follow the size of motivos.
        p.linha({vazio_ou(c.d.banco), vazio_ou(c.d.agencia), vazio_ou(c.d.conta), vazio_ou(c.d.cheque),
                 motivos[s.entre(0, 3)], data_ficticia(s, 200)});
    } else {
        p.texto("Cheque <b>" + vazio_ou(c.d.cheque) + "</b> do banco " + vazio_ou(c.d.banco) + ", agência " +
                vazio_ou(c.d.agencia) + ": NADA CONSTA (não há sustação, extravio, roubo ou cancelamento).");
    }
    p.fecha_secao();
}

// Adds rows only, so the caller must have a section open.
void endereco(Pagina& p, const Cadastro& cad) {
    p.par("Endereço", cad.endereco.logradouro);
    p.par("Bairro", cad.endereco.bairro);
    p.par("Cidade / UF", cad.endereco.cidade + " / " + cad.endereco.uf);
    p.par("CEP", cad.endereco.cep);
}

void confirma_telefone_endereco(Pagina& p, Contexto& c) {
    p.secao("Confirmação de telefone e endereço");
    if (!c.d.telefone.empty()) {
        // The answer follows the restriction flag alone; the number is not compared with the
        // phones in the Cadastro.
        bool confere = !c.restricao;
        p.par("Telefone consultado", "(" + vazio_ou(c.d.ddd, "") + ") " + vazio_ou(c.d.telefone));
        p.par("Confirmação", confere ? "TELEFONE CONFERE com o documento informado"
                                     : "TELEFONE NÃO CONFERE com o documento informado");
    }
    // Shown with or without a phone in the request.
    endereco(p, c.cadastro);
    p.fecha_secao();
}

void ultimos_telefones(Pagina& p, Contexto& c) {
    p.secao("Últimos 5 telefones consultados vinculados ao documento");
    p.linha({"Telefone", "Data da consulta"}, true);
    Sorteio s(c.chave + "tel");
    // The numbers come from the Cadastro, so they match those listed by tele_confirma for the same
    // key; only the dates are drawn here.
    for (const auto& t : c.cadastro.telefones) p.linha({t, data_ficticia(s, 400)});
    p.fecha_secao();
}

void cheques_emitidos(Pagina& p, Contexto& c, bool a_prazo) {
    p.secao(a_prazo ? "Últimos cheques emitidos a prazo - 90 dias" : "Últimos cheques emitidos à vista e até 15 dias");
    // Separate suffixes keep the two lists of one document from repeating each other when a
    // product shows both.
    Sorteio s(c.chave + (a_prazo ? "cp" : "cv"));
    // Does not depend on restricao. Zero is a normal result and gets its own text instead of an
    // empty table.
    int n = s.entre(0, 4);
    if (n == 0) {
        p.texto("Não há registro de cheques emitidos no período.");
    } else {
        p.linha({"Data", "Banco", "Valor (R$)", "Segmento"}, true);
        // The date limit matches the period named in the title: at most 90 or 15 days before the
        // reference day.
        for (int i = 0; i < n; ++i)
            p.linha({data_ficticia(s, a_prazo ? 90 : 15), std::to_string(s.entre(1, 399)),
                     formata_valor(std::to_string(s.entre(2000, 500000))), s.entre(0, 1) ? "VAREJO" : "SERVIÇOS"});
    }
    p.fecha_secao();
}

void passagens(Pagina& p, Contexto& c) {
    p.secao("Passagens comerciais - as 5 últimas consultas do documento");
    p.linha({"Data", "Consulente", "Cidade / UF"}, true);
    Sorteio s(c.chave + "pc");
    for (int i = 0; i < 5; ++i)
        p.linha({data_ficticia(s, 180), "CONSULENTE " + s.digitos(5), c.cadastro.endereco.cidade + " / " + c.cadastro.endereco.uf});
    p.fecha_secao();
}

void grafias(Pagina& p, Contexto& c) {
    p.secao("Grafias do documento consultado");
    p.linha({"Grafia", "Fonte"}, true);
    p.linha({c.cadastro.nome, "CADASTRO PRINCIPAL"});
    // Keeps the first word and its space: "ANA SILVA LIMA" becomes "ANA ...". With no space, npos
    // + 1 wraps to 0 and only the dots remain.
    std::string abreviado = c.cadastro.nome.substr(0, c.cadastro.nome.find(' ') + 1) + "...";
    p.linha({abreviado, "INFORMANTE COMERCIAL"});
    p.fecha_secao();
}

void protestos(Pagina& p, Contexto& c) {
    p.secao("Protestos, ações executivas, cheques irregulares, falência, concordata e restrições financeiras");
    // A registered record is enough to open the list even without restricao; the drawn rows then
    // come first and the registered ones after them.
    if (!c.restricao && c.registradas.empty()) {
        p.nada_consta();
    } else {
        Sorteio s(c.chave + "pr");
        p.linha({"Natureza", "Data", "Valor (R$)", "Cartório / Vara", "Cidade / UF"}, true);
        const char* naturezas[] = {"PROTESTO", "AÇÃO EXECUTIVA", "CHEQUE IRREGULAR", "RESTRIÇÃO FINANCEIRA"};
        for (int i = 0, n = s.entre(1, 3); i < n; ++i)
            p.linha({naturezas[s.entre(0, 3)], data_ficticia(s, 1500), formata_valor(std::to_string(s.entre(10000, 5000000))),
                     std::to_string(s.entre(1, 12)) + "º TABELIONATO", c.cadastro.endereco.cidade + " / " + c.cadastro.endereco.uf});
        // Both kinds are listed, unlike the pendência sections, which filter by one.
        for (const auto& o : c.registradas)
            p.linha({o.tipo == 'C' ? "CHEQUE DEVOLVIDO" : "PENDÊNCIA FINANCEIRA", vazio_ou(o.data), formata_valor(o.valor),
                     "REGISTRO DO CONSULENTE", "-"});
    }
    p.fecha_secao();
}

void sintese(Pagina& p, Contexto& c) {
    p.secao("Síntese cadastral");
    p.par(c.cadastro.empresa ? "Razão social" : "Nome", c.cadastro.nome);
    p.par("Documento", vazio_ou(c.d.documento));
    p.par(c.cadastro.empresa ? "Data de fundação" : "Data de nascimento", c.cadastro.data);
    p.par("Situação na Receita Federal", c.cadastro.situacao_receita);
    p.fecha_secao();
}

void razao_social(Pagina& p, Contexto& c) {
    p.secao("Identificação da empresa");
    p.par("Razão social", c.cadastro.nome);
    p.par("CNPJ", vazio_ou(c.d.documento));
    p.par("Data de fundação", c.cadastro.data);
    endereco(p, c.cadastro);
    p.fecha_secao();
}

void acoes_judiciais(Pagina& p, Contexto& c) {
    p.secao("Ações judiciais e ocorrências falimentares");
    // Looks at restricao only; registered records do not appear here.
    if (!c.restricao) {
        p.nada_consta();
    } else {
        const char* naturezas[] = {"PROTESTO", "PEDIDO DE FALÊNCIA", "AÇÃO EXECUTIVA - FAZENDA ESTADUAL",
                                   "AÇÃO EXECUTIVA - FAZENDA NACIONAL", "AÇÃO DE DESPEJO", "PEDIDO DE CONCORDATA"};
        Sorteio s(c.chave + "aj");
        p.linha({"Natureza", "Data", "Valor (R$)", "Vara / Comarca"}, true);
        // Drawn in centavos, so the amounts run from 1.000,00 to 900.000,00.
        for (int i = 0, n = s.entre(1, 3); i < n; ++i)
            p.linha({naturezas[s.entre(0, 5)], data_ficticia(s, 2000), formata_valor(std::to_string(s.entre(100000, 90000000))),
                     std::to_string(s.entre(1, 9)) + "ª VARA CÍVEL - " + c.cadastro.endereco.cidade});
    }
    p.fecha_secao();
}

void participacao(Pagina& p, Contexto& c) {
    p.secao("Participação societária");
    p.linha({"Sócio", "CPF", "Cota (%)", "Entrada"}, true);
    Sorteio s(c.chave + "ps");
    int n = s.entre(1, 3), resto = 100;
    for (int i = 0; i < n; ++i) {
        // Leaves at least 10 for each partner still to come, and the last takes the remainder, so
        // the shares add up to 100. With n = 3 the first draws from 10 to 80; after 45, the second
        // draws from 10 to 45; after 20, the last gets 35.
        int cota = i == n - 1 ? resto : s.entre(10, resto - 10 * (n - i - 1));
        resto -= cota;
        // Eleven digits make cadastro_ficticio return a person. That key is separate from the CPF
        // shown, whose digits are drawn afresh below.
        Cadastro socio = cadastro_ficticio(s.digitos(11));
        p.linha({socio.nome, s.digitos(3) + "." + s.digitos(3) + "." + s.digitos(3) + "-" + s.digitos(2),
                 std::to_string(cota) + ",00", data_ficticia(s, 3000)});
    }
    p.fecha_secao();
}

void tele_confirma(Pagina& p, Contexto& c) {
    p.secao("Tele Confirma - telefone informado");
    if (c.d.telefone.empty()) {
        p.texto("Nenhum telefone informado na consulta.");
    } else {
        p.par("Telefone", "(" + vazio_ou(c.d.ddd, "") + ") " + vazio_ou(c.d.telefone));
        // Decided by restricao; the subscriber below is chosen by the same flag so that the two
        // agree.
        p.par("Resultado", c.restricao ? "O TELEFONE INFORMADO NÃO PERTENCE AO CPF/CNPJ CONSULTADO"
                                       : "O TELEFONE INFORMADO PERTENCE AO CPF/CNPJ CONSULTADO");
    }
    p.fecha_secao();
    p.secao("Assinante e endereço do telefone (Base de Telefonia Fixa Nacional)");
    // When the phone is said not to belong to the document, another person's data is derived from
    // the number; otherwise the subscriber is the consulted party.
    Cadastro assinante = c.restricao ? cadastro_ficticio(c.d.telefone + "assinante") : c.cadastro;
    p.par("Assinante", assinante.nome);
    endereco(p, assinante);
    p.fecha_secao();
    p.secao("Telefones vinculados ao CPF/CNPJ consultado (até 5)");
    // The Cadastro exists even without a document, being then derived from phone and plate, so its
    // phones are held back here.
    if (c.d.documento.empty()) {
        p.texto("Nenhum CPF/CNPJ informado na consulta.");
    } else {
        p.linha({"Telefone", "Tipo"}, true);
        for (size_t i = 0; i < c.cadastro.telefones.size(); ++i) p.linha({c.cadastro.telefones[i], i == 0 ? "RESIDENCIAL" : "FIXO"});
    }
    p.fecha_secao();
}

void info_auto(Pagina& p, Contexto& c) {
    // Seeded from plate and state instead of the shared key, so a vehicle keeps its model, colour
    // and numbers whichever document is sent with it.
    Sorteio s("veiculo" + c.d.placa + c.d.uf);
    const char* marcas[] = {"VOLKSWAGEN GOL 1.0", "FIAT UNO MILLE", "CHEVROLET ONIX 1.4", "FORD KA 1.5", "RENAULT SANDERO 1.6",
                            "TOYOTA COROLLA 2.0", "HONDA CIVIC 1.8", "HYUNDAI HB20 1.0"};
    const char* cores[] = {"PRATA", "BRANCA", "PRETA", "VERMELHA", "CINZA", "AZUL"};
    p.secao("Info Auto - dados do veículo");
    p.par("Placa / UF", vazio_ou(c.d.placa) + " / " + vazio_ou(c.d.uf));
    p.par("Marca / modelo", marcas[s.entre(0, 7)]);
    int ano = s.entre(2003, 2023);
    // The model year is the year of manufacture or the one after it.
    p.par("Ano fabricação / modelo", std::to_string(ano) + " / " + std::to_string(ano + s.entre(0, 1)));
    p.par("Cor", cores[s.entre(0, 5)]);
    p.par("Combustível", s.entre(0, 1) ? "ÁLCOOL/GASOLINA" : "GASOLINA");
    // 3 + 6 + 6 + 2 characters give the 17 of a chassis number, with the middle masked.
    p.par("Chassi", "9BW" + s.digitos(6) + "******" + s.digitos(2));
    p.par("Renavam", s.digitos(11));
    // City and owner come from the consulted party's Cadastro, not from the plate; the state in
    // the request wins over the one in the Cadastro.
    p.par("Município de registro", c.cadastro.endereco.cidade + " / " + vazio_ou(c.d.uf, c.cadastro.endereco.uf));
    p.fecha_secao();
    p.secao("Restrições do veículo");
    if (!c.restricao) {
        p.nada_consta();
        p.texto("Sem registro de roubo ou furto, alienação fiduciária, arrendamento, reserva de domínio ou restrição judicial.");
    } else {
        p.linha({"Restrição", "Data", "Informante"}, true);
        const char* restricoes[] = {"ALIENAÇÃO FIDUCIÁRIA", "RESTRIÇÃO JUDICIAL - RENAJUD", "ROUBO/FURTO",
                                    "DÉBITOS DE IPVA E MULTAS"};
        // Continues the generator started for the vehicle, so adding a draw above would change the
        // restriction too.
        p.linha({restricoes[s.entre(0, 3)], data_ficticia(s, 1000), "DETRAN-" + vazio_ou(c.d.uf, "SP")});
    }
    p.fecha_secao();
    p.secao("Proprietário informado");
    p.par("CPF / CNPJ", vazio_ou(c.d.documento));
    p.par("Nome", c.cadastro.nome);
    p.fecha_secao();
}

using Montador = std::function<void(Pagina&, Contexto&)>;

// Maps a product code to its builders, in the order their sections appear on the page.
// Function-local statics are built once on first use, which the language makes thread-safe, and
// are only read afterwards. A new section needs a Montador here and a place in each product that
// shows it.
const std::map<std::string, std::vector<Montador>>& secoes_por_produto() {
    static const Montador CCF = ccf, NOME = nome, RF = receita, PI = pendencias_internas, PF = pendencias_financeiras,
                          CS = cheques_sustados, TE = confirma_telefone_endereco, UT = ultimos_telefones,
                          AV = [](Pagina& p, Contexto& c) { cheques_emitidos(p, c, false); },
                          AP = [](Pagina& p, Contexto& c) { cheques_emitidos(p, c, true); }, PC = passagens,
                          GR = grafias, PR = protestos, SI = sintese, RS = razao_social, AJ = acoes_judiciais,
                          PS = participacao, TC = tele_confirma, IA = info_auto;
    // Keys are compared as exact text with the produto field, so "01" would not find "1".
    static const std::map<std::string, std::vector<Montador>> mapa{
        {"1", {CCF, TE, UT}},
        {"2", {CCF, NOME, RF, PI, PF, CS, TE, UT}},
        {"3", {CCF, NOME, RF, PI, PF, CS, TE, UT, AV, AP, PC}},
        {"4", {CCF, NOME, RF, PI, PF, TE, UT, AV, AP}},
        {"5", {GR, NOME, CCF, PR, SI}},
        {"6", {RS, AJ, PS}},
        {"7", {TC}},
        {"8", {IA}},
    };
    return mapa;
}

}  // namespace

// Works byte by byte in a single pass, so an ampersand it writes is not escaped again, but text
// that is already escaped would be. Bytes of accented UTF-8 letters never equal these ASCII
// characters and pass unchanged.
std::string escapa_html(const std::string& t) {
    std::string s;
    s.reserve(t.size());
    for (char c : t) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            default: s += c;
        }
    }
    return s;
}

// Takes an amount in centavos and ignores everything but digits. "1234567" becomes "12.345,67",
// "5" is padded to "005" and becomes "0,05", and empty text becomes "0,00".
std::string formata_valor(const std::string& centavos) {
    std::string d;
    // The cast matters because isdigit is undefined for negative char values, which accented bytes
    // can be.
    for (char c : centavos)
        if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    while (d.size() > 1 && d[0] == '0') d.erase(0, 1);
    while (d.size() < 3) d.insert(0, "0");
    std::string inteiro = d.substr(0, d.size() - 2), s;
    for (size_t i = 0; i < inteiro.size(); ++i) {
        // A dot goes in where the digits left are a multiple of three: in "12345" that is index 2,
        // with 3 left. The i > 0 test prevents a leading dot, as in "123".
        if (i > 0 && (inteiro.size() - i) % 3 == 0) s += '.';
        s += inteiro[i];
    }
    return s + "," + d.substr(d.size() - 2);
}

DadosConsulta DadosConsulta::de_slots(const std::vector<std::string>& sl) {
    // Slots count from 1, so slot(9) reads sl[8], and n must not be 0. A slot past the end of a
    // short request gives an empty field instead of an error.
    auto slot = [&](size_t n) { return n <= sl.size() ? velune::de_cp1252(sl[n - 1]) : std::string{}; };
    DadosConsulta d;
    d.produto = slot(6);
    d.rotulo = slot(7);
    d.documento = slot(9);
    d.comp = slot(11);
    d.banco = slot(12);
    d.agencia = slot(13);
    d.conta = slot(14);
    d.cheque = slot(15);
    d.vencimento = slot(17);
    d.valor = slot(18);
    d.cmc7 = slot(19);
    d.ddd = slot(20);
    d.telefone = slot(21);
    d.placa = slot(22);
    d.uf = slot(26);
    d.operador = slot(29);
    return d;
}

// "12.345.678/0001-95" gives 14 digits, the length by which cadastro_ficticio recognizes a
// company. Text without digits gives an empty string.
std::string DadosConsulta::documento_digitos() const {
    std::string s;
    for (char c : documento)
        if (std::isdigit(static_cast<unsigned char>(c))) s += c;
    return s;
}

std::string pagina_consulta(const DadosConsulta& d, bool com_restricao, const std::vector<Ocorrencia>& registradas) {
    std::string chave = d.documento_digitos();
    // Phone and plate consultations may carry no document, so these fields then supply the key; if
    // they are empty too, all such requests share one set of data.
    if (chave.empty()) chave = d.ddd + d.telefone + d.placa;
    Contexto c{d, com_restricao, registradas, cadastro_ficticio(chave), chave};
    Pagina p;
    p.abre("Consulta " + vazio_ou(d.rotulo));
    eco_consulta(p, d);
    // The banner follows com_restricao alone; passing registered occurrences does not turn it on,
    // so the caller has to set both.
    p.alerta(com_restricao);
    const auto& mapa = secoes_por_produto();
    // An unknown product is no error: the page keeps the echo and the banner and has no sections.
    if (auto it = mapa.find(d.produto); it != mapa.end())
        for (const auto& montar : it->second) montar(p, c);
    return p.fecha();
}

// titulo and explicacao are inserted as HTML, so callers must escape any request data in them. No
// Cadastro is built, but the echo still shows the protocol number a successful answer to the same
// request would have.
std::string pagina_recusa(const DadosConsulta& d, const std::string& titulo, const std::string& explicacao) {
    Pagina p;
    p.abre("Consulta não realizada");
    p.secao("Consulta não realizada: " + titulo);
    p.texto(explicacao);
    p.texto("Verifique os dados informados e tente novamente. Persistindo o problema, entre em contato com a "
            "central de atendimento ao consulente informando o código de operador utilizado.");
    p.fecha_secao();
    eco_consulta(p, d);
    return p.fecha();
}

// Leaves every tag open and bypasses Pagina, so the text lacks the footer and the closing html tag
// with which fecha ends a complete page.
std::string pagina_curta(const DadosConsulta& d) {
    return "<html><body><font face=\"verdana\" size=\"2\">Consulta " + vazio_ou(d.rotulo) + ": processando...";
}

}  // namespace simulador
