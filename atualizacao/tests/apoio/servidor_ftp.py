#!/usr/bin/python3
"""FTP server for the update tests: serves ROOT on 127.0.0.1 to one user, read only.

Usage: servidor_ftp.py ROOT USER PASSWORD [BYTES_PER_SECOND]
The optional limit slows the release files down (to watch a progress bar move, or to trickle
a few bytes a second); the notification itself always comes at full speed.
Prints the port it listens on as the first line of standard output, then serves until killed
or until standard input closes (so a test that dies does not leave it behind).
"""
import logging
import sys
import threading
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class Limitado(ThrottledDTPHandler):
    def send(self, data):
        if getattr(self.cmd_channel, "sem_limite", False):
            return DTPHandler.send(self, data)
        return super().send(data)


class Atendente(FTPHandler):
    def ftp_RETR(self, file):
        self.sem_limite = os.path.basename(file) == "notificacao.dat"
        return super().ftp_RETR(file)


def main():
    raiz, usuario, senha = sys.argv[1:4]
    logging.basicConfig(level=logging.CRITICAL)
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, senha, raiz, perm="elr")
    Atendente.authorizer = autorizador
    Atendente.banner = "servidor de atualização de teste"
    if len(sys.argv) > 4:
        Limitado.write_limit = int(sys.argv[4])
        Atendente.dtp_handler = Limitado
    servidor = FTPServer(("127.0.0.1", 0), Atendente)
    print(servidor.address[1], flush=True)

    def vigia():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=vigia, daemon=True).start()
    servidor.serve_forever()


if __name__ == "__main__":
    main()
