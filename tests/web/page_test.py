"""End-to-end tests of the web build in headless Chromium over the DevTools protocol.

Usage: page_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: title_cga | title_hercules | driver_fails | menu_keys | whole_game | touch_game |
      taps_cga | taps_hercules | gamepad | focus | replay | replay_storage | english
The canvas is compared pixel for pixel with the virtual machine's snapshot of the same screen.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from grey_png import read_grey_png  # noqa: E402
from page_driver import Browser, PageServer  # noqa: E402
import serve_page  # noqa: E402

SHOTS = 25
WHITE, AMBER = [255, 255, 255], [255, 176, 0]
MESSAGE_C = ("moet U eerst het programma KWTHERC.COM", "draaien (aanpassing voor Hercules videosysteem).")
SHOT_TONE = (100, 33)  # the shot's tone: Hz, periods
BEEP = (200, 66)  # a key the screen does not take


def fail(message):
    raise AssertionError(message)


def snapshot(tools, adapter, keys, at_s, language="nl"):
    """The virtual machine's picture at the virtual moment, lit pixels 1; with the Hercules
    card it runs the driver and starts afresh, as the page does."""
    script, driver = tools
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "VORKADEL.HS"), "wb").close()
        open(os.path.join(folder, "VORKADEL.EXE"), "wb").write(b"MZ")
        shutil.copy(driver, os.path.join(folder, "KWTHERC.COM"))
        with open(os.path.join(folder, "keys.txt"), "w") as key_file:
            key_file.write("".join("%s %s\n" % key for key in keys))
        subprocess.run([script, "--video", adapter, "--language", language, "--keys", "keys.txt",
                        "--snapshot", "%s:shot.png" % at_s, "--until", str(at_s + 0.5)], cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        width, height, grey = read_grey_png(os.path.join(folder, "shot.png"))
    return width, height, bytes(1 if value else 0 for value in grey)


def frames(page):
    return page.evaluate("window.vorkadel.log.filter(e => e.ev === 'frame').length")


def wait_until_still(page, quiet_s=0.8, seconds=20):
    """Waits for a first picture and then until the picture has not changed for a while."""
    page.wait_for("window.vorkadel && window.vorkadel.log.some(e => e.ev === 'frame')",
                  seconds, "a first frame")
    deadline = time.time() + seconds
    count, since = frames(page), time.time()
    while time.time() < deadline:
        time.sleep(0.1)
        now = frames(page)
        if now != count:
            count, since = now, time.time()
        elif time.time() - since >= quiet_s:
            return
    fail("the picture kept changing for %ss" % seconds)


def expect_canvas(page, expected, what):
    width, height, bits = page.canvas_bits()
    if (width, height) != expected[:2]:
        fail("%s: canvas %dx%d, the snapshot %dx%d" % ((what, width, height) + expected[:2]))
    differing = [i for i in range(len(bits)) if bits[i] != expected[2][i]]
    if differing:
        first = differing[0]
        fail("%s: %d pixels differ from the snapshot, the first at x %d, y %d"
             % (what, len(differing), first % width, first // width))


def wait_key_taken(page, character, seconds=10):
    page.wait_for("window.vorkadel.log.some(e => e.ev === 'key_taken' && e.character === %d)"
                  % character, seconds, "the game to take key %d" % character)


def tone_count(page, tone):
    return page.evaluate("window.vorkadel.log.filter(e => e.ev === 'tone' && e.hz === %d && "
                         "e.periods === %d).length" % tone)


def tones_sounded(log):
    """For each audible tone of the log, whether the page sounded it: a voice noted with its
    start (or, in a page that notes none, right after it)."""
    voiced = {e["start"] for e in log if e["ev"] == "voice" and "start" in e}
    return [entry["start"] in voiced or after["ev"] == "voice"
            for entry, after in zip(log, log[1:] + [{"ev": None}])
            if entry["ev"] == "tone" and entry["hz"] > 0]


def screen_text(page):
    return "\n".join(page.evaluate("window.vorkadel.screenText()"))


def test_title(server, tools, adapter):
    # The CGA page's address has values the desktop refuses or reads as "no"; both have
    # settings of the desktop's window that the page has no use for, named once, the Hercules
    # card's across the fresh start after its driver.
    query = ("?video=hercules&zoom=2&monitor=amber&volume=30&mute" if adapter == "hercules"
             else "?zoom=3&volume=150&fullscreen&mute=no&replays=5&zoom=2")
    not_used = "VORKADEL: the page does not use these settings of the address: "
    page = Browser(server.url(query))
    try:
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, adapter, [], 5.0), "the title screen")
        colour = page.lit_colour()
        if colour != (AMBER if adapter == "hercules" else WHITE):
            fail("lit pixels are %s" % colour)
        controls = page.evaluate("[document.getElementById('volume').value, "
                                 "document.getElementById('mute').checked]")
        if controls != (["30", True] if adapter == "hercules" else ["50", False]):
            fail("volume and mute from the address: %s" % controls)
        warnings = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'warning')"
                                 ".map(e => e.text)")
        if warnings != ([not_used + "zoom"] if adapter == "hercules" else
                        ["VORKADEL: bad value '150' for 'volume' in the address; "
                         "the pair is left out", not_used + "zoom, fullscreen, replays"]):
            fail("warnings for the address: %s" % warnings)
        console = [" ".join(str(a.get("value")) for a in e["params"]["args"]) for e in page.events
                   if e.get("method") == "Runtime.consoleAPICalled"
                   and e["params"]["type"] == "warning"]
        if console != warnings:
            fail("the console's warnings %s are not the log's %s" % (console, warnings))
        if adapter == "hercules":
            resident = page.evaluate("sessionStorage.getItem('vorkadel-hercules-driver')")
            if resident != "resident":
                fail("the page's driver left no marker in the session")
    finally:
        page.close()


def page_words(page):
    """The page's language and the words of its controls that say it."""
    return page.evaluate("[document.documentElement.lang, document.getElementById('language').value,"
                         " document.getElementById('fullscreen').textContent,"
                         " document.getElementById('screen-box').getAttribute('aria-label')"
                         ".split('.')[1].trim()]")


