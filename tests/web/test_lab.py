"""The junction lab of the browser edition in headless Chromium, opened from disk.

    test_lab.py PAGE DIODELAB_CLI LAB_TABLE_TEXT [unittest options]

diodelab.lab against diodelab-cli lab --json for a table of cases, its
refusals, its profile rows against --profile; the lab's page: it opens,
typing recomputes the results and the plots, the exports are valid files, a
preset round-trips exactly; the results table reads as the desktop lab
window's (LAB_TABLE_TEXT, tests/web/LabTableText.cpp); no request leaves the
page.
"""

import base64
import csv
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE = None
CLI = None
TABLE = None  # the desktop lab window's results table for a preset (LabTableText.cpp)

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
        # As JSON text: WebDriver's objects do not keep the order of the keys.
        return json.loads(self.js("return JSON.stringify(diodelab.lab(arguments[0], arguments[1], arguments[2]));",
                                  kind, inputs, options or {"lang": "en"}))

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


# The last export as (name, bytes as base64).
LAST_EXPORT = """
const done = arguments[arguments.length - 1];
const last = diodelabLab.lastExport();
const reader = new FileReader();
reader.onload = () => done([last.name, reader.result.split(',')[1]]);
reader.readAsDataURL(last.blob);
"""


# The shown input texts and the result texts of the classic window of kind
# arguments[0] (after pressing its Run when arguments[1]), and whether it shows.
CLASSIC_FIELDS = """
const kind = diodelab.kinds().find((k) => k.command === arguments[0]);
const win = DiodelabLayout.windows.find((w) => w.analysis && w.analysis.kind === arguments[0]);
const element = document.getElementById(win.name);
const control = (name) => element.querySelector('#' + name);
const field = (n) => control(win.analysis.fields.find((f) => f[0] === n)[1]);
if (arguments[1]) control(win.commands.find((c) => c.command === 'run').control).click();
const texts = {};
for (const input of kind.inputs) if (field(input.field).offsetParent !== null) texts[input.name] = field(input.field).value;
const results = {};
for (const result of kind.results) results[result.key] = field(result.field).value;
return [texts, results, !element.hidden];
"""


# The lab's kind, its metal (or null) and fields typed, as a student sets them.
SET_FIELDS = """
const [kind, metal, fields] = arguments;
const set = (id, value, event) => {
  const s = document.querySelector(id);
  s.value = value;
  s.dispatchEvent(new Event(event));
};
set('#lab-kind', kind, 'change');
if (metal) set('#lab-metal', metal, 'change');
for (const field of fields) set('#lab-' + field[0], field[1], 'input');
"""


class LabPageTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(width=1366, height=768)
        cls.browser.open(PAGE)
        # Opened as a student opens it: ラボ(&L) → 接合ラボ(&J) on the main window.
        for item in ("Lab1", "JunctionLab1"):
            cls.browser.driver.find_element("css selector", "#Form1 #" + item).click()
        cls.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(function wait() { const lab = document.getElementById('lab');"
            " if (lab && !lab.hidden) done(true); else setTimeout(wait, 20); })();")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def js(self, source, *arguments):
        return self.browser.script(source, *arguments)

    def Type(self, name, text):
        self.js("const f = document.querySelector('#lab-' + arguments[0]); f.value = arguments[1];"
                "f.dispatchEvent(new Event('input'));", name, text)

    def Result(self, key):
        return self.js("const r = document.querySelector('#lab .lab-results tr[data-key=\"' + arguments[0] + '\"] td');"
                       "return r ? r.textContent : null;", key)

    def Export(self, button):
        self.js("document.querySelector('#lab .lab-exports .' + arguments[0]).click();", button)
        if button == "png":  # toBlob answers later
            self.js("return new Promise((r) => setTimeout(r, 200));")
        name, data = self.browser.driver.execute_async_script(LAST_EXPORT)
        return name, base64.b64decode(data)

    def View(self, view):
        self.js("document.querySelector('#lab .lab-tabs [data-view=\"' + arguments[0] + '\"]').click();", view)

    def Choose(self, name, value):
        self.js("const s = document.querySelector('#lab-' + arguments[0]); s.value = arguments[1];"
                "s.dispatchEvent(new Event('change'));", name, value)

    def test_send_to_classic_fills_the_classic_window_which_gives_the_desktops_digits(self):
        # (lab kind, choices, typed fields, classic command, its type option)
        cases = [
            ("pn", {}, {"donor": "2e16", "acceptor": "1e17", "voltage": "-2", "temperature": "320"}, "pn", None),
            ("schottkyN", {"metal": "Au"}, {"donor": "3e15", "voltage": "0.2", "area": "0.25"}, "schottky", "n"),
            ("schottkyP", {"metal": "Al", "material": "Si"}, {"acceptor": "1e16", "voltage": "-1"}, "schottky", "p"),
        ]
        for lab_kind, choices, typed, command, classic_type in cases:
            with self.subTest(kind=lab_kind):
                self.Choose("kind", lab_kind)
                for name, value in choices.items():
                    self.Choose(name, value)
                for name, text in typed.items():
                    self.Type(name, text)
                self.js("document.querySelector('#lab .lab-exports .classic').click();")
                self.assertTrue(self.js("return document.getElementById('lab').hidden;"))
                # The classic Run pressed again, as a student would.
                texts, results, shown = self.js(CLASSIC_FIELDS, command, True)
                self.assertTrue(shown)
                lab = json.loads(self.js("return JSON.stringify(diodelab.lab(arguments[0], diodelabLab.inputs()));",
                                         command))
                expected = {"area": lab["inputs"]["area_mm2"], "voltage": lab["inputs"]["voltage_V"],
                            "permittivity": lab["constants"]["relative_permittivity"],
                            "potential": lab["results"]["built_in_potential_V"]}
                if classic_type != "p":
                    expected["donor"] = lab["inputs"]["donor_per_cm3"]
                if classic_type != "n":
                    expected["acceptor"] = lab["inputs"]["acceptor_per_cm3"]
                self.assertEqual(sorted(texts), sorted(expected))
                for name, value in expected.items():
                    self.assertLessEqual(abs(float(texts[name]) - value), 1e-14 * abs(value), name)
                args = [CLI, command] + (["--type", classic_type] if classic_type else [])
                for name, text in texts.items():
                    args += ["--" + name, text]
                out, err, status = Cli(args + ["--json"])
                self.assertEqual(status, 0, err)
                self.assertEqual(results, json.loads(out)["results"])
                self.assertNotIn("", results.values())
                self.js("return diodelabLab.open();")
        self.Choose("kind", "pn")
        for name, text in (("donor", "1e15"), ("acceptor", "1e18"), ("voltage", "0"), ("temperature", "300"),
                           ("area", "0.1")):
            self.Type(name, text)

    def test_the_band_csv_holds_the_tools_profiles_at_equilibrium_and_at_the_voltage(self):
        cases = [("pn", {}, {"voltage": "0.4", "donor": "3e16"}, "pn"),
                 ("schottkyN", {"metal": "Au"}, {"voltage": "-2"}, "schottky")]
        self.View("band")
        for lab_kind, choices, typed, command in cases:
            with self.subTest(kind=lab_kind):
                self.Choose("kind", lab_kind)
                for name, value in choices.items():
                    self.Choose(name, value)
                for name, text in typed.items():
                    self.Type(name, text)
                inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
                text = self.Export("csv")[1].decode("utf-8")
                # "# key: value" lines of the inputs first, each number as sent.
                named = dict(line[2:].split(": ", 1) for line in text.splitlines()[1:] if line.startswith("# "))
                self.assertIn("temperature_K", named)
                for key, value in inputs.items():
                    if isinstance(value, (int, float)) and not isinstance(value, bool):
                        self.assertEqual(float(named[key]), value, key)
                rows = list(csv.reader(io.StringIO(text[text.index("state,"):])))
                self.assertEqual(rows[0][0], "state")
                for state, voltage in (("equilibrium", 0), ("biased", inputs["voltage_V"])):
                    with tempfile.TemporaryDirectory() as directory:
                        path = os.path.join(directory, "profile.csv")
                        _, err, status = Cli(CliArgs(command, dict(inputs, voltage_V=voltage)) + ["--profile", path])
                        self.assertEqual(status, 0, err)
                        tool = list(csv.reader(io.StringIO(pathlib.Path(path).read_text())))
                    self.assertEqual(rows[0][1:], tool[0])
                    mine = [row[1:] for row in rows[1:] if row[0] == state]
                    self.assertEqual(len(mine), len(tool) - 1, state)
                    for a, b in zip(mine, tool[1:]):
                        for x, y in zip(a, b):
                            self.assertEqual(x == "", y == "")
                            if y:
                                self.assertLessEqual(abs(float(x) - float(y)), 1e-12 * abs(float(y)) + 1e-300)
                self.assertEqual(len(rows) - 1, sum(1 for row in rows if row[0] in ("equilibrium", "biased")))
        self.Choose("kind", "pn")
        for name, text in (("donor", "1e15"), ("voltage", "0")):
            self.Type(name, text)

    def test_the_band_diagram_takes_the_classic_colours(self):
        # voltage, the biased state's colour (None: no biased state drawn)
        cases = [("0.3", "#ff0000"), ("-2", "#0000ff"), ("0", None)]
        svg_name = "{http://www.w3.org/2000/svg}"
        self.View("band")
        for voltage, colour in cases:
            with self.subTest(voltage=voltage):
                self.Type("voltage", voltage)
                paths = ElementTree.fromstring(self.Export("svg")[1]).iter(svg_name + "path")
                styles = [(p.find(svg_name + "title").text, p.get("stroke"), p.get("stroke-dasharray"))
                          for p in paths]
                # The bands and the Fermi levels (the edges, bars and axis breaks have their own colours).
                styles = [s for s in styles if (s[0] or "").startswith(("E_c", "E_v", "E_F"))]
                black = [s for s in styles if s[1] == "#000000"]
                coloured = [s for s in styles if s[1] == colour]
                self.assertEqual(len(black) + len(coloured), len(styles), styles)
                self.assertEqual(len(black), 3, styles)  # E_c, E_v, E_F
                # Equilibrium bands dashed behind a biased state, solid alone.
                bands = [s for s in black if s[0].startswith(("E_c", "E_v"))]
                self.assertEqual([s[2] is not None for s in bands], [colour is not None] * 2, styles)
                self.assertEqual(len(coloured), 4 if colour else 0, styles)  # E_c, E_v, E_Fn, E_Fp
                self.assertEqual([s[2] for s in coloured[:2]], [None, None] if colour else [], styles)
        self.Type("voltage", "0")

    def Plotted(self):
        return json.loads(self.js("return JSON.stringify(diodelabLab.plotted());"))

    def ModuleViews(self, junction):
        """The module's views for the page's inputs in its language, as the page asks for them."""
        return json.loads(self.js("return Module.ccall('DiodelabLabViews', 'string', ['string', 'string', 'number'],"
                                  " [arguments[0], JSON.stringify(diodelabLab.inputs()),"
                                  " document.getElementById('lab').lang === 'en' ? 1 : 0]);", junction))

    def test_a_schottky_contacts_band_diagram_shows_the_metal_as_the_desktop_describes_it(self):
        self.View("band")
        self.Choose("kind", "schottkyN")
        self.Choose("metal", "Au")
        self.Choose("material", "Si")
        self.Type("voltage", "-1")
        inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "profile.csv")
            _, err, status = Cli(CliArgs("schottky", dict(inputs, voltage_V=0)) + ["--profile", path])
            self.assertEqual(status, 0, err)
            rows = list(csv.DictReader(io.StringIO(pathlib.Path(path).read_text())))
        out, err, status = Cli(CliArgs("schottky", inputs) + ["--json"])
        self.assertEqual(status, 0, err)
        barrier = json.loads(out)["constants"]["barrier_height_eV"]
        (band,) = self.Plotted()
        series = {s["label"]: s for s in band["series"] if s["label"]}
        # No band inside the metal: E_c and E_v start at the interface.
        bands = [s for label, s in series.items() if label.startswith(("E_c", "E_v"))]
        self.assertEqual(len(bands), 4, list(series))
        for line in bands:
            self.assertGreaterEqual(min(x for x, _ in line["points"]), 0, line["label"])
        # The metal's filled states shaded from the plot's left end to the interface, below its Fermi level.
        shade = band["marks"]["shade"]
        self.assertIsNotNone(shade)
        self.assertEqual((shade["x"][1], shade["y"][1]), (0, 0))
        self.assertLess(shade["x"][0], 0)
        # The step at x = 0 from the metal's Fermi level to the tool's E_c there, with the desktop's note.
        step = [s for s in band["series"] if s["stroke"] == "#008000"]
        self.assertEqual(len(step), 1, band["series"])
        top = float(next(row for row in rows if float(row["x_nm"]) >= 0 and row["conduction_eV"])["conduction_eV"])
        self.assertEqual([x for x, _ in step[0]["points"]][0], 0)
        self.assertAlmostEqual(max(y for _, y in step[0]["points"]), top, delta=1e-12)
        described = self.ModuleViews("schottky")["bandPanel"]["notes"]
        notes = [n["text"] for n in band["marks"]["notes"] if n["colour"] == "#008000"]
        self.assertEqual(notes, [n["text"] for n in described if n["colour"] == "#008000"])
        self.assertIn("%.4g" % barrier, notes[0])
        svg = ElementTree.fromstring(self.Export("svg")[1])
        self.assertIn(notes[0], [t.text for t in svg.iter("{http://www.w3.org/2000/svg}text")])
        self.Choose("kind", "pn")
        self.Type("voltage", "0")

    def test_the_band_diagrams_broken_axis_shows_the_quasi_fermi_levels_relax(self):
        self.View("band")
        self.Choose("kind", "pn")
        for name, text in (("acceptor", "1e18"), ("donor", "1e15"), ("voltage", "0.5")):
            self.Type(name, text)
        (band,) = self.Plotted()
        ticks = band["marks"]["xTicks"]
        self.assertEqual(ticks, [[x, label] for x, label in self.ModuleViews("pn")["bandPanel"]["xTicks"]])
        # The ends of the compressed parts read as lengths, and uPlot labels the axis with them.
        self.assertTrue(ticks[-1][1].endswith(("µm", "nm")), ticks)
        self.assertEqual(band["xTicks"], [label for _, label in ticks])
        # The quasi-Fermi levels split by qV in the junction and meet again in the neutral regions.
        fermi = [s for s in band["series"] if s["label"].startswith(("E_Fn", "E_Fp"))]
        self.assertEqual(len(fermi), 2, [s["label"] for s in band["series"]])
        for line in fermi:
            ys = [y for _, y in line["points"]]
            self.assertGreater(max(ys) - min(ys), 0.4, line["label"])
        self.Type("voltage", "0")

    def DesktopTable(self, language):
        """The desktop lab window's results for the page's inputs (as a preset): {"five": rows, "all": rows}."""
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "preset.json")
            pathlib.Path(path).write_text(self.js("return diodelabLab.presetJson();"), encoding="utf-8")
            done = subprocess.run([TABLE, path, language], capture_output=True, check=False,
                                  env=dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8"))
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8"))
        return json.loads(done.stdout)

    def PageTable(self):
        """The page's results: each row's [quantity, value] and the values' tooltips."""
        return self.js("return [...document.querySelectorAll('#lab .lab-results tbody tr')].map((r) =>"
                       " [[r.children[0].textContent, r.children[1].textContent], r.children[1].title]);")

    def test_the_results_read_as_the_desktop_lab_windows_in_five_digits_and_with_more_digits(self):
        # Formatting, not physics: the page's texts against the desktop window's for the same preset.
        # (language, kind, choices, typed fields)
        cases = [
            ("en", "pn", {}, {}),
            ("ja", "schottkyN", {"metal": "Au", "material": "Si"}, {}),
            ("en", "pn", {"material": "GaAs"},
             {"voltage": "0.3", "donor": "1.23456e15", "acceptor": "5e16", "temperature": "310"}),
        ]
        more = self.browser.driver.find_element("css selector", "#lab-more-digits")
        for language, kind, choices, fields in cases:
            with self.subTest(language=language, kind=kind, fields=fields):
                self.Choose("language", language)
                self.Choose("kind", kind)
                for name, value in choices.items():
                    self.Choose(name, value)
                for name, text in fields.items():
                    self.Type(name, text)
                desktop = self.DesktopTable(language)
                page = self.PageTable()
                self.assertEqual([row for row, _ in page], desktop["five"])
                self.assertEqual([title for _, title in page], [value for _, value in desktop["all"]])
                # The check box by keyboard, named by its label in the page's language.
                self.assertEqual(self.js("return arguments[0].labels[0].textContent;", more),
                                 {"en": "More digits in the results", "ja": "結果の桁を増やす"}[language])
                more.send_keys(Keys.SPACE)
                self.assertEqual([row for row, _ in self.PageTable()], desktop["all"])
                more.send_keys(Keys.SPACE)
                self.assertEqual(self.PageTable(), page)
        self.Choose("language", "ja")
        self.Choose("kind", "pn")
        self.Choose("material", "Si")
        for name, text in (("voltage", "0"), ("donor", "1e15"), ("acceptor", "1e18"), ("temperature", "300")):
            self.Type(name, text)

    def test_each_legend_marker_is_a_stretch_of_its_line_as_the_plot_draws_it(self):
        # The legend against the plot's own lines (its SVG export), in views that draw solid, dashed,
        # dotted and dash-dotted lines: (view, voltage).
        cases = [("band", "0.3"), ("iv", "0")]
        svg_name = "{http://www.w3.org/2000/svg}"
        for view, voltage in cases:
            with self.subTest(view=view):
                self.View(view)
                self.Type("voltage", voltage)
                # Each plot's legend rows after its x that are shown: the label and the marker's line.
                markers = self.js("""return [...document.querySelectorAll('#lab .lab-plot')].flatMap((plot) =>
  [...plot.querySelectorAll('.u-legend .u-series')].slice(1).filter((row) => row.style.display !== 'none')
    .map((row) => {
    const line = row.querySelector('.u-marker svg line');
    return [row.querySelector('.u-label').textContent, line && line.getAttribute('stroke'),
      line && line.getAttribute('stroke-dasharray')];
  }));""")
                drawn = [[p.find(svg_name + "title").text, p.get("stroke"), p.get("stroke-dasharray")]
                         for p in ElementTree.fromstring(self.Export("svg")[1]).iter(svg_name + "path")]
                # A line style's key has no line of its own, an unnamed line (an axis break) no legend entry.
                named = {label for label, _, _ in markers}
                self.assertEqual([m for m in markers if m[0] in {d[0] for d in drawn}], [d for d in drawn if d[0] in named])
                self.assertGreaterEqual(len([d for d in drawn if d[0] in named]), 4, drawn)
                self.assertEqual({dash for _, _, dash in markers}, {None, "6 4", "2 3", "8 3 2 3"}, markers)
        self.Type("voltage", "0")
        self.View("band")

    def test_the_numerical_model_draws_over_the_depletion_model_and_exports_the_tools_profile(self):
        self.Choose("model", "both")
        self.Type("voltage", "0.3")
        self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(function wait() { if (diodelabLab.numericShown()) done(); else setTimeout(wait, 20); })();")
        self.View("band")
        strokes = [p.get("stroke") for p in ElementTree.fromstring(self.Export("svg")[1]).iter(
            "{http://www.w3.org/2000/svg}path")]
        self.assertEqual(strokes.count("#00965a"), 4, strokes)  # E_c, E_v, E_Fn, E_Fp numerical
        self.assertIn("#ff0000", strokes)
        self.View("densities")
        rows = list(csv.reader(io.StringIO(self.Export("csv")[1].decode("utf-8"))))
        inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "profile.csv")
            _, err, status = Cli(CliArgs("pn", inputs) + ["--model", "numeric", "--profile", path])
            self.assertEqual(status, 0, err)
            tool = list(csv.reader(io.StringIO(pathlib.Path(path).read_text())))
        self.assertEqual(rows[0], tool[0])
        self.assertEqual(len(rows), len(tool))
        # The solver's iterations may end a last bit apart in WebAssembly's libm.
        for column in range(len(tool[0])):
            theirs = [float(row[column]) for row in tool[1:]]
            scale = max(abs(v) for v in theirs)
            for mine, value in zip((float(row[column]) for row in rows[1:]), theirs):
                self.assertLessEqual(abs(mine - value), 1e-9 * scale, tool[0][column])
        self.Choose("model", "depletion")
        self.Type("voltage", "0")
        self.View("band")

    def test_the_lab_opens_with_labelled_fields_and_a_plot(self):
        self.assertTrue(self.js("return !document.getElementById('lab').hidden;"))
        unlabelled = self.js("return [...document.querySelectorAll('#lab input[type=text], #lab select')]"
                             ".filter((e) => !e.labels.length && !e.getAttribute('aria-label')).map((e) => e.id);")
        self.assertEqual(unlabelled, [])
        self.assertGreater(self.js("return document.querySelectorAll('#lab .lab-plot canvas').length;"), 0)

    def test_typing_changes_the_results_and_the_plot(self):
        self.View("band")
        self.Type("voltage", "0")
        width = self.Result("biased.width_nm")
        before = self.Export("png")[1]
        self.Type("voltage", "-3")
        self.assertNotEqual(self.Result("biased.width_nm"), width)
        self.assertNotEqual(self.Export("png")[1], before)
        self.Type("voltage", "0")

    def test_an_invalid_input_is_marked_beside_its_field_with_the_reason(self):
        for text, reason in (("abc", ("数値として読めません", "not a number")), ("20", ("温度", "temperature"))):
            with self.subTest(text=text):
                self.Type("temperature", text)
                shown = self.js("return document.querySelector('#lab-temperature-reason').textContent;")
                self.assertTrue(any(r in shown for r in reason), shown)
                self.assertEqual(self.js("return document.querySelector('#lab-temperature')"
                                         ".getAttribute('aria-invalid');"), "true")
        self.Type("temperature", "300")
        self.assertEqual(self.js("return document.querySelector('#lab-temperature-reason').textContent;"), "")

    def test_exports_are_valid_files(self):
        self.View("iv")
        name, png = self.Export("png")
        self.assertTrue(name.endswith(".png"))
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        self.assertTrue(self.js("return createImageBitmap(diodelabLab.lastExport().blob).then((b) => b.width > 0);"))
        name, svg = self.Export("svg")
        self.assertEqual(ElementTree.fromstring(svg).tag, "{http://www.w3.org/2000/svg}svg")
        self.assertIn(b"<path", svg)
        for view, first in (("iv", "voltage_V,current_A,current_density_A_per_cm2"),
                            ("cv", "voltage_V,width_nm,capacitance_pF"), ("band", "state,x_nm,charge_C_per_cm3"),
                            ("profiles", "x_nm,charge_C_per_cm3")):
            self.View(view)
            name, data = self.Export("csv")
            records = [line for line in data.decode("utf-8").splitlines() if not line.startswith("# ")]
            self.assertTrue(records[0].startswith(first), view)

    def test_the_exports_carry_the_legend_as_the_page_shows_it(self):
        svg_name = "{http://www.w3.org/2000/svg}"
        self.Choose("kind", "pn")
        self.Type("voltage", "0.3")
        for view in ("band", "profiles", "iv"):
            with self.subTest(view=view):
                self.View(view)
                shown = self.js("return [...document.querySelectorAll('#lab .u-legend .u-series')].slice(1)"
                                ".filter((r) => r.style.display !== 'none' && r.closest('.u-legend'))"
                                ".map((r) => r.querySelector('.u-label').textContent)"
                                ".concat([...document.querySelectorAll('#lab .lab-plot-key')]"
                                ".map((k) => k.textContent).filter((t) => t));")
                self.assertTrue(shown, view)
                svg = ElementTree.fromstring(self.Export("svg")[1])
                texts = [t.text for t in svg.iter(svg_name + "text")]
                for label in shown:
                    self.assertIn(label, texts, view)
                # Each legend entry's sample is its series' line: stroke and dash as the plot draws it.
                samples = {g.find(svg_name + "text").text: (g.find(svg_name + "line").get("stroke"),
                                                           g.find(svg_name + "line").get("stroke-dasharray"))
                           for g in svg.iter(svg_name + "g")}
                paths = {p.find(svg_name + "title").text: (p.get("stroke"), p.get("stroke-dasharray"))
                         for p in svg.iter(svg_name + "path")}
                for label, style in samples.items():
                    if label in paths:
                        self.assertEqual(style, paths[label], label)
                # The picture holds the plots and, below each, its legend.
                _, png = self.Export("png")
                height = int.from_bytes(png[20:24], "big")
                canvases = self.js("return [...document.querySelectorAll('#lab .lab-plots canvas')]"
                                   ".reduce((sum, c) => sum + c.height, 0);")
                self.assertGreater(height, canvases, view)
        self.Type("voltage", "0")

    def test_results_outside_the_model_are_marked_on_the_plot_and_in_the_table(self):
        # (material, N_A, outside the model): GaAs' N_v at 300 K is 9e18 cm-3 (the Ioffe Institute's
        # NSM archive, GaAs, Band structure, as data/materials.json cites it), so 1e18 is degenerate.
        self.View("band")
        self.Choose("kind", "pn")
        texts = json.loads(self.js("return JSON.stringify(Module.ccall('DiodelabLabPage', 'string', [], [])"
                                   ");"))
        heads = [t.split("%1")[0] for t in json.loads(texts)["texts"]["OutsideModel"]]
        for material, acceptor, outside in (("GaAs", "1e18", True), ("Si", "1e16", False)):
            with self.subTest(material=material, acceptor=acceptor):
                self.Choose("material", material)
                self.Type("acceptor", acceptor)
                (band,) = self.Plotted()
                first = self.js("const r = document.querySelector('#lab .lab-results tbody tr');"
                                "return [r.dataset.key, r.textContent];")
                if not outside:
                    self.assertEqual(band["corner"], "")
                    self.assertNotEqual(first[0], "validity")
                    continue
                # The module's texts in both languages, the page's in its own.
                english = self.js("return document.getElementById('lab').lang === 'en';")
                module = [json.loads(self.js(
                    "return Module.ccall('DiodelabLabViews', 'string', ['string', 'string', 'number'],"
                    " ['pn', JSON.stringify(diodelabLab.inputs()), arguments[0]]);", language))["outsideModel"]
                    for language in (0, 1)]
                for head, text in zip(heads, module):
                    self.assertTrue(text.startswith(head), text)
                self.assertEqual(band["corner"], module[1 if english else 0])
                self.assertIn(band["corner"], [n["text"] for n in band["drawnNotes"]])
                self.assertEqual(first, ["validity", band["corner"].replace(": ", "", 1)])
        self.Choose("material", "Si")
        self.Type("acceptor", "1e17")

    def test_an_invalid_input_greys_the_plots_with_the_reason(self):
        self.View("profiles")
        self.Type("temperature", "abc")
        reasons = self.js("return [...document.querySelectorAll('#lab .lab-plot')]"
                          ".map((f) => (f.querySelector('.lab-stale') || {}).textContent || '');")
        field = self.js("return document.querySelector('#lab-temperature-reason').textContent;")
        self.assertEqual(len(reasons), 3)
        for reason in reasons:
            self.assertIn(field, reason)
        self.View("band")
        self.assertTrue(all(p["stale"] for p in self.Plotted()))
        self.Type("temperature", "300")
        self.assertFalse(any(p["stale"] for p in self.Plotted()))

    def test_a_preset_round_trips_exactly(self):
        self.Type("temperature", "300.15")
        self.Type("donor", "1.23456e15")
        _, data = self.Export("preset-save")
        preset = json.loads(data)
        self.assertEqual(preset["format"], "diodelab-lab-preset")
        self.assertEqual(preset["temperature_K"], 300.15)
        self.assertEqual(preset["donor_per_cm3"], 1.23456e15)
        self.Type("temperature", "250")
        self.js("diodelabLab.openPreset(arguments[0]);", data.decode("utf-8"))
        self.assertEqual(self.js("return document.querySelector('#lab-temperature').value;"), "300.15")
        self.assertEqual(self.js("return diodelabLab.presetJson();"), data.decode("utf-8"))
        self.Type("temperature", "300")
        self.Type("donor", "1e15")

    def test_the_language_is_remembered(self):
        self.js("const s = document.querySelector('#lab-language'); s.value = 'en';"
                "s.dispatchEvent(new Event('change'));")
        self.assertEqual(self.js("return document.querySelector('#lab-title').textContent;"), "Junction lab")
        self.assertEqual(self.js("return localStorage.getItem('diodelab.lab.language');"), "en")
        self.js("const s = document.querySelector('#lab-language'); s.value = 'ja';"
                "s.dispatchEvent(new Event('change'));")
        self.assertEqual(self.js("return document.querySelector('#lab-title').textContent;"), "接合ラボ")

    def test_no_request_leaves_the_page_and_it_stays_under_a_megabyte(self):
        for view in ("band", "profiles", "cv", "iv", "carriers", "densities"):
            self.View(view)
        requests = self.js("return performance.getEntriesByType('resource').map((e) => e.name)"
                           ".filter((n) => !n.startsWith('data:') && !n.startsWith('blob:'));")
        self.assertEqual(requests, [])
        self.assertLess(pathlib.Path(PAGE).stat().st_size, 1_000_000)


