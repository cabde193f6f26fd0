"""The page as players meet it, in headless Chromium over the DevTools protocol: a screen
reader's mirror of the screen, the sound's start, full screen, the end of the program, closing,
a refused drawing worker, imports, a pad shaken at a hit, sharing.

Usage: page_players_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: mirror | first_tap_sound | pad_asks_for_sound | fullscreen_keys |
      restart_after_end | closing_while_aiming | worker_refused | import_checks |
      drops_keep_the_game | log_off | border_contrast | awake_and_hidden | rumble_on_hits |
      share
"""

import os
import re
import shutil
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from page_driver import Browser, PageServer, serve_page  # noqa: E402
import page_test  # noqa: E402
from page_test import fail, js_bytes, high_score_file, play_shots, wait_until_still  # noqa: E402

MIRROR = "Tekst van het scherm"


def mirror_in_tree(page):
    """The live region as the accessibility tree has it: its live property and the texts below
    it, in order."""
    page.call("Accessibility.enable")
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    region = next((n for n in nodes if n.get("name", {}).get("value") == MIRROR), None)
    if region is None:
        fail("no region %r in the accessibility tree" % MIRROR)
    live = next((p["value"]["value"] for p in region.get("properties", []) if p["name"] == "live"),
                None)
    texts, waiting = [], list(region.get("childIds", []))
    while waiting:
        node = by_id.get(waiting.pop(0))
        if node is None:
            continue
        if node["role"]["value"] == "StaticText" and not node.get("ignored"):
            texts.append(node["name"]["value"])
        waiting[:0] = node.get("childIds", [])
    return live, texts


# Every line the mirror writes, as a reader is handed it.
RECORD_SPOKEN = """(() => {
  window.spoken = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      const line = change.target.nodeType === Node.TEXT_NODE ? change.target.parentNode : change.target;
      if (line.textContent) window.spoken.push(line.textContent);
    }
  }).observe(document.getElementById('mirror'), {subtree: true, childList: true, characterData: true});
  return 1;
})()"""


def spoken_points(page, shots):
    """Plays the shots, with the mirror's lines recorded (RECORD_SPOKEN), until the mirror says
    the next shot's number: the lines spoken, and the points of each shot among them."""
    play_shots(page, count=shots)
    page.wait_for("window.spoken.some(t => t.includes('Schot: %d'))" % (shots + 1), 10,
                  "the mirror saying the next shot's number")
    spoken = page.evaluate("window.spoken")
    return spoken, [int(p) for p in re.findall(r"^(\d+) Punt(?:en)?$", "\n".join(spoken), re.M)]


def test_mirror(server):
    """The title's menu, then each shot's points and the total as the reader is handed them,
    and the table with the imported names; the name then stored asks for lasting storage."""
    imported = [("ANNA", 250), ("BERT", 200), ("CEES", 150), ("DIRK", 100), ("EVA", 50),
                ("FRANS", 1)]
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.evaluate("window.vorkadel.importHighScores(%s)" % js_bytes(high_score_file(imported)))
        live, texts = mirror_in_tree(page)
        if live != "polite" or "1. Vorkadel spelen" not in texts or "9. Einde programma" not in texts:
            fail("the title's mirror: live %r, %s" % (live, texts))
        page.evaluate(RECORD_SPOKEN)
        shots = 3
        spoken, points = spoken_points(page, shots)
        totals = [int(t) for t in re.findall(r"Score: (\d+)", "\n".join(spoken))]
        if len(points) != shots or sum(points) != totals[-1]:
            fail("the mirror said the points %s and the totals %s: %s" % (points, totals, spoken))
        if sum(1 for t in spoken if "VORKADEL" in t) != 1:
            fail("the mirror said the unchanged header again: %s" % spoken)
        live, texts = mirror_in_tree(page)
        if not any("Schot: %d" % (shots + 1) in t for t in texts):
            fail("aiming, the tree's mirror holds %s" % texts)
        play_shots(page, count=page_test.SHOTS)
        page_test.wait_for_name_entry(page)
        page.wait_for("VorkadelMirror.lineTexts().some(t => t.includes('ANNA'))", 10,
                      "the table in the mirror")
        live, texts = mirror_in_tree(page)
        if not any("ANNA" in t and "250" in t for t in texts):
            fail("at the table, the tree's mirror holds %s" % texts)
        name = page.evaluate("document.getElementById('view').getAttribute('aria-label')")
        if not name:
            fail("the picture has no accessible name")
        # The first name stored asks the browser to keep the table, and the help says its answer.
        for key in ("W", "ENTER"):
            page.type_key(key)
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'kept_for_good')", 10,
                      "the browser asked to keep the table")
        persisted = page.evaluate("navigator.storage.persisted()")
        help_text = page.evaluate("document.getElementById('export').title")
        if ("keeps them" in help_text) != persisted or "VORKADEL.HS" not in help_text:
            fail("persisted %s, the export's help says %r" % (persisted, help_text))
    finally:
        page.close()


