"""The page as an installable, offline web app, its server and its notices, in headless Chromium
over the DevTools protocol.

Usage: page_offline_test.py CASE BUILD_FOLDER VORKADEL_SCRIPT KWTHERC
CASE: offline | new_version | two_builds | installable | serving | notices | plain_host
"""

import gzip
import hashlib
import json
import os
import re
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
import serve_page  # noqa: E402
from page_test import expect_canvas, fail, snapshot, wait_until_still, wait_key_taken  # noqa: E402

SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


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
    # An address that differs from the page's only after its "#" would not load the page again.
    if url and url != page.evaluate("location.href"):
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


# A page whose document came from the build that make_new_build wrote.
NEW_BUILD_SHOWN = "!!document.querySelector('meta[name=build]')"
OFFERED = ("(() => { const o = document.getElementById('new-version');"
           " return !o.hidden && o.textContent.includes('new version'); })()")


def make_new_build(folder):
    """The page's files in the folder become another build: its document and its program's
    script differ, and its service worker is stamped anew, as the build stamps it. Returns
    the new build's version."""
    index = os.path.join(folder, "index.html")
    html = open(index).read().replace("<head>", '<head>\n<meta name="build" content="new">')
    open(index, "w").write(html)
    with open(os.path.join(folder, "vorkadel.js"), "a") as script:
        script.write("\n// another build\n")
    files = [name for name in page_files(folder) if name != "service-worker.js"]
    kept = re.search(r"const PAGE_FILES = \[(.*)\];", open(os.path.join(folder, "service-worker.js"))
                     .read()).group(1).replace("'", "").split(", ")
    subprocess.run(["cmake", "-DPAGE_DIR=" + folder, "-DPAGE_FILES=" + ";".join(files),
                    "-DPRECACHED_FILES=" + ";".join(kept),
                    "-DTEMPLATE=" + os.path.join(SOURCE, "platform/web/page/service-worker.js.in"),
                    "-P", os.path.join(SOURCE, "platform/web/page/stamp_page.cmake")],
                   check=True, stdout=subprocess.DEVNULL)
    return worker_version(folder)


def worker_version(folder):
    script = open(os.path.join(folder, "service-worker.js")).read()
    return re.search(r"const VERSION = '([0-9a-f]+)';", script).group(1)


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
            make_new_build(folder)
            start(page)
            if page.evaluate(NEW_BUILD_SHOWN):
                fail("the start that found the new build already shows it: the running page's "
                     "files came from two builds")
            # In a game the new build is not offered; back on the title its control starts it.
            wait_until_still(page)
            page.type_key("1")
            wait_key_taken(page, ord("1"))
            page.wait_for("window.vorkadel.log.some(e => e.ev === 'offline_update')", 30,
                          "the new build's worker to take over")
            page.wait_for("(() => { const log = window.vorkadel.log;"
                          " const update = log.find(e => e.ev === 'offline_update').t;"
                          " return log.some(e => e.ev === 'frame' && e.t > update) &&"
                          " !VorkadelScreen.titleMenuShown(); })()", 10, "a picture of the game")
            if page.evaluate(OFFERED):
                fail("the new build is offered in the middle of a game")
            page.type_key("ESC")
            page.wait_for(OFFERED, 10, "the new build offered on the title")
            page.evaluate("document.getElementById('restart-new').click(), 1")
            page.wait_for(NEW_BUILD_SHOWN + " && !!window.vorkadel", 30, "the new build started")
            wait_until_still(page)
        finally:
            page.close()
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


def file_digests(folder):
    return {name: hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest()
            for name in page_files(folder) if name != "service-worker.js"}


# What the page is served for each of the named files: its SHA-256, or the failure's status
# and text.
SERVED = """(async () => {
  const served = {};
  for (const name of %s) {
    const answer = await fetch(name);
    served[name] = answer.ok ? [...new Uint8Array(await crypto.subtle.digest('SHA-256',
        await answer.arrayBuffer()))].map((b) => b.toString(16).padStart(2, '0')).join('')
      : answer.status + ' ' + (await answer.text());
  }
  return served;
})()"""
KEPT_BUILDS = ("caches.keys().then((names) => names.filter((name) => name !== 'vorkadel-starts')"
               ".map((name) => name.replace('vorkadel-', '')).sort())")


def expect_served(page, files, other, what):
    served = page.evaluate(SERVED % json.dumps(sorted(files)))
    wrong = {name: "the other build's" if served[name] == other[name] else served[name]
             for name in files if served[name] != files[name]}
    if wrong:
        fail("%s is served files not of its build: %s" % (what, wrong))


