"""The page as an installable, offline web app, its whole-pixel view and its server, in headless
Chromium over the DevTools protocol.

Usage: page_offline_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: offline | new_version | installable | pixels | serving | notices
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from page_driver import Browser, PageServer  # noqa: E402
from page_test import expect_canvas, fail, snapshot, wait_until_still, wait_key_taken  # noqa: E402

SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
# A 4:3 monitor 0.24 m by 0.18 m: pixels per metre across and down, as the desktop records.
ASPECT = {(640, 200): (2666, 1111), (720, 348): (3000, 1933)}


def page_files(folder):
    return [line.strip() for line in open(os.path.join(folder, "page-files.txt")) if line.strip()]


def copy_page(build, folder):
    for name in page_files(build):
        shutil.copy(os.path.join(build, name), folder)
    shutil.copy(os.path.join(build, "page-files.txt"), folder)


def wait_offline_ready(page):
    page.wait_for("window.vorkadel && window.vorkadel.log.some(e => e.ev === 'offline_ready')", 30,
                  "the service worker to keep the page's files")


def start(page, url=None):
    """A start of the page that the service worker may answer (no cache bypass), once the new
    document has loaded."""
    since = len(page.events)
    if url:
        page.call("Page.navigate", url=url)
    else:
        page.call("Page.reload", ignoreCache=False)
    deadline = time.time() + 30
    while not any(e.get("method") == "Page.loadEventFired" for e in page.events[since:]):
        if time.time() > deadline:
            fail("the page did not load again")
        page.evaluate("0")
        time.sleep(0.02)
    page.wait_for("!!window.vorkadel", 30, "the page's scripts")


def first_visit(server):
    """A page on its first visit, once its title is still and its files are kept."""
    page = Browser(server.url())
    try:
        page.call("Network.enable")
        wait_until_still(page)
        wait_offline_ready(page)
    except BaseException:
        page.close()
        raise
    return page


def test_offline(build, tools):
    """After one visit, with the server gone and the network cut, a reload plays."""
    server = PageServer(build)
    page = first_visit(server)
    try:
        server.close()
        page.call("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        start(page)
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, "cga", [], 5.0), "the title screen offline")
        page.type_key("2")
        wait_key_taken(page, ord("2"))
        wait_until_still(page)
        expect_canvas(page, snapshot(tools, "cga", [(1.0, "2")], 2.0), "the instructions offline")
    finally:
        page.close()


def test_new_version(build):
    """A new build on the host is played from the start after the one that found it, and the
    page never runs a mix of the two."""
    folder = tempfile.mkdtemp(prefix="vorkadel-page.")
    server = PageServer(folder)
    try:
        copy_page(build, folder)
        page = Browser(server.url())
        try:
            wait_offline_ready(page)
            index = os.path.join(folder, "index.html")
            html = open(index).read().replace("<head>", '<head>\n<meta name="build" content="new">')
            open(index, "w").write(html)
            files = [name for name in page_files(build) if name != "service-worker.js"]
            subprocess.run(["cmake", "-DPAGE_DIR=" + folder, "-DPAGE_FILES=" + ";".join(files),
                            "-DTEMPLATE=" + os.path.join(SOURCE, "platform/web/page/service-worker.js.in"),
                            "-P", os.path.join(SOURCE, "platform/web/page/stamp_page.cmake")],
                           check=True, stdout=subprocess.DEVNULL)
            marker = "!!document.querySelector('meta[name=build]')"
            start(page)
            if page.evaluate(marker):
                fail("the start that found the new build already shows it: the running page's "
                     "files came from two builds")
            page.wait_for("window.vorkadel.log.some(e => e.ev === 'offline_update')", 30,
                          "the new build's worker to take over")
            start(page)
            if not page.evaluate(marker):
                fail("the next start still shows the old build")
            wait_until_still(page)
        finally:
            page.close()
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


def test_installable(build, tools):
    """The browser reads the manifest and finds the page installable; every file the page
    asks for answers (the favicon too); picture() and the remembered sound."""
    server = PageServer(build)
    page = first_visit(server)
    try:
        manifest = page.call("Page.getAppManifest")
        if manifest.get("errors"):
            fail("the manifest has errors: %s" % manifest["errors"])
        if '"VORKADEL"' not in manifest.get("data", "") or '"maskable"' not in manifest["data"]:
            fail("the browser read no name or no maskable icon: %s" % manifest.get("data"))
        installable = page.call("Page.getInstallabilityErrors").get("installabilityErrors")
        if installable:
            fail("the page is not installable: %s" % installable)
        failed = [(e["params"]["response"]["url"], e["params"]["response"]["status"])
                  for e in page.events if e.get("method") == "Network.responseReceived"
                  and e["params"]["response"]["status"] >= 400]
        if failed:
            fail("requests that failed: %s" % failed)

        for adapter, query in (("cga", ""), ("hercules", "?video=hercules")):
            if query:
                start(page, server.url(query))
                wait_until_still(page)
            png = bytes(page.evaluate("window.vorkadel.picture().then(b => Array.from(b))"))
            expect_png(png, snapshot(tools, adapter, [], 5.0), adapter)

        page.evaluate("(() => { const v = document.getElementById('volume'); v.value = 17;"
                      " v.dispatchEvent(new Event('input'));"
                      " const m = document.getElementById('mute'); m.checked = true;"
                      " m.dispatchEvent(new Event('change')); })()")
        start(page, server.url())
        kept = page.evaluate("[document.getElementById('volume').value, "
                             "document.getElementById('mute').checked]")
        if kept != ["17", True]:
            fail("volume and mute after a reload: %s" % kept)
        start(page, server.url("?volume=80"))
        if page.evaluate("document.getElementById('volume').value") != "80":
            fail("the address's volume does not win over the remembered one")
    finally:
        page.close()
        server.close()


def expect_png(png, expected, what):
    """The PNG's pixels are the snapshot's, lit 255, with the 4:3 aspect in its pHYs chunk."""
    with tempfile.NamedTemporaryFile(suffix=".png") as file:
        file.write(png)
        file.flush()
        sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
        from grey_png import read_grey_png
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


# In the page: the view's backing store against the native canvas (the whole-number stage),
# and a screenshot of the box (the smooth fit): each game pixel that stands alone along an
# axis, with lit neighbours across it, adds up to the same width or height on the screen.
MEASURE = """(async (shot) => {
  const box = document.getElementById('screen-box').getBoundingClientRect();
  const native = document.getElementById('screen');
  const view = document.getElementById('view');
  const place = VorkadelView.layout();
  const pw = native.width, ph = native.height;
  const n = native.getContext('2d').getImageData(0, 0, pw, ph).data;
  const v = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
  let stray = 0;
  for (let y = 0; y < view.height; ++y)
    for (let x = 0; x < view.width; ++x) {
      const a = 4 * (y * view.width + x), b = 4 * (Math.floor(y / place.ky) * pw + Math.floor(x / place.kx));
      if (v[a] !== n[b] || v[a + 1] !== n[b + 1] || v[a + 2] !== n[b + 2]) ++stray;
    }
  const image = new Image();
  image.src = 'data:image/png;base64,' + shot;
  await image.decode();
  const c = document.createElement('canvas');
  c.width = image.width; c.height = image.height;
  c.getContext('2d').drawImage(image, 0, 0);
  const s = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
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
           css: [parseFloat(view.style.width), parseFloat(view.style.height)] };
})(%s)"""


def expect_whole_pixels(page, viewport):
    """The picture in the window's 4:3 box, enlarged by the smallest whole factors that reach
    it, as the desktop does, and smoothly fitted."""
    width, height = viewport
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
              mobile=False)
    page.wait_for("VorkadelView.layout() && Math.abs(document.getElementById('screen-box')"
                  ".getBoundingClientRect().width - %d) < 1" % width, 10, "the view at %s" % (viewport,))
    page.wait_for("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
    shot = page.call("Page.captureScreenshot", format="png")["data"]
    got = page.evaluate(MEASURE % ('"%s"' % shot))
    box_w, box_h = round(got["box"][0]), round(got["box"][1])
    shown = (min(box_w, box_h * 4 // 3), min(box_h, box_w * 3 // 4))
    factors = (-(-shown[0] // 640), -(-shown[1] // 200))
    place = got["place"]
    what = "at %dx%d" % viewport
    if (place["w"], place["h"]) != shown or got["css"] != list(shown):
        fail("%s: the picture is shown %s (CSS %s), not %s" % (what, place, got["css"], shown))
    if (place["kx"], place["ky"]) != factors:
        fail("%s: enlarged %dx%d, not %s" % (what, place["kx"], place["ky"], factors))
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


def test_pixels(build):
    server = PageServer(build)
    page = Browser(server.url())
    try:
        wait_until_still(page)
        for viewport in ((1366, 768), (1920, 1080)):
            got = expect_whole_pixels(page, viewport)
            print("%dx%d: shown %dx%d, enlarged %dx%d; run widths off by %.2f to %.2f (%d runs), "
                  "heights by %.2f to %.2f (%d)"
                  % (viewport + (got["place"]["w"], got["place"]["h"], got["place"]["kx"],
                                 got["place"]["ky"]) + got["width_error"] + got["height_error"]))
    finally:
        page.close()
        server.close()


def fetch(url, encoding="gzip", headers=None):
    request = urllib.request.Request(url, headers=dict({"Accept-Encoding": encoding}, **(headers or {})))
    try:
        with urllib.request.urlopen(request, timeout=10) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b""


def test_serving(build):
    """Only the page's files answer, with their types, gzipped where they compress, and
    revalidated at every visit."""
    server = PageServer(build)
    base = "http://127.0.0.1:%d/" % server.port
    try:
        types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".webmanifest": "application/manifest+json", ".png": "image/png"}
        for name in page_files(build):
            status, headers, body = fetch(base + name)
            plain = open(os.path.join(build, name), "rb").read()
            extension = os.path.splitext(name)[1]
            if status != 200 or not headers["Content-Type"].startswith(types[extension]):
                fail("%s: %s %s" % (name, status, headers["Content-Type"]))
            if extension != ".png":
                if headers["Content-Encoding"] != "gzip" or gzip.decompress(body) != plain:
                    fail("%s is not sent gzipped" % name)
            if headers["Cache-Control"] != "no-cache":
                fail("%s: Cache-Control %s" % (name, headers["Cache-Control"]))
            status, _, _ = fetch(base + name, headers={"If-None-Match": headers["ETag"]})
            if status != 304:
                fail("%s: an unchanged file asked again answers %s, not 304" % (name, status))
        status, headers, body = fetch(base + "?video=hercules", encoding="identity")
        if status != 200 or headers["Content-Encoding"] or body != open(os.path.join(build, "index.html"), "rb").read():
            fail("the folder's address is not index.html as it is (%s %s)" % (status, headers["Content-Encoding"]))
        for name in ("CMakeCache.txt", "page-files.txt", "vorkadel.wasm.gz", "Makefile",
                     "../CMakeCache.txt", "app/", "icon_drawer/draw_icon"):
            if not os.path.exists(os.path.join(build, name)):
                continue
            status, _, _ = fetch(base + name)
            if status != 404:
                fail("%s is not a file of the page but answers %s" % (name, status))
    finally:
        server.close()


# The notice's sentence once it is shown (the document may not be there yet).
NOTICE = ("(() => { const notice = document.getElementById('notice');"
          " return notice && !notice.hidden && notice.textContent; })()")


def test_notices(build):
    """A page opened from a file, and one whose program file is missing, say so in words."""
    folder = tempfile.mkdtemp(prefix="vorkadel-page.")
    try:
        copy_page(build, folder)
        page = Browser("file://" + os.path.join(folder, "index.html"))
        try:
            said = page.wait_for(NOTICE, 20, "the notice")
            if "serve this folder with a web server" not in said or "python3 -m http.server" not in said:
                fail("from a file the page says %r" % said)
        finally:
            page.close()
        server = PageServer(folder)
        try:
            for missing in ("vorkadel.wasm", "vorkadel.js"):
                os.rename(os.path.join(folder, missing), os.path.join(folder, missing + ".away"))
                page = Browser(server.url())
                try:
                    said = page.wait_for(NOTICE, 20, "the notice without %s" % missing)
                    if "%s is missing" % missing not in said or "ASSERTIONS" in said:
                        fail("without %s the page says %r" % (missing, said))
                finally:
                    page.close()
                os.rename(os.path.join(folder, missing + ".away"), os.path.join(folder, missing))
        finally:
            server.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    case, build, tools = sys.argv[1], sys.argv[2], (sys.argv[3], sys.argv[4])
    if not os.path.exists(os.path.join(build, "page-files.txt")):
        fail("no web build in %s (cmake --preset web && cmake --build --preset web)" % build)
    cases = {
        "offline": lambda: test_offline(build, tools),
        "new_version": lambda: test_new_version(build),
        "installable": lambda: test_installable(build, tools),
        "pixels": lambda: test_pixels(build),
        "serving": lambda: test_serving(build),
        "notices": lambda: test_notices(build),
    }
    if case not in cases:
        fail("no test case %s" % case)
    cases[case]()
    print("PASS", case)


if __name__ == "__main__":
    main()