def hint_shown(page):
    """The sound's hint: None while hidden, else its text and whether it asks."""
    return page.evaluate("(() => { const h = document.getElementById('sound-hint');"
                         " return h.hidden || !h.getClientRects().length ? null :"
                         " [h.textContent, h.classList.contains('asked')]; })()")


def test_first_tap_sound(server):
    """On a phone the first tap on a key starts the sound, and every tone not over by then is
    heard; the hint shows until then."""
    page = Browser(server.url())
    try:
        page.use_phone(390, 844)
        wait_until_still(page)
        if not hint_shown(page) or hint_shown(page)[1]:
            fail("before a tap the hint is %s" % hint_shown(page))
        since = len(page.log())
        page_test.tap_key(page, "1")
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                      % since, 20, "the dot to run after the target screen")
        log = page.log(since)
        sound_on = next((e["t"] for e in log if e["ev"] == "sound_on"), None)
        if sound_on is None:
            fail("the first tap did not start the sound")
        tones = [e for e in log if e["ev"] == "tone" and e["hz"] > 0]
        heard = page_test.tones_sounded(log)
        missed = [t for t, sounded in zip(tones, heard) if t["end"] > sound_on and not sounded]
        if missed or len(tones) < 20:
            fail("of %d tones after the tap, %d not over when the sound started were not heard"
                 % (len(tones), len(missed)))
        if hint_shown(page) is not None:
            fail("with the sound on the hint is %s" % hint_shown(page))
    finally:
        page.close()


def test_pad_asks_for_sound(server):
    """A pad alone cannot start the sound: its first press makes the hint ask for a tap or a key,
    and a key then starts it. A pad of no standard layout is told."""
    page = Browser(server.url(), before_page_script=page_test.FAKE_PAD.replace(
        "mapping: 'standard'", "mapping: ''"))
    try:
        wait_until_still(page)
        page_test.pad_press(page, 12)
        said = page.evaluate("document.getElementById('status').textContent")
        if "no standard layout" not in said:
            fail("a pad of no standard layout is not told: %r" % said)
        page_test.wait_key_taken(page, ord("1"))
        shown = hint_shown(page)
        if not shown or not shown[1] or "tap" not in shown[0]:
            fail("after a pad's press the hint is %s" % shown)
        # ESC is the one key that browsers do not count as the player's own doing.
        page.type_key("SPACE")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'sound_on')", 10,
                      "the sound started by a key")
        if hint_shown(page) is not None:
            fail("with the sound on the hint is %s" % hint_shown(page))
    finally:
        page.close()


KEYS_SETTLED = """new Promise((resolve) => {
  let last = '', same = 0;
  const look = () => {
    const box = document.getElementById('keys').getBoundingClientRect();
    const now = [box.x, box.y, box.width, box.height].join();
    same = now === last ? same + 1 : 0;
    last = now;
    if (same >= 3) resolve(true); else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})"""

