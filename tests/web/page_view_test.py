"""The page's picture in headless Chromium over the DevTools protocol: the view scaled by the
desktop's rule, and picture(), the screenshot's PNG.

Usage: page_view_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: pixels | picture | whole_pixels
"""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from grey_png import read_grey_png  # noqa: E402
from page_driver import Browser, PageServer  # noqa: E402
from page_test import fail, snapshot, wait_until_still  # noqa: E402

# A 4:3 monitor 0.24 m by 0.18 m: pixels per metre across and down, as the desktop records.
ASPECT = {(640, 200): (2666, 1111), (720, 348): (3000, 1933)}


def expect_png(png, expected, what):
    """The PNG's pixels are the snapshot's, lit 255, with the 4:3 aspect in its pHYs chunk."""
    with tempfile.NamedTemporaryFile(suffix=".png") as file:
        file.write(png)
        file.flush()
        width, height, grey = read_grey_png(file.name)
    if (width, height) != expected[:2]:
        fail("%s: picture() is %dx%d, the screen %dx%d" % ((what, width, height) + expected[:2]))
    if bytes(255 if bit else 0 for bit in expected[2]) != grey:
        fail("%s: picture() differs from the snapshot" % what)
    at = png.find(b"pHYs")
    aspect = (int.from_bytes(png[at + 4:at + 8], "big"), int.from_bytes(png[at + 8:at + 12], "big"),
              png[at + 12]) if at > 0 else None
    if aspect != ASPECT[(width, height)] + (1,):
        fail("%s: the pHYs chunk says %s, not %s per metre" % (what, aspect, ASPECT[(width, height)]))


# The screenshot (base64 PNG in `shot`) decoded: the canvas c of its size, and its pixels s.
SCREENSHOT_PIXELS = """const image = new Image();
  image.src = 'data:image/png;base64,' + shot;
  await image.decode();
  const c = document.createElement('canvas');
  c.width = image.width; c.height = image.height;
  c.getContext('2d').drawImage(image, 0, 0);
  const s = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"""

# In the page: the view's enlargement against the native canvas (the whole-number stage),
# and a screenshot of the box (the smooth fit): each game pixel that stands alone along an
# axis, with lit neighbours across it, adds up to the same width or height on the screen.
MEASURE = """(async (shot) => {
  const box = document.getElementById('screen-box').getBoundingClientRect();
  const native = VorkadelScreen.image();
  const view = document.getElementById('view');
  const place = VorkadelView.layout();
  const pw = native.width, ph = native.height;
  const n = native.data;
  const enlarged = await VorkadelView.enlargement();
  const v = enlarged.data;
  let stray = 0;
  for (let y = 0; y < enlarged.height; ++y)
    for (let x = 0; x < enlarged.width; ++x) {
      const a = 4 * (y * enlarged.width + x), b = 4 * (Math.floor(y / place.ky) * pw + Math.floor(x / place.kx));
      if (v[a] !== n[b] || v[a + 1] !== n[b + 1] || v[a + 2] !== n[b + 2]) ++stray;
    }
  SCREENSHOT_PIXELS
  const x0 = Math.round(box.left) + place.x, y0 = Math.round(box.top) + place.y;
  const at = (x, y) => s[4 * (y * c.width + x)] / 255;
  const lit = (x, y) => x >= 0 && y >= 0 && x < pw && y < ph && n[4 * (y * pw + x)] > 0;
  let outside = 0;
  for (let y = Math.round(box.top); y < Math.round(box.bottom); ++y)
    for (let x = Math.round(box.left); x < Math.round(box.right); ++x)
      if ((x < x0 || y < y0 || x >= x0 + place.w || y >= y0 + place.h) && at(x, y) > 0) ++outside;
  // A run of lit game pixels with two dark ones at each end, through the middle of its
  // screen rows (or columns), in screen pixels: the sum over the run's window divided by its
  // brightest, so that a screen line that the other axis blends counts as well.
  const sx = place.w / pw, sy = place.h / ph, widths = [], heights = [];
  const measure = (samples) => {
    const top = Math.max(...samples);
    return top > 0 ? samples.reduce((a, b) => a + b, 0) / top : 0;
  };
  const darkAround = (x, y, dx, dy) => !lit(x - dx, y - dy) && !lit(x - 2 * dx, y - 2 * dy);
  for (let y = 0; y < ph; ++y)
    for (let x = 0; x < pw; ++x) {
      if (!lit(x, y)) continue;
      if (darkAround(x, y, 1, 0)) {
        let end = x;
        while (lit(end + 1, y)) ++end;
        const n = end - x + 1;
        if (!lit(end + 2, y) && n * sx >= 3) {
          const row = y0 + Math.floor((y + 0.5) * sy), samples = [];
          for (let i = Math.floor(x * sx) - 1; i <= Math.ceil((end + 1) * sx); ++i) samples.push(at(x0 + i, row));
          widths.push([n, measure(samples)]);
        }
      }
      if (darkAround(x, y, 0, 1)) {
        let end = y;
        while (lit(x, end + 1)) ++end;
        const n = end - y + 1;
        let alone = !lit(x, end + 2);
        for (let j = y; j <= end; ++j) alone = alone && !lit(x - 1, j) && !lit(x + 1, j);
        if (alone && n * sy >= 3) {
          const column = x0 + Math.floor((x + 0.5) * sx), samples = [];
          for (let j = Math.floor(y * sy) - 1; j <= Math.ceil((end + 1) * sy); ++j) samples.push(at(column, y0 + j));
          heights.push([n, measure(samples)]);
        }
      }
    }
  return { place, box: [box.width, box.height], stray, outside, sx, sy, widths, heights,
           enlarged: [enlarged.width, enlarged.height], inWorker: VorkadelView.drawnInWorker,
           css: [parseFloat(view.style.width), parseFloat(view.style.height)] };
})(%s)""".replace("SCREENSHOT_PIXELS", SCREENSHOT_PIXELS)


