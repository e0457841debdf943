#!/usr/bin/python3
"""A read-only FTP server on 127.0.0.1 for the update downloads.

Serves ROOT as the home folder of one account and prints "PORT <n>" once it
listens on a free port. Faults for trying the client:
  --size refuse       SIZE is listed by HELP but refused (502)
  --size absent       SIZE is neither listed nor understood
  --fault KIND:NAME   RETR of a file whose base name is NAME sends half the
                      file, then: "stall" sends nothing more and keeps both
                      connections open; "cut" closes the data connection and
                      replies 426; "short" closes it and replies 226 as if
                      the file had ended; "drop" closes both connections
                      without a reply.
  --rate BYTES        sends at most BYTES per second
Prints "CONNECT" and "CLOSED" as control connections come and go, and "IDLE"
when it ends one that has been idle for --idle seconds. It runs until it is killed or its
standard input closes.
"""

import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class FaultyDTP(DTPHandler):
    rate = 0
    pause = 0.05
    resumer = None

    def use_sendfile(self):
        return False if self.rate else super().use_sendfile()

    def send(self, data):
        if not self.rate:
            return super().send(data)
        # An even flow: a slice every pause instead of bursts.
        sent = super().send(data[: max(1, int(self.rate * self.pause))])
        self.del_channel()
        self.resumer = self.ioloop.call_later(self.pause, self.resume)
        return sent

    def resume(self):
        if not self._closed:
            self.add_channel(events=self.ioloop.WRITE)

    def close(self):
        if self.resumer is not None and not self.resumer.cancelled:
            self.resumer.cancel()
        super().close()

    def close_when_done(self):
        kind = self.cmd_channel.pending_fault
        if not kind:
            return super().close_when_done()
        self.cmd_channel.pending_fault = None
        # Let the first half reach the client before the fault.
        self.ioloop.call_later(0.3, self.fault, kind)

    def fault(self, kind):
        if self._closed:
            return
        if kind == "cut":
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()
        elif kind == "short":
            self._resp = ("226 Transfer complete.", logging.debug)
            self.close()
        elif kind == "drop":
            self.cmd_channel.close()


class Handler(FTPHandler):
    dtp_handler = FaultyDTP
    faults = {}
    refuse_size = False
    pending_fault = None

    def on_connect(self):
        print("CONNECT", flush=True)

    def on_disconnect(self):
        print("CLOSED", flush=True)

    def handle_timeout(self):
        print("IDLE", flush=True)
        super().handle_timeout()

    def ftp_SIZE(self, path):
        if self.refuse_size:
            self.respond("502 SIZE not implemented.")
            return
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        kind = self.faults.get(os.path.basename(file))
        if not kind:
            return super().ftp_RETR(file)
        try:
            with open(file, "rb") as f:
                data = f.read()
        except OSError as err:
            self.respond("550 %s." % err.strerror)
            return
        self.pending_fault = kind
        self.push_dtp_data(data[: len(data) // 2], isproducer=False, cmd="RETR")
        return file


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--size", choices=["refuse", "absent"])
    parser.add_argument("--fault", action="append", default=[])
    parser.add_argument("--idle", type=float, default=300)
    parser.add_argument("--rate", type=int, default=0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    Handler.authorizer = authorizer
    Handler.refuse_size = args.size == "refuse"
    if args.size == "absent":
        Handler.proto_cmds = {k: v for k, v in Handler.proto_cmds.items() if k != "SIZE"}
    Handler.faults = {name: kind for kind, name in (f.split(":", 1) for f in args.fault)}
    Handler.timeout = args.idle
    # A refused log-in is answered after this delay (3 s by default).
    Handler.auth_failed_timeout = 0.2
    FaultyDTP.rate = args.rate

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
