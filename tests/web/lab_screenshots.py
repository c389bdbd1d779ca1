"""Screenshots of the junction lab in headless Chromium, for a person to look
at: at a Chromebook's 1366 × 768, a tablet's 1024 × 768 and a phone's 390 × 844
(emulated), in Japanese and in English, the whole page and each view, for a
forward-biased pn junction, a reverse-biased Au/n-Si and an unbiased Ti/p-Si
contact (the metal, the barrier's step and the vacuum level).

    lab_screenshots.py PAGE OUTPUT_DIRECTORY [WIDTHxHEIGHT …]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

SIZES = [(1366, 768), (1024, 768), (390, 844)]
VIEWS = ["band", "profiles", "cv", "iv", "carriers"]

# (name, the lab's kind, the metal, the voltage typed)
CASES = [("pn", "pn", None, "0.3"), ("au-n-si", "schottkyN", "Au", "-1"), ("ti-p-si", "schottkyP", "Ti", "0")]

SETUP = """
localStorage.setItem('diodelab.lab.language', arguments[0]);
const [kind, metal, voltage] = [arguments[1], arguments[2], arguments[3]];
const done = arguments[arguments.length - 1];
diodelabLab.open().then(() => {
  const choose = (id, value) => {
    const s = document.querySelector(id);
    s.value = value;
    s.dispatchEvent(new Event('change'));
  };
  choose('#lab-kind', kind);
  if (metal) choose('#lab-metal', metal);
  const f = document.querySelector('#lab-voltage');
  f.value = voltage;
  f.dispatchEvent(new Event('input'));
  done(true);
});
"""


def main():
    page, output = sys.argv[1], pathlib.Path(sys.argv[2])
    sizes = [tuple(int(n) for n in size.split("x")) for size in sys.argv[3:]] or SIZES
    output.mkdir(parents=True, exist_ok=True)
    for (width, height), language, (name, kind, metal, voltage) in (
            (size, language, case) for size in sizes for language in ("ja", "en") for case in CASES):
        browser = Browser(width=width, height=height)
        try:
            # A headless window is at least 500 px wide: a phone is emulated.
            browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                           {"width": width, "height": height, "deviceScaleFactor": 1,
                                            "mobile": width < 1366})
            browser.open(page)
            browser.driver.execute_async_script(SETUP, language, kind, metal, voltage)
            path = output / ("lab-%s-%dx%d-%s.png" % (name, width, height, language))
            browser.driver.save_screenshot(str(path))
            print(path)
            for view in VIEWS:
                browser.script("document.querySelector('#lab .lab-tabs [data-view=\"' + arguments[0] + '\"]')"
                               ".click();", view)
                plots = browser.driver.find_element("css selector", "#lab .lab-plots")
                path = output / ("lab-%s-%dx%d-%s-%s.png" % (name, width, height, language, view))
                plots.screenshot(str(path))
                print(path)
        finally:
            browser.close()


if __name__ == "__main__":
    main()
