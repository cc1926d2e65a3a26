/*
 * Runs the installation checks and prints one aligned line per item, then turns the list of
 * results into the exit code. The checks themselves are done by Diagnostica; the code here reads
 * the options and shapes the text.
 */
#include "quiralctl/ComandoDiagnostico.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/Diagnostico.h"

#include <QDate>
#include <QString>

#include <ostream>
#include <string>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl diagnostico [--pasta DIR] [--dias-backup N]\n"
    "\n"
    "Confere a instalação sem mudar nada e escreve uma linha por item (OK, AVISO ou FALHA):\n"
    "  - a pasta da instalação, o Implantacao.ini (modo 0600) e as pastas Consulta e Backup,\n"
    "    que não podem ser legíveis por outros usuários;\n"
    "  - o espaço livre em disco da instalação e do banco;\n"
    "  - o banco: conexão, versão contra a última atualização e os índices do histórico;\n"
    "  - a idade da última cópia de segurança concluída (aviso depois de N dias, padrão 7);\n"
    "  - o bureau: conexão e TLS, sem consulta (nada é cobrado);\n"
    "  - o servidor de atualização e a sua chave pública, quando configurado.\n"
    "\n"
    "Código de saída: 0 tudo OK, 1 alguma FALHA, 3 só avisos, 2 uso errado.\n";

// `texto` padded with blanks to `largura` characters (UTF-8: accented letters count once).
std::string preenche(const std::string& texto, size_t largura) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "Situação" has 10
    // bytes but counts as 8, so a width of 26 adds 18 blanks.
    size_t caracteres = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++caracteres;
    // Text as wide as the column or wider is not cut and still gets one blank, which keeps the
    // columns apart.
    return texto + std::string(caracteres < largura ? largura - caracteres : 1, ' ');
}

// One line per item, for people and for the monitoring that reads it: the engine's detail
// lines become " / " separated.
std::string uma_linha(const std::string& texto) {
    std::string linha;
    for (char c : texto) {
        if (c == '\n') {
            // Leading and repeated line breaks add no separator: "a\r\n\nb" becomes "a / b".
            if (!linha.empty() && !linha.ends_with(" / ")) linha += " / ";
        } else if (c != '\r') {
            linha += c;
        }
    }
    return linha;
}

}  // namespace

int executa_diagnostico(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"dias-backup"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    LimitesDiagnostico limites;
    if (const auto dias = argumentos.valor("dias-backup")) {
        bool ok = false;
        // toInt gives 0 on bad text, so only the flag tells "abc" from a real 0, which is
        // accepted. Without the option the default in LimitesDiagnostico stands.
        limites.dias_backup_aviso = QString::fromStdString(*dias).toInt(&ok);
        if (!ok || limites.dias_backup_aviso < 0) throw ErroUso("--dias-backup: informe um número de dias");
    }
    const auto verificacoes = Diagnostica(contexto.pasta, QDate::currentDate(), limites);
    // The widest state name, FALHA, has 5 letters, so a width of 6 leaves one blank after it.
    for (const auto& v : verificacoes)
        contexto.saida << preenche(Nome_estado(v.estado), 6) << preenche(v.item, 26) << uma_linha(v.detalhe) << '\n';
    return Codigo_saida(verificacoes);
}

}  // namespace quiralctl
