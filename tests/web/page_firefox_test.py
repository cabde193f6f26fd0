"""The page in Firefox over WebDriver BiDi: the sound's start at the player's first gesture and
the screen reader's mirror.

Usage: page_firefox_test.py CASE BUILD_FOLDER
CASE: first_click_sound | mirror
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from firefox_driver import Firefox  # noqa: E402
from page_driver import PageServer  # noqa: E402
from page_test import SHOT_TONE, fail, tones_sounded  # noqa: E402

TITLE = "window.vorkadel && window.vorkadel.screenText().join('').includes('MAAK UW KEUZE')"
HINT_HIDDEN = "document.getElementById('sound-hint').hidden"


def test_first_click_sound(server):
    """A first click on the on-screen key 1 starts the sound: every tone not over by then is
    heard, and the hint goes."""
    page = Firefox(server.url())
    try:
        page.wait_for(TITLE, 30, "the title")
        if page.evaluate(HINT_HIDDEN):
            fail("the sound's hint is not shown before a gesture")
        since = len(page.log())
        page.click("#keys button[data-key='1']")
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                      % since, 20, "the dot to run after the target screen")
        log = page.log(since)
        sound_on = next((e["t"] for e in log if e["ev"] == "sound_on"), None)
        if sound_on is None:
            fail("the first click did not start the sound")
        tones = [e for e in log if e["ev"] == "tone" and e["hz"] > 0]
        missed = [t for t, heard in zip(tones, tones_sounded(log)) if t["end"] > sound_on and not heard]
        if missed or len(tones) < 20 or not page.evaluate(HINT_HIDDEN):
            fail("of %d tones after the click %d not over at the start were not heard; hint hidden %s"
                 % (len(tones), len(missed), page.evaluate(HINT_HIDDEN)))
    finally:
        page.close()


def test_mirror(server):
    """The live region in Dutch holds the title's menu, then the shot's points and the next
    shot's number."""
    page = Firefox(server.url())
    try:
        page.wait_for(TITLE, 30, "the title")
        region = page.evaluate("(() => { const m = document.getElementById('mirror');"
                               " return [m.getAttribute('aria-live'), m.lang]; })()")
        page.wait_for("VorkadelMirror.lineTexts().includes('1. Vorkadel spelen')", 10,
                      "the menu in the mirror")
        if region != ["polite", "nl"]:
            fail("the mirror is %s, not a polite region in Dutch" % region)
        since = len(page.log())
        page.type_key("1")
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                      % since, 20, "the dot to run")
        page.type_key(" ")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'tone' && e.hz === %d &&"
                      " e.periods === %d)" % SHOT_TONE, 10, "the shot")
        page.wait_for("VorkadelMirror.lineTexts().some(t => t.includes('Schot: 2'))", 10,
                      "the next shot's number in the mirror")
        lines = page.evaluate("VorkadelMirror.lineTexts()")
        if not any(t.startswith("Score: ") for t in lines):
            fail("the mirror lacks the total: %s" % lines)
    finally:
        page.close()


CASES = {"first_click_sound": test_first_click_sound, "mirror": test_mirror}


def main():
    case, build = sys.argv[1], sys.argv[2]
    server = PageServer(build)
    try:
        CASES[case](server)
    finally:
        server.close()
    print("PASS", case)


if __name__ == "__main__":
    main()