def test_english(server, tools):
    """The page in English by its address: the title and the instructions as the virtual
    machine draws them in English, the page's own words in English; the chooser starts the page
    again in Dutch, and the language picked last holds where the address names none."""
    page = Browser(server.url("?language=en"))
    try:
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, "cga", [], 5.0, "en"), "the English title screen")
        words = page_words(page)
        if words != ["en", "en", "Full screen", "Keys: 1 play, 2 instructions, 9 end; SPACE fires,"
                     " ESC leaves; a tap is SPACE or the menu line tapped"]:
            fail("the page's words in English: %s" % words)
        page.type_key("2")
        wait_key_taken(page, ord("2"))
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, "cga", [(1.0, "2")], 2.0, "en"),
                      "the English instructions")

        page.evaluate("const c = document.getElementById('language'); c.value = 'nl';"
                      " c.dispatchEvent(new Event('change')); 1")
        page.wait_for("location.search === '?language=nl' && !!window.vorkadel &&"
                      " (window.vorkadel.screenText()[19] || '').includes('MAAK UW KEUZE')", 20,
                      "the page started again in Dutch")
        words = page_words(page)
        if (words[:3] != ["nl", "nl", "Beeldvullend"]
                or not words[3].startswith("Toetsen: 1 spelen")):
            fail("the page's words in Dutch: %s" % words)

        page.evaluate("const c = document.getElementById('language'); c.value = 'en';"
                      " c.dispatchEvent(new Event('change')); 1")
        page.wait_for("location.search === '?language=en' && !!window.vorkadel &&"
                      " (window.vorkadel.screenText()[19] || '').includes('MAKE YOUR CHOICE')", 20,
                      "the page started again in English")
        page.evaluate("location.href = location.pathname; 1")
        page.wait_for("location.search === '' && !!window.vorkadel &&"
                      " (window.vorkadel.screenText()[19] || '').includes('MAKE YOUR CHOICE')", 20,
                      "the kept language without one in the address")
        if page_words(page)[:3] != ["en", "en", "Full screen"]:
            fail("the kept language's page words: %s" % page_words(page))
    finally:
        page.close()


def test_driver_fails(server):
    """A tab whose session keeps nothing: the driver runs, the fresh start still finds no
    Hercules mode, and message C ends the program as on the desktop."""
    no_session = "Storage.prototype.setItem = () => { throw new Error('no storage'); };"
    page = Browser(server.url("?video=hercules"), before_page_script=no_session)
    try:
        page.wait_for("window.vorkadel && window.vorkadel.screenText().join('').includes("
                      "'KWTHERC.COM')", 20, "message C")
        text = screen_text(page)
        for line in MESSAGE_C:
            if line not in text:
                fail("message C lacks %r:\n%s" % (line, text))
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'ended' && e.status === 0)", 20,
                      "the program to end after message C")
    finally:
        page.close()


def test_menu_keys(server, tools):
    page = Browser(server.url())
    try:
        wait_until_still(page)
        first_visit = page.evaluate("window.vorkadel.exportHighScores().then(b => b.length)")
        if first_visit != 0:
            fail("a first visit's VORKADEL.HS holds %s bytes" % first_visit)
        page.type_key("2")
        wait_key_taken(page, ord("2"))
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, "cga", [(1.0, "2")], 2.0), "the instructions")
        shown = frames(page)
        page.type_key("ESC")
        wait_key_taken(page, 27)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'frame').length > %d" % shown,
                      10, "the title screen after ESC")
        wait_until_still(page)
        page.type_key("9")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'ended' && e.status === 0)", 10,
                      "the program to end with status 0")
        said = page.evaluate("document.getElementById('status').textContent")
        if "ended" not in said:
            fail("the page does not say that the program ended: %r" % said)
    finally:
        page.close()


