"""Headless Chromium from Debian, driven by Selenium, for the browser edition.

Chromium starts with a fresh profile and with everything that would reach the
network turned off; the page is opened from disk (file://).
"""

import pathlib
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Browser:
    """One Chromium with its own profile directory; close() removes it."""

    def __init__(self, scale=1, language="en-US", width=1280, height=900):
        self.profile = tempfile.mkdtemp(prefix="diodelab-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--user-data-dir=" + self.profile,
                     "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=%g" % scale,
                     "--lang=" + language):
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)

    def open(self, page):
        """Opens the page and waits until it can run and every window is built."""
        self.driver.get(pathlib.Path(page).resolve().as_uri())
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "diodelab.ready.then(() => diodelab.complete).then(() => done(true), (e) => done(String(e)));")

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
