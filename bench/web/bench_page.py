"""The browser edition's costs, measured in headless Chromium (not a test).

    bench_page.py PAGE [LOADS] [RUNS]

Prints the page's size (goal under 1.5 MB); the time from navigation start to
`diodelab.ready` on the page's own clock (goal under 300 ms), in a fresh
browser for each load, also with the CPU slowed 4x as on a cheap Chromebook,
with the steps on the way (script running, module compiled and started, main
window shown, every window built); and the time of one Run of the pn window
with its drawing, from 実行 to the painted canvas (goal under 2 ms); the
median and the slowest of LOADS loads and RUNS Runs.
"""

import os
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser  # noqa: E402

GOALS = {"size_bytes": 1.5e6, "first_frame_ms": 300.0, "run_ms": 2.0}
# The page's marks on the way to ready, from navigation start (the first three
# are performance marks "diodelab:…" of early.js and start.js).
STEPS = [("head parsed, compile started", "early"), ("loader running", "loader"),
         ("module instantiated", "instantiated"), ("script running", "scriptStart"), ("module compiled", "moduleReady"),
         ("module started", "moduleStarted"), ("main window shown", "started"),
         ("every window built", "complete")]

# Runs the pn and the Schottky window's Run `runs` times each through their
# buttons, as a click does, and times each from the click to the painted
# canvas; the two windows alternate so that neither is hidden between Runs.
RUN_TIMES = """
const runs = arguments[0];
const times = {pn: [], schottky: []};
const run = (window, kind) => {
  const button = document.querySelector('#' + window + ' #Button1');
  const started = performance.now();
  button.click();
  times[kind].push(performance.now() - started);
};
for (let i = 0; i < runs; ++i) run('Form1', 'pn');
document.querySelector('#Form1 #RadioButton2 input').click();
for (let i = 0; i < runs; ++i) run('Form2', 'schottky');
// The browser's clock is coarse (0.1 ms): the means come from whole batches.
const batch = (f) => { const started = performance.now(); for (let i = 0; i < runs; ++i) f(i);
                       return (performance.now() - started) / runs; };
document.querySelector('#Form2 #RadioButton1 input').click();
times.pnMean = batch(() => document.querySelector('#Form1 #Button1').click());
times.apiMean = batch((i) => diodelab.runJson('pn', {voltage: String(-i / 10)}));
return times;
"""


def Report(name, values, unit, goal=None):
    median, worst = statistics.median(values), max(values)
    verdict = "" if goal is None else ("  goal < %g %s: %s" % (goal, unit, "met" if median < goal else "MISSED"))
    print("%-34s median %8.3f %s   slowest %8.3f %s%s" % (name, median, unit, worst, unit, verdict))


def main():
    page = pathlib.Path(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    size = page.stat().st_size
    print("machine load (1, 5, 15 min): %.2f %.2f %.2f" % os.getloadavg())
    print("%-34s %d bytes (%.0f KiB)  goal < 1.5 MB: %s" % ("page size", size, size / 1024,
                                                           "met" if size < GOALS["size_bytes"] else "MISSED"))
    for slowdown in (1, 4):
        timings = []
        for _ in range(loads):
            fresh = Browser()
            try:
                if slowdown > 1:
                    fresh.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
                fresh.open(page)
                timings.append(fresh.script(
                    "const marks = performance.getEntriesByType('mark').filter((m) => m.name.startsWith('diodelab:'));"
                    "return Object.assign(Object.fromEntries(marks.map((m) => [m.name.slice(9), m.startTime])),"
                    " diodelab.timings);"))
            finally:
                fresh.close()
        label = "ready, fresh browser" + ("" if slowdown == 1 else ", CPU / %d" % slowdown)
        Report(label, [t["firstFrame"] for t in timings], "ms", GOALS["first_frame_ms"] if slowdown == 1 else None)
        for name, key in STEPS:
            Report("  " + name, [t[key] for t in timings], "ms")
    browser = Browser()
    try:
        browser.open(page)
        times = browser.script(RUN_TIMES, runs)
        Report("Run with drawing, pn window", times["pn"], "ms", GOALS["run_ms"])
        Report("Run with drawing, Schottky window", times["schottky"], "ms", GOALS["run_ms"])
        print("%-34s mean   %8.3f ms   (%d Runs in one batch)" % ("Run with drawing, pn window", times["pnMean"], runs))
        print("%-34s mean   %8.3f ms   (%d calls in one batch)" % ("diodelab.run (no drawing)", times["apiMean"], runs))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
