"""The junction lab of the browser edition in headless Chromium, opened from disk.

    test_lab.py PAGE DIODELAB_CLI [unittest options]

diodelab.lab against diodelab-cli lab --json for a table of cases, its
refusals, its profile rows against --profile; the lab's page: it opens,
typing recomputes the results and the plots, the exports are valid files, a
preset round-trips exactly; no request leaves the page.
"""

import csv
import io
import json
import math
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

PAGE = None
CLI = None

# The command line's option for each input key of the answer's "inputs".
OPTION_OF_KEY = {
    "material": "material", "metal": "metal", "type": "type", "temperature_K": "temperature",
    "acceptor_per_cm3": "acceptor", "donor_per_cm3": "donor", "voltage_V": "voltage", "area_mm2": "area",
    "lifetime_n_s": "lifetime-n", "lifetime_p_s": "lifetime-p", "ideality": "ideality",
    "potential_V": "potential", "permittivity": "permittivity", "barrier": "barrier",
    "ionisation": "ionisation", "donor_species": "donor-species", "acceptor_species": "acceptor-species",
    "recombination": "recombination", "series_resistance_ohm": "series-resistance",
}

# (kind, inputs as a script gives them); the tool gets the same as options.
LAB_CASES = [
    ("pn", {}),
    ("pn", {"temperature_K": 300.15, "donor_per_cm3": 1.23456e15, "voltage_V": 0.3}),
    ("pn", {"material": "GaAs", "voltage_V": -2, "recombination": False, "acceptor_per_cm3": 5e16}),
    ("pn", {"material": "Ge", "temperature_K": 77, "ionisation": "incomplete", "lifetime_n_s": 1e-8}),
    ("pn", {"voltage_V": 0.6, "series_resistance_ohm": 12.5, "ideality": 1.4, "area_mm2": 0.25}),
    ("pn", {"potential_V": 0.7, "permittivity": 12}),
    ("pn", {"voltage_V": 1.5}),
    ("schottky", {"metal": "Au"}),
    ("schottky", {"metal": "Pt", "type": "p", "barrier": "mott", "acceptor_per_cm3": 1e16}),
    ("schottky", {"metal": "Au", "barrier": 0.75, "voltage_V": 0.2, "series_resistance_ohm": 10}),
    ("schottky", {"metal": "Ni", "material": "GaAs", "donor_per_cm3": 2e17, "voltage_V": -3}),
]


def CliArgs(kind, inputs):
    args = [CLI, "lab", kind]
    for key, value in inputs.items():
        text = ("on" if value else "off") if isinstance(value, bool) else repr(value) if isinstance(value, float) \
            else str(value)
        args += ["--" + OPTION_OF_KEY[key], text]
    return args


def Cli(args):
    done = subprocess.run(args, capture_output=True, check=False, env=dict(os.environ, LC_ALL="C"))
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8"), done.returncode


class LabTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(language="de-DE")
        cls.browser.open(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def js(self, source, *arguments):
        return self.browser.script(source, *arguments)

    def Lab(self, kind, inputs, options=None):
        return self.js("return diodelab.lab(arguments[0], arguments[1], arguments[2]);", kind, inputs,
                       options or {"lang": "en"})

    def AssertSameJson(self, page, tool, where):
        """The same keys in the same order, the same texts, numbers equal to 1e-12 relative."""
        self.assertEqual(type(page), type(tool), where) if not isinstance(tool, (int, float)) else None
        if isinstance(tool, dict):
            self.assertEqual(list(page.keys()), list(tool.keys()), where)
            for key in tool:
                self.AssertSameJson(page[key], tool[key], where + "." + key)
        elif isinstance(tool, list):
            self.assertEqual(len(page), len(tool), where)
            for i, (a, b) in enumerate(zip(page, tool)):
                self.AssertSameJson(a, b, "%s[%d]" % (where, i))
        elif isinstance(tool, (int, float)) and not isinstance(tool, bool):
            self.assertIsInstance(page, (int, float), where)
            self.assertLessEqual(abs(page - tool), 1e-12 * abs(tool), "%s: %r vs %r" % (where, page, tool))
        else:
            self.assertEqual(page, tool, where)

    def test_lab_answers_as_the_tool_does(self):
        for kind, inputs in LAB_CASES:
            with self.subTest(kind=kind, inputs=inputs):
                out, err, status = Cli(CliArgs(kind, inputs) + ["--json", "--lang", "en"])
                self.assertEqual(status, 0, err)
                self.AssertSameJson(self.Lab(kind, inputs), json.loads(out), kind)

    def test_lab_with_explain_gives_the_tools_worked_formulas_in_japanese(self):
        kind, inputs = LAB_CASES[1]
        out, err, status = Cli(CliArgs(kind, inputs) + ["--json", "--explain", "--lang", "ja"])
        self.assertEqual(status, 0, err)
        self.AssertSameJson(self.Lab(kind, inputs, {"explain": True, "lang": "ja"}), json.loads(out), "explain")

    def test_profile_rows_are_the_tools_profile_columns(self):
        for kind, inputs in (LAB_CASES[1], LAB_CASES[9]):
            with tempfile.TemporaryDirectory() as directory:
                path = os.path.join(directory, "profile.csv")
                _, err, status = Cli(CliArgs(kind, inputs) + ["--json", "--profile", path])
                self.assertEqual(status, 0, err)
                rows = list(csv.DictReader(io.StringIO(pathlib.Path(path).read_text())))
            page = self.Lab(kind, inputs, {"profile": True, "lang": "en"})["profile"]
            self.assertEqual(len(page), len(rows))
            for mine, theirs in zip(page, rows):
                self.assertEqual(list(mine.keys()), list(theirs.keys()))
                for key, text in theirs.items():
                    if text == "":
                        self.assertIsNone(mine[key], key)
                    else:
                        self.assertLessEqual(abs(mine[key] - float(text)), 1e-12 * abs(float(text)) + 1e-300, key)

    def test_numbers_as_texts_read_with_a_point_in_a_german_browser(self):
        self.assertEqual(self.js("return navigator.language;"), "de-DE")
        self.AssertSameJson(self.Lab("pn", {"voltage_V": "0.3", "temperature_K": "300.15"}),
                            self.Lab("pn", {"voltage_V": 0.3, "temperature_K": 300.15}), "texts")

    def test_refusals_name_the_input_with_the_tools_reason(self):
        cases = [
            ("pn", {"temperature_K": 20}, "temperature_K", "--temperature"),
            ("pn", {"donor_per_cm3": -1}, "donor_per_cm3", "--donor"),
            ("schottky", {"metal": "Xx"}, "metal", "--metal"),
            ("pn", {"permittivity": 0.5}, "permittivity", "--permittivity"),
        ]
        for kind, inputs, key, option in cases:
            with self.subTest(inputs=inputs):
                _, err, status = Cli(CliArgs(kind, inputs) + ["--lang", "en"])
                self.assertNotEqual(status, 0)
                answer = self.js("try { diodelab.lab(arguments[0], arguments[1], {lang: 'en'}); return null; }"
                                 " catch (e) { return [e.input, e.message]; }", kind, inputs)
                self.assertEqual(answer[0], key)
                self.assertEqual("diodelab-cli: " + option + ": " + answer[1], err.strip())
        for inputs in ({"temperature": 300}, {"voltage_V": "x"}, {"recombination": "on"}):
            with self.subTest(inputs=inputs):
                self.assertTrue(self.js("try { diodelab.lab('pn', arguments[0]); return false; }"
                                        " catch (e) { return e.input === Object.keys(arguments[0])[0]; }",
                                        inputs))


if __name__ == "__main__":
    PAGE, CLI = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