IN_SIGHT = """((selector) => {
  const e = document.querySelector(selector);
  const r = e.getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2;
  const hit = document.elementFromPoint(x, y);
  return r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
    r.bottom <= innerHeight && !!hit && (hit === e || hit.contains(e));
})"""


# Three pads: a standard one with a motor, which records what it is asked to play; a standard
# one without; one of no standard layout with a motor.
THREE_PADS = """
window.shaken = []; window.oddShaken = 0;
const buttons = () => Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
const pad = (index, mapping, vibrationActuator) => ({id: 'Pad ' + index, index, mapping,
  connected: true, buttons: buttons(), axes: [0, 0, 0, 0], vibrationActuator});
const pads = [
  pad(0, 'standard', {playEffect: (type, params) => { window.shaken.push({type, params});
                                                      return Promise.resolve('complete'); }}),
  pad(1, 'standard', null),
  pad(2, '', {playEffect: () => { ++window.oddShaken; return Promise.resolve('complete'); }}),
];
Navigator.prototype.getGamepads = function () { return [...pads, null]; };
"""


def test_rumble_on_hits(server):
    """Each shot that scores points shakes the standard pad with a motor once, with a dual
    rumble; a shot of no points, and the other pads, stay still."""
    page = Browser(server.url(), before_page_script=THREE_PADS)
    try:
        wait_until_still(page)
        page.evaluate(RECORD_SPOKEN)
        shots = 6
        # A shot's outcome is known once its points are taken away again, at the next shot.
        points = spoken_points(page, shots)[1]
        hits = sum(1 for p in points if p > 0)
        if len(points) != shots or not hits:
            fail("the shots' points %s: no hit to feel" % points)
        page.wait_for("window.shaken.length >= %d" % hits, 10, "a shake for each of %d hits" % hits)
        shaken = page.evaluate("[window.shaken, window.oddShaken]")
        if (len(shaken[0]) != hits or shaken[1]
                or any(s["type"] != "dual-rumble" or not s["params"]["duration"] for s in shaken[0])):
            fail("points %s: the pad was asked %s, the odd pad %d times" % (points, shaken[0], shaken[1]))
        print("points %s: %d shakes" % (points, len(shaken[0])))
    finally:
        page.close()


# A browser that shares: what it was handed, the files as their names, types and bytes; files
# shared only where FILES says so.
SHARING = """
window.shared = [];
Navigator.prototype.canShare = function (data) { return !data.files || %s; };
Navigator.prototype.share = async function (data) {
  const files = [];
  for (const file of data.files || [])
    files.push([file.name, file.type, Array.from(new Uint8Array(await file.arrayBuffer()))]);
  window.shared.push({title: data.title, text: data.text, files});
};
"""
NO_SHARING = "delete Navigator.prototype.share; delete Navigator.prototype.canShare;"


def test_share(server):
    """Where the browser shares, the control shares the picture as the screenshot saves it, or,
    where it takes no files, the screen's text; where it does not, there is no control."""
    page = Browser(server.url(), before_page_script=NO_SHARING)
    try:
        wait_until_still(page)
        if page.evaluate("!document.getElementById('share').hidden"):
            fail("a share control where the browser has no navigator.share")
    finally:
        page.close()
    for files in ("true", "false"):
        page = Browser(server.url(), before_page_script=SHARING % files)
        try:
            wait_until_still(page)
            x, y = page.centre("#share")
            for kind in ("mousePressed", "mouseReleased"):
                page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            page.wait_for("window.shared.length === 1", 10, "the share")
            shared = page.evaluate("window.shared[0]")
            picture = page.evaluate("window.vorkadel.picture().then(b => Array.from(b))")
            if files == "true":
                if shared["files"] != [["vorkadel.png", "image/png", picture]]:
                    fail("shared %s, not the screenshot" % [(f[0], f[1], len(f[2])) for f in shared["files"]])
            elif shared["files"] or "1. Vorkadel spelen" not in (shared["text"] or ""):
                fail("without files shared %s and the text %r, not the screen's text"
                     % ([(f[0], f[1], len(f[2])) for f in shared["files"]], shared["text"]))
        finally:
            page.close()


