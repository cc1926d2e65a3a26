// The update check against a real FTP server on loopback: stages, comparison, download and the
// refusal of anything the release key did not sign.
#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/SequenciaAtualizacao.h"
#include "atualizacao/VerificacaoAtualizacao.h"
#include "atualizacao/tests/apoio/ReleaseTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;
using teste::le_arquivo;

constexpr db::Data dia{2026, 12, 1};
// Level with the release the fixture publishes, so a test makes one file outdated by changing one
// date or publishing a newer version.
const DatasInstaladas em_dia{dia, dia, dia, dia};

// Records what the download reports. The byte count restarts with each file and is cumulative
// within it, so ultimo ends as the size received of the last file; fins counts the transfers that
// ended.
class Progresso : public AoBaixar {
public:
    void inicio(const ArquivoGerenciado& a, int64_t tamanho) override {
        arquivos.push_back(a.remoto);
        tamanhos.push_back(tamanho);
    }
    bool bloco(int64_t recebidos) override {
        ultimo = recebidos;
        return true;
    }
    void fim() override { ++fins; }

    std::vector<std::string> arquivos;
    std::vector<int64_t> tamanhos;
    int64_t ultimo = 0;
    int fins = 0;
};

// Gives each test a temporary install folder and a release of four files, one for each date field,
// published on 1 December at 08:00.
class Atualizacao : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp creates the folder and writes its real name over the XXXXXX in this same string,
        // which is why the string must be writable and is read only afterwards.
        std::string modelo = (fs::temp_directory_path() / "quiral-inst-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(modelo.data()));
        instalacao = modelo;
        release.escreve("Quiral", "#!/bin/sh\necho lancador novo\n");
        release.escreve("atualiza_quiral", std::string(300000, 'z'));
        release.escreve("libVeluneSkt.so", "biblioteca nova");
        release.escreve("Inicial.bmp", "BM imagem nova");
        release.publica("2026-12-01 08:00:00");
    }
    void TearDown() override { fs::remove_all(instalacao); }

    // Files the download left in the install folder (relative names), the notification aside.
    std::vector<std::string> baixados() const {
        std::vector<std::string> nomes;
        // Partial files are listed too, so an empty result means that neither finished nor
        // unfinished downloads remain.
        for (const auto& e : fs::recursive_directory_iterator(instalacao))
            if (e.is_regular_file() && e.path().filename() != nome_notificacao)
                nomes.push_back(fs::relative(e.path(), instalacao).string());
        // Directory order is unspecified. Sorting is by byte, so capitals come first:
        // "Imagem/Inicial.nmp", "Quiral", "atualiza_quiral".
        std::ranges::sort(nomes);
        return nomes;
    }

    teste::ReleaseTeste release;
    fs::path instalacao;
};

// Date and time count. A date PARAM keeps alone (no time) covers its whole day; a date published
// alone is midnight.
TEST(AtualizacaoDatas, DataEHoraContam) {
    const auto publicada = *Le_data("2026-12-01 18:30:00");
    // An installed date whose time is known, in contrast to a plain db::Data, which stands for the
    // whole day.
    const auto hora = [](int h, int m) { return DataInstalada(db::DataHora{{2026, 12, 1}, {h, m, 0, 0}}); };
    struct Caso {
        std::optional<DataInstalada> instalada;
        bool mais_nova;
    } casos[] = {
        {db::Data{2026, 12, 1}, false},    // same day, time unknown: the whole day
        {db::Data{2026, 11, 30}, true},
        {db::Data{2026, 12, 2}, false},
        {std::nullopt, true},              // never installed: 30/12/1899
        {hora(8, 0), true},                // a second release the same day
        {hora(18, 30), false},
        {hora(19, 0), false},
    };
    // The comparison is strict: 18:30 installed against 18:30 published is not newer, while 08:00
    // against 18:30 is.
    for (const auto& c : casos) EXPECT_EQ(Mais_nova(c.instalada, publicada), c.mais_nova);
    // A date never recorded counts as 30/12/1899, so a file published with that same date has
    // nothing to offer even to an empty installation.
    EXPECT_FALSE(Mais_nova(std::nullopt, *Le_data("1899-12-30")));
    const auto meia_noite = *Le_data("2026-12-01");
    EXPECT_TRUE(Mais_nova(db::Data{2026, 11, 30}, meia_noite));
    EXPECT_FALSE(Mais_nova(db::Data{2026, 12, 1}, meia_noite));
    // A date published alone means 00:00, which 08:00 on the same day has already passed.
    EXPECT_FALSE(Mais_nova(hora(8, 0), meia_noite));
    // Among the rejects are a day that does not exist, a day without its leading zero, the
    // day-first order and an hour past 23. Le_data gives an empty result for them and does not
    // throw.
    for (const char* ruim : {"2026-02-30", "2026-12-1", "01/12/2026", "2026-12-01 25:00:00", ""})
        EXPECT_FALSE(Le_data(ruim)) << ruim;
}

