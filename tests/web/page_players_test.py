"""The page as players meet it, in headless Chromium over the DevTools protocol: a screen
reader's mirror of the screen, the sound's start, full screen, the end of the program, closing,
a refused drawing worker, imports.

Usage: page_players_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: mirror
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from page_driver import Browser, PageServer  # noqa: E402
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


def test_mirror(server):
    """The title's menu, then each shot's points and the total as the reader is handed them,
    and the table with the imported names."""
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
        play_shots(page, count=shots)
        page.wait_for("window.spoken.some(t => t.includes('Schot: %d'))" % (shots + 1), 10,
                      "the mirror saying the next shot's number")
        spoken = page.evaluate("window.spoken")
        points = [int(p) for p in re.findall(r"^(\d+) Punt(?:en)?$", "\n".join(spoken), re.M)]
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
    finally:
        page.close()


CASES = {"mirror": test_mirror}


def main():
    case, build = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(build, "vorkadel.wasm")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    server = PageServer(build)
    try:
        CASES[case](server)
    finally:
        server.close()
    print("PASS", case)


if __name__ == "__main__":
    main()
