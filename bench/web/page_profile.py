"""Where the page's main thread goes while the aim dot runs, over the DevTools protocol: the
browser's trace of the main thread's tasks (time per kind of task and step of the display's
refresh), then a sampling profile (self time per function); prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/page_profile.py [BUILD_FOLDER] [SECONDS]   (default build/web, 5)
"""

import collections
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_driver import Browser, PageServer  # noqa: E402
import page_test  # noqa: E402

SHOWN = 25


def self_times(profile):
    """Milliseconds of self time per function name (with its script's file name)."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    counts = collections.Counter(profile["samples"])
    deltas = profile["timeDeltas"]
    per_sample_ms = (sum(deltas) / 1000) / max(1, len(profile["samples"]))
    totals = collections.Counter()
    for node_id, count in counts.items():
        frame = nodes[node_id]["callFrame"]
        name = frame["functionName"] or "(anonymous)"
        where = os.path.basename(frame.get("url", ""))
        totals["%s %s" % (name, where)] += count * per_sample_ms
    return totals


def main_thread_trace(page, seconds):
    """Milliseconds and counts per trace event on the renderer's main thread."""
    page.call("Tracing.start", transferMode="ReportEvents",
              categories="devtools.timeline,disabled-by-default-devtools.timeline,toplevel")
    time.sleep(seconds)
    page.next_id += 1
    page.socket.send(json.dumps({"id": page.next_id, "method": "Tracing.end", "params": {}}))
    events = []
    while True:
        message = json.loads(page.socket.recv())
        if message.get("method") == "Tracing.dataCollected":
            events += message["params"]["value"]
        if message.get("method") == "Tracing.tracingComplete":
            break
    main = {(e["pid"], e["tid"]) for e in events
            if e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"}
    totals, counts = collections.Counter(), collections.Counter()
    for event in events:
        if (event["pid"], event["tid"]) in main and event.get("ph") == "X" and "dur" in event:
            totals[event["name"]] += event["dur"] / 1000
            counts[event["name"]] += 1
    return totals, counts


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = PageServer(build)
    page = Browser(server.url())
    try:
        page_test.wait_until_still(page)
        typed = len(page.log())
        page.type_key("1")
        page.wait_for("window.vorkadel.log.slice(%d).filter(e => e.ev === 'count').length > 20"
                      % typed, 20, "the dot to run")
        totals, counts = main_thread_trace(page, seconds)
        print("main thread's trace over %.0f s:" % seconds)
        for name, ms in totals.most_common(SHOWN // 2):
            print("%7.1f ms %5.1f %% %6d  %s" % (ms, ms / (10 * seconds), counts[name], name))
        page.call("Profiler.enable")
        page.call("Profiler.setSamplingInterval", interval=100)
        page.call("Profiler.start")
        start = time.time()
        time.sleep(seconds)
        profile = page.call("Profiler.stop")["profile"]
        wall_ms = (time.time() - start) * 1000
        totals = self_times(profile)
        busy = sum(ms for name, ms in totals.items() if not name.startswith("(idle)"))
        print("sampled %.0f ms, busy %.0f ms (%.1f %%)" % (wall_ms, busy, 100 * busy / wall_ms))
        for name, ms in totals.most_common(SHOWN):
            print("%7.1f ms %5.1f %%  %s" % (ms, 100 * ms / wall_ms, name))
    finally:
        page.close()
        server.close()


if __name__ == "__main__":
    main()
