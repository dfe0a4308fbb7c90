"""Local servers for the tests of the network link: HTTPS, and FTP with explicit TLS.

Run by Debian's /usr/bin/python3 (with python3-pyftpdlib and python3-openssl for the FTP side):

    tls_test_servers.py https|ftps --cert C --key K --log L [--answers A] [--root R]

Listens on 127.0.0.1 at a free port and prints "PORT <n>" once it does. Every request (HTTPS:
method, path, query as sent, headers, body) or FTP command is appended to the log file as one JSON
object a line. HTTPS answers come from the JSON file --answers, read again at every request: path
-> {"status": n, "body": text} or {"silent": seconds} (accept, then say nothing). The FTP user
"Trevoclient" logs in without password and sees the folder --root; a folder's file
".listing-order" fixes the order in which its names are listed.

The server ends when its standard input closes (the test that started it is gone) and after
--lifetime seconds at the latest.
"""

import argparse
import json
import logging
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

ORDER_FILE = ".listing-order"


class Listed(str):
    """A name that sorts by its place in the listing order (pyftpdlib sorts NLST listings)."""

    def __new__(cls, name, place):
        listed = str.__new__(cls, name)
        listed.place = place
        return listed

    def __lt__(self, other):
        return self.place < other.place


def append_log(path, entry):
    with open(path, "a", encoding="utf-8") as f:
        f.write(json.dumps(entry) + "\n")


def serve_https(args):
    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            parts = urlsplit(self.path)
            append_log(args.log, {
                "method": "POST",
                "path": parts.path,
                "query": parts.query,
                "headers": {k: v for k, v in self.headers.items()},
                "body": body.decode("latin-1"),
            })
            answers = {}
            if args.answers and os.path.exists(args.answers):
                with open(args.answers, encoding="utf-8") as f:
                    answers = json.load(f)
            answer = answers.get(parts.path)
            if answer is None:
                self.send_error(404)
                return
            if "silent" in answer:
                time.sleep(answer["silent"])
                return
            data = answer.get("body", "").encode("utf-8")
            self.send_response(answer.get("status", 200))
            self.send_header("Content-Type", "text/html; charset=UTF-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *unused):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    server.serve_forever(poll_interval=0.2)


def serve_ftps(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)

    class OrderedFS(AbstractedFS):
        def listdir(self, path):
            names = [n for n in super().listdir(path) if n != ORDER_FILE]
            order_file = os.path.join(path, ORDER_FILE)
            if not os.path.exists(order_file):
                return sorted(names)
            with open(order_file, encoding="utf-8") as f:
                order = [line.strip() for line in f if line.strip()]
            return [Listed(n, i) for i, n in enumerate(order) if n in names]

    class DataHandler(TLS_DTPHandler):
        # curl starts the TLS handshake of a data connection before it sends the command that
        # uses it; pyftpdlib would take the waiting connection for a closed one.
        def readable(self):
            if self._ssl_accepting:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()

    class Handler(TLS_FTPHandler):
        certfile = args.cert
        keyfile = args.key
        tls_control_required = True
        tls_data_required = True
        abstracted_fs = OrderedFS
        dtp_handler = DataHandler

        def pre_process_command(self, line, cmd, arg):
            append_log(args.log, {"cmd": cmd, "arg": arg})
            return super().pre_process_command(line, cmd, arg)

    # Clients such as curl resume the control connection's TLS session on the data connection;
    # OpenSSL refuses that unless the context names a session id context.
    Handler.ssl_context = Handler.get_ssl_context()
    Handler.ssl_context.set_session_id(b"zelto-test")
    authorizer = DummyAuthorizer()
    authorizer.add_user("Trevoclient", "", args.root, perm="elr")
    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    announce(server.socket.getsockname()[1])
    server.serve_forever(timeout=0.2)


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


def end_with_parent():
    sys.stdin.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["https", "ftps"])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--answers")
    parser.add_argument("--root")
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()
    threading.Thread(target=end_with_parent, daemon=True).start()
    threading.Timer(args.lifetime, os._exit, [0]).start()
    if args.kind == "https":
        serve_https(args)
    else:
        serve_ftps(args)


if __name__ == "__main__":
    main()
