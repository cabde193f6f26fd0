"""End-to-end tests of the web build in headless Chromium over the DevTools protocol.

Usage: page_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: title_cga | title_hercules | driver_fails | menu_keys | whole_game | replay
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

SHOTS = 25
WHITE, AMBER = [255, 255, 255], [255, 176, 0]
MESSAGE_C = ("moet U eerst het programma KWTHERC.COM", "draaien (aanpassing voor Hercules videosysteem).")
SHOT_TONE = (100, 33)  # the shot's tone: Hz, periods


def fail(message):
    raise AssertionError(message)


def snapshot(tools, adapter, keys, at_s):
    """The virtual machine's picture at the virtual moment, lit pixels 1; with the Hercules
    card it runs the driver and starts afresh, as the page does."""
    script, driver = tools
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "VORKADEL.HS"), "wb").close()
        open(os.path.join(folder, "VORKADEL.EXE"), "wb").write(b"MZ")
        shutil.copy(driver, os.path.join(folder, "KWTHERC.COM"))
        with open(os.path.join(folder, "keys.txt"), "w") as key_file:
            key_file.write("".join("%s %s\n" % key for key in keys))
        subprocess.run([script, "--video", adapter, "--keys", "keys.txt", "--snapshot",
                        "%s:shot.png" % at_s, "--until", str(at_s + 0.5)], cwd=folder,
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


def screen_text(page):
    return "\n".join(page.evaluate("window.vorkadel.screenText()"))


def test_title(server, tools, adapter):
    query = "?video=hercules&monitor=amber&volume=30&mute" if adapter == "hercules" else ""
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
        if adapter == "hercules":
            resident = page.evaluate("sessionStorage.getItem('vorkadel-hercules-driver')")
            if resident != "resident":
                fail("the page's driver left no marker in the session")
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


def play_shots(page):
    """A space typed while a shot is scored is thrown away by the next aim loop: each space
    waits until the dot runs again after the last shot (an aim step has begun since its tone),
    and one that fired nothing is typed again."""
    page.type_key("1")
    wait_key_taken(page, ord("1"))
    shots = tries = 0
    while shots < SHOTS and tries < 6 * SHOTS:
        page.type_key("SPACE")
        tries += 1
        deadline = time.time() + 1.5
        while time.time() < deadline and tone_count(page, SHOT_TONE) <= shots:
            time.sleep(0.05)
        fired = tone_count(page, SHOT_TONE)
        if fired > shots:
            shots = fired
            if shots < SHOTS:
                page.wait_for("(() => { const log = window.vorkadel.log;"
                              " const shot = log.filter(e => e.ev === 'tone' && e.hz === %d &&"
                              " e.periods === %d).pop();"
                              " return log.some(e => e.ev === 'count' && e.start > shot.end);"
                              " })()" % SHOT_TONE, 10, "the dot to run again")
    if shots < SHOTS:
        fail("only %d shots fired with %d spaces" % (shots, tries))


def test_whole_game(server):
    imported = [("ANNA", 9000), ("BERT", 800), ("CEES", 70), ("DIRK", 6), ("EVA", 0), ("FRANS", 0)]
    page = Browser(server.url())
    try:
        wait_until_still(page)
        page.evaluate("window.vorkadel.importHighScores(new Uint8Array(%s))"
                      % list(high_score_file(imported)))
        play_shots(page)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'voice' && e.hz === 500)"
                      ".length >= 3", 10, "the fanfare sounding on the page's audio clock")
        page.wait_for("window.vorkadel.screenText().join('').includes('ANNA')", 10,
                      "the imported table on the high-score screen")
        text = screen_text(page)
        for name in ("ANNA", "BERT", "CEES", "DIRK"):
            if name not in text:
                fail("imported %s is not on the high-score screen:\n%s" % (name, text))
        time.sleep(0.5)
        saves = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'persisted').length")
        for key in ("W", "E", "B", "ENTER"):
            page.type_key(key)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'persisted').length > %d"
                      % saves, 10, "the save written through to IndexedDB")
        page.reload()
        stored = bytes(page.evaluate("window.vorkadel.exportHighScores().then(b => Array.from(b))"))
        names = names_in(stored)
        if "WEB" not in names or names[:1] != ["ANNA"]:
            fail("after a reload the table holds %s" % names)
    finally:
        page.close()


def shot_tones(page):
    return page.evaluate("window.vorkadel.log.filter(e => e.ev === 'tone')"
                         ".map(e => e.hz + '/' + e.periods).join(' ')")


def test_replay(server, tools):
    """A whole game on the page, its name typed with a pause, ended through the menu: the
    page's replay proves on the virtual machine with the table the page stored; shown again
    on the page, it lays out the same tones and ends as the run did."""
    page = Browser(server.url())
    try:
        wait_until_still(page)
        play_shots(page)
        page.wait_for("window.vorkadel.screenText().join('').includes('Voer uw naam in')", 15,
                      "the name to be asked")
        page.type_key("P")
        time.sleep(1.3)  # the player thinks
        saves = page.evaluate("window.vorkadel.log.filter(e => e.ev === 'persisted').length")
        for key in ("G", "ENTER"):
            page.type_key(key)
        page.wait_for("window.vorkadel.log.filter(e => e.ev === 'persisted').length > %d"
                      % saves, 10, "the save written through to IndexedDB")
        page.type_key("ESC")
        wait_key_taken(page, 27)
        deadline = time.time() + 20
        while not page.evaluate("window.vorkadel.log.some(e => e.ev === 'ended')"):
            if time.time() > deadline:
                fail("the program did not end at menu choice 9")
            page.type_key("9")
            time.sleep(0.5)
        played = shot_tones(page)
        replay = bytes(page.evaluate("Array.from(window.vorkadel.exportReplay())"))
        stored = bytes(page.evaluate("window.vorkadel.exportHighScores().then(b => Array.from(b))"))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.vkr")
            open(path, "wb").write(replay)
            proof = subprocess.run([os.path.abspath(tools[0]), "--replay", path], cwd=folder, capture_output=True,
                                   text=True)
        if proof.returncode != 0 or "proven:" not in proof.stdout:
            fail("the page's replay does not prove (status %d):\n%s%s"
                 % (proof.returncode, proof.stdout, proof.stderr))
        game = [line for line in proof.stdout.splitlines() if line.startswith("game 1:")]
        total = int(game[0].split("total")[1]) if game else -1
        entry = stored.find(b"PG")
        if entry < 0 or struct.unpack("<i", stored[entry + 15:entry + 19])[0] != total:
            fail("the proven total %d is not the one the page stored:\n%s" % (total, proof.stdout))

        page.evaluate("window.vorkadel.watchReplay(new Uint8Array(%s))" % list(replay))
        page.wait_for("window.vorkadel && window.vorkadel.log.some(e => e.ev === 'ended')", 90,
                      "the replay shown to its end")
        if shot_tones(page) != played:
            fail("the replay's tones are not the run's")
        if bytes(page.evaluate("window.vorkadel.exportHighScores().then(b => Array.from(b))")) != stored:
            fail("showing the replay changed the high scores")
    finally:
        page.close()


def main():
    case, build, tools = sys.argv[1], sys.argv[2], (sys.argv[3], sys.argv[4])
    if not os.path.exists(os.path.join(build, "vorkadel.wasm")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    server = PageServer(build)
    try:
        if case in ("title_cga", "title_hercules"):
            test_title(server, tools, case.split("_")[1])
        elif case == "driver_fails":
            test_driver_fails(server)
        elif case == "menu_keys":
            test_menu_keys(server, tools)
        elif case == "whole_game":
            test_whole_game(server)
        elif case == "replay":
            test_replay(server, tools)
        else:
            fail("no test case %s" % case)
    finally:
        server.close()
    print("PASS", case)


if __name__ == "__main__":
    main()
