#!/usr/bin/env python3
"""A cover source for the tests: https://localhost (port 443) and, as the target
of a redirect off https, http://localhost (port 80), in a private network.

usage: unshare -rn cover_server.py <folder> -- <command> [arguments...]

Brings the private network's loopback up, makes a test certificate authority
and a certificate for localhost in <folder> (ca.pem is what curl is to trust),
serves <folder>/covers/<name> under /covers/<name>, runs the command and exits
with its exit code. Every request is logged to <folder>/requests.log. A few
names behave specially:

  BIGC-00001.jpg  200 with a Content-Length of 9 MiB
  BIGS-00001.jpg  200 in chunks with no length, until the client goes away or
                  1 GiB was sent (logged as "sent BIGS-00001.jpg <bytes>")
  REDR-00001.jpg  302 to http://localhost/covers/SLUS-00001.jpg
  SLOW-00001.jpg  200 with a few bytes, then nothing for a minute
Any other name without a file is a 404.
"""
import http.server
import os
import shutil
import ssl
import subprocess
import sys
import threading

MIB = 1024 * 1024


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, csr, cert = (os.path.join(folder, n) for n in ("server.key", "server.csr", "server.pem"))
    ext = os.path.join(folder, "server.ext")
    if os.path.exists(cert):
        return cert, key
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca,
        "-days", "2", "-subj", "/CN=Cover Test CA",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign")
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=localhost")
    with open(ext, "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    run("openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
        "-out", cert, "-days", "2", "-extfile", ext)
    return cert, key


def handler_for(folder, stopping):
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def note(self, line):
            with log_lock, open(os.path.join(folder, "requests.log"), "a") as log:
                log.write(line + "\n")

        def answer(self, status, body, kind="text/html", headers=()):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            scheme = "https" if isinstance(self.connection, ssl.SSLSocket) else "http"
            self.note("%s %s" % (scheme, self.path))
            name = self.path[len("/covers/"):] if self.path.startswith("/covers/") else ""
            try:
                if name == "BIGC-00001.jpg":
                    self.send_response(200)
                    self.send_header("Content-Type", "image/jpeg")
                    self.send_header("Content-Length", str(9 * MIB))
                    self.end_headers()
                    for _ in range(9 * 16):
                        self.wfile.write(b"\xff" * (MIB // 16))
                elif name == "BIGS-00001.jpg":
                    self.send_response(200)
                    self.send_header("Content-Type", "image/jpeg")
                    self.send_header("Transfer-Encoding", "chunked")
                    self.end_headers()
                    chunk = b"\xff\xd8" + b"\x00" * (65536 - 2)
                    sent = 0
                    try:
                        while sent < 1024 * MIB:
                            self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                            sent += len(chunk)
                        self.wfile.write(b"0\r\n\r\n")
                    finally:
                        self.note("sent %s %d" % (name, sent))
                elif name == "REDR-00001.jpg":
                    self.answer(302, b"", headers=[("Location", "http://localhost/covers/SLUS-00001.jpg")])
                elif name == "SLOW-00001.jpg":
                    self.send_response(200)
                    self.send_header("Content-Type", "image/jpeg")
                    self.send_header("Content-Length", str(MIB))
                    self.end_headers()
                    self.wfile.write(b"\xff\xd8\xff")
                    self.wfile.flush()
                    stopping.wait(60)
                elif name and "/" not in name and os.path.isfile(os.path.join(folder, "covers", name)):
                    with open(os.path.join(folder, "covers", name), "rb") as f:
                        body = f.read()
                    self.answer(200, body, "text/html" if body.startswith(b"<") else "image/jpeg")
                else:
                    self.answer(404, b"<html><body>No such cover</body></html>")
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

    return Handler


def serve(server):
    threading.Thread(target=server.serve_forever, args=(0.05,), daemon=True).start()
    return server


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.stderr.write(__doc__)
        return 64
    folder, command = sys.argv[1], sys.argv[3:]
    ip = shutil.which("ip", path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")
    run(ip, "link", "set", "lo", "up")
    cert, key = make_certificates(folder)
    stopping = threading.Event()
    handler = handler_for(folder, stopping)
    https = http.server.ThreadingHTTPServer(("127.0.0.1", 443), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    https.socket = context.wrap_socket(https.socket, server_side=True)
    servers = [serve(https), serve(http.server.ThreadingHTTPServer(("127.0.0.1", 80), handler))]
    code = subprocess.run(command).returncode
    # Answers still being sent end and log what they sent before the exit.
    stopping.set()
    for server in servers:
        server.shutdown()
        server.server_close()
    return code

if __name__ == "__main__":
    sys.exit(main())
