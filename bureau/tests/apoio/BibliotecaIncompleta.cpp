// Ten of the eleven exports: CancelamentoSPC is missing on purpose.
extern "C" {
#define EXPORTA __attribute__((visibility("default"))) const char*
EXPORTA ConectarX25() { return ""; }
EXPORTA ConsultaSocket() { return ""; }
EXPORTA ConsultaX25() { return ""; }
EXPORTA CancelarDiscagemX25() { return ""; }
EXPORTA DialUPGetConexoes() { return ""; }
EXPORTA DialUPConectar() { return ""; }
EXPORTA DialUPDesconectar() { return ""; }
EXPORTA RegistroCheque() { return ""; }
EXPORTA CancelamentoCheque() { return ""; }
EXPORTA RegistroSPC() { return ""; }
}