def test_fullscreen_keys(server):
    """Full screen on a phone held upright and sideways keeps the on-screen keys and its own
    control in sight: the instructions' ESC is tapped there, and the control leaves."""
    page = Browser(server.url())
    try:
        for width, height in ((390, 844), (844, 390)):
            page.use_phone(width, height)
            wait_until_still(page)
            page.tap(*page.centre("#fullscreen"))
            page.wait_for("document.fullscreenElement !== null", 10,
                          "full screen at %dx%d" % (width, height))
            # As a player's eye does: the keys are tapped where they stay, once the page has
            # laid itself out for the full screen.
            page.evaluate(KEYS_SETTLED)
            hidden = [s for s in ("#view", "#keys button[data-key='Escape']",
                                  "#keys button[data-key='2']", "#fullscreen")
                      if not page.evaluate("%s(%r)" % (IN_SIGHT, s))]
            if hidden:
                fail("full screen at %dx%d: %s not in sight" % (width, height, hidden))
            page_test.tap_key(page, "2")
            page.wait_for("window.vorkadel.screenText().join('').includes('ESCAPE')", 10,
                          "the instructions")
            page_test.tap_key(page, "Escape")
            page.wait_for("window.vorkadel.screenText().join('').includes('MAAK UW KEUZE')", 10,
                          "the title after the on-screen ESC in full screen")
            page.tap(*page.centre("#fullscreen"))
            page.wait_for("document.fullscreenElement === null", 10, "full screen left")
    finally:
        page.close()


def test_restart_after_end(server):
    """After 9 the end's control has the focus, and Enter on it starts the game again."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.type_key("9")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'ended')", 10, "the program's end")
        page.wait_for("document.activeElement && document.activeElement.id === 'play-again'", 10,
                      "the focus on the end's control")
        if not page.evaluate("%s('#play-again')" % IN_SIGHT):
            fail("the end's control is not in sight")
        page.evaluate("window.beforeRestart = true; 1")
        page.type_key("ENTER")
        page.wait_for("!window.beforeRestart && window.vorkadel &&"
                      " window.vorkadel.screenText().join('').includes('MAAK UW KEUZE')", 20,
                      "the title of the game started again")
        page.type_key("1")
        page_test.wait_key_taken(page, ord("1"))
    finally:
        page.close()


def test_closing_while_aiming(server):
    """A page closed while the dot runs gives the game no more steps: nothing to store there,
    so nothing holds the closing page up."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.type_key("1")
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'count').length > 40", 20,
                      "the dot to run")
        steps = page.evaluate("""(async () => {
          const before = window.vorkadel.log.filter(e => e.ev === 'count').length;
          window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}));
          await new Promise((r) => setTimeout(r, 0));
          return window.vorkadel.log.filter(e => e.ev === 'count').length - before;
        })()""")
        if steps:
            fail("the closing page ran %d aim steps on" % steps)
    finally:
        page.close()


def strict_host(build):
    """A host whose policy lets the page run workers of its own files only, no blob: ones."""
    class Strict(serve_page.handler_for(build, quiet=True)):
        def end_headers(self):
            self.send_header("Content-Security-Policy", "worker-src 'self'")
            super().end_headers()
    return PageServer(build, handler=Strict)


def test_worker_refused(server):
    """Where the drawing worker is refused, the page draws the picture itself and says so once."""
    strict = strict_host(server.build)
    page = Browser(strict.url())
    try:
        wait_until_still(page)
        drawn = page.evaluate("""VorkadelView.enlargement().then((image) => {
          let lit = 0;
          for (let i = 0; i < image.data.length; i += 4) if (image.data[i]) ++lit;
          return [VorkadelView.drawnInWorker, lit];
        })""")
        if drawn[0] or not drawn[1]:
            fail("beside a refused worker: drawn in a worker %s, %d lit pixels" % tuple(drawn))
        lit = sum(page.canvas_bits()[2])
        said = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'warning')"
                             ".map(e => e.text)")
        if len(said) != 1 or "own thread" not in said[0] or not lit:
            fail("beside a refused worker the page said %s (%d lit pixels)" % (said, lit))
    finally:
        page.close()
        strict.close()


