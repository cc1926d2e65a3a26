/*
 * Creates the master end of a pseudo-terminal, unlocks the slave device and keeps its path for a
 * client to open. The descriptor is non-blocking and lives as long as the object; a failure to
 * create, unlock or name the device throws.
 */
#include "simulador/modem/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace simulador::modem {

namespace {
[[noreturn]] void falha(const char* o_que) { throw std::system_error(errno, std::generic_category(), o_que); }
}  // namespace

PseudoTerminal::PseudoTerminal() {
    mestre_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (mestre_ < 0) falha("posix_openpt");
    if (grantpt(mestre_) != 0 || unlockpt(mestre_) != 0) {
        // close may change errno, so the cause is kept for falha. The close is needed here because
        // a constructor that throws never gets its destructor run.
        int e = errno;
        close(mestre_);
        errno = e;
        falha("grantpt/unlockpt");
    }
    char nome[128];
    if (ptsname_r(mestre_, nome, sizeof nome) != 0) {
        int e = errno;
        close(mestre_);
        errno = e;
        falha("ptsname");
    }
    caminho_ = nome;
    // Raw from the start: with the default echo the line would bounce our output back.
    termios t{};
    if (tcgetattr(mestre_, &t) == 0) {
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(mestre_, TCSANOW, &t);
    }
}

PseudoTerminal::~PseudoTerminal() { close(mestre_); }

int PseudoTerminal::velocidade() const {
    static const std::pair<speed_t, int> tabela[] = {
        {B110, 110},     {B300, 300},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},
        {B9600, 9600},   {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
        {B230400, 230400}};
    termios t{};
    // On Linux both ends share one termios, so reading it through the master gives the speed set
    // by the client.
    if (tcgetattr(mestre_, &t) != 0) return 9600;
    speed_t v = cfgetospeed(&t);
    // The B constants are codes and need not equal the rate, hence the table; a speed not in it
    // counts as 9600.
    for (auto [constante, bits] : tabela)
        if (constante == v) return bits;
    return 9600;
}

}  // namespace simulador::modem