def high_score_file(entries):
    data = b""
    for name, score in entries:
        data += name.encode("ascii").ljust(15, b" ") + struct.pack("<i", score)
    return data


def names_in(data):
    return [data[i:i + 15].decode("cp437").rstrip(" \0") for i in range(0, len(data) - 18, 19)]


def dot_running_again(page):
    """The dot has run since the last shot's tone (or no shot has sounded yet)."""
    return page.evaluate("(() => { const log = window.vorkadel.log;"
                         " const shot = log.filter(e => e.ev === 'tone' && e.hz === %d &&"
                         " e.periods === %d).pop();"
                         " return !shot || log.some(e => e.ev === 'count' && e.start > shot.end);"
                         " })()" % SHOT_TONE)


def play_shots(*pages, choose=None, fire=None, count=SHOTS):
    """Plays a game in each page at the same time, up to count shots: 1 chosen in the menu
    (typed, unless choose(page) does it), each shot fired by SPACE (typed, unless fire(page)
    does it). A space typed while a shot is scored is thrown away by the next aim loop: each
    space waits until the dot runs again after the last shot (an aim step has begun since its
    tone), and one that fired nothing is typed again."""
    choose = choose or (lambda page: page.type_key("1"))
    fire = fire or (lambda page: page.type_key("SPACE"))
    for page in pages:
        choose(page)
    for page in pages:
        wait_key_taken(page, ord("1"))
    shots = [tone_count(page, SHOT_TONE) for page in pages]
    tries = 0
    while min(shots) < count and tries < 6 * count:
        tries += 1
        playing = [i for i, page in enumerate(pages) if shots[i] < count]
        for i in playing:
            fire(pages[i])
        deadline = time.time() + 1.5
        while time.time() < deadline and any(tone_count(pages[i], SHOT_TONE) <= shots[i]
                                             for i in playing):
            time.sleep(0.05)
        for i in playing:
            shots[i] = max(shots[i], tone_count(pages[i], SHOT_TONE))
        # The last shot has no next aim loop; the others wait for the dot to run again.
        deadline = time.time() + 10
        while time.time() < deadline and not all(
                shots[i] >= SHOTS or dot_running_again(pages[i]) for i in playing):
            time.sleep(0.05)
    if min(shots) < count:
        fail("only %s shots fired with %d spaces" % (shots, tries))


def stored_table(page):
    return bytes(page.evaluate("window.vorkadel.exportHighScores().then(b => Array.from(b))"))


def wait_for_name_entry(page):
    page.wait_for("window.vorkadel.screenText().join('').includes('Voer uw naam in')", 20,
                  "the name entry on the high-score screen")


def import_outcome(page, argument):
    """What importHighScores(argument) did: resolved or rejected, and what the page says."""
    return page.evaluate(
        "window.vorkadel.importHighScores(%s).then(n => ({ok: true, n: n}),"
        " e => ({ok: false, message: e.message})).then(r => Object.assign(r,"
        " {said: document.getElementById('status').textContent}))" % argument)


def js_bytes(data):
    return "new Uint8Array(%s)" % list(data)


def test_whole_game(server):
    imported = [("ANNA", 250), ("BERT", 240), ("CEES", 70), ("DIRK", 6), ("EVA", 0), ("FRANS", 0)]
    meanwhile = [("XAVER", 250), ("YVO", 245), ("ZOE", 30), ("QUIRIJN", 3), ("ROOS", 0), ("SEM", 0)]
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.evaluate("window.vorkadel.importHighScores(%s)" % js_bytes(high_score_file(imported)))
        play_shots(page)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'voice' && e.hz === 500)"
                      ".length >= 3", 10, "the fanfare sounding on the page's audio clock")
        page.wait_for("window.vorkadel.screenText().join('').includes('ANNA')", 10,
                      "the imported table on the high-score screen")
        text = screen_text(page)
        for name in ("ANNA", "BERT", "CEES", "DIRK"):
            if name not in text:
                fail("imported %s is not on the high-score screen:\n%s" % (name, text))
        wait_for_name_entry(page)
        # An import while the name is typed: the save places the name into the imported table.
        if not import_outcome(page, js_bytes(high_score_file(meanwhile)))["ok"]:
            fail("the import during the name entry was refused")
        saves = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'stored').length")
        for key in ("W", "E", "B", "ENTER"):
            page.type_key(key)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'stored').length > %d"
                      % saves, 10, "the save stored in IndexedDB")
        page.wait_for("window.vorkadel.screenText().join('').includes('XAVER')", 5,
                      "the stored table on the high-score screen")
        page.reload()
        names = names_in(stored_table(page))
        if "WEB" not in names or names[:1] != ["XAVER"] or "ANNA" in names:
            fail("after a reload the table holds %s" % names)
    finally:
        page.close()