TEST(AtualizacaoNotificacao, SoAceitaOQueAChaveAssinou) {
    teste::ReleaseTeste release;
    release.escreve("libVeluneSkt.so", "x");
    release.publica("2026-12-01");
    const std::string texto = le_arquivo(release.pasta() / nome_notificacao);
    const Notificacao n = Le_notificacao(texto, release.chave_publica());
    EXPECT_EQ(n.data(CampoData::Dll).data, (db::Data{2026, 12, 1}));
    // Only the library was published, so the picture carries the date that also stands for never
    // installed and cannot look newer than anything.
    EXPECT_EQ(n.data(CampoData::Imagem).data, (db::Data{1899, 12, 30})) << "a file never published";
    ASSERT_NE(n.arquivo("libVeluneSkt.so"), nullptr);
    EXPECT_EQ(n.arquivo("libVeluneSkt.so")->tamanho, 1);

    std::string adulterada = texto;
    // The 17 characters are "DT_DLL=" plus a ten-character date. The text stays well formed with
    // just the year changed, so it has to be the signature that refuses it. If the line were not
    // found, replace() would throw instead of letting the test pass on unaltered text.
    adulterada.replace(adulterada.find("DT_DLL=2026-12-01"), 17, "DT_DLL=2027-12-01");
    EXPECT_THROW(Le_notificacao(adulterada, release.chave_publica()), ErroNotificacao);
    // A properly generated key that simply is not the one the release was signed with.
    const std::string outra_chave = Gera_chaves(release.raiz().parent_path() / "outra.pem");
    EXPECT_THROW(Le_notificacao(texto, outra_chave), ErroNotificacao);
    // Keeps everything before the signature line: the content is intact but nothing vouches for
    // it.
    EXPECT_THROW(Le_notificacao(texto.substr(0, texto.find("ASSINATURA=")), release.chave_publica()), ErroNotificacao);
    EXPECT_THROW(Le_notificacao(texto, ""), ErroNotificacao) << "no key configured: nothing is trusted";
}

TEST_F(Atualizacao, DatasIguaisNaoBaixamNada) {
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    const Notificacao& n = v.Verifica();
    EXPECT_FALSE(Ha_versao_nova(em_dia, n));
    // The notification is fetched and kept even when it announces nothing new; baixados() leaves
    // it out, so the list below can still be empty.
    EXPECT_TRUE(fs::exists(instalacao / nome_notificacao));
    EXPECT_TRUE(baixados().empty());
}

TEST_F(Atualizacao, SoABibliotecaMaisNovaBaixaSoABiblioteca) {
    release.escreve("libVeluneSkt.so", "biblioteca mais nova ainda");
    // Only the library's content changed before this second publication. The other three dates are
    // expected to stay at 1 December, or their files would be downloaded too.
    release.publica("2026-12-10 09:00:00");
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    ASSERT_TRUE(Ha_versao_nova(em_dia, v.Verifica()));
    Progresso progresso;
    v.Baixa(em_dia, progresso);
    // Saved under the .nll name, so that the library in use is not overwritten by the download
    // itself.
    EXPECT_EQ(baixados(), std::vector<std::string>{"libVeluneSkt.nll"});
    EXPECT_EQ(le_arquivo(instalacao / "libVeluneSkt.nll"), "biblioteca mais nova ainda");
    EXPECT_EQ(progresso.arquivos, std::vector<std::string>{"libVeluneSkt.so"});
    // The length of "biblioteca mais nova ainda", so the last report covers the whole file.
    EXPECT_EQ(progresso.ultimo, 26);
    EXPECT_EQ(progresso.fins, 1);
}

