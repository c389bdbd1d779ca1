"""The junction lab's numerical model in the browser edition, in headless Chromium.

    test_numeric.py PAGE DIODELAB_CLI [unittest options]

The solve runs in a Web Worker while typing stays live (without a worker the
page's thread sweeps a bias at a time, and typing abandons the sweep); the
numerical profile, C–V and I–V of pn junctions and Schottky contacts (n-type
Au, p-type Ti and Al) and the results table's numerical column equal
diodelab-cli lab --model numeric; the C–V and I–V exports are the tool's
--model numeric|both tables; the numerical model's refusals stand beside the
model switch in the page's language.
"""

import base64
import csv
import io
import json
import os
import pathlib
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402
import test_lab as lab  # noqa: E402

# The numerical model's colour on the page's plots.
NUMERIC_COLOUR = "#00965a"

# The lab's C–V and I–V ranges, as the tool's options.
CV_RANGE = "-5:0.5:0.05"
IV_RANGE = "-0.5:0.8:0.01"

# Waits until the numerical C–V and I–V of the shown inputs are drawn.
WAIT_SWEEPS = """
const done = arguments[arguments.length - 1];
(function wait() {
  if (diodelabLab.numericSweeps() && !Module.diodelabNumeric.Busy()) done(true);
  else if (document.querySelector('#lab .lab-row[data-key="model"]').classList.contains('invalid')) done(false);
  else setTimeout(wait, 20);
})();
"""

# Types voltage arguments[0], then, while the numerical solve it starts is
# running (its profile shown, its sweeps not yet), voltage arguments[1]; a
# ping on the page's thread measures the longest time the thread was held.
TYPE_DURING_SOLVE = """
const [first, second, done] = arguments;
const field = document.querySelector('#lab-voltage');
const results = () => document.querySelector('#lab .lab-results tbody').textContent;
const type = (text) => { field.value = text; field.dispatchEvent(new Event('input')); };
const channel = new MessageChannel();
let last = performance.now(), longest = 0, typed = null, finished = false;
channel.port1.onmessage = () => {
  const now = performance.now();
  longest = Math.max(longest, now - last);
  last = now;
  if (typed === null && diodelabLab.numericShown() && Module.diodelabNumeric.Busy()) {
    const before = results();
    type(second);
    typed = { busy: true, changed: results() !== before };
  }
  if (typed !== null && diodelabLab.numericSweeps() && !Module.diodelabNumeric.Busy()) finished = true;
  if (finished) done({ mode: Module.diodelabNumeric.timings.mode, longest,
    sweeps: Module.diodelabNumeric.timings.lastSweeps, typed });
  else channel.port2.postMessage(0);
};
type(first);
channel.port2.postMessage(0);
"""


# The results table's numerical column ({key: [text, all digits]}, null
# without the column) for each change of the table while voltage
# arguments[0] is typed and solved; the column at once after typing, and
# once the solve is done.
COLUMN_DURING_SOLVE = """
const [voltage, done] = arguments;
const body = document.querySelector('#lab .lab-results tbody');
const column = () => {
  const cells = {};
  for (const row of body.children) {
    if (row.children.length < 3) return null;
    cells[row.dataset.key] = [row.children[2].textContent, row.children[2].title];
  }
  return cells;
};
const seen = [];
const observer = new MutationObserver(() => seen.push(column()));
observer.observe(body, { subtree: true, childList: true, characterData: true, attributes: true });
const field = document.querySelector('#lab-voltage');
field.value = voltage;
field.dispatchEvent(new Event('input'));
const typed = column();
(function wait() {
  if (!diodelabLab.numericShown() || Module.diodelabNumeric.Busy()) return setTimeout(wait, 20);
  observer.disconnect();
  done({ typed, seen, last: column() });
})();
"""