def record(name, total):
    return name.ljust(15, b" ") + struct.pack("<i", total)


GAMES_TABLE = b"".join(record(name, total) for name, total in (
    (b"ANNA", 250), (b"\xe9\xff~ ", 199), (b"CEES", 70), (b"DIRK", 6), (b"EVA", 1))) + bytes(19)
# Each import: what it is, its bytes, and None where the table is taken, else what the refusal
# says. A refusal leaves the table taken last.
IMPORTS = [
    ("an empty file, a fresh table", b"", None),
    ("a table of the game's", GAMES_TABLE, None),
    ("a record cut in its name", record(b"ANNA", 250) + b"BER", None),
    ("a record cut in its total", record(b"ANNA", 250) + b"BERT".ljust(15) + b"\x07", None),
    ("a total above 25 bullseyes", record(b"ANNA", 251), "entry 1 has the total 251,"),
    ("a total below 0", record(b"ANNA", 7) + record(b"BERT", -1), "entry 2 has the total -1,"),
    ("the lowest total", bytes(95) + record(b"FRANS", -2 ** 31), "entry 6 has the total -2147483648,"),
    ("a cut total out of range", GAMES_TABLE[:110] + b"\xff\xff\xff",
     "entry 6 has the total 16777215,"),
    ("a control byte in a name", record(b"AN\x01A", 7), "name of entry 1 holds control"),
    ("byte 31 in a name", record(b"ANNA", 7) + record(b"BERT\x1f", 3), "name of entry 2 holds"),
    ("a zero byte inside a name", record(b"AN\x00A", 7), "name of entry 1 holds control"),
    ("the issue's garbage", bytes((37 * i + 11) % 256 for i in range(114)), "Not imported: entry 1"),
    ("115 bytes", GAMES_TABLE + b"\0", "holds at most 114 bytes"),
]


