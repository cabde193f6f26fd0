"""Measures a tap to the shot on the canvas in headless Chromium on a phone's viewport (390x844,
touch events); prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/tap_bench.py [BUILD_FOLDER]   (default build/web)

A whole game's 25 shots are fired by taps on the picture; for each tap that found the dot
running, the time from the tap (its touch's moment) to the first frame with a change the game made
after it took the SPACE; and how long the browser took to hand the tap to the page.
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
sys.path.insert(0, HERE)
from page_bench import key_latencies, percentile  # noqa: E402
from page_driver import Browser, PageServer  # noqa: E402
import page_test  # noqa: E402


def as_key_presses(log):
    """The log with each tap that typed SPACE in place of the key press it sent."""
    taps = [{"ev": "key_in", "key": " ", "at": e["at"], "t": e["t"]}
            for e in log if e["ev"] == "tap" and e["key"] == " "]
    return [e for e in log if e["ev"] != "key_in"] + taps


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    server = PageServer(build)
    page = Browser(server.url())
    try:
        page.use_phone(390, 844)
        page_test.wait_until_still(page)
        page_test.play_shots(page, choose=lambda p: page_test.tap_row(p, 15),
                             fire=lambda p: page_test.tap_row(p, 12))
        log = page.log()
        latencies = key_latencies(as_key_presses(log))
        delivery = [e["t"] - e["at"] for e in log if e["ev"] == "tap" and e["key"] == " "]
        print("tap delivered to the page's handler ms: median %.1f" % statistics.median(delivery))
        print("tap to the shot on the canvas while the dot runs ms: median %.1f, 95th %.1f, "
              "min %.1f, max %.1f (%d taps)"
              % (statistics.median(latencies), percentile(latencies, 0.95), min(latencies),
                 max(latencies), len(latencies)))
    finally:
        page.close()
        server.close()


if __name__ == "__main__":
    main()