# Without a worker: types voltage arguments[0], then, once its sweeps on the
# page's thread have solved a bias and before they end, arguments[1]; a
# ping between the page's tasks measures the longest time the thread was
# held.
TYPE_DURING_MAIN_THREAD_SWEEP = """
const [first, second, done] = arguments;
const numeric = Module.diodelabNumeric;
const field = document.querySelector('#lab-voltage');
const type = (text) => { field.value = text; field.dispatchEvent(new Event('input')); };
const channel = new MessageChannel();
const abandoned = numeric.timings.abandoned;
let last = performance.now(), longest = 0, typed = null;
channel.port1.onmessage = () => {
  const now = performance.now();
  longest = Math.max(longest, now - last);
  last = now;
  const sweep = numeric.timings.sweep;
  if (typed === null && sweep && sweep.steps > 0 && sweep.steps < sweep.biases) {
    typed = Object.assign({}, sweep);
    type(second);
  }
  if (typed !== null && diodelabLab.numericSweeps() && !numeric.Busy())
    done({ mode: numeric.timings.mode, longest, sweeps: numeric.timings.lastSweeps, typed,
      abandoned: numeric.timings.abandoned - abandoned, lastAbandoned: numeric.timings.lastAbandoned });
  else channel.port2.postMessage(0);
};
type(first);
channel.port2.postMessage(0);
"""


def ToolNumericResults(args):
    """The tool's numerical results by the results table's row keys: "biased.width_nm": value (None: absent)."""
    results = json.loads(ToolRows(args + ["--model", "numeric", "--json"]))["results"]
    flat = {}
    for key, value in results.items():
        if key == "solver":
            continue
        if isinstance(value, dict):
            flat.update({key + "." + inner: number for inner, number in value.items()})
        else:
            flat[key] = value
    return flat


def ToolRows(args):
    out, err, status = lab.Cli(args)
    if status != 0:
        raise AssertionError(err)
    return out


def NumberOrText(cell):
    try:
        return float(cell)
    except ValueError:
        return cell


