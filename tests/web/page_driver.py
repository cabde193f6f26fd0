"""The web build in a headless Chromium, driven over the DevTools protocol.

Serves a build folder's page on 127.0.0.1 with the project's own server
(tools/web/serve_page.py), starts Debian's chromium with a fresh profile on a page of it, and
offers what the tests and benchmarks need: evaluating script, typing keys as a keyboard would,
reading the canvas, reloading, the page's own timing log (window.vorkadel.log), and more pages
of the same profile, which share the origin's storage.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "web"))
import serve_page  # noqa: E402

# Keys by the names the tests use: (key, code, text, Windows virtual key code).
KEYS = {
    "ESC": ("Escape", "Escape", "", 27),
    "ENTER": ("Enter", "Enter", "\r", 13),
    "SPACE": (" ", "Space", " ", 32),
    "BACKSPACE": ("Backspace", "Backspace", "", 8),
    "TAB": ("Tab", "Tab", "", 9),
    "RIGHT": ("ArrowRight", "ArrowRight", "", 39),
}


# A page that is loading, or that the browser has just moved into a process of its own (as it
# does for a cross-origin isolated page), has no script context for a moment.
NO_CONTEXT_YET = ("Cannot find default execution context", "Execution context was destroyed",
                  "Cannot find context with specified id")


def key_press(name):
    if name in KEYS:
        return KEYS[name]
    if len(name) == 1 and name.isdigit():
        return (name, "Digit" + name, name, ord(name))
    if len(name) == 1 and name.isalpha():
        return (name, "Key" + name.upper(), name, ord(name.upper()))
    return (name, "", name, 0)


class PageServer:
    """The page's files of the build folder over HTTP on a port of its own choosing."""

    def __init__(self, folder, handler=None):
        """handler, when given, is a subclass of serve_page.handler_for(folder) to serve with."""
        self.httpd = serve_page.make_server(folder, 0, quiet=True, handler=handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, query=""):
        """The page's address, with the query given; its timing log kept (#log)."""
        return "http://127.0.0.1:%d/index.html%s#log" % (self.port, query)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def end_browser(connection, process, profile):
    """Closes the connection, ends the browser (killed if it lingers) and removes its profile."""
    try:
        connection.close()
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)


def chromium_path():
    found = os.environ.get("VORKADEL_CHROMIUM") or shutil.which("chromium")
    if not found:
        raise RuntimeError("no chromium on PATH (tools/install-deps installs it)")
    return found


class Page:
    """One page over its own DevTools socket: script, keys, the canvas, the page's log."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=60)
        self.next_id = 0
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: %s" % json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20, what=None):
        """Waits until the expression is truthy in the page; returns its value."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError as error:
                if not any(text in str(error) for text in NO_CONTEXT_YET):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.02)
        raise AssertionError("waited %ss for %s" % (seconds, what or expression))

    def type_key(self, name):
        key, code, text, virtual = key_press(name)
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": virtual}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=virtual)

    def use_phone(self, width, height):
        """A phone's viewport, held as given, that sends touch events."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=2, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def tap(self, x, y):
        """A finger down and up at the point (CSS pixels of the viewport)."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def centre(self, selector):
        """The centre of the element's box, [x, y], or None while it is not shown."""
        return self.evaluate("""(() => {
          const e = document.querySelector(%s);
          const r = e && e.getBoundingClientRect();
          return r && r.width > 0 ? [r.left + r.width / 2, r.top + r.height / 2] : null;
        })()""" % json.dumps(selector))

    def reload(self):
        self.call("Page.reload", ignoreCache=True)
        self.wait_for("document.readyState === 'complete' && !!window.vorkadel")

    def log(self, since=0):
        return self.evaluate("window.vorkadel ? window.vorkadel.log.slice(%d) : []" % since)

    def lit_colour(self):
        """The colour of the picture's first lit pixel, [r, g, b]."""
        return self.evaluate("""(() => {
          const d = VorkadelScreen.image().data;
          for (let i = 0; i < d.length; i += 4)
            if (d[i] | d[i + 1] | d[i + 2]) return [d[i], d[i + 1], d[i + 2]];
          return null;
        })()""")

    def canvas_bits(self):
        """(width, height, bytes of 0/1 per pixel): lit where the picture is not black."""
        found = self.evaluate("""(() => {
          const c = VorkadelScreen.image();
          const d = c.data;
          const bits = new Uint8Array(c.width * c.height);
          for (let i = 0; i < bits.length; ++i)
            bits[i] = (d[4 * i] | d[4 * i + 1] | d[4 * i + 2]) ? 1 : 0;
          let s = '';
          for (let i = 0; i < bits.length; i += 8192)
            s += String.fromCharCode.apply(null, bits.subarray(i, i + 8192));
          return [c.width, c.height, btoa(s)];
        })()""")
        return found[0], found[1], base64.b64decode(found[2])

class Browser(Page):
    """One headless Chromium with its first page; open_page() opens more pages of the same
    profile (so of the same origins' storage). close() ends it and removes its profile."""

    def __init__(self, url, before_page_script=None):
        """before_page_script, when given, runs in the page ahead of the page's own scripts."""
        self.profile = tempfile.mkdtemp(prefix="vorkadel-chromium.")
        # Every page runs at full speed, as a page in a window of its own in front would.
        flags = ["--headless=new", "--disable-gpu", "--disable-background-networking",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 "--disable-backgrounding-occluded-windows",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-quic", "--no-default-browser-check", "--mute-audio",
                 "--remote-debugging-port=0", "--user-data-dir=" + self.profile]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        start = "about:blank" if before_page_script else url
        self.process = subprocess.Popen([chromium_path()] + flags + [start],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        Page.__init__(self, self._page_socket())
        if before_page_script:
            self.call("Page.addScriptToEvaluateOnNewDocument", source=before_page_script)
            self.call("Page.navigate", url=url)

    def _port(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(port_file):
                lines = open(port_file).read().split()
                if lines:
                    return lines[0]
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port")

    def _targets(self):
        return json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % self._port(),
                                                timeout=5))

    def _page_socket(self, target_id=None):
        deadline = time.time() + 30
        while time.time() < deadline:
            pages = [t for t in self._targets() if t.get("type") == "page"
                     and target_id in (None, t.get("id"))]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its page")

    def open_page(self, url):
        """Another page of this browser, in a window of its own; close it with close_page."""
        target = self.call("Target.createTarget", url=url, newWindow=True)["targetId"]
        page = Page(self._page_socket(target))
        page.target = target
        return page

    def close_page(self, page):
        """Closes the page at once, as a player closes a tab."""
        self.call("Target.closeTarget", targetId=page.target)
        page.socket.close()

    def close(self):
        end_browser(self.socket, self.process, self.profile)