def tap_row(page, row):
    """A finger on the middle of the picture's text row (1 to 25)."""
    left, top, width, height = page.evaluate(
        "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    page.tap(left + width / 2, top + height * (row - 0.5) / 25)


def tap_key(page, key):
    centre = page.centre("#keys button[data-key='%s']" % key)
    if centre is None:
        fail("the on-screen key %r is not shown" % key)
    page.tap(*centre)


# Taps by the native picture's pixels (the pixel's centre; -1 and the size are just beyond the
# edges), each with the text row and the key the page makes of it: a row's first and last
# pixel lines are in it (a Hercules row starts at pixel floor((r - 1) x 348 / 25)), and a tap
# beside the picture is nothing, on the title's menu lines too and where a tap is SPACE. The
# viewports leave room above and below the picture, or beside it.
UPRIGHT, SIDEWAYS = (900, 1400), (1400, 700)
TITLE_TAPS = {
    "cga": [(UPRIGHT, 320, 0, 1, None), (UPRIGHT, 320, 7, 1, None), (UPRIGHT, 320, 8, 2, None),
            (UPRIGHT, 320, 111, 14, None), (UPRIGHT, 320, 136, 18, None),
            (UPRIGHT, 320, 191, 24, None), (UPRIGHT, 320, 192, 25, None),
            (UPRIGHT, 320, 199, 25, None), (UPRIGHT, 320, -1, None, None),
            (UPRIGHT, 320, 200, None, None), (SIDEWAYS, -1, 116, None, None),
            (SIDEWAYS, 640, 116, None, None), (SIDEWAYS, 0, 112, 15, "1")],
    "hercules": [(UPRIGHT, 360, 0, 1, None), (UPRIGHT, 360, 12, 1, None),
                 (UPRIGHT, 360, 13, 2, None), (UPRIGHT, 360, 193, 14, None),
                 (UPRIGHT, 360, 236, 18, None), (UPRIGHT, 360, 333, 24, None),
                 (UPRIGHT, 360, 334, 25, None), (UPRIGHT, 360, 347, 25, None),
                 (UPRIGHT, 360, -1, None, None), (UPRIGHT, 360, 348, None, None),
                 (SIDEWAYS, -1, 200, None, None), (SIDEWAYS, 720, 200, None, None),
                 (SIDEWAYS, 0, 194, 15, "1")],
}
GAME_TAPS = {
    "cga": [(UPRIGHT, 320, -1, None, None), (UPRIGHT, 320, 200, None, None),
            (SIDEWAYS, -1, 100, None, None), (SIDEWAYS, 640, 100, None, None),
            (SIDEWAYS, 639, 199, 25, " ")],
    "hercules": [(UPRIGHT, 360, -1, None, None), (UPRIGHT, 360, 348, None, None),
                 (SIDEWAYS, -1, 174, None, None), (SIDEWAYS, 720, 174, None, None),
                 (SIDEWAYS, 719, 347, 25, " ")],
}


def tap_picture_pixel(page, x, y):
    """A finger on the native picture's pixel (x, y), which may lie beyond its edges; the
    page's row and key for it, from its log."""
    left, top, width, height, native_width, native_height = page.evaluate(
        "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
        " const s = VorkadelScreen.size();"
        " return [r.left, r.top, r.width, r.height, s.width, s.height]; })()")
    taps = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'tap').length")
    page.tap(left + width * (x + 0.5) / native_width, top + height * (y + 0.5) / native_height)
    tap = page.wait_for("window.vorkadel.log.filter(e => e.ev === 'tap')[%d]" % taps, 5,
                        "the page's note of the tap at pixel (%d, %d)" % (x, y))
    return tap["row"], tap["key"]


def expect_taps(page, cases, what):
    wrong = []
    for viewport, x, y, row, key in cases:
        page.use_phone(*viewport)
        try:
            found = tap_picture_pixel(page, x, y)
        except AssertionError as error:
            # A wrong key typed before may have ended the program.
            wrong.append(str(error))
            break
        if found != (row, key):
            wrong.append("pixel (%d, %d) in %dx%d: row %s key %r, not row %s key %r"
                         % ((x, y) + viewport + found + (row, key)))
    if wrong:
        fail("%s: %s" % (what, "; ".join(wrong)))


def test_taps(server, adapter):
    """Taps at the edges of the text rows and beside the picture, on the title and in a game."""
    page = Browser(server.url("?video=%s" % adapter))
    try:
        wait_until_still(page)
        expect_taps(page, TITLE_TAPS[adapter], "the title")
        wait_key_taken(page, ord("1"))
        page.wait_for("window.vorkadel.screenText()[14].substr(30, 2) !== '1.'", 10,
                      "the title's menu to go")
        expect_taps(page, GAME_TAPS[adapter], "the game")
    finally:
        page.close()

