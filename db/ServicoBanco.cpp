/*
 * Runs backup and restore through Firebird's services manager. The constructor attaches once; each
 * operation then builds a parameter block and gives it to executa, which starts the action and
 * reads its output to the end. An action can fail through an exception or through an output line,
 * and both reach the caller as ErroBanco. The attachment is kept between operations and replaced
 * after an exception.
 */
#include "db/ServicoBanco.h"

#include "db/MotorBanco.h"
#include "db/OrientacaoErro.h"
#include "db/StatusFirebird.h"

#include <ibase.h>

#include <vector>

namespace db {
namespace {

using Firebird::IXpbBuilder;

// The builder owns the bytes, so they are copied before dispose destroys it. The pointer xpb must
// not be used after this call.
std::vector<unsigned char> buffer(IXpbBuilder* xpb, Firebird::ThrowStatusWrapper* st) {
    const unsigned char* b = xpb->getBuffer(st);
    std::vector<unsigned char> r(b, b + xpb->getBufferLength(st));
    xpb->dispose();
    return r;
}

// The service's own report of a failure comes as an output line.
bool linha_de_erro(const std::string& linha) {
    return linha.find("ERROR:") != std::string::npos;
}

}  // namespace

struct ServicoBanco::Impl {
    StatusFb st;
    // Null means not attached; backup and restaura test this before starting.
    Firebird::IService* servico = nullptr;
    std::string nome;                       // "service_mgr" or "host:service_mgr"
    std::vector<unsigned char> parametros;  // the attachment's SPB

    // Expects servico to be null, since an attachment still held would be overwritten and lost.
    // The provider is needed only for the call and is released on both paths.
    void anexa() {
        protege([&] {
            auto* prov = mestre()->getDispatcher();
            try {
                servico = prov->attachServiceManager(&st, nome.c_str(), static_cast<unsigned>(parametros.size()),
                                                     parametros.data());
            } catch (...) {
                prov->release();
                throw;
            }
            prov->release();
        });
    }

    void solta() noexcept {
        if (!servico) return;
        try {
            servico->detach(&st);
        } catch (const Firebird::FbException&) {
            // A successful detach gives up the interface by itself; after a failed one the
            // reference is still ours to drop.
            servico->release();
        }
        servico = nullptr;
    }

    // Starts the action and reads its lines until the service says there are no more.
    void executa(const std::vector<unsigned char>& inicio, const AoLer& ao_ler) {
        std::string erro;
        try {
            protege([&] {
                servico->start(&st, static_cast<unsigned>(inicio.size()), inicio.data());
                const unsigned char pedido[] = {isc_info_svc_line};
                std::vector<unsigned char> resposta(16 * 1024);
                for (;;) {
                    servico->query(&st, 0, nullptr, sizeof pedido, pedido, static_cast<unsigned>(resposta.size()),
                                   resposta.data());
                    const unsigned char* p = resposta.data();
                    if (*p != isc_info_svc_line) break;
                    // An answer is the item tag, a two-byte length with the low byte first, and
                    // the text. Length bytes 2C 01 mean 300 characters starting at p + 3.
                    const auto tamanho = static_cast<unsigned>(isc_portable_integer(p + 1, 2));
                    if (tamanho == 0) break;   // the end of the output: the action is over
                    std::string linha(reinterpret_cast<const char*>(p + 3), tamanho);
                    // Only the first error line is kept, but reading goes on so that the action
                    // runs to its end and ao_ler receives the remaining lines.
                    if (linha_de_erro(linha) && erro.empty()) erro = linha;
                    if (ao_ler) ao_ler(linha);
                }
            });
        } catch (const ErroBanco&) {
            // The failed action may still hold this attachment ("service is busy"): the next
            // action gets a fresh one.
            solta();
            try {
                anexa();
            } catch (const ErroBanco&) {
                // The action's own error is the one worth passing on; the next call reports this.
            }
            // The inner handler has ended by now, so this rethrows the action's error and not the
            // one from anexa. If anexa failed, servico is null and the next operation tries again.
            throw;
        }
        if (erro.empty()) return;
        if (const char* orientacao = orientacao_da_linha_servico(erro.c_str()))
            throw ErroBanco(std::string(orientacao) + "\n\n" + erro, 0, 0);
        throw ErroBanco(erro, 0, 0);
    }
};

ServicoBanco::ServicoBanco(const std::string& servidor, const ContaServico& conta) : impl_(std::make_unique<Impl>()) {
    // Has to run before the first call to the client library, which reads the engine root from the
    // environment then.
    prepara_motor();
    auto& st = impl_->st;
    impl_->parametros = protege([&] {
        auto* spb = mestre()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(&st, isc_spb_user_name, conta.usuario.c_str());
        // Without a password the item is left out altogether, which differs from sending an empty
        // one.
        if (conta.senha) spb->insertString(&st, isc_spb_password, conta.senha->c_str());
        return buffer(spb, &st);
    });
    // An empty servidor selects the local services manager; "srv" gives "srv:service_mgr".
    impl_->nome = servidor.empty() ? "service_mgr" : servidor + ":service_mgr";
    impl_->anexa();
}

ServicoBanco::~ServicoBanco() { impl_->solta(); }

void ServicoBanco::backup(const std::string& banco, const std::string& arquivo, const AoLer& ao_ler) {
    if (!impl_->servico) impl_->anexa();   // a re-attachment after a failure did not succeed
    auto& st = impl_->st;
    const auto inicio = protege([&] {
        auto* spb = mestre()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        spb->insertTag(&st, isc_action_svc_backup);
        // The service opens both paths itself, so they must be valid on the machine where it runs.
        spb->insertString(&st, isc_spb_dbname, banco.c_str());
        spb->insertString(&st, isc_spb_bkp_file, arquivo.c_str());
        spb->insertTag(&st, isc_spb_verbose);
        return buffer(spb, &st);
    });
    impl_->executa(inicio, ao_ler);
}

void ServicoBanco::restaura(const std::string& arquivo, const std::string& banco, const AoLer& ao_ler) {
    if (!impl_->servico) impl_->anexa();
    auto& st = impl_->st;
    const auto inicio = protege([&] {
        auto* spb = mestre()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        spb->insertTag(&st, isc_action_svc_restore);
        spb->insertString(&st, isc_spb_bkp_file, arquivo.c_str());
        spb->insertString(&st, isc_spb_dbname, banco.c_str());
        // Create mode refuses to restore over an existing database file.
        spb->insertInt(&st, isc_spb_options, isc_spb_res_create);
        spb->insertTag(&st, isc_spb_verbose);
        return buffer(spb, &st);
    });
    impl_->executa(inicio, ao_ler);
}

std::string Caminho_no_servidor(const std::string& nome_banco) {
    // Cutting at the first colon keeps a drive letter: "srv:C:\x.fdb" gives "C:\x.fdb". A name
    // with no colon is returned unchanged.
    const auto dois_pontos = nome_banco.find(':');
    return dois_pontos == std::string::npos ? nome_banco : nome_banco.substr(dois_pontos + 1);
}

}  // namespace db
