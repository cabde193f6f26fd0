"""Measures the installable page in headless Chromium; prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/offline_bench.py [BUILD_FOLDER [SHOT_FOLDER]]
       (default build/web and build/web-shots)

- bytes on the wire (what the server sent, headers included) for a first visit, the service
  worker's copy included; for a second visit online; and what a second visit offline took
  from the network
- load to the complete title frame (the star field grown: the last frame before the picture
  stays still), median of 5 fresh loads (new profile each) and of 5 starts from the worker
- screenshots at 390x844 and 844x390 (a phone, 3 device pixels a CSS pixel) and 1920x1080
"""

import base64
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_driver import Browser, PageServer, serve_page  # noqa: E402
import page_test  # noqa: E402
from page_offline_test import start  # noqa: E402

LOADS = 5
VIEWPORTS = ((390, 844, 3, True), (844, 390, 3, True), (1920, 1080, 1, False))


class CountingServer(PageServer):
    """The project's server, counting the bytes it writes and the addresses asked for."""

    def __init__(self, folder):
        lock, counted, asked = threading.Lock(), [0], []

        class Counting(serve_page.handler_for(folder, quiet=True)):
            def answer(self, send_body):
                self.written = 0
                super().answer(send_body)
                with lock:
                    counted[0] += self.written
                    asked.append((self.path, self.written))

            def setup(self):
                super().setup()
                plain, handler = self.wfile, self

                class Writer:
                    def write(self, data):
                        handler.written += len(data)
                        return plain.write(data)

                    def __getattr__(self, name):
                        return getattr(plain, name)

                self.wfile = Writer()

        super().__init__(folder, handler=Counting)
        self.counted, self.asked = counted, asked

    def sent(self):
        return self.counted[0]


def complete_title_ms(page):
    page_test.wait_until_still(page)
    return page.evaluate("window.vorkadel.log.filter(e => e.ev === 'frame').pop().t")


def network_bytes(page, since):
    return sum(e["params"]["encodedDataLength"] for e in page.events[since:]
               if e.get("method") == "Network.loadingFinished")


def visits(server):
    before = server.sent()
    del server.asked[:]
    page = Browser(server.url())
    try:
        page.call("Network.enable")
        page.wait_for("window.vorkadel && window.vorkadel.log.some(e => e.ev === 'offline_ready')",
                      30, "the worker's copy")
        page_test.wait_until_still(page)
        first = server.sent() - before
        print("first visit: %d bytes on the wire (the page and the worker's copy): %s"
              % (first, ", ".join("%s %d" % request for request in server.asked)))
        before, asked = server.sent(), len(server.asked)
        start(page)
        page_test.wait_until_still(page)
        # The worker's check for a new build may come a little later.
        deadline = time.time() + 10
        while ("/service-worker.js" not in [path for path, _ in server.asked[asked:]]
               and time.time() < deadline):
            time.sleep(0.1)
        print("second visit online: %d bytes on the wire (%s)"
              % (server.sent() - before, ", ".join("%s %d" % request for request in server.asked[asked:])))
        worker_loads = [complete_title_ms(page)]
        for _ in range(LOADS - 1):
            start(page)
            worker_loads.append(complete_title_ms(page))
        page.call("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        before, since = server.sent(), len(page.events)
        start(page)
        page_test.wait_until_still(page)
        print("second visit offline: %d bytes from the network to the page (the server got %d "
              "bytes of the worker's check for a new build, which the page's offline emulation "
              "does not cover)" % (network_bytes(page, since), server.sent() - before))
        return worker_loads
    finally:
        page.close()


def screenshots(server, folder):
    os.makedirs(folder, exist_ok=True)
    page = Browser(server.url())
    try:
        for width, height, ratio, mobile in VIEWPORTS:
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=ratio, mobile=mobile)
            start(page)
            page_test.wait_until_still(page)
            shot = page.call("Page.captureScreenshot", format="png")["data"]
            path = os.path.join(folder, "page-%dx%d.png" % (width, height))
            with open(path, "wb") as file:
                file.write(base64.b64decode(shot))
            print("screenshot %s: view %s" % (path, page.evaluate("VorkadelView.layout()")))
    finally:
        page.close()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    shots = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "..", "web-shots")
    server = CountingServer(build)
    try:
        fresh = []
        for _ in range(LOADS):
            page = Browser(server.url())
            try:
                fresh.append(complete_title_ms(page))
            finally:
                page.close()
        print("load to the complete title frame, fresh profile ms: median %.0f, all %s"
              % (statistics.median(fresh), ["%.0f" % v for v in fresh]))
        worker_loads = visits(server)
        print("load to the complete title frame, from the worker ms: median %.0f, all %s"
              % (statistics.median(worker_loads), ["%.0f" % v for v in worker_loads]))
        screenshots(server, shots)
    finally:
        server.close()


if __name__ == "__main__":
    main()