def expect_layout_fits(page, what):
    """Nothing to scroll, the whole picture and every button in sight, every button and label at
    least 44 CSS px each way, and the page's controls in at most two rows."""
    found = page.evaluate("""(() => {
      const e = document.documentElement;
      const shown = [...document.querySelectorAll('#keys button, #controls button, #controls label')]
        .filter((b) => b.getClientRects().length).map((b) => b.getBoundingClientRect());
      const screen = document.getElementById('screen').getBoundingClientRect();
      return { scroll: [e.scrollWidth - innerWidth, e.scrollHeight - innerHeight],
               small: shown.filter((r) => r.width < 44 || r.height < 44).length,
               outside: shown.filter((r) => r.left < 0 || r.top < 0 || r.right > innerWidth ||
                 r.bottom > innerHeight).length,
               rows: new Set([...document.querySelectorAll('#controls button')]
                 .filter((b) => b.getClientRects().length)
                 .map((b) => Math.round(b.getBoundingClientRect().top))).size,
               picture: screen.left >= 0 && screen.top >= 0 && screen.right <= innerWidth &&
                 screen.bottom <= innerHeight && screen.width > 0 };
    })()""")
    if (found["scroll"] != [0, 0] or found["small"] or found["outside"] or found["rows"] > 2
            or not found["picture"]):
        fail("%s: the layout does not fit: %s" % (what, found))


def cp437_row(page, row):
    return page.evaluate("window.vorkadel.screenText()[%d]" % (row - 1)).encode("latin-1").decode("cp437")


def test_touch_game(server):
    """A whole game on a phone by touch alone: the menu line tapped, 25 shots tapped (some of them
    held sideways), a name through the system's keyboard, ESC on the on-screen key."""
    low = [("ANNA", 90), ("BERT", 80), ("CEES", 70), ("DIRK", 0), ("EVA", 0), ("FRANS", 0)]
    page = Browser(server.url())
    try:
        page.use_phone(390, 844)
        wait_until_still(page)
        expect_layout_fits(page, "upright")
        page.evaluate("window.vorkadel.importHighScores(new Uint8Array(%s))"
                      % list(high_score_file(low)))
        tap_row(page, 12)  # not on a menu line: nothing
        play_shots(page, choose=lambda p: tap_row(p, 15), fire=lambda p: tap_row(p, 12),
                   count=10)
        page.use_phone(844, 390)
        expect_layout_fits(page, "sideways")
        play_shots(page, choose=lambda p: None, fire=lambda p: tap_row(p, 12), count=20)
        page.use_phone(390, 844)
        play_shots(page, choose=lambda p: None, fire=lambda p: tap_key(p, " "), count=SHOTS)
        taps = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'tap').map(e => e.key)")
        if taps[:2] != [None, "1"]:
            fail("the title's taps, beside the menu and on its first line, typed %s" % taps[:2])
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'editing' && e.on)", 20,
                      "the name editor")
        if page.centre("#keys button[data-key='Enter']") is None or page.centre(
                "#keys button[data-key='1']") is not None:
            fail("the editor's keys are not shown in place of the menu's")
        expect_layout_fits(page, "upright, typing a name")
        page.use_phone(844, 390)
        expect_layout_fits(page, "sideways, typing a name")
        page.use_phone(390, 844)
        slot_row = next(row for row in range(11, 17) if not cp437_row(page, row)[29:44].strip(" _"))
        tap_row(page, 12)  # brings up the system's keyboard
        page.wait_for("document.activeElement.id === 'name-field'", 5, "the name field's focus")
        page.call("Input.insertText", text="Tap")
        page.call("Input.imeSetComposition", text="x", selectionStart=1, selectionEnd=1)
        page.call("Input.insertText", text="\u00f3\u20ac")  # composed; the euro sign has no CP437 form
        tap_key(page, "ArrowLeft")
        tap_key(page, "Backspace")
        tap_key(page, "End")
        page.call("Input.insertText", text="!")
        page.wait_for("window.vorkadel.screenText()[%d].substr(29, 4) === 'Ta\\xa2!'" % (slot_row - 1),
                      5, "the typed name in its row")
        tap_key(page, "Enter")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'editing' && !e.on)", 5,
                      "the end of the name entry")
        if page.evaluate("document.activeElement.id") == "name-field":
            fail("the name field keeps the focus after the name entry")
        page.wait_for("window.vorkadel.screenText()[24].includes('Druk op ESCAPE')", 5,
                      "the ESC prompt")
        tap_key(page, "Escape")
        page.wait_for("window.vorkadel.screenText()[19].includes('MAAK UW KEUZE')", 10,
                      "the title screen after ESC")
        stored = bytes(page.evaluate("window.vorkadel.exportHighScores().then(b => Array.from(b))"))
        if "Ta\u00f3!" not in names_in(stored):
            fail("the stored table holds %s" % names_in(stored))
        if page.evaluate("[scrollX, scrollY]") != [0, 0]:
            fail("the page scrolled while playing (the name field's focus, say)")
    finally:
        page.close()


FAKE_PAD = """
window.fakePad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
  axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
Navigator.prototype.getGamepads = function () { return [window.fakePad, null, null, null]; };
"""


def pad_press(page, index):
    """The fake pad's button down until the page has looked at it, then up until it has again."""
    looked = "new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))"
    page.evaluate("window.fakePad.buttons[%d].pressed = true;"
                  " window.dispatchEvent(new Event('gamepadconnected')); %s" % (index, looked))
    page.evaluate("window.fakePad.buttons[%d].pressed = false; %s" % (index, looked))


