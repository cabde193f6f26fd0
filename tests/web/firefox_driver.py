"""The web build in a headless Firefox, driven over WebDriver BiDi (Firefox's own remote
agent, no separate driver): evaluating script, the player's keys and pointer as the browser's
own input, and the page's log. A fresh profile each, removed at the end.
"""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket

from page_driver import end_browser

# The prefs of a profile that starts at once, quietly, and holds sound back until the player's
# own first gesture, as a browser does for a page visited for the first time.
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "media.autoplay.default": 1,
    "media.autoplay.block-webaudio": True,
    "media.autoplay.blocking_policy": 0,
    # No sound card: the audio runs on Firefox's silent stand-in.
    "media.cubeb.force_mock_context": True,
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """One headless Firefox with one page; close() ends it and removes its profile."""

    def __init__(self, url):
        self.profile = tempfile.mkdtemp(prefix="vorkadel-firefox.")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFS.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = free_port()
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr") or "firefox", "--headless", "--no-remote",
             "--profile", self.profile, "--remote-debugging-port", str(port), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.socket = self._connect(port)
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def _connect(self, port):
        deadline = time.time() + 60
        while True:
            try:
                # The agent refuses a request that names an origin.
                return websocket.create_connection("ws://127.0.0.1:%d/session" % port, timeout=60,
                                                   suppress_origin=True)
            except (OSError, websocket.WebSocketException):
                if time.time() > deadline:
                    raise RuntimeError("firefox did not open its remote agent")
                time.sleep(0.2)

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if message.get("type") == "error":
                    raise RuntimeError("%s: %s %s" % (method, message.get("error"),
                                                      message.get("message")))
                return message.get("result", {})

    def evaluate(self, expression):
        """The expression's value, through JSON."""
        result = self.call("script.evaluate", expression="(async () => JSON.stringify(await (%s)))()"
                           % expression, target={"context": self.context}, awaitPromise=True,
                           resultOwnership="none")
        if result.get("type") != "success":
            raise RuntimeError("page script failed: %s" % json.dumps(result))
        value = result["result"].get("value")
        return None if value is None else json.loads(value)

    def wait_for(self, expression, seconds=20, what=None):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate("(() => { try { return %s; } catch (e) { return null; } })()"
                                  % expression)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("waited %ss for %s" % (seconds, what or expression))

    def type_key(self, key):
        self.call("input.performActions", context=self.context, actions=[
            {"type": "key", "id": "keyboard",
             "actions": [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}])

    def click(self, selector):
        """The mouse pressed and let go on the middle of the element."""
        x, y = self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                             " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];"
                             " })()" % json.dumps(selector))
        self.call("input.performActions", context=self.context, actions=[
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": [{"type": "pointerMove", "x": x, "y": y},
                         {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def log(self, since=0):
        return self.evaluate("window.vorkadel.log.slice(%d)" % since)

    def close(self):
        end_browser(self.socket, self.process, self.profile)