TEST_F(Atualizacao, DataDaImagemVaziaBaixaAImagemEOsProgramasSaemExecutaveis) {
    DatasInstaladas instaladas = em_dia;
    // An empty date counts as never installed. Together with the November date below, it leaves
    // two files outdated while the launcher and the library stay level.
    instaladas[static_cast<std::size_t>(CampoData::Imagem)].reset();
    instaladas[static_cast<std::size_t>(CampoData::Aplicativo2)] = db::Data{2026, 11, 1};
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    v.Verifica();
    Progresso progresso;
    v.Baixa(instaladas, progresso);
    EXPECT_EQ(baixados(), (std::vector<std::string>{"Imagem/Inicial.nmp", "atualiza_quiral"}));
    // Sizes are listed in download order, the program before the picture, unlike the sorted names
    // above. 14 is the length of "BM imagem nova".
    EXPECT_EQ(progresso.tamanhos, (std::vector<int64_t>{300000, 14})) << "the bar's maximum is the published size";
    EXPECT_EQ(progresso.ultimo, 14);
    const auto p = fs::status(instalacao / "atualiza_quiral").permissions();
    // The launcher has to start this file after the swap, so the download must set the execute
    // bit; a transfer carries only the bytes.
    EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none);
}

// A missing or malformed key is told as such, before anything is fetched.
TEST_F(Atualizacao, SemChaveValidaNadaEBaixado) {
    const std::string chave = release.chave_publica();
    // The last one is a real key without its final four characters: made of the right characters,
    // but incomplete.
    for (const std::string& ruim : {std::string(), std::string("nao e base64!"), chave.substr(0, chave.size() - 4)}) {
        ServidorAtualizacao servidor = release.servidor();
        servidor.chave_publica = ruim;
        VerificacaoAtualizacao v(servidor, instalacao);
        EXPECT_THROW(v.Verifica(), ErroChaveAtualizacao) << ruim;
        EXPECT_FALSE(fs::exists(instalacao / nome_notificacao)) << ruim;
    }
    // The uncut key is accepted, so the refusals above come from the damage and not from the key
    // pair.
    EXPECT_TRUE(Chave_publica_valida(chave));
}

TEST_F(Atualizacao, CadaEtapaFalhaComASuaCausa) {
    // The blocks below copy this and spoil a single field, so each failure has one possible cause.
    ServidorAtualizacao servidor = release.servidor();
    {
        ServidorAtualizacao fechado = servidor;
        fechado.porta = teste::porta_fechada();
        VerificacaoAtualizacao v(fechado, instalacao);
        try {
            v.Verifica();
            ADD_FAILURE() << "an unreachable server was reached";
        } catch (const ErroAtualizacao& e) {
            EXPECT_EQ(e.etapa(), Etapa::Conexao);
        }
    }
    {
        ServidorAtualizacao senha_errada = servidor;
        senha_errada.senha = "errada";
        VerificacaoAtualizacao v(senha_errada, instalacao);
        try {
            v.Verifica();
            ADD_FAILURE();
        } catch (const ErroAtualizacao& e) {
            // A refused login belongs to the same stage as a server that cannot be reached.
            EXPECT_EQ(e.etapa(), Etapa::Conexao);
        }
    }
    // Each case spoils a release that has just been published and names the stage where the check
    // must stop.
    struct Caso {
        std::function<void()> prepara;
        Etapa etapa;
    } casos[] = {
        {[&] { fs::remove(release.pasta() / nome_notificacao); }, Etapa::Notificacao},
        {[&] {
             // Signed and well formed, but without the picture's date.
             std::string texto = le_arquivo(release.pasta() / nome_notificacao);
             // The body is everything before the signature line, which is the part that gets
             // signed again below.
             std::string corpo = texto.substr(0, texto.find("ASSINATURA="));
             const auto linha = corpo.find("DT_IMAGEM=");
             // The + 1 takes the line break too, so no blank line is left where the date was.
             corpo.erase(linha, corpo.find('\n', linha) - linha + 1);
             // Signed with the release's own key, so the signature is good and the missing date is
             // the only thing left to refuse.
             teste::grava_arquivo(release.pasta() / nome_notificacao,
                                  Com_assinatura(corpo, Assina(corpo, release.chave_privada())));
         },
         Etapa::Leitura},
        {[&] {
             std::string texto = le_arquivo(release.pasta() / nome_notificacao);
             // Here the text is changed without signing it again: the same stage as the case
             // above, reached through the signature. The 11 characters are "DT_DLL=" and the year.
             texto.replace(texto.find("DT_DLL=2026"), 11, "DT_DLL=2099");
             teste::grava_arquivo(release.pasta() / nome_notificacao, texto);
         },
         Etapa::Leitura},
        {[&] { fs::rename(release.raiz() / "notificacao", release.raiz() / "outra"); }, Etapa::Pasta},
    };
    // The order matters: the last case renames the folder on the server and nothing renames it
    // back, so a new case has to go before it.
    for (const auto& c : casos) {
        // Removing and publishing again undoes what the previous case did to the notification.
        fs::remove(release.pasta() / nome_notificacao);
        release.publica("2026-12-01 08:00:00");
        c.prepara();
        VerificacaoAtualizacao v(servidor, instalacao);
        try {
            v.Verifica();
            ADD_FAILURE() << "stage " << static_cast<int>(c.etapa) << " passed";
        } catch (const ErroAtualizacao& e) {
            EXPECT_EQ(e.etapa(), c.etapa) << e.what();
        }
    }
    // The \r separates the general sentence from the cause.
    EXPECT_EQ(Mensagem_etapa(Etapa::Pasta).toStdString(),
              "Não foi possível verificar a existência de atualização de versão.\rDiretório não localizado.");
}