def test_gamepad(server):
    """The d-pad's up chooses 1, the south button fires, the east one is ESC."""
    page = Browser(server.url(), before_page_script=FAKE_PAD)
    try:
        wait_until_still(page)
        play_shots(page, choose=lambda p: pad_press(p, 12), fire=lambda p: pad_press(p, 0),
                   count=1)
        pad_press(page, 1)
        wait_key_taken(page, 27)
        page.wait_for("window.vorkadel.screenText()[19].includes('MAAK UW KEUZE')", 10,
                      "the title screen after ESC")
        presses = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'pad').map(e => e.index)")
        if presses.count(1) != 1 or presses.count(12) != 1:
            fail("a held button typed more than once: %s" % presses)
    finally:
        page.close()


def test_focus(server):
    """Tab goes from the game to the on-screen keys and the controls, which keep their keys; ESC
    there gives the game its keys back; an on-screen key is pressed with Enter."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        active = lambda: page.evaluate("document.activeElement.id || document.activeElement.dataset.key || ''")
        page.type_key("TAB")
        if active() != "screen-box":
            fail("Tab from nowhere lands on %r, not the game" % active())
        for _ in range(7):
            page.type_key("TAB")
        if active() != "volume":
            fail("seven more Tabs land on %r, not the volume" % active())
        page.type_key("RIGHT")
        page.type_key("2")
        page.type_key("ESC")
        if active() != "screen-box":
            fail("ESC on a control gives the focus to %r, not the game" % active())
        if page.evaluate("document.getElementById('volume').value") != "51":
            fail("the volume did not take its arrow key")
        taken = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'key_taken').length")
        if taken or tone_count(page, BEEP):
            fail("keys for the controls reached the game (%d taken, %d beeps)"
                 % (taken, tone_count(page, BEEP)))
        page.type_key("TAB")
        page.type_key("TAB")
        if active() != "2":
            fail("two Tabs from the game land on %r, not the key 2" % active())
        page.type_key("ENTER")
        wait_key_taken(page, ord("2"))
        page.wait_for("window.vorkadel.screenText()[4].includes('INSTRUKTIES')", 10,
                      "the instructions")
        page.type_key("ESC")  # the focus is on the key 2: the game does not see it ...
        page.type_key("ESC")  # ... and then it does
        page.wait_for("window.vorkadel.screenText()[19].includes('MAAK UW KEUZE')", 10,
                      "the title screen after ESC")
        escapes = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'key_taken' && e.character === 27).length")
        if escapes != 1:
            fail("the game took %d ESC, not 1" % escapes)
    finally:
        page.close()


def test_imports(server):
    """Only what a VORKADEL.HS can be is imported; a refusal says so and changes nothing."""
    # A table the game could have written: typed names of any character from 32 on, and a
    # record never written (zero bytes).
    table = (bytes(range(32, 47)) + struct.pack("<i", 250) + bytes(range(241, 256)) +
             struct.pack("<i", 199) + high_score_file([("ANNA", 7), ("BERT", 1), ("CEES", 0)]) +
             bytes(19))
    refused = [("115 bytes", js_bytes(bytes(115))), ("10 MB", "new Uint8Array(10485760)"),
               ("null", "null"), ("a string", "'ANNA'"), ("a Blob", "new Blob([new Uint8Array(10)])"),
               ("an array of numbers", "[1, 2, 3]")]
    accepted = [("114 bytes", table), ("113 bytes", table[:113]), ("0 bytes", b"")]
    page = Browser(server.url())
    try:
        wait_until_still(page)
        for what, data in accepted:
            outcome = import_outcome(page, js_bytes(data))
            if not outcome["ok"] or "imported" not in outcome["said"]:
                fail("%s: %s" % (what, outcome))
            if stored_table(page) != data:
                fail("%s: stored %s" % (what, list(stored_table(page))))
        import_outcome(page, "new Uint8Array(%s).buffer" % list(table))
        for what, argument in refused:
            outcome = import_outcome(page, argument)
            if outcome["ok"] or outcome["said"] != outcome["message"] or "Not imported" not in outcome["said"]:
                fail("%s: %s" % (what, outcome))
            if stored_table(page) != table:
                fail("%s changed the stored table" % what)
        page.reload()
        if stored_table(page) != table:
            fail("after a reload the stored table is %s" % list(stored_table(page)))
        # A holder of the table's lock that never lets go delays an import by the lock's wait.
        page.evaluate("navigator.locks.request('VORKADEL /vorkadel/VORKADEL.HS',"
                      " () => new Promise(() => {})) && 1")
        started = time.time()
        if not import_outcome(page, js_bytes(table[:19]))["ok"] or stored_table(page) != table[:19]:
            fail("an import beside a lock that is never let go was not stored")
        print("import and export beside a held lock: %.1f s" % (time.time() - started))
    finally:
        page.close()


def test_one_origin(server):
    """Pages of one origin: one imports after the others have opened, all play at once and
    each player types a name; the first page saves, the second saves after it, the third is
    closed at once after its Enter, and the fourth finds the browser's storage full. Every
    stored name is kept where it ranks; the full storage shows the game's disk error box."""
    start = [("ANNA", 250), ("BERT", 245), ("CEES", 0), ("DIRK", 0), ("EVA", 0), ("FRANS", 0)]
    first = Browser(server.url())
    try:
        pages = [first] + [first.open_page(server.url()) for _ in range(3)]
        for page in pages:
            wait_until_still(page)
        import_outcome(pages[2], js_bytes(high_score_file(start)))
        play_shots(*pages)
        for page in pages:
            wait_for_name_entry(page)
            if "ANNA" not in screen_text(page):
                fail("the table another page imported is not shown:\n%s" % screen_text(page))
        pages[3].evaluate("IDBObjectStore.prototype.put = () => {"
                          " throw new DOMException('full', 'QuotaExceededError'); }")
        for page, name in zip(pages, ("TABA", "TABB", "TABC", "TABD")):
            stores = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'stored').length")
            for key in list(name) + ["ENTER"]:
                page.type_key(key)
            if page is pages[2]:
                first.close_page(page)
            elif page is pages[3]:
                page.wait_for("window.vorkadel.screenText().join('').includes('Disk fout')", 10,
                              "the disk error box of the page whose storage is full")
            else:
                page.wait_for("window.vorkadel.log.filter(e => e.ev === 'stored').length > %d"
                              % stores, 10, "the save of %s stored" % name)
        if "TABA" not in screen_text(pages[1]):
            fail("the second page does not show the first one's entry:\n%s" % screen_text(pages[1]))
        later = first.open_page(server.url())
        later.wait_for("!!window.vorkadel", 20)
        names = names_in(stored_table(later))
        if (not {"TABA", "TABB", "TABC"} <= set(names) or "TABD" in names
                or names[:2] != ["ANNA", "BERT"]):
            fail("the stored table holds %s" % names)
    finally:
        first.close()