class LabDriving:
    """The lab opened in one Chromium for the class (`WORKER` unset: a browser without Web Workers)."""
    browser = None
    WORKER = True
    POLICY = None  # a Content-Security-Policy put into the page's head

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(width=1366, height=768)
        page = PAGE
        if cls.POLICY:
            cls.directory = tempfile.TemporaryDirectory()
            page = pathlib.Path(cls.directory.name) / "diodelab.html"
            meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"%s\">" % cls.POLICY
            page.write_text(pathlib.Path(PAGE).read_text(encoding="utf-8").replace("<head>", "<head>\n" + meta, 1),
                            encoding="utf-8")
        cls.browser.open(page)
        cls.browser.driver.execute_async_script(("" if cls.WORKER else "window.Worker = undefined;") +
                                                "diodelabLab.open().then(arguments[arguments.length - 1]);")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        if cls.POLICY:
            cls.directory.cleanup()

    def js(self, source, *arguments):
        return self.browser.script(source, *arguments)

    def Type(self, name, text):
        self.js("const f = document.querySelector('#lab-' + arguments[0]); f.value = arguments[1];"
                "f.dispatchEvent(new Event('input'));", name, text)

    def Choose(self, name, value):
        self.js("const s = document.querySelector('#lab-' + arguments[0]); s.value = arguments[1];"
                "s.dispatchEvent(new Event('change'));", name, value)

    def View(self, view):
        self.js("document.querySelector('#lab .lab-tabs [data-view=\"' + arguments[0] + '\"]').click();", view)

    def Export(self, view):
        self.View(view)
        self.js("document.querySelector('#lab .lab-exports .csv').click();")
        _, data = self.browser.driver.execute_async_script(lab.LAST_EXPORT)
        return list(csv.reader(io.StringIO(base64.b64decode(data).decode("utf-8"))))

    def Enter(self, kind, choices, fields, model):
        """These inputs typed under the depletion model, then the model chosen."""
        self.Choose("model", "depletion")
        self.Choose("kind", kind)
        for name, value in choices.items():
            self.Choose(name, value)
        for name, text in fields.items():
            self.Type(name, text)
        self.Choose("model", model)

    def Show(self, kind, choices, fields, model):
        """The lab with these inputs, the numerical model's sweeps drawn."""
        self.Enter(kind, choices, fields, model)
        self.browser.driver.set_script_timeout(120)
        self.assertTrue(self.browser.driver.execute_async_script(WAIT_SWEEPS), self.ModelReason())
        return json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))

    def ModelReason(self):
        return self.js("return document.querySelector('#lab .lab-row[data-key=\"model\"] .reason').textContent;")

    def Sweeps(self):
        return json.loads(self.js("return JSON.stringify(diodelabLab.numericSweeps());"))

    def AssertClose(self, mine, theirs, where, tolerance=1e-9):
        self.assertEqual(len(mine), len(theirs), where)
        scale = max([abs(v) for v in theirs] + [1e-300])
        for i, (a, b) in enumerate(zip(mine, theirs)):
            self.assertLessEqual(abs(a - b), tolerance * scale, "%s[%d]: %r vs %r" % (where, i, a, b))

    def AssertSameTable(self, mine, theirs, where):
        """The same header and texts, numbers equal to 1e-9 of their column's largest."""
        self.assertEqual(mine[0], theirs[0], where)
        self.assertEqual(len(mine), len(theirs), where)
        for column, name in enumerate(theirs[0]):
            numbers = [abs(v) for v in (NumberOrText(row[column]) for row in theirs[1:]) if isinstance(v, float)]
            scale = max(numbers + [1e-300])
            for row, (a, b) in enumerate(zip((NumberOrText(r[column]) for r in mine[1:]),
                                             (NumberOrText(r[column]) for r in theirs[1:]))):
                if isinstance(a, float) and isinstance(b, float):
                    self.assertLessEqual(abs(a - b), 1e-9 * scale, "%s.%s[%d]" % (where, name, row))
                else:
                    self.assertEqual(a, b, "%s.%s[%d]" % (where, name, row))

    def AssertToolsSweeps(self, kind, inputs, model):
        """The drawn C–V and I–V, and the views' CSV with `model`, against the tool's."""
        args = lab.CliArgs(kind, inputs)
        sweeps = self.Sweeps()
        for view, option, key in (("cv", ["--cv", CV_RANGE], "capacitance_pF"),
                                  ("iv", ["--iv", IV_RANGE], "current_A")):
            rows = json.loads(ToolRows(args + ["--model", "numeric", "--json"] + option))
            self.assertEqual(sweeps[view]["voltage_V"], [row["voltage_V"] for row in rows], view)
            self.AssertClose(sweeps[view][key], [row[key] for row in rows], view)
            tool = list(csv.reader(io.StringIO(ToolRows(args + ["--model", model, "--lang", "en"] + option))))
            self.AssertSameTable(self.Export(view), tool, view + " " + model)
            # Both plots of the view (C and 1/C², linear and log I) draw the numerical curve.
            self.js("document.querySelector('#lab .lab-exports .svg').click();")
            _, data = self.browser.driver.execute_async_script(lab.LAST_EXPORT)
            strokes = [path.get("stroke") for path in ElementTree.fromstring(base64.b64decode(data)).iter(
                "{http://www.w3.org/2000/svg}path")]
            self.assertEqual(strokes.count(NUMERIC_COLOUR), 2, view)



