"""Measures the web build in headless Chromium; prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/page_bench.py [BUILD_FOLDER]   (default build/web)

- page load to the first frame of the title screen (calibration included), several loads
- bytes of the page's three files, gzip -9
- key press to the canvas showing it while the dot runs (a whole game's shots), in the page
- the page's processor time on the complete title screen (main-thread tasks, and every
  Chromium process together)
- the aim step against the calibration's intent (0.016 - e/4.5)/1.1 s
"""

import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_driver import Browser, PageServer  # noqa: E402
import page_test  # noqa: E402

LOADS = 5
IDLE_SECONDS = 10
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def page_bytes(build):
    for name in ("index.html", "vorkadel.js", "vorkadel.wasm"):
        data = open(os.path.join(build, name), "rb").read()
        yield name, len(data), len(gzip.compress(data, 9))


def over_fresh_loads(page, measure):
    """The measure on the page as it is, then after each of LOADS - 1 reloads."""
    values = [measure(page)]
    for _ in range(LOADS - 1):
        page.reload()
        values.append(measure(page))
    return values


def first_frame_ms(page):
    return page.wait_for("(window.vorkadel && window.vorkadel.log.find(e => e.ev === 'frame') "
                         "|| {}).t", 20, "a first frame")


def chromium_ticks(browser):
    """utime + stime of the browser and all its children."""
    pids, total = {browser.process.pid}, 0
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields = open("/proc/%s/stat" % entry).read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) in pids or int(entry) in pids:
                pids.add(int(entry))
    for pid in pids:
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total


def task_seconds(page):
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def processor_shares(page, seconds):
    """Main-thread seconds per second over the next stretch, and every Chromium process's."""
    tasks, ticks, start = task_seconds(page), chromium_ticks(page), time.time()
    time.sleep(seconds)
    wall = time.time() - start
    return ((task_seconds(page) - tasks) / wall,
            (chromium_ticks(page) - ticks) / TICKS_PER_SECOND / wall)


def idle_cpu(page):
    page.call("Performance.enable")
    page_test.wait_until_still(page)
    return processor_shares(page, IDLE_SECONDS)


def key_latencies(log):
    """For each space typed while the dot ran (an aim step began within 40 ms before it): from
    the key event to the first frame with a change made after the game took it."""
    result = []
    keys_in = [e for e in log if e["ev"] == "key_in" and e["key"] == " "]
    taken = [e for e in log if e["ev"] == "key_taken" and e["character"] == 32]
    frames = [e for e in log if e["ev"] == "frame"]
    steps = [e["start"] for e in log if e["ev"] == "count"]
    for key in taken:
        pressed = max((k["at"] for k in keys_in if k["at"] <= key["t"]), default=None)
        shown = next((f["t"] for f in frames if f["change"] > key["change"]), None)
        running = pressed is not None and any(pressed - 40 <= s <= pressed for s in steps)
        if running and shown is not None:
            result.append(shown - pressed)
    return result


def intended_step_ms(log):
    """The calibration's last five runs are of one length; their median times it."""
    counts = [e for e in log if e["ev"] == "count"]
    runs = counts[:len(counts)]
    longest = max(e["passes"] for e in runs[:40])
    timed = [e for e in runs[:40] if e["passes"] == longest][-5:]
    run_ms = statistics.median(e["end"] - e["start"] for e in timed)
    base = min(e["passes"] for e in runs[:40])
    e = run_ms / 1000 * base / longest / 10
    return (0.016 - e / 4.5) / 1.1 * 1000


def aim_steps_ms(log):
    counts = [e for e in log if e["ev"] == "count"]
    delay = statistics.mode(e["passes"] for e in counts)
    steps = []
    for before, after in zip(counts, counts[1:]):
        if before["passes"] == delay and after["passes"] == delay:
            gap = after["start"] - before["start"]
            if gap < 100:  # within one shot's aim loop
                steps.append(gap)
    return steps


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    total = 0
    for name, raw, packed in page_bytes(build):
        total += packed
        print("bytes %-14s %8d raw %8d gzip" % (name, raw, packed))
    print("bytes total gzip: %d (%.1f KB)" % (total, total / 1024))

    server = PageServer(build)
    page = Browser(server.url())
    try:
        loads = over_fresh_loads(page, first_frame_ms)
        print("load to first title frame ms: median %.0f, all %s"
              % (statistics.median(loads), ["%.0f" % v for v in loads]))

        tasks, whole = idle_cpu(page)
        print("title screen CPU: page main thread %.2f %% of a core, all chromium processes "
              "%.2f %%" % (100 * tasks, 100 * whole))

        page_test.play_shots(page)
        log = page.log()
        latencies = key_latencies(log)
        frames = [e["t"] for e in log if e["ev"] == "frame"]
        intervals = [b - a for a, b in zip(frames, frames[1:]) if b - a < 40]
        print("key to canvas while the dot runs ms: median %.1f, 95th %.1f (%d keys); "
              "frame interval median %.1f"
              % (statistics.median(latencies), percentile(latencies, 0.95), len(latencies),
                 statistics.median(intervals)))
        intended = intended_step_ms(log)
        errors = [abs(step - intended) / intended for step in aim_steps_ms(log)]
        print("aim step: intended %.3f ms; deviation median %.2f %%, 95th %.2f %% (%d steps)"
              % (intended, 100 * statistics.median(errors), 100 * percentile(errors, 0.95),
                 len(errors)))
    finally:
        page.close()
        server.close()


if __name__ == "__main__":
    main()