TEST_F(Atualizacao, ArquivoAdulteradoNoServidorERecusadoSemDeixarNadaATrocar) {
    // The main program on the server no longer matches what was signed; the launcher before it
    // in download order is fine.
    release.escreve("atualiza_quiral", std::string(299999, 'z') + "!");   // same size, other bytes

    // Three fields are behind and the picture is current, so the run stops at the main program
    // with the launcher already received and the library still to come.
    DatasInstaladas velhas{db::Data{2026, 1, 1}, db::Data{2026, 1, 1}, db::Data{2026, 1, 1}, dia};
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    v.Verifica();
    Progresso progresso;
    try {
        v.Baixa(velhas, progresso);
        ADD_FAILURE() << "a file that does not match its digest was accepted";
    } catch (const ErroReleaseRecusada& e) {
        // The content is checked during the download, so the refusal belongs to that stage
        // although the notification itself was read without trouble.
        EXPECT_EQ(e.etapa(), Etapa::Atualizacao);
        EXPECT_TRUE(e.mensagem().startsWith("A atualização de versão foi recusada.\rO arquivo atualiza_quiral"))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(baixados(), std::vector<std::string>{}) << "the launcher checked before it goes too: nothing to swap";

    // A longer file is cut off as soon as it passes the published size.
    release.escreve("atualiza_quiral", std::string(900000, 'z'));
    // A new check reads the notification again; it still promises 300000 bytes, a third of what
    // the server now holds.
    VerificacaoAtualizacao v2(release.servidor(), instalacao);
    v2.Verifica();
    EXPECT_THROW(v2.Baixa(velhas, progresso), ErroReleaseRecusada);
    // progresso is shared with the first run, which could not report more than 300000 bytes, so a
    // value of 900000 could come only from this longer file.
    EXPECT_LT(progresso.ultimo, 900000);
    EXPECT_FALSE(fs::exists(instalacao / "atualiza_quiral"));
    // The cut leaves a partial file behind at first, and that has to be removed as well.
    EXPECT_FALSE(fs::exists(instalacao / "atualiza_quiral.parcial"));
}

}  // namespace
}  // namespace atualizacao