class NumericPageTest(LabDriving, unittest.TestCase):
    def AssertToolsColumn(self, column, kind, inputs):
        """Each numerical cell the tool's value for these inputs, in five digits and in all; the rest empty."""
        tool = ToolNumericResults(lab.CliArgs(kind, inputs))
        self.assertTrue(any(tool.get(key) is not None for key in column), column)
        for key, (text, digits) in column.items():
            value = tool.get(key)
            if value is None:
                self.assertEqual((text, digits), ("", ""), key)
                continue
            self.AssertClose([float(digits.split()[0])], [value], key)
            self.AssertClose([float(text.split()[0])], [value], key, 5e-5)
            self.assertEqual(text.split()[1:], digits.split()[1:], key)  # the unit

    def test_the_results_numerical_column_is_the_tools_solution_of_the_inputs_shown_never_an_older_ones(self):
        # (kind, choices, fields, model, the tool's kind, the voltage typed next)
        cases = [
            ("pn", {}, {"acceptor": "1e16", "donor": "1e16", "voltage": "-1"}, "numeric", "pn", "0.4"),
            ("schottkyN", {"metal": "Au", "material": "Si"}, {"donor": "1e16", "voltage": "0.2"}, "both",
             "schottky", "-2"),
        ]
        for kind, choices, fields, model, command, voltage in cases:
            with self.subTest(kind=kind, fields=fields):
                inputs = self.Show(kind, choices, fields, model)
                seen = self.browser.driver.execute_async_script(COLUMN_DURING_SOLVE, fields["voltage"])
                self.AssertToolsColumn(seen["last"], command, inputs)
                # Typed: empty at once, then nothing but the new inputs' solution.
                seen = self.browser.driver.execute_async_script(COLUMN_DURING_SOLVE, voltage)
                self.assertEqual(set(text + digits for text, digits in seen["typed"].values()), {""}, seen["typed"])
                for column in seen["seen"]:
                    if any(text for text, _ in column.values()):
                        self.assertEqual(column, seen["last"])
                inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
                self.assertEqual(inputs["voltage_V"], float(voltage))
                self.AssertToolsColumn(seen["last"], command, inputs)
        self.Choose("model", "depletion")
        self.assertEqual(self.js("return document.querySelectorAll('#lab .lab-results thead th').length;"), 2)

    def test_the_solve_runs_in_a_worker_and_a_keystroke_meanwhile_updates_the_depletion_model(self):
        self.Show("pn", {}, {"voltage": "0"}, "both")
        self.browser.driver.set_script_timeout(120)
        seen = self.browser.driver.execute_async_script(TYPE_DURING_SOLVE, "0.3", "0.35")
        self.assertEqual(seen["mode"], "worker")
        # The keystroke came while the worker solved, and its depletion
        # results showed at once.
        self.assertEqual(seen["typed"], {"busy": True, "changed": True})
        # The page's thread was never held as long as one sweep took.
        self.assertLess(seen["longest"], seen["sweeps"], seen)
        # What was drawn last is the solve of the last input.
        inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
        self.assertEqual(inputs["voltage_V"], 0.35)
        self.AssertToolsSweeps("pn", inputs, "both")

    def test_the_numerical_c_v_and_i_v_are_the_tools_for_pn_and_schottky_contacts(self):
        # (kind, choices, fields, model, the tool's kind)
        cases = [
            ("pn", {}, {"acceptor": "1e18", "donor": "1e15", "voltage": "0.3"}, "both", "pn"),
            ("schottkyN", {"metal": "Au", "material": "Si"}, {"donor": "1e16", "voltage": "-1"}, "numeric",
             "schottky"),
            ("schottkyP", {"metal": "Ti", "material": "Si"}, {"acceptor": "1e16", "voltage": "0.2"}, "both",
             "schottky"),
            ("schottkyP", {"metal": "Al", "material": "Si"}, {"acceptor": "3e15", "voltage": "0"}, "numeric",
             "schottky"),
        ]
        for kind, choices, fields, model, command in cases:
            with self.subTest(kind=kind, choices=choices, fields=fields):
                inputs = self.Show(kind, choices, fields, model)
                self.AssertToolsSweeps(command, inputs, model)
                # The profile drawn is the tool's --profile; its potential
                # drop at equilibrium is the tool's numerical V_bi.
                with tempfile.TemporaryDirectory() as directory:
                    path = os.path.join(directory, "profile.csv")
                    ToolRows(lab.CliArgs(command, inputs) + ["--model", "numeric", "--profile", path])
                    tool = list(csv.reader(io.StringIO(pathlib.Path(path).read_text())))
                self.AssertSameTable(self.Export("densities"), tool, "profile")
                if inputs["voltage_V"] == 0:
                    answer = json.loads(ToolRows(lab.CliArgs(command, inputs) + ["--model", "numeric", "--json"]))
                    potential = [float(row[3]) for row in tool[1:]]
                    drop = abs(potential[-1] - potential[0])
                    self.AssertClose([drop], [answer["results"]["built_in_potential_V"]], "V_bi", 1e-6)
        self.Choose("model", "depletion")

    def test_the_numerical_models_refusals_stand_beside_the_model_switch_in_the_pages_language(self):
        # (kind, choices, fields, the tool's arguments)
        cases = [
            ("schottkyN", {"metal": "Au", "material": "Ge", "barrier_model": "measured"}, {"donor": "1e16"},
             ["--metal", "Au", "--material", "Ge", "--donor", "1e16"]),
            ("schottkyN", {"metal": "Au", "material": "Si", "barrier_model": "given"},
             {"barrier": "0.2", "donor": "1e16"}, ["--metal", "Au", "--barrier", "0.2", "--donor", "1e16"]),
            ("schottkyP", {"metal": "Pt", "material": "Si", "barrier_model": "mott"}, {"acceptor": "1e16"},
             ["--metal", "Pt", "--type", "p", "--barrier", "mott", "--acceptor", "1e16"]),
        ]
        for language in ("ja", "en"):
            self.Choose("language", language)
            for kind, choices, fields, args in cases:
                with self.subTest(language=language, kind=kind, choices=choices):
                    self.Enter(kind, choices, fields, "numeric")
                    self.browser.driver.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "(function wait() { if (!Module.diodelabNumeric.Busy()) done(); else setTimeout(wait, 20); })();")
                    _, err, status = lab.Cli([CLI, "lab", "schottky"] + args + ["--model", "numeric", "--lang", language])
                    self.assertEqual(status, 1, err)
                    # "diodelab-cli: --option: reason": the page gives the reason.
                    reason = err.strip().split(": ", 2)[2]
                    self.assertEqual(self.ModelReason(), reason)
                    # The depletion model's results still stand.
                    self.assertTrue(self.js("return document.querySelectorAll('#lab .lab-results tr').length > 3;"))
            self.Choose("barrier_model", "measured")
        self.Choose("language", "ja")
        self.Choose("model", "depletion")


