"""The junction lab's costs in the page, measured in headless Chromium (not a test).

    bench_lab.py PAGE [CALLS]

Prints the time of one diodelab.lab call (goal under 1 ms) and of one lab
update (an input typed: the physics, its views, the results table and the
plots redrawn; goal under 16 ms, one frame), each the median and the slowest
of CALLS, and the mean of a batch (the browser's clock is coarse); the update
in each view to the end of its drawing and layout (median and 90th
percentile); the machine's load beside them; then the
numerical model's solve at a few biases (it runs after the update, once the
inputs rest: no goal of one frame, reported for its own sake).
"""

import os
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser  # noqa: E402

GOALS = {"lab_ms": 1.0, "update_ms": 16.0}

TIMES = """
const calls = arguments[0];
const times = {lab: [], update: []};
for (let i = 0; i < calls; ++i) {
  const started = performance.now();
  diodelab.lab('pn', {voltage_V: -i / calls});
  times.lab.push(performance.now() - started);
}
const batchStart = performance.now();
for (let i = 0; i < calls; ++i) diodelab.lab('pn', {voltage_V: -i / calls});
times.labMean = (performance.now() - batchStart) / calls;
const field = document.querySelector('#lab-voltage');
for (let i = 0; i < calls; ++i) {
  field.value = String(-i / calls);
  const started = performance.now();
  field.dispatchEvent(new Event('input'));
  times.update.push(performance.now() - started);
}
return times;
"""

# One keystroke in each view, timed to the end of its work: the input's
# handler, then the plots' drawing (uPlot draws in a microtask after the
# handler) and the page's style and layout, forced; the frame's wait is not
# counted. Between keystrokes the page renders.
VIEW_UPDATE_TIMES = """
const [calls, views] = arguments;
const done = arguments[arguments.length - 1];
const field = document.querySelector('#lab-voltage');
const lab = document.querySelector('#lab');
const times = {};
(async () => {
  for (const view of views) {
    document.querySelector('.lab-tabs [data-view="' + view + '"]').click();
    await new Promise((resolve) => setTimeout(resolve, 50));
    times[view] = [];
    for (let i = 0; i < calls; ++i) {
      field.value = String(-i / calls);
      const started = performance.now();
      field.dispatchEvent(new Event('input'));
      await new Promise((resolve) => queueMicrotask(resolve));
      void lab.offsetHeight;
      times[view].push(performance.now() - started);
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }
  }
  done(times);
})();
"""
VIEWS = ["band", "profiles", "cv", "iv", "carriers"]

# The numerical solve of the pn junction at each bias, as the lab runs it.
NUMERIC_TIMES = """
const times = [];
for (const voltage of arguments[0]) {
  const started = performance.now();
  Module.ccall('DiodelabLabNumeric', 'string', ['string', 'string', 'number', 'number'],
    ['pn', JSON.stringify({voltage_V: voltage}), 1, 0]);
  times.push(performance.now() - started);
}
return times;
"""
NUMERIC_VOLTAGES = [-2, -0.5, 0, 0.3, 0.6] * 3


def Report(name, values, goal):
    median, worst = statistics.median(values), max(values)
    print("%-34s median %8.3f ms   slowest %8.3f ms  goal < %g ms: %s" %
          (name, median, worst, goal, "met" if median < goal else "MISSED"))


def ReportSpread(name, values, goal):
    ordered = sorted(values)
    median, p90 = statistics.median(ordered), ordered[min(len(ordered) - 1, int(0.9 * len(ordered)))]
    print("%-34s median %8.3f ms   p90     %8.3f ms  goal < %g ms: %s" %
          (name, median, p90, goal, "met" if median < goal else "MISSED"))


def main():
    page = pathlib.Path(sys.argv[1])
    calls = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    print("machine load (1, 5, 15 min): %.2f %.2f %.2f" % os.getloadavg())
    browser = Browser(width=1366, height=768)
    try:
        browser.open(page)
        browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; diodelabLab.open().then(() => done(true));")
        times = browser.script(TIMES, calls)
        Report("diodelab.lab, pn", times["lab"], GOALS["lab_ms"])
        print("%-34s mean   %8.3f ms   (%d calls in one batch)" % ("diodelab.lab, pn", times["labMean"], calls))
        Report("lab update (the handler alone)", times["update"], GOALS["update_ms"])
        browser.driver.set_script_timeout(600)
        views = browser.driver.execute_async_script(VIEW_UPDATE_TIMES, min(calls, 50), VIEWS)
        for view in VIEWS:
            ReportSpread("lab update, drawn: " + view, views[view], GOALS["update_ms"])
        numeric = browser.script(NUMERIC_TIMES, NUMERIC_VOLTAGES)
        print("%-34s median %8.3f ms   slowest %8.3f ms" % ("numerical solve, pn", statistics.median(numeric),
                                                            max(numeric)))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
