// What a quiralctl command writes to standard error also goes, line by line, to the
// installation's log file, so that a failed night job can be read the next morning.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace quiralctl {

class ErroRegistrado : public std::streambuf {
public:
    ErroRegistrado(std::ostream& destino, std::string comando);
    ~ErroRegistrado() override;
    ErroRegistrado(const ErroRegistrado&) = delete;
    ErroRegistrado& operator=(const ErroRegistrado&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void registra_linha();

    std::ostream& destino_;
    std::string origem_;
    std::string linha_;
};

}  // namespace quiralctl