def tones_laid_out(page):
    return page.evaluate("window.vorkadel.log.filter(e => e.ev === 'tone')"
                         ".map(e => e.hz + '/' + e.periods).join(' ')")


def test_replay(server, tools, query=""):
    """A whole game on the page, its name typed with a pause, ended through the menu: the
    page's replay proves on the virtual machine with the table the page stored; shown again
    on the page, it lays out the same tones, ends as the run did and stores nothing. With a
    Hercules card the run spans the driver's fresh start."""
    page = Browser(server.url(query))
    try:
        wait_until_still(page)
        if query:
            card = page.evaluate("[VorkadelScreen.size().width,"
                                 " sessionStorage.getItem('vorkadel-hercules-driver')]")
            if card != [720, "resident"]:
                fail("the page does not play on a Hercules card after its driver: %s" % card)
        play_shots(page)
        wait_for_name_entry(page)
        page.type_key("P")
        time.sleep(1.3)  # the player thinks
        stores = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'stored').length")
        for key in ("G", "ENTER"):
            page.type_key(key)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'stored').length > %d" % stores,
                      10, "the save stored")
        page.type_key("ESC")
        wait_key_taken(page, 27)
        deadline = time.time() + 20
        while not page.evaluate("window.vorkadel.log.some(e => e.ev === 'ended')"):
            if time.time() > deadline:
                fail("the program did not end at menu choice 9")
            page.type_key("9")
            time.sleep(0.5)
        played = tones_laid_out(page)
        replay = bytes(page.evaluate("Array.from(window.vorkadel.exportReplay())"))
        offered = page.evaluate("fetch(document.querySelector('#status a[download]').href)"
                                ".then(r => r.arrayBuffer()).then(b => Array.from(new Uint8Array(b)))")
        if bytes(offered) != replay:
            fail("the ended run's link does not offer its replay")
        stored = stored_table(page)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.vkr")
            open(path, "wb").write(replay)
            proof = subprocess.run([os.path.abspath(tools[0]), "--replay", path], cwd=folder,
                                   capture_output=True, text=True)
        if proof.returncode != 0 or "proven:" not in proof.stdout:
            fail("the page's replay does not prove (status %d):\n%s%s"
                 % (proof.returncode, proof.stdout, proof.stderr))
        game = [line for line in proof.stdout.splitlines() if line.startswith("game 1:")]
        total = int(game[0].split("total")[1]) if game else -1
        entry = stored.find(b"PG")
        if entry < 0 or struct.unpack("<i", stored[entry + 15:entry + 19])[0] != total:
            fail("the proven total %d is not the one the page stored:\n%s" % (total, proof.stdout))

        # The page reloads to show it: the played page's log is marked, the new one's is not. Its
        # promise is not awaited, as the reload may come before the answer.
        page.evaluate("window.playedPage = true; window.vorkadel.watchReplay(%s) && 1"
                      % js_bytes(replay))
        page.wait_for("!window.playedPage && window.vorkadel &&"
                      " window.vorkadel.log.some(e => e.ev === 'ended')", 90,
                      "the replay shown to its end")
        if tones_laid_out(page) != played:
            fail("the replay's tones are not the run's")
        if stored_table(page) != stored:
            fail("showing the replay changed the high scores")
    finally:
        page.close()


