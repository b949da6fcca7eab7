"""A stand-in for the maker's web service over HTTPS, on 127.0.0.1.

Binds the port the system gives it and prints "LISTENING <port>" once it
accepts connections. What each path answers is read, at every request, from
the scenario file the test writes (a JSON object of path -> scenario, a path
with its query answering that target before the path does); every
request is appended to the log file as one JSON line before it is answered.
Started by the WebService fixture with Debian's /usr/bin/python3; standard
library only.

A scenario: status, headers (object), body (text) or bodySize (that many
bytes of the pattern i % 251), repeat (the body that many times over), chunk
(bytes a write) and pauseMs (between writes), noLength (no Content-Length:
sent in chunked encoding), closeDelimited (neither a length nor chunks: the
body ends where the connection is closed), cutAfter (the connection closed
after that many bytes, the full length announced unless the body is
close-delimited), delayMs (before anything is answered), gzip (the body sent
compressed, with its compressed length).

A POST's body is logged whole (base64). When it is a multipart form body,
the log also holds the verdict on its framing ("ok" or what is wrong: bytes
before the first delimiter, a delimiter line without CR LF, anything after the
closing delimiter, the boundary inside a value, a name not quoted or holding a
quote or line end) and its fields in order.
"""

import argparse
import base64
import gzip
import http.server
import json
import os
import re
import ssl
import sys
import threading
import time


def pattern(size):
    return bytes(i % 251 for i in range(size))


PART = re.compile(rb'Content-Disposition: form-data; name="([^"\r\n]*)"\r\n\r\n(.*)', re.DOTALL)


def multipart_verdict(content_type, body):
    """(verdict, fields) of a multipart form body; None for any other body."""
    prefix = "multipart/form-data; boundary="
    if not content_type or not content_type.startswith(prefix):
        return None
    boundary = content_type[len(prefix):].encode("utf-8")
    if not boundary or boundary.startswith(b'"'):
        return ("boundary missing or quoted", [])
    delimiter = b"--" + boundary
    closing = delimiter + b"--"
    if not body.startswith(delimiter + b"\r\n"):
        return ("the body does not begin with a delimiter line ended by CR LF", [])
    if not body.endswith(b"\r\n" + closing):
        return ("the body does not end with CR LF and the closing delimiter", [])
    inner = body[len(delimiter) + 2:len(body) - len(closing) - 2]
    parts = inner.split(b"\r\n" + delimiter + b"\r\n")
    if body.count(boundary) != len(parts) + 1:
        return ("the boundary occurs inside a value", [])
    fields = []
    for part in parts:
        match = PART.fullmatch(part)
        if not match:
            return ("a part is not a quoted Content-Disposition line, an empty line and a value", [])
        fields.append([match.group(1).decode("utf-8"), match.group(2).decode("utf-8")])
    return ("ok", fields)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        sys.stderr.write("%s\n" % (format % args))

    def do_GET(self):
        self.answer()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.posted = self.rfile.read(length)
        self.answer()

    def do_HEAD(self):
        self.answer()

    def scenario(self):
        path = self.path.split("?", 1)[0]
        try:
            with open(self.server.scenario_file, encoding="utf-8") as f:
                scenarios = json.load(f)
        except FileNotFoundError:
            scenarios = {}
        # A scenario for the whole target (path and query) wins over its path's.
        if self.path in scenarios:
            return scenarios[self.path]
        return scenarios.get(path, {"status": 404, "body": "not found"})

    def record(self):
        entry = {"method": self.command, "target": self.path,
                 "headers": [[k, v] for k, v in self.headers.items()]}
        posted = getattr(self, "posted", None)
        if posted is not None:
            entry["body"] = base64.b64encode(posted).decode("ascii")
            verdict = multipart_verdict(self.headers.get("Content-Type"), posted)
            if verdict is not None:
                entry["verdict"], entry["fields"] = verdict
        with self.server.log_lock:
            with open(self.server.log_file, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")
                f.flush()
                os.fsync(f.fileno())

    def answer(self):
        self.record()
        s = self.scenario()
        if s.get("delayMs"):
            time.sleep(s["delayMs"] / 1000.0)
        if "bodySize" in s:
            body = pattern(int(s["bodySize"]))
        else:
            body = s.get("body", "").encode("utf-8") * int(s.get("repeat", 1))
        if s.get("gzip"):
            body = gzip.compress(body)
        self.send_response(int(s.get("status", 200)))
        if s.get("gzip"):
            self.send_header("Content-Encoding", "gzip")
        for name, value in s.get("headers", {}).items():
            self.send_header(name, value)
        if s.get("closeDelimited"):
            self.close_connection = True
        elif s.get("noLength"):
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command == "HEAD":
            return
        sent = body
        if "cutAfter" in s:
            sent = body[:int(s["cutAfter"])]
            self.close_connection = True
        chunk = int(s.get("chunk", 0)) or max(len(sent), 1)
        pause = s.get("pauseMs", 0) / 1000.0
        for start in range(0, len(sent), chunk):
            block = sent[start:start + chunk]
            if s.get("noLength"):
                block = b"%x\r\n" % len(block) + block + b"\r\n"
            self.wfile.write(block)
            self.wfile.flush()
            if pause and start + chunk < len(sent):
                time.sleep(pause)
        if "cutAfter" in s or s.get("closeDelimited"):
            self.connection.shutdown(2)
        elif s.get("noLength"):
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A refused handshake or a client gone is part of the tests.
        sys.stderr.write("connection from %s ended: %s\n" % (client_address, sys.exc_info()[1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--scenarios", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.scenario_file = args.scenarios
    server.log_file = args.log
    server.log_lock = threading.Lock()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    open(args.log, "a").close()
    print("LISTENING %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