def test_two_builds(build):
    """Two builds served in turn at one address, a tab of each open: each tab is served its own
    build's files after the new build's worker has taken over, a file its build's cache lacks
    fails instead of coming from the other build, and the old build's cache stays while a tab
    of it is open and goes after."""
    folder = tempfile.mkdtemp(prefix="vorkadel-page.")
    server = PageServer(folder)
    try:
        copy_page(build, folder)
        old, old_files = worker_version(folder), file_digests(folder)
        browser = Browser(server.url())
        try:
            wait_offline_ready(browser)
            new = make_new_build(folder)
            new_files = file_digests(folder)
            # Started by the old build's worker, this tab finds the new build, which takes over.
            old_tab = browser.open_page(server.url())
            old_tab.wait_for("window.vorkadel && window.vorkadel.log.some("
                             "e => e.ev === 'offline_update')", 30, "the new build's worker to take over")
            start(browser)
            if old_tab.evaluate(NEW_BUILD_SHOWN) or not browser.evaluate(NEW_BUILD_SHOWN):
                fail("the tab started before the take-over and the one started after do not "
                     "show the old and the new build")
            expect_served(old_tab, old_files, new_files, "the old build's tab")
            expect_served(browser, new_files, old_files, "the new build's tab")
            if browser.evaluate(KEPT_BUILDS) != sorted([old, new]):
                fail("with a tab of each build open the builds kept are %s, not %s"
                     % (browser.evaluate(KEPT_BUILDS), sorted([old, new])))

            browser.evaluate("caches.open('vorkadel-%s').then((kept) => kept.delete('vorkadel.js'))"
                             % old)
            served = old_tab.evaluate(SERVED % '["vorkadel.js"]')["vorkadel.js"]
            if not served.startswith("404 ") or "not kept" not in served:
                fail("a file the old build's cache lacks is served to its tab as %s"
                     % ("the new build's" if served == new_files["vorkadel.js"] else served))

            browser.close_page(old_tab)
            start(browser)
            try:
                browser.wait_for("(%s).then((kept) => kept.join() === '%s')" % (KEPT_BUILDS, new),
                                 30)
            except AssertionError:
                fail("with no tab of the old build left, the builds kept are %s"
                     % browser.evaluate(KEPT_BUILDS))
        finally:
            browser.close()
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


def test_installable(build):
    """The browser reads the manifest and finds the page installable; every file the page
    asks for answers (the favicon too); volume and mute are remembered."""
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

        page.evaluate("(() => { const v = document.getElementById('volume'); v.value = 17;"
                      " v.dispatchEvent(new Event('input'));"
                      " const m = document.getElementById('mute'); m.checked = true;"
                      " m.dispatchEvent(new Event('change')); })()")
        # The program sets them once it has read the address.
        shown = "[document.getElementById('volume').value, document.getElementById('mute').checked]"
        for query, expected in (("", ["17", True]), ("?volume=80", ["80", True]),
                                ("?volume=80&mute=no", ["80", False])):
            start(page, server.url(query))
            try:
                page.wait_for("JSON.stringify(%s) === '%s'" % (shown, json.dumps(expected).replace(" ", "")),
                              10)
            except AssertionError:
                fail("volume and mute with the address %r: %s, not %s"
                     % (query, page.evaluate(shown), expected))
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


def test_plain_host(build):
    """On a host that sends no isolation headers the first visit is not isolated and says so
    once in its log; from the second, which the service worker serves, the page is isolated,
    waits on a shared cell and says nothing."""
    plain = type("Plain", (serve_page.handler_for(build, quiet=True),), {"isolated": False})
    server = PageServer(build, handler=plain)
    try:
        page = first_visit(server)
        try:
            seen = page.evaluate("[self.crossOriginIsolated, VorkadelPage.timerGrainMs,"
                                 " window.vorkadel.log.filter(e => e.ev === 'not_isolated').length]")
            if seen != [False, 1, 1]:
                fail("the first visit's isolation, timers' grain in ms and notes: %s" % seen)
            start(page)
            page.wait_for("!!window.VorkadelPage", 20, "the page's script")
            seen = page.evaluate("[self.crossOriginIsolated, VorkadelPage.timerGrainMs,"
                                 " window.vorkadel.log.filter(e => e.ev === 'not_isolated').length]")
            if seen != [True, 0.001, 0]:
                fail("the second visit's isolation, timers' grain in ms and notes: %s" % seen)
            wait_until_still(page)
        finally:
            page.close()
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
        "two_builds": lambda: test_two_builds(build),
        "installable": lambda: test_installable(build),
        "serving": lambda: test_serving(build),
        "notices": lambda: test_notices(build),
        "plain_host": lambda: test_plain_host(build),
    }
    if case not in cases:
        fail("no test case %s" % case)
    cases[case]()
    print("PASS", case)


if __name__ == "__main__":
    main()
