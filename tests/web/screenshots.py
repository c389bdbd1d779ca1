"""Screenshots of each window of the browser edition in headless Chromium,
at 100 % and 200 % zoom, and of the whole screen at the sizes of a
Chromebook, a tablet and a phone in a Japanese and an English browser, for a
person to look at.

    screenshots.py PAGE OUTPUT_DIRECTORY
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

# Each picture: what to do on a fresh page, then the window to photograph.
SCENES = [
    ("Form1", "document.querySelector('#Form1 #Button1').click();"),
    ("Form2", "document.querySelector('#Form1 #RadioButton2 input').click();"
              "document.querySelector('#Form2 #Edit5').value = '-2';"
              "document.querySelector('#Form2 #Button1').click();"),
    ("Form3", "document.querySelector('#Form1 #Help1').click();"
              "document.querySelector('#Form1 #Tutorial1').click();"),
    ("AboutBox", "document.querySelector('#Form1 #Help1').click();"
                 "document.querySelector('#Form1 #About1').click();"),
    ("MessageBox", "document.querySelector('#Form1 #Edit2').value = '-11.8';"
                   "document.querySelector('#Form1 #Button1').click();"),
]


# Whole screens: width, height, touch; what to do on a fresh page.
SCREENS = [("chromebook", 1366, 768, False), ("tablet", 1024, 768, True), ("phone", 390, 844, True)]
SCREEN_SCENES = [
    ("pn", SCENES[0][1]),
    ("schottky", SCENES[1][1]),
    ("about", "document.querySelector('#Form1 #Help1').click();"
              "document.querySelector('#Form1 #Tutorial1').click();"
              "document.querySelector('#Form1 #Help1').click();"
              "document.querySelector('#Form1 #About1').click();"),
]


def Screens(page, output):
    for language in ("ja-JP", "en-US"):
        browser = Browser(language=language)
        try:
            for screen, width, height, touch in SCREENS:
                browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                               {"width": width, "height": height, "deviceScaleFactor": 1,
                                                "mobile": touch})
                for scene, actions in SCREEN_SCENES:
                    browser.open(page)
                    browser.script(actions)
                    path = output / ("screen-%s-%s-%s.png" % (screen, language[:2], scene))
                    browser.driver.get_screenshot_as_file(str(path))
                    print(path)
        finally:
            browser.close()


def main():
    page, output = sys.argv[1], pathlib.Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    Screens(page, output)
    for scale in (1, 2):
        browser = Browser(scale=scale, width=1100, height=800)
        try:
            for window, actions in SCENES:
                browser.open(page)
                browser.script(actions)
                if window == "MessageBox":
                    element = browser.driver.find_element("css selector", "dialog#MessageBox")
                else:
                    element = browser.driver.find_element("id", window)
                path = output / ("%s-%d00.png" % (window, scale))
                element.screenshot(str(path))
                print(path)
        finally:
            browser.close()


if __name__ == "__main__":
    main()
