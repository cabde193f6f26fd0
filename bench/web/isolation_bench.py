"""The page's main-thread time while the aim dot runs, on a host that sends the isolation
headers and on a plain static host that sends none, at the first visit and at the second (which
the service worker serves, with the headers of its own); prints the figures, asserts nothing.

Usage: /usr/bin/python3 bench/web/isolation_bench.py [BUILD_FOLDER]   (default build/web)
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_driver import Browser, PageServer  # noqa: E402
import page_offline_test  # noqa: E402
import page_test  # noqa: E402
import serve_page  # noqa: E402
from page_pace import aiming  # noqa: E402


def measure(page, host, visit):
    page.call("Performance.enable")
    isolated = page.evaluate("self.crossOriginIsolated")
    share, everything, step_ms, intended_ms, steps = aiming(page)
    print("%-9s %-6s isolated %-5s main thread %5.1f %% (all of Chromium %5.1f %%), "
          "aim step median %.3f ms (%+.1f %%, %d steps)"
          % (host, visit, isolated, 100 * share, 100 * everything, step_ms,
             100 * (step_ms / intended_ms - 1), steps))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    for host, isolating in (("isolating", True), ("plain", False)):
        handler = type("Host", (serve_page.handler_for(build, quiet=True),),
                       {"isolated": isolating})
        server = PageServer(build, handler=handler)
        try:
            page = page_offline_test.first_visit(server)
            try:
                measure(page, host, "first")
                page_offline_test.start(page)
                page_test.wait_until_still(page)
                measure(page, host, "second")
            finally:
                page.close()
        finally:
            server.close()


if __name__ == "__main__":
    main()