def measure_shown(page, viewport, measure):
    """The measure's answer for a screenshot of the page in a window of the viewport's size,
    once the view shows the picture at that size."""
    width, height = viewport
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
              mobile=False)
    page.wait_for("VorkadelView.layout() && Math.abs(document.getElementById('screen-box')"
                  ".getBoundingClientRect().width - %d) < 1" % width, 10, "the view at %s" % (viewport,))
    # A worker draws the view at its own pace: the enlargement read back from it comes after
    # the drawing at the new size, and two frames later the browser shows that drawing.
    page.wait_for("VorkadelView.enlargement().then(() => new Promise(r => requestAnimationFrame("
                  "() => requestAnimationFrame(() => r(true)))))")
    shot = page.call("Page.captureScreenshot", format="png")["data"]
    return page.evaluate(measure % ('"%s"' % shot))


def expect_whole_pixels(page, viewport):
    """The picture in the window's 4:3 box, enlarged by the smallest whole factors that reach
    it, as the desktop does, and smoothly fitted."""
    got = measure_shown(page, viewport, MEASURE)
    box_w, box_h = round(got["box"][0]), round(got["box"][1])
    shown = (min(box_w, box_h * 4 // 3), min(box_h, box_w * 3 // 4))
    factors = (-(-shown[0] // 640), -(-shown[1] // 200))
    place = got["place"]
    what = "at %dx%d, drawn %s" % (viewport + ("in a worker" if got["inWorker"] else "on the page",))
    if (place["w"], place["h"]) != shown or got["css"] != list(shown):
        fail("%s: the picture is shown %s (CSS %s), not %s" % (what, place, got["css"], shown))
    if (place["kx"], place["ky"]) != factors:
        fail("%s: enlarged %dx%d, not %s" % (what, place["kx"], place["ky"], factors))
    if got["enlarged"] != [place["kx"] * 640, place["ky"] * 200]:
        fail("%s: the enlargement is %s for factors %dx%d" % (what, got["enlarged"], place["kx"], place["ky"]))
    if got["stray"]:
        fail("%s: %d pixels of the enlargement are not their game pixel's" % (what, got["stray"]))
    if got["outside"]:
        fail("%s: %d lit pixels outside the 4:3 box" % (what, got["outside"]))
    for name, runs, scale in (("width", got["widths"], got["sx"]), ("height", got["heights"], got["sy"])):
        if len(runs) < 20:
            fail("%s: only %d runs of game pixels across their %s to measure" % (what, len(runs), name))
        # The desktop's rule blends a run's ends over one screen pixel at most, so a run of n
        # game pixels measures n times the scale within a quarter of a screen pixel or so;
        # nearest neighbour at a fraction gives runs up to a whole pixel off.
        errors = [measured - n * scale for n, measured in runs]
        worst = max(range(len(runs)), key=lambda i: abs(errors[i]))
        if abs(errors[worst]) > 0.45:
            fail("%s: a run of %d game pixels is %.2f screen pixels in %s, not %.2f (of %d runs)"
                 % (what, runs[worst][0], runs[worst][1], name, runs[worst][0] * scale, len(runs)))
        got[name + "_error"] = (min(errors), max(errors), len(runs))
    return got


# The unseen native canvas holds the picture too, for scripts that draw it.
NATIVE_CANVAS_HOLDS_THE_PICTURE = """(() => {
  const image = VorkadelScreen.image(), copy = document.createElement('canvas');
  copy.width = image.width; copy.height = image.height;
  const context = copy.getContext('2d');
  context.drawImage(document.getElementById('screen'), 0, 0);
  const held = context.getImageData(0, 0, image.width, image.height).data;
  return held.every((value, i) => value === image.data[i]);
})()"""

# Without a canvas that a worker can draw into, the page draws the view itself.
DRAWN_HERE = "delete HTMLCanvasElement.prototype.transferControlToOffscreen;"


def start_sound(page):
    """A click on the sound's hint, which lies over the box's corner until the sound is on."""
    x, y = page.centre("#sound-hint")
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
    page.wait_for("document.getElementById('sound-hint').hidden", 10, "the sound on")


def test_pixels(build):
    server = PageServer(build)
    try:
        for before, viewports in ((None, ((1366, 768), (1920, 1080))), (DRAWN_HERE, ((1366, 768),))):
            page = Browser(server.url(), before_page_script=before)
            try:
                wait_until_still(page)
                start_sound(page)
                page.wait_for(NATIVE_CANVAS_HOLDS_THE_PICTURE, 10, "the native canvas's picture")
                for viewport in viewports:
                    got = expect_whole_pixels(page, viewport)
                    if got["inWorker"] != (before is None):
                        fail("at %dx%d the view is drawn %s" % (viewport + (
                            "in a worker" if got["inWorker"] else "on the page's thread",)))
                    print("%dx%d, drawn %s: shown %dx%d, enlarged %dx%d; run widths off by %.2f to "
                          "%.2f (%d runs), heights by %.2f to %.2f (%d)"
                          % (viewport + ("in a worker" if got["inWorker"] else "on the page",)
                             + (got["place"]["w"], got["place"]["h"], got["place"]["kx"],
                                got["place"]["ky"]) + got["width_error"] + got["height_error"]))
            finally:
                page.close()
    finally:
        server.close()


# The box's pixels on the screen against the native picture shown at the layout's place and
# factors: those neither black nor the lit colour, and those that are not their game pixel's.
SHOWN_COLOURS = """(async (shot) => {
  const box = document.getElementById('screen-box').getBoundingClientRect();
  const native = VorkadelScreen.image(), place = VorkadelView.layout(), n = native.data;
  SCREENSHOT_PIXELS
  const lit = VorkadelFacts.litColours.cga.graphics;
  let between = 0, wrong = 0, count = 0, firstBetween = null;
  for (let y = Math.round(box.top); y < Math.round(box.bottom); ++y)
    for (let x = Math.round(box.left); x < Math.round(box.right); ++x) {
      const a = 4 * (y * c.width + x), rgb = [s[a], s[a + 1], s[a + 2]];
      const dark = rgb.every((v) => v === 0), bright = rgb.every((v, i) => v === lit[i]);
      ++count;
      if (!dark && !bright && !between++) firstBetween = [x, y, rgb];
      const px = Math.floor((x - Math.round(box.left) - place.x) / place.kx);
      const py = Math.floor((y - Math.round(box.top) - place.y) / place.ky);
      const inside = px >= 0 && py >= 0 && px < native.width && py < native.height &&
        x - Math.round(box.left) < place.x + place.w && y - Math.round(box.top) < place.y + place.h;
      if (bright !== (inside && n[4 * (py * native.width + px)] > 0)) ++wrong;
    }
  return { place, between, firstBetween, wrong, count, box: [box.width, box.height],
           checked: document.getElementById('whole-pixels').checked };
})(%s)""".replace("SCREENSHOT_PIXELS", SCREENSHOT_PIXELS)


def shown_colours(page, viewport):
    return measure_shown(page, viewport, SHOWN_COLOURS)


def test_whole_pixels(build):
    """With ?scale=whole the title is shown at the largest of the program's whole-pixel
    enlargements that fits the box, centred, in black and the lit colour only; by default,
    held upright, it has greys. The control switches it and is remembered over a reload."""
    server = PageServer(build)
    try:
        page = Browser(server.url("?scale=whole"))
        try:
            wait_until_still(page)
            start_sound(page)
            # The box's size, its factors and its place in it, as the desktop's sizing has them.
            for viewport in ((1366, 900), (1920, 1200), (500, 900)):
                got = shown_colours(page, viewport)
                box_w, box_h = round(got["box"][0]), round(got["box"][1])
                factors = max(((k, d) for k, d in ((1, 2), (2, 5), (3, 7), (4, 10))
                               if 640 * k <= box_w and 200 * d <= box_h), default=None)
                what = "whole pixels at %dx%d (a box of %dx%d)" % (viewport + (box_w, box_h))
                if factors is None:
                    # Too narrow for even one: the smooth fit, as on the desktop.
                    if got["place"]["w"] != min(box_w, box_h * 4 // 3):
                        fail("%s: no whole pixels fit, yet shown %s" % (what, got["place"]))
                    continue
                kx, ky = factors
                expected = {"kx": kx, "ky": ky, "w": 640 * kx, "h": 200 * ky,
                            "x": (box_w - 640 * kx) // 2, "y": (box_h - 200 * ky) // 2}
                if got["place"] != expected:
                    fail("%s: shown %s, not %s" % (what, got["place"], expected))
                if got["between"] or got["wrong"] or not got["checked"]:
                    fail("%s: %d pixels between black and lit (the first %s), %d not their game"
                         " pixel's of %d, control %s" % (what, got["between"], got["firstBetween"],
                                                          got["wrong"], got["count"], got["checked"]))
                print("%s: %dx%d, %d pixels, none grey" % (what, kx, ky, got["count"]))
        finally:
            page.close()
        page = Browser(server.url())
        try:
            wait_until_still(page)
            start_sound(page)
            upright = shown_colours(page, (500, 900))
            if upright["checked"] or upright["between"] * 1000 < upright["count"]:
                fail("by default upright: control %s, %d of %d pixels grey"
                     % (upright["checked"], upright["between"], upright["count"]))
            print("by default upright: %d of %d pixels grey" % (upright["between"], upright["count"]))
            page.evaluate("(() => { const w = document.getElementById('whole-pixels'); w.checked = true;"
                          " w.dispatchEvent(new Event('change')); })()")
            got = shown_colours(page, (1366, 900))
            if got["place"]["kx"] != 1 or got["place"]["ky"] != 2 or got["between"]:
                fail("switched to whole pixels: shown %s, %d grey" % (got["place"], got["between"]))
            for query, whole in (("", True), ("?scale=smooth", False)):
                if query:
                    page.call("Page.navigate", url=server.url(query))
                    page.wait_for("location.search === %r && !!window.vorkadel" % query, 30)
                else:
                    page.reload()
                wait_until_still(page)
                got = shown_colours(page, (1366, 900))
                if got["checked"] != whole or (got["place"]["ky"] == 2) != whole:
                    fail("after a reload with %r: control %s, shown %s" % (query, got["checked"], got["place"]))
        finally:
            page.close()
    finally:
        server.close()


def test_picture(build, tools):
    """picture() gives the native picture as the screenshot button saves it, on both cards."""
    server = PageServer(build)
    try:
        for adapter, query in (("cga", ""), ("hercules", "?video=hercules")):
            page = Browser(server.url(query))
            try:
                wait_until_still(page)
                png = bytes(page.evaluate("window.vorkadel.picture().then(b => Array.from(b))"))
                expect_png(png, snapshot(tools, adapter, [], 5.0), adapter)
            finally:
                page.close()
    finally:
        server.close()


def main():
    case, build, tools = sys.argv[1], sys.argv[2], (sys.argv[3], sys.argv[4])
    if not os.path.exists(os.path.join(build, "vorkadel.wasm")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    if case == "pixels":
        test_pixels(build)
    elif case == "picture":
        test_picture(build, tools)
    elif case == "whole_pixels":
        test_whole_pixels(build)
    else:
        fail("no test case %s" % case)
    print("PASS", case)


if __name__ == "__main__":
    main()
