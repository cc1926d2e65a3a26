#include "atualizacao/ArquivosGerenciados.h"

namespace atualizacao {

const std::array<ArquivoGerenciado, total_campos>& Arquivos_gerenciados() {
    // The launcher is not running while the main program is, so it is replaced directly; the
    // others are in use or shown, so they wait under temporary names.
    static const std::array<ArquivoGerenciado, total_campos> tabela{{
        {CampoData::Aplicativo1, "DT_APLICATIVO1", "Quiral", "Quiral", 265000, true},
        {CampoData::Aplicativo2, "DT_APLICATIVO2", "atualiza_quiral", "atualiza_quiral", 640000, true},
        {CampoData::Dll, "DT_DLL", "libVeluneSkt.so", "libVeluneSkt.nll", 580000, false},
        {CampoData::Imagem, "DT_IMAGEM", "Inicial.bmp", "Imagem/Inicial.nmp", 530000, false},
    }};
    return tabela;
}

const std::array<CampoData, total_campos>& Ordem_comparacao() {
    static const std::array<CampoData, total_campos> ordem{CampoData::Aplicativo1, CampoData::Aplicativo2,
                                                            CampoData::Imagem, CampoData::Dll};
    return ordem;
}

const char* Coluna(CampoData campo) { return Arquivos_gerenciados()[static_cast<std::size_t>(campo)].coluna; }

}  // namespace atualizacao