def status_text(page):
    return page.evaluate("document.getElementById('status').textContent")


def drop_on_picture(page, files_script):
    page.evaluate("(() => { const dt = new DataTransfer(); for (const f of %s) dt.items.add(f);"
                  " document.getElementById('screen-box').dispatchEvent(new DragEvent('drop',"
                  " {dataTransfer: dt, cancelable: true})); return 1; })()" % files_script)


def test_replay_storage(server):
    """A replay far beyond what a session's storage holds waits for the reload whole and the
    program reads it (this one is damaged, and says so); a replay the browser does not keep, a
    dropped file that is no replay and a drop of nothing each get one sentence, and the page
    stays."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        header = list(b"VORKREPL") + [1, 5] + list(b"9.9.9") + [0]
        page.evaluate("window.playedPage = true; const big = new Uint8Array(12 << 20);"
                      " big.set(%s); window.vorkadel.watchReplay(big) && 1" % header)
        said = page.wait_for("!window.playedPage && window.vorkadel &&"
                             " window.vorkadel.log.some(e => e.ev === 'replay_said') &&"
                             " document.getElementById('status').textContent", 60,
                             "the large replay read after the reload")
        kept = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'replay_to_watch')"
                             ".map(e => e.bytes)")
        if kept != [12 << 20] or not said.startswith("The replay cannot be shown: "):
            fail("the large replay did not reach the program whole: %s bytes, %r" % (kept, said))

        page.evaluate("window.playedPage = true; 1")
        sentences = [
            ("a file that is no replay", lambda: drop_on_picture(page, "[new File(['notes'], 'notes.txt')]"),
             "Not shown: notes.txt is not a replay of VORKADEL."),
            ("a drop of nothing", lambda: drop_on_picture(page, "[]"),
             "Nothing to show: drop a replay file (.vkr) on the picture."),
            ("a replay the browser does not keep",
             lambda: page.evaluate("indexedDB.open = () => { throw new DOMException('the disk is full',"
                                   " 'QuotaExceededError'); }; window.vorkadel.watchReplay("
                                   "new Uint8Array(%s))" % header),
             "The replay cannot be shown: the browser did not keep it (the disk is full)."),
        ]
        for what, act, sentence in sentences:
            act()
            page.wait_for("document.getElementById('status').textContent === %r" % sentence, 10,
                          "%s: %r (the page says %r)" % (what, sentence, status_text(page)))
        if not page.evaluate("window.playedPage === true"):
            fail("a refused replay reloaded the page")
    finally:
        page.close()


def page_isolation(server):
    page = Browser(server.url())
    try:
        page.wait_for("!!window.VorkadelPage", 20, "the page's script")
        return tuple(page.evaluate("[self.crossOriginIsolated, VorkadelPage.timerGrainMs]"))
    finally:
        page.close()


def main():
    case, build, tools = sys.argv[1], sys.argv[2], (sys.argv[3], sys.argv[4])
    if not os.path.exists(os.path.join(build, "vorkadel.wasm")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    # A host that does not isolate the page: its waits run on the browser's timers.
    plain = case.endswith("_plain_host")
    case = case[:-len("_plain_host")] if plain else case
    server = PageServer(build, handler=type("Plain", (serve_page.handler_for(build, quiet=True),),
                                            {"isolated": False}) if plain else None)
    try:
        if case == "menu_keys":
            isolation = page_isolation(server)
            if isolation != (not plain, 1 if plain else 0.001):
                fail("the page's isolation and timers' grain in ms: %s" % (isolation,))
        if case in ("title_cga", "title_hercules"):
            test_title(server, tools, case.split("_")[1])
        elif case == "driver_fails":
            test_driver_fails(server)
        elif case == "menu_keys":
            test_menu_keys(server, tools)
        elif case == "whole_game":
            test_whole_game(server)
        elif case == "touch_game":
            test_touch_game(server)
        elif case in ("taps_cga", "taps_hercules"):
            test_taps(server, case.split("_")[1])
        elif case == "gamepad":
            test_gamepad(server)
        elif case == "focus":
            test_focus(server)
        elif case == "imports":
            test_imports(server)
        elif case == "one_origin":
            test_one_origin(server)
        elif case == "replay":
            test_replay(server, tools)
        elif case == "replay_hercules":
            test_replay(server, tools, "?video=hercules")
        elif case == "replay_storage":
            test_replay_storage(server)
        elif case == "english":
            test_english(server, tools)
        else:
            fail("no test case %s" % case)
    finally:
        server.close()
    print("PASS", case)


if __name__ == "__main__":
    main()