class LabLayoutTest(unittest.TestCase):
    """The lab at a tablet's and a phone's size: nothing to scroll sideways,
    every control inside the width, no two controls over each other."""

    SIZES = [("tablet", 1024, 768), ("phone", 390, 844)]
    PROBLEMS = """
const lab = document.getElementById('lab');
const name = (e) => e.id || e.getAttribute('data-text') || e.className || e.tagName;
const shown = [...lab.querySelectorAll('input, select, button, label.file, summary, .lab-plot, table')]
  .filter((e) => e.offsetParent !== null);
const rects = shown.map((e) => [e, e.getBoundingClientRect()]);
const problems = [];
if (lab.scrollWidth > lab.clientWidth || document.documentElement.scrollWidth > innerWidth)
  problems.push('scrolls sideways');
for (const [e, r] of rects) if (r.left < 0 || r.right > lab.clientWidth) problems.push('outside: ' + name(e));
rects.forEach(([a, ra], i) => rects.slice(i + 1).forEach(([b, rb]) => {
  if (a.contains(b) || b.contains(a)) return;
  const w = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
  const h = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
  if (w > 1 && h > 1) problems.push('overlap: ' + name(a) + ', ' + name(b));
}));
return problems;
"""

    def test_a_phones_notes_neither_overlap_nor_leave_their_plot(self):
        # (kind, metal, fields typed): the values' notes crowd on a narrow plot.
        cases = [("pn", None, (("acceptor", "1e18"), ("donor", "1e15"), ("voltage", "0.5"))),
                 ("schottkyP", "Ti", (("voltage", "0"),))]
        browser = Browser()
        try:
            browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                           {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
            for language in ("ja", "en"):
                browser.open(PAGE)
                browser.driver.execute_async_script(
                    "localStorage.setItem('diodelab.lab.language', arguments[0]);"
                    "diodelabLab.open().then(arguments[arguments.length - 1]);", language)
                for kind, metal, fields in cases:
                    browser.script(SET_FIELDS, kind, metal, [list(f) for f in fields])
                    for view in ("band", "profiles"):
                        browser.script("document.querySelector('#lab .lab-tabs [data-view=\"'"
                                       " + arguments[0] + '\"]').click();", view)
                        for plot in json.loads(browser.script("return JSON.stringify(diodelabLab.plotted());")):
                            left, top, width, height = plot["plotBox"]
                            notes = plot["drawnNotes"]
                            with self.subTest(language=language, kind=kind, view=view, notes=notes):
                                if view == "band":
                                    self.assertGreaterEqual(len(notes), 5)
                                for note in notes:
                                    x, y, w, h = note["box"]
                                    self.assertTrue(x >= left - 0.5 and y >= top - 0.5 and x + w <= left + width + 0.5
                                                    and y + h <= top + height + 0.5, note)
                                for i, a in enumerate(notes):
                                    for b in notes[i + 1:]:
                                        (ax, ay, aw, ah), (bx, by, bw, bh) = a["box"], b["box"]
                                        self.assertFalse(min(ax + aw, bx + bw) - max(ax, bx) > 0.5 and
                                                         min(ay + ah, by + bh) - max(ay, by) > 0.5, (a, b))
        finally:
            browser.close()

    def test_dashes_are_as_long_on_a_high_density_screen(self):
        # uPlot strokes a series with its dash as given, in the canvas' device pixels: at a pixel
        # ratio of 2 the page's CSS dash of 6, 4 is set as 12, 8.
        browser = Browser(scale=2)
        try:
            browser.open(PAGE)
            browser.driver.execute_async_script("diodelabLab.open().then(arguments[arguments.length - 1]);")
            self.assertEqual(browser.script("return window.devicePixelRatio;"), 2)
            # The dashes the plots are redrawn with (uPlot redraws on the next frame).
            dashes = browser.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "const dashes = [], set = CanvasRenderingContext2D.prototype.setLineDash;"
                "CanvasRenderingContext2D.prototype.setLineDash = function (d) { dashes.push(Array.from(d));"
                " return set.call(this, d); };"
                "const f = document.querySelector('#lab-voltage'); f.value = '0.3';"
                "f.dispatchEvent(new Event('input'));"
                "setTimeout(() => { CanvasRenderingContext2D.prototype.setLineDash = set; done(dashes); }, 300);")
            self.assertIn([12, 8], dashes)
            self.assertNotIn([6, 4], dashes)
            legend = browser.script("return [...document.querySelectorAll('#lab .u-marker line')]"
                                    ".map((l) => l.getAttribute('stroke-dasharray'));")
            self.assertIn("6 4", legend)
        finally:
            browser.close()

    def test_every_view_fits_in_both_languages(self):
        browser = Browser()
        try:
            for label, width, height in self.SIZES:
                browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                               {"width": width, "height": height, "deviceScaleFactor": 1,
                                                "mobile": True})
                for language in ("ja", "en"):
                    browser.open(PAGE)
                    browser.driver.execute_async_script(
                        "localStorage.setItem('diodelab.lab.language', arguments[0]);"
                        "diodelabLab.open().then(arguments[arguments.length - 1]);", language)
                    for view in ("band", "profiles", "cv", "iv", "carriers", "densities"):
                        with self.subTest(size=label, language=language, view=view):
                            browser.script("document.querySelector('#lab .lab-tabs [data-view=\"'"
                                           " + arguments[0] + '\"]').click();", view)
                            self.assertEqual(browser.script(self.PROBLEMS), [])
        finally:
            browser.close()


if __name__ == "__main__":
    PAGE, CLI, TABLE = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
