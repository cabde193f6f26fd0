#!/usr/bin/env python3
"""Serves the web page from its build folder on 127.0.0.1, as a static host would.

Usage: serve_page.py [--port N] [FOLDER]   (port 8080 and build/web by default; port 0 picks one)

Only the page's files answer, the ones the build names in FOLDER/page-files.txt (the folder's
own address is index.html); everything else in the folder is 404. Files that compress go out
gzipped when the browser takes gzip, from the .gz the build wrote beside them while that is
not older than the file. Every answer says no-cache: the browser asks again each time and gets
304 while the file is unchanged, so the service worker always sees a new build at once.
"""

import argparse
import gzip
import hashlib
import http.server
import os
import sys

LIST = "page-files.txt"
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
COMPRESSED = (".html", ".js", ".wasm", ".webmanifest")


def page_files(folder):
    with open(os.path.join(folder, LIST)) as listing:
        return {line.strip() for line in listing if line.strip()}


def body_of(path, gzipped):
    """The bytes to send and their modification time in nanoseconds."""
    plain = os.stat(path).st_mtime_ns
    if not gzipped:
        with open(path, "rb") as file:
            return file.read(), plain
    packed = path + ".gz"
    if os.path.exists(packed) and os.stat(packed).st_mtime_ns >= plain:
        with open(packed, "rb") as file:
            return file.read(), os.stat(packed).st_mtime_ns
    with open(path, "rb") as file:
        return gzip.compress(file.read(), 9, mtime=0), plain


class PageHandler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.1, as browsers keep and revalidate only such answers; an idle connection ends.
    protocol_version = "HTTP/1.1"
    timeout = 60
    folder = "."
    quiet = False
    # Cross-origin isolated, the page's waits end to the microsecond instead of the
    # millisecond, so it spins no longer than the desktop does.
    isolated = True

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        try:
            known = page_files(self.folder)
        except OSError:
            known = set()
        if name not in known or not os.path.isfile(os.path.join(self.folder, name)):
            self.send_error(404, "Not a file of the page")
            return
        extension = os.path.splitext(name)[1]
        gzipped = extension in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        body, mtime_ns = body_of(os.path.join(self.folder, name), gzipped)
        tag = '"%s"' % hashlib.sha256(b"%d %d %d" % (mtime_ns, len(body), gzipped)).hexdigest()[:20]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def handler_for(folder, quiet=False):
    return type("Handler", (PageHandler,), {"folder": os.path.abspath(folder), "quiet": quiet})


def make_server(folder, port, quiet=False, handler=None):
    """A threading server for the folder on 127.0.0.1; serve_forever() runs it."""
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler or handler_for(folder, quiet))


def main():
    parser = argparse.ArgumentParser(description="Serves the VORKADEL web page.")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder", nargs="?", default="build/web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, LIST)):
        sys.exit("serve_page: no web build in %s (cmake --preset web && cmake --build --preset web)"
                 % args.folder)
    server = make_server(args.folder, args.port)
    print("VORKADEL in the browser: http://127.0.0.1:%d/ (Ctrl+C stops the server)"
          % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