class WithoutWorkerTest(LabDriving, unittest.TestCase):
    """A browser without Web Workers: the page's own thread solves, after a pause in typing."""
    WORKER = False

    def test_the_page_solves_on_its_own_thread_and_the_results_are_the_same(self):
        inputs = self.Show("schottkyN", {"metal": "Au", "material": "Si"}, {"donor": "1e16", "voltage": "0.2"}, "both")
        self.assertEqual(self.js("return Module.diodelabNumeric.timings.mode;"), "main")
        self.AssertToolsSweeps("schottky", inputs, "both")
        self.Choose("model", "depletion")

    def test_typing_during_a_sweep_on_the_pages_thread_abandons_it_for_the_new_inputs(self):
        self.Show("pn", {}, {"voltage": "0"}, "both")
        self.browser.driver.set_script_timeout(120)
        seen = self.browser.driver.execute_async_script(TYPE_DURING_MAIN_THREAD_SWEEP, "0.3", "0.35")
        self.assertEqual(seen["mode"], "main")
        # The keystroke was handled between two biases of the sweep, which
        # then stopped where it stood, its results never drawn.
        self.assertEqual(seen["abandoned"], 1, seen)
        self.assertGreaterEqual(seen["lastAbandoned"]["steps"], seen["typed"]["steps"], seen)
        self.assertLess(seen["lastAbandoned"]["steps"], seen["lastAbandoned"]["biases"], seen)
        # The page's thread was never held as long as one sweep took.
        self.assertLess(seen["longest"], seen["sweeps"], seen)
        inputs = json.loads(self.js("return JSON.stringify(diodelabLab.inputs());"))
        self.assertEqual(inputs["voltage_V"], 0.35)
        self.AssertToolsSweeps("pn", inputs, "both")
        self.Choose("model", "depletion")


class StrictPolicyTest(LabDriving, unittest.TestCase):
    """A course site's policy that allows WebAssembly but no blob: worker (nor the data: fetch)."""
    POLICY = ("default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; "
              "img-src data:")

    def test_the_page_solves_on_its_own_thread_under_the_policy(self):
        inputs = self.Show("pn", {}, {"voltage": "0.2"}, "numeric")
        self.assertEqual(self.js("return Module.diodelabNumeric.timings.mode;"), "main")
        self.AssertToolsSweeps("pn", inputs, "numeric")
        self.Choose("model", "depletion")


if __name__ == "__main__":
    PAGE, CLI = sys.argv[1], sys.argv[2]
    lab.PAGE, lab.CLI = PAGE, CLI
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
