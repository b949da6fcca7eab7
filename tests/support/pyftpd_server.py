"""A pyftpdlib server for the tests, on 127.0.0.1.

Binds the control port the system gives it and prints "LISTENING <port>" once it
accepts connections; everything it logs goes to stderr. Started by the
PyftpdlibServer fixture with Debian's /usr/bin/python3.
"""

import argparse
import asynchat
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def without_close_notify(base):
    """base, its downloads ending without TLS's close notify."""
    class UnnotifiedRetrDTPHandler(base):
        def close(self):
            if self.cmd == "RETR":
                # Not established, the TLS layer is not shut down: the socket just closes.
                self._ssl_established = False
            super().close()
    return UnnotifiedRetrDTPHandler


def raw_names(base):
    """base, with names on the wire in the bytes they have on disk, UTF-8 or
    not, as vsftpd has them: in listings, in commands and in replies."""
    class RawNamesHandler(base):
        unicode_errors = "surrogateescape"

        def push(self, s):
            asynchat.async_chat.push(self, s.encode("utf8", self.unicode_errors))
    return RawNamesHandler


def named_accounts(base, owner, group):
    """base, listing every entry with the given owner and group names (either
    may hold blanks), as servers on Windows and Cygwin list theirs."""
    class NamedAccountsFS(base):
        def get_user_by_uid(self, uid):
            return owner or super().get_user_by_uid(uid)

        def get_group_by_gid(self, gid):
            return group or super().get_group_by_gid(gid)
    return NamedAccountsFS


class LinkFollowingFS(AbstractedFS):
    """Lists a link as what it leads to, and names a folder entered through a
    link by the path it has, as servers that resolve links do."""
    lstat = AbstractedFS.stat

    def chdir(self, path):
        super().chdir(os.path.realpath(path))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--tls", action="store_true",
                        help='explicit TLS ("AUTH TLS"), neither control nor data protection required')
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--passive-min", type=int, default=0)
    parser.add_argument("--passive-max", type=int, default=0)
    parser.add_argument("--bandwidth", type=int, default=0,
                        help="bytes a second each data connection may carry, both ways")
    parser.add_argument("--port", type=int, default=0, help="the control port; 0: one the system gives")
    parser.add_argument("--read-only", action="store_true", help="the user may list and fetch, not store")
    parser.add_argument("--retr-without-close-notify", action="store_true",
                        help="a protected download's data connection ends at TCP level, without TLS's close "
                             "notify, and \"226\" follows as after a whole transfer")
    parser.add_argument("--follow-links", action="store_true",
                        help="list a link as what it leads to; in a folder entered through a link, report its own path")
    parser.add_argument("--idle-timeout", type=int, default=0,
                        help='seconds an idle session lasts before "421"; 0: the server\'s own')
    parser.add_argument("--owner", default="", help="the owner every entry is listed with")
    parser.add_argument("--group", default="", help="the group every entry is listed with")
    args = parser.parse_args()

    logging.basicConfig(stream=sys.stderr, level=logging.DEBUG,
                        format="%(asctime)s %(levelname)s %(message)s")

    if args.follow_links:
        args.root = os.path.realpath(args.root)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr" if args.read_only else "elradfmwMT")

    if args.tls:
        handler = raw_names(TLS_FTPHandler)
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = False
        handler.tls_data_required = False
        # Load the certificate now, so a bad one fails the start, not the first login.
        handler.get_ssl_context()
    else:
        handler = raw_names(FTPHandler)
    handler.authorizer = authorizer
    if args.follow_links:
        handler.abstracted_fs = LinkFollowingFS
    if args.owner or args.group:
        handler.abstracted_fs = named_accounts(handler.abstracted_fs, args.owner, args.group)
    handler.banner = "pyftpdlib test server ready."
    if args.idle_timeout:
        handler.timeout = args.idle_timeout
    if args.bandwidth:
        # A slow data connection, so that a transfer is still running when a test acts on it.
        bases = (TLS_DTPHandler, ThrottledDTPHandler) if args.tls else (ThrottledDTPHandler,)
        throttled = type("ThrottledTestDTPHandler", bases, {})
        throttled.read_limit = args.bandwidth
        throttled.write_limit = args.bandwidth
        handler.dtp_handler = throttled
    if args.tls and args.retr_without_close_notify:
        handler.dtp_handler = without_close_notify(handler.dtp_handler)
    if args.passive_min:
        handler.passive_ports = range(args.passive_min, args.passive_max + 1)

    server = FTPServer(("127.0.0.1", args.port), handler)
    print("LISTENING %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
