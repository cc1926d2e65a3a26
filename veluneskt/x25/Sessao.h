#pragma once
// The library's one X.25 session: at most one open call, shared by ConectarX25, ConsultaX25
// and CancelarDiscagemX25 (which comes from another thread). The call stays open between the
// consultations of a lot and is hung up after a while without use.
#include "veluneskt/x25/Cancelamento.h"
#include "veluneskt/x25/LinhaX25.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velune::x25 {

class Sessao {
public:
    Sessao() = default;
    ~Sessao();

    std::string conectar(const std::vector<std::string>& args12);
    std::string consulta(const std::string& requisicao);
    void cancelar();

private:
    // Holds the operation lock; a cancel raised meanwhile is consumed when it ends.
    class Operacao;

    void desliga(bool cortes);   // with operacao_ held
    void marca_atividade(bool aberta);
    void vigia();

    std::mutex operacao_;        // one dial, consultation or hang-up at a time
    Cancelamento cancelamento_;
    std::unique_ptr<LinhaX25> linha_;

    // Idle hang-up, watched by its own thread.
    std::mutex estado_;
    std::condition_variable mudou_;
    bool aberta_ = false;
    bool encerrando_ = false;
    std::chrono::milliseconds ociosidade_{0};
    Relogio::time_point ultima_atividade_{};
    std::thread vigia_;
};

}  // namespace velune::x25