namespace atualizacao {
namespace {

// A later file that fails takes the files of the release already checked with it.
TEST_F(Atualizacao, VersaoEntraInteiraOuNaoEntra) {
    constexpr db::Data janeiro{2026, 1, 1};
    // Every field is behind, so all four files are needed and three have been checked by the time
    // the picture fails.
    const DatasInstaladas velhas{janeiro, janeiro, janeiro, janeiro};
    struct Caso {
        const char* nome;
        std::function<void()> estraga;
    } casos[] = {
        {"missing on the server", [&] { fs::remove(release.pasta() / "Inicial.bmp"); }},
        {"other bytes", [&] { release.escreve("Inicial.bmp", "BM imagem trocada"); }},
    };
    for (const auto& c : casos) {
        // Restores the picture that the previous case removed or replaced, so that the release is
        // published whole each time.
        release.escreve("Inicial.bmp", "BM imagem nova");
        release.publica("2026-12-01 08:00:00");
        // Runs after the publication, so the signed notification still describes the good picture.
        c.estraga();
        VerificacaoAtualizacao v(release.servidor(), instalacao);
        v.Verifica();
        Progresso progresso;
        EXPECT_THROW(v.Baixa(velhas, progresso), ErroAtualizacao) << c.nome;
        // Four starts are reported even when the picture is missing on the server, which shows
        // that the failure came at the fourth file and not before.
        EXPECT_EQ(progresso.arquivos.size(), 4u) << c.nome << ": the picture comes last";
        EXPECT_EQ(baixados(), std::vector<std::string>{}) << c.nome;
    }
    // The notification's signature broken: refused, and said so.
    const std::string texto = le_arquivo(release.pasta() / nome_notificacao);
    std::string adulterada = texto;
    adulterada.replace(adulterada.find("DT_DLL=2026"), 11, "DT_DLL=2099");
    teste::grava_arquivo(release.pasta() / nome_notificacao, adulterada);
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    try {
        v.Verifica();
        ADD_FAILURE() << "a notification the key did not sign was read";
    } catch (const ErroReleaseRecusada& e) {
        // CadaEtapaFalhaComASuaCausa catches this same alteration as ErroAtualizacao, so the
        // refusal type has to remain derived from it.
        EXPECT_EQ(e.etapa(), Etapa::Leitura);
        EXPECT_EQ(e.mensagem().toStdString(),
                  "A atualização de versão foi recusada.\rA assinatura da notificação de versão não confere com "
                  "a chave pública configurada: o que o servidor publicou pode ter sido adulterado.");
    }
}

// Links planted in the install folder under the download's names (partial, final, the
// picture's folder): nothing is written through them, and none is left in place.
TEST_F(Atualizacao, LinksPlantadosNaoDesviamODownload) {
    // A sibling of the install folder, out of reach of TearDown, which is why the test removes it
    // itself at the end.
    const fs::path fora = instalacao.parent_path() / (instalacao.filename().string() + "-fora");
    fs::create_directories(fora / "imagens");
    teste::grava_arquivo(fora / "alvo", "original");
    // "alvo" and "imagens" exist; the other targets do not. A write that followed one of those
    // links would create its target, and the listing of fora would show it.
    const std::vector<std::pair<std::string, fs::path>> links{
        {"atualiza_quiral.parcial", fora / "alvo"},
        {"libVeluneSkt.nll.parcial", fora / "biblioteca"},
        {"libVeluneSkt.nll", fora / "biblioteca-final"},
        {"Quiral.parcial", fora / "lancador"},
        {std::string(nome_notificacao) + ".parcial", fora / "notificacao"},
        {"Imagem", fora / "imagens"},
    };
    for (const auto& [nome, alvo] : links) fs::create_symlink(alvo, instalacao / nome);

    constexpr db::Data janeiro{2026, 1, 1};
    const DatasInstaladas velhas{janeiro, janeiro, janeiro, janeiro};
    VerificacaoAtualizacao v(release.servidor(), instalacao);
    v.Verifica();
    Progresso progresso;
    v.Baixa(velhas, progresso);

    // An existing target is the other danger: following the link would replace its content without
    // adding any name to the folder.
    EXPECT_EQ(le_arquivo(fora / "alvo"), "original");
    std::vector<std::string> de_fora;
    for (const auto& e : fs::recursive_directory_iterator(fora)) de_fora.push_back(e.path().filename().string());
    std::ranges::sort(de_fora);
    // The listing is recursive, so it also shows that "imagens" stayed empty and the picture did
    // not go there.
    EXPECT_EQ(de_fora, (std::vector<std::string>{"alvo", "imagens"}));
    // The iterator does not enter linked folders, and is_symlink() asks about the entry itself.
    // Imagem must therefore have become a real folder.
    for (const auto& e : fs::recursive_directory_iterator(instalacao))
        EXPECT_FALSE(e.is_symlink()) << e.path();
    EXPECT_EQ(baixados(),
              (std::vector<std::string>{"Imagem/Inicial.nmp", "Quiral", "atualiza_quiral", "libVeluneSkt.nll"}));
    EXPECT_EQ(le_arquivo(instalacao / "libVeluneSkt.nll"), "biblioteca nova");
    EXPECT_EQ(le_arquivo(instalacao / "atualiza_quiral"), std::string(300000, 'z'));
    fs::remove_all(fora);
}

// A server that sends a couple of bytes a second: the file's deadline (short here) ends the
// download, and nothing is left to swap.
TEST_F(Atualizacao, ServidorQueGotejaEsgotaOPrazoDoArquivo) {
    // 1000 bytes at about two a second would need over eight minutes.
    release.escreve("libVeluneSkt.so", std::string(1000, 'b'));
    release.publica("2026-12-10 09:00:00");
    ServidorAtualizacao servidor = release.servidor(2);
    // For the library this gives 5 s plus 1000 / 1,000,000 s, or 5.001 s. With a rate this high,
    // the size adds almost nothing and the base decides.
    servidor.prazo = {std::chrono::seconds(5), 1'000'000};   // the notification comes within it
    VerificacaoAtualizacao v(servidor, instalacao);
    ASSERT_TRUE(Ha_versao_nova(em_dia, v.Verifica()));
    Progresso progresso;
    try {
        v.Baixa(em_dia, progresso);
        ADD_FAILURE() << "the trickle was waited for";
    } catch (const ErroAtualizacao& e) {
        EXPECT_EQ(e.etapa(), Etapa::Atualizacao);
        // The stage is shared by other download failures, so the text is what identifies the
        // expired deadline.
        EXPECT_NE(std::string(e.what()).find("tempo esgotado"), std::string::npos) << e.what();
    }
    // Confirms that the transfer was really cut short and did not finish in time.
    EXPECT_LT(progresso.ultimo, 1000);
    EXPECT_EQ(baixados(), std::vector<std::string>{});
}

// The installed release's times come from its signed notification kept in the install folder,
// for the days PARAM holds; anything else leaves the days alone.
TEST_F(Atualizacao, HorasDaVersaoInstaladaVemDaNotificacaoRegistrada) {
    // One field for each outcome: the day of the record, the day before it, and no date at all.
    const DatasInstaladas dias{dia, db::Data{2026, 11, 30}, dia, std::nullopt};
    // Reads through the optional without checking it, so it may be used only for the fields that
    // hold a date.
    const auto valor = [](const DatasInstaladas& d, CampoData c) { return d[static_cast<std::size_t>(c)]->valor; };
    EXPECT_EQ(valor(Com_horas_registradas(dias, instalacao, release.chave_publica()), CampoData::Aplicativo1).hora,
              (db::Hora{23, 59, 59, 9999})) << "no record: the whole day";

    // Puts the record in place by hand: the fixture's notification, signed and dated 1 December
    // 08:00, under the name kept for the installed release.
    fs::copy_file(release.pasta() / nome_notificacao, instalacao / nome_notificacao_instalada);
    const DatasInstaladas com_horas = Com_horas_registradas(dias, instalacao, release.chave_publica());
    // The day agrees with the record, so the whole-day value gives way to the published 08:00.
    // From then on a release at 15:00 that day counts as newer.
    EXPECT_EQ(valor(com_horas, CampoData::Aplicativo1), (db::DataHora{dia, {8, 0, 0, 0}}));
    EXPECT_EQ(valor(com_horas, CampoData::Aplicativo2), (db::DataHora{{2026, 11, 30}, {23, 59, 59, 9999}}))
        << "another day than the record's";
    // The record does not fill in a date that PARAM lacks; the picture still counts as never
    // installed.
    EXPECT_FALSE(com_horas[static_cast<std::size_t>(CampoData::Imagem)]);

    const std::string outra_chave = Gera_chaves(release.raiz().parent_path() / "outra.pem");
    // A record signed by another key is ignored without an exception, and the result is the same
    // as with no record.
    EXPECT_EQ(valor(Com_horas_registradas(dias, instalacao, outra_chave), CampoData::Aplicativo1).hora,
              (db::Hora{23, 59, 59, 9999})) << "a record the key did not sign";
}

TEST(AtualizacaoPrazo, BaseMaisOTamanhoNaTaxaMinima) {
    const PrazoDownload padrao;
    EXPECT_EQ(padrao.para(0), std::chrono::seconds(120));
    // The default is 120 s plus one second for each 4096 bytes: 40960 / 4096 = 10, so 130 s.
    EXPECT_EQ(padrao.para(4096 * 10), std::chrono::seconds(130));
    const PrazoDownload curto{std::chrono::seconds(1), 1000};
    // 1 s plus 500 / 1000 s. The half second has to survive, so the division must not round down
    // to whole seconds.
    EXPECT_EQ(curto.para(500), std::chrono::milliseconds(1500));
}

}  // namespace
}  // namespace atualizacao