def test_import_checks(server):
    """Only a table the game could have written is imported; a refusal says why in a sentence
    and keeps the table."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        kept = b""
        for what, data, refusal in IMPORTS:
            outcome = page_test.import_outcome(page, js_bytes(data))
            if refusal is None and not outcome["ok"]:
                fail("%s was refused: %s" % (what, outcome["said"]))
            if refusal is not None and (outcome["ok"] or refusal not in outcome["said"]):
                fail("%s: %s, not refused with %r" % (what, outcome, refusal))
            kept = data if refusal is None else kept
            if page_test.stored_table(page) != kept:
                fail("after %s the stored table is %s" % (what, list(page_test.stored_table(page))))
    finally:
        page.close()


def drag_file(page, selector, path):
    """A file dragged from the desktop and dropped on the element, as the browser's own drag."""
    x, y = page.centre(selector)
    data = {"items": [], "files": [path], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.call("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)


def test_drops_keep_the_game(server):
    """While a game runs, a score file dropped on the controls and a replay larger than any the
    program takes each get their sentence, and the game goes on."""
    page = Browser(server.url())
    folder = tempfile.mkdtemp(prefix="vorkadel-drop.")
    try:
        scores = os.path.join(folder, "VORKADEL.HS")
        open(scores, "wb").write(GAMES_TABLE)
        wait_until_still(page)
        page.evaluate("window.gameInProgress = true; 1")
        play_shots(page, count=1)
        drag_file(page, "#export", scores)
        page.wait_for("document.getElementById('status').textContent === "
                      "'Not shown: VORKADEL.HS is not a replay of VORKADEL.'", 10,
                      "the sentence on the dropped score file")
        largest = page.evaluate("VorkadelFacts.largestReplayBytes")
        page.evaluate("(() => { const big = new Uint8Array(%d); big.set(%s);"
                      " window.vorkadel.watchReplay(big); return 1; })()"
                      % (largest + 1, list(b"VORKREPL")))
        page.wait_for("document.getElementById('status').textContent.includes("
                      "'more than a replay of VORKADEL can hold')", 10,
                      "the sentence on the large replay")
        play_shots(page, count=2)
        if not page.evaluate("window.gameInProgress === true"):
            fail("the game in progress was lost")
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)


def test_log_off(server):
    """The timing log is kept only where the address asks for it."""
    page = Browser(server.url().replace("#log", ""))
    try:
        page.wait_for("window.vorkadel && window.vorkadel.screenText().join('')"
                      ".includes('MAAK UW KEUZE')", 20, "the title")
        page.type_key("2")
        page.wait_for("window.vorkadel.screenText().join('').includes('ESCAPE')", 10,
                      "the instructions")
        kept = page.evaluate("window.vorkadel.log.length")
        if kept:
            fail("an address without #log kept %d log entries" % kept)
    finally:
        page.close()


# Each shown button's border against its fill and against the page behind it (WCAG's
# contrast of non-text parts), the lowest of each button.
BORDER_CONTRASTS = """(() => {
  const channel = (c) => (c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\\d.]+/g).map(Number);
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  const page = luminance(getComputedStyle(document.body).backgroundColor);
  return [...document.querySelectorAll('button')].filter((b) => b.getClientRects().length)
    .map((b) => {
      const style = getComputedStyle(b), border = luminance(style.borderTopColor);
      return [b.id || b.textContent, Math.min(contrast(border, page),
                                              contrast(border, luminance(style.backgroundColor)))];
    });
})()"""


def test_border_contrast(server):
    """Every button's border stands out 3:1 from its fill and from the page."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        low = [(name, round(c, 2)) for name, c in page.evaluate(BORDER_CONTRASTS) if c < 3]
        if low:
            fail("buttons whose borders stand out less than 3:1: %s" % low)
    finally:
        page.close()


SHOWN_AS = """((state) => {
  Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
  return 1;
})"""


def test_awake_and_hidden(server):
    """The screen is kept on while a game runs and let go on the title; a hidden page is silent
    and sounds again when shown."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.type_key("1")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'awake' && e.on)", 10,
                      "the screen kept on in the game")
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'count').length > 40", 20,
                      "the dot to run")
        page.type_key("ESC")
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'awake' && !e.on)", 10,
                      "the screen let go on the title")
        page.evaluate("%s('hidden')" % SHOWN_AS)
        page.wait_for("window.vorkadel.log.some(e => e.ev === 'silenced' && e.on)", 10,
                      "silence while hidden")
        since = len(page.log())
        page.evaluate("%s('visible')" % SHOWN_AS)
        page.wait_for("window.vorkadel.log.slice(%d).some(e => e.ev === 'sound_on')" % since, 10,
                      "the sound again when shown")
    finally:
        page.close()


CASES = {"mirror": test_mirror, "first_tap_sound": test_first_tap_sound,
         "pad_asks_for_sound": test_pad_asks_for_sound, "fullscreen_keys": test_fullscreen_keys,
         "restart_after_end": test_restart_after_end,
         "closing_while_aiming": test_closing_while_aiming,
         "worker_refused": test_worker_refused, "import_checks": test_import_checks,
         "drops_keep_the_game": test_drops_keep_the_game, "log_off": test_log_off,
         "border_contrast": test_border_contrast, "awake_and_hidden": test_awake_and_hidden,
         "rumble_on_hits": test_rumble_on_hits, "share": test_share}


def main():
    case, build = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(build, "vorkadel.wasm")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    server = PageServer(build)
    server.build = build
    try:
        CASES[case](server)
    finally:
        server.close()
    print("PASS", case)


if __name__ == "__main__":
    main()
