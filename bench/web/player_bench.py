"""What a player meets on the page, in headless Chromium; prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/player_bench.py [BUILD_FOLDER]   (default build/web)

- a reload of the title screen to the reloaded page's first frame (from its navigation), five
  reloads; and a load into a blank tab for comparison
- the sound on a phone: a first tap on the on-screen key 1 (touch events), nothing more until the
  dot runs, then shots fired by tapping SPACE; of the first 40 tones the game plays after the
  first tap, how many the page sounded (an oscillator started)
- the page's main-thread share of a core while the aim dot runs, and every Chromium process's
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
sys.path.insert(0, HERE)
from page_bench import first_frame_ms, over_fresh_loads  # noqa: E402
from page_driver import Browser, PageServer  # noqa: E402
from page_pace import aiming  # noqa: E402
import page_test  # noqa: E402

TONES = 40
SHOTS = 8


def reload_ms(page):
    page_test.wait_until_still(page)
    page.reload()
    return first_frame_ms(page)


def heard_after_first_tap(server):
    """Tones sounded of the first TONES the game plays after a first tap on a phone."""
    page = Browser(server.url())
    try:
        page.use_phone(390, 844)
        page_test.wait_until_still(page)
        since = len(page.log())
        # The target screen's tones after the tap alone; then each shot's, fired by taps.
        page_test.tap_key(page, "1")
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                      % since, 20, "the dot to run")
        page_test.play_shots(page, choose=lambda p: None,
                             fire=lambda p: page_test.tap_key(p, " "), count=SHOTS)
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'tone' && e.hz > 0)"
                      ".length >= %d" % (since, TONES), 30, "the game's tones")
        log = page.log(since)
        return sum(page_test.tones_sounded(log)[:TONES])
    finally:
        page.close()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    server = PageServer(build)
    try:
        page = Browser(server.url())
        try:
            blank = first_frame_ms(page)
            reloads = [reload_ms(page) for _ in range(5)]
            print("first title frame ms: from a blank tab %.0f; after a reload median %.0f, all %s"
                  % (blank, statistics.median(reloads), ["%.0f" % v for v in reloads]))
            page.call("Performance.enable")
            page_test.wait_until_still(page)
            share, everything, _, _, _ = aiming(page)
            print("aiming: page main thread %.1f %% of a core, all chromium processes %.1f %%"
                  % (100 * share, 100 * everything))
        finally:
            page.close()
        print("first tap on a phone: %d of the first %d tones sounded"
              % (heard_after_first_tap(server), TONES))
    finally:
        server.close()


if __name__ == "__main__":
    main()
