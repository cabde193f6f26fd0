"""How the page rests: the title's star field and the aim loop's main-thread time, in headless
Chromium; prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/page_pace.py [BUILD_FOLDER]   (default build/web)

- the star field's growth: from the frame that shows the first star to the one that shows the
  last (the first frame with the title's final change count), over five fresh loads
- the page's main-thread time on the complete title screen (DevTools' TaskDuration over 5 s)
- the page's main-thread time while the aim dot runs (DevTools' TaskDuration over 5 s), every
  Chromium process's processor time in the same stretch (the worker that draws the canvases,
  the compositor and the browser's own), and the aim step's median length in that stretch
  against the one the calibration intends
"""

import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_driver import Browser, PageServer  # noqa: E402
import page_test  # noqa: E402
from page_bench import intended_step_ms, over_fresh_loads, processor_shares  # noqa: E402

STRETCH_SECONDS = 5
# The start-up's five changes and the title's nine come before the first star.
TITLE_CHANGES = 14


def star_field_ms(page):
    page_test.wait_until_still(page)
    frames = [e for e in page.log() if e["ev"] == "frame"]
    last = frames[-1]["change"]
    first_star = next(f["t"] for f in frames if f["change"] > TITLE_CHANGES)
    last_star = next(f["t"] for f in frames if f["change"] == last)
    return last_star - first_star


def aiming(page):
    """Main-thread seconds per second while the dot runs, and the median aim step in ms."""
    typed = len(page.log())
    page.type_key("1")
    page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                  % typed, 20, "the dot to run")
    since = len(page.log())
    share, everything = processor_shares(page, STRETCH_SECONDS)
    counts = [e for e in page.log(since) if e["ev"] == "count"]
    steps = [b["start"] - a["start"] for a, b in zip(counts, counts[1:])]
    return share, everything, statistics.median(steps), intended_step_ms(page.log()), len(steps)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    server = PageServer(build)
    page = Browser(server.url())
    try:
        growth = over_fresh_loads(page, star_field_ms)
        print("star field growth ms: median %.0f, all %s"
              % (statistics.median(growth), ["%.0f" % v for v in growth]))
        page.call("Performance.enable")
        share, everything = processor_shares(page, STRETCH_SECONDS)
        print("title screen: page main thread %.2f s over %d s (%.1f %%), all chromium processes "
              "%.1f %%" % (share * STRETCH_SECONDS, STRETCH_SECONDS, 100 * share, 100 * everything))
        share, everything, step_ms, intended_ms, steps = aiming(page)
        print("aiming: page main thread %.2f s over %d s (%.1f %%), all chromium processes %.1f %%; "
              "aim step median %.2f ms, intended %.2f ms (%d steps)"
              % (share * STRETCH_SECONDS, STRETCH_SECONDS, 100 * share, 100 * everything, step_ms,
                 intended_ms, steps))
    finally:
        page.close()
        server.close()


if __name__ == "__main__":
    main()
