"""The browser edition in headless Chromium, opened from disk.

    test_page.py PAGE DIODELAB_CLI [unittest options]

Types into the fields and presses 実行, reads the result fields, compares the
drawing with diodelab-cli --png outside the text cells, answers each kind of
message box, walks the navigation, and runs every shared case through
diodelab.run against the native tool, byte for byte.
"""

import base64
import hashlib
import json
import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

PAGE = None
CLI = None
CASES = pathlib.Path(__file__).resolve().parents[1] / "cli" / "data" / "cli-cases.jsonl"
WINDOW_OF_KIND = {"pn": "Form1", "schottky": "Form2"}


def Cli(kind, texts, *extra, locale="C"):
    """diodelab-cli KIND --NAME TEXT … EXTRA: (stdout, exit status)."""
    args = [CLI, kind]
    for name, text in texts.items():
        args.append("--%s=%s" % (name, text))
    environment = dict(os.environ, LC_ALL=locale, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(args + list(extra), capture_output=True, env=environment, check=False)
    return done.stdout.decode("utf-8"), done.returncode


def ReadPng(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        filter_type, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, up_left = previous[i], previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                line[i] = (line[i] + left) & 0xFF
            elif filter_type == 2:
                line[i] = (line[i] + up) & 0xFF
            elif filter_type == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class PageTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.browser.open(PAGE)

    # -- helpers --

    def js(self, source, *arguments):
        return self.browser.script(source, *arguments)

    def Control(self, window, name):
        return self.browser.driver.find_element("css selector", "#%s #%s" % (window, name))

    def Visible(self, window, name=None):
        selector = "#" + window + (" #" + name if name else "")
        return self.js("const e = document.querySelector(arguments[0]);"
                       "return !!e && e.offsetParent !== null || (!!e && getComputedStyle(e).position === 'fixed');",
                       selector)

    def Type(self, window, name, text):
        field = self.Control(window, name)
        field.clear()
        field.send_keys(text)

    def Value(self, window, name):
        return self.Control(window, name).get_attribute("value")

    def Click(self, window, name):
        self.Control(window, name).click()

    def Menu(self, window, *items):
        for item in items:
            self.Control(window, item).click()

    def Box(self):
        """(kind, caption, text) of the open message box, or None."""
        return self.js("const d = document.querySelector('dialog#MessageBox[open]');"
                       "return d ? [d.dataset.kind, d.querySelector('#MessageBoxCaption').textContent,"
                       " d.querySelector('#MessageBoxText').textContent] : null;")

    def AnswerBoxes(self):
        """Presses OK on each box as it comes; returns the boxes in order."""
        boxes = []
        while True:
            box = self.Box()
            if box is None:
                return boxes
            boxes.append(tuple(box))
            self.browser.driver.find_element("css selector", "dialog#MessageBox[open] #MessageBoxOK").click()

    def ResultFields(self, kind):
        described = next(k for k in self.js("return diodelab.kinds()") if k["command"] == kind)
        return {result["key"]: "Edit%d" % result["field"] for result in described["results"]}

    def InputFields(self, kind):
        described = next(k for k in self.js("return diodelab.kinds()") if k["command"] == kind)
        return {field["name"]: "Edit%d" % field["field"] for field in described["inputs"]}

    def Surface(self, window):
        """The canvas of an analysis window as rows of (r, g, b)."""
        width, height, data = self.js(
            "const c = document.querySelector('#' + arguments[0] + ' canvas.surface');"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let s = ''; for (let i = 0; i < d.length; i += 8192)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            "return [c.width, c.height, btoa(s)];", window)
        raw = base64.b64decode(data)
        return width, height, [[tuple(raw[(y * width + x) * 4:(y * width + x) * 4 + 3]) for x in range(width)]
                               for y in range(height)]

    def RunInWindow(self, kind, texts):
        window = WINDOW_OF_KIND[kind]
        if kind == "schottky":
            self.Click("Form1", "RadioButton2")
            if texts.get("type") == "p":
                self.Click("Form2", "RadioButton4")
        fields = self.InputFields(kind)
        for name, text in texts.items():
            if name != "type":
                self.Type(window, fields[name], text)
        self.Click(window, "Button1")
        return window


class WindowsTest(PageTest):
    def test_start_shows_the_pn_window_alone_with_its_defaults(self):
        self.assertTrue(self.Visible("Form1"))
        for hidden in ("Form2", "Form3", "AboutBox"):
            self.assertFalse(self.Visible(hidden), hidden)
        self.assertEqual(self.js("return document.querySelector('#Form1 .title').textContent"), "ｐｎ接合ダイオードの解析")
        self.assertEqual([self.Value("Form1", "Edit%d" % n) for n in range(1, 7)],
                         ["0.1", "11.8", "0.6", "1e15", "1e18", "0.5"])
        self.assertEqual(self.Control("Form1", "Button1").text, "実行(R)")
        self.assertTrue(self.Control("Form1", "RadioButton1").find_element("css selector", "input").is_selected())

    def test_every_window_and_control_is_found_by_its_layout_name(self):
        expected = self.js("return DiodelabLayout.windows.map(w => [w.name, w.controls.map(c => c.name)])")
        for window, controls in expected:
            for name in controls:
                self.assertEqual(self.js("return document.querySelectorAll('#%s #%s').length" % (window, name)), 1,
                                 "%s.%s" % (window, name))
        self.assertEqual(len(expected), 4)

    def test_controls_stand_where_the_layout_puts_them(self):
        # Client coordinates of the page's elements against the layout rows.
        rows = self.js(
            "const out = []; for (const w of DiodelabLayout.windows) {"
            " const client = document.querySelector('#' + w.name + ' .client');"
            " if (w.name !== 'Form1') continue;"
            " const origin = client.getBoundingClientRect();"
            " for (const c of w.controls) { if (c.kind === 'label' || c.hidden) continue;"
            "  const r = document.querySelector('#' + w.name + ' #' + c.name).getBoundingClientRect();"
            "  let x = 0, y = 0; for (let p = c.parent; p; p = w.controls.find(q => q.name === p).parent) {"
            "   const b = w.controls.find(q => q.name === p).bounds; x += b[0]; y += b[1]; }"
            "  out.push([c.name, [r.left - origin.left - x, r.top - origin.top - y, r.width, r.height], c.bounds]); } }"
            "return out;")
        for name, placed, bounds in rows:
            self.assertEqual([round(v) for v in placed], bounds, name)

    def test_typing_and_run_fill_the_result_fields_as_the_tool_computes_them(self):
        self.Type("Form1", "Edit6", "-5")
        self.Type("Form1", "Edit1", "0.25")
        self.Click("Form1", "Button1")
        self.assertEqual(self.AnswerBoxes(), [])
        expected = json.loads(Cli("pn", {"voltage": "-5", "area": "0.25"}, "--json")[0])["results"]
        fields = self.ResultFields("pn")
        self.assertEqual({key: self.Value("Form1", fields[key]) for key in expected}, expected)

    def test_alt_r_runs_and_alt_c_clears(self):
        body = self.browser.driver.find_element("css selector", "#Form1 #Edit1")
        from selenium.webdriver.common.keys import Keys
        body.send_keys(Keys.ALT, "r")
        self.assertNotEqual(self.Value("Form1", "Edit7"), "")
        body.send_keys(Keys.ALT, "c")
        self.assertEqual(self.Value("Form1", "Edit7"), "")

    def test_schottky_run_in_its_window(self):
        self.RunInWindow("schottky", {"type": "p", "acceptor": "5e15", "voltage": "-2"})
        expected = json.loads(Cli("schottky", {"type": "p", "acceptor": "5e15", "voltage": "-2"}, "--json")[0])
        fields = self.ResultFields("schottky")
        self.assertEqual({key: self.Value("Form2", fields[key]) for key in expected["results"]}, expected["results"])


class DrawingTest(PageTest):
    CASES = [
        ("pn forward bias", "pn", {}),
        ("pn reverse bias", "pn", {"voltage": "-5"}),
        ("pn lopsided doping", "pn", {"donor": "1e17", "acceptor": "2e15", "voltage": "-1.5"}),
        ("Schottky n-type forward", "schottky", {}),
        ("Schottky n-type reverse", "schottky", {"voltage": "-3"}),
        ("Schottky p-type reverse", "schottky", {"type": "p", "acceptor": "3e15", "voltage": "-2"}),
        ("Schottky p-type forward", "schottky", {"type": "p", "voltage": "0.3"}),
    ]

    def test_the_drawing_equals_the_tools_picture_outside_the_text_cells(self):
        for label, kind, texts in self.CASES:
            with self.subTest(label):
                self.browser.open(PAGE)
                window = self.RunInWindow(kind, texts)
                self.assertEqual(self.AnswerBoxes(), [])
                cells = self.js("return diodelab.textCells(arguments[0])", window)
                self.assertTrue(cells, "the diagram writes texts")
                with tempfile.TemporaryDirectory() as directory:
                    png = os.path.join(directory, "band.png")
                    Cli(kind, texts, "--png", png)
                    width, height, expected = ReadPng(png)
                got_width, got_height, got = self.Surface(window)
                self.assertEqual((got_width, got_height), (width, height))
                inside = lambda x, y: any(l <= x < l + w and t <= y < t + h for l, t, w, h in cells)
                differing = [(x, y) for y in range(height) for x in range(width)
                             if got[y][x] != expected[y][x] and not inside(x, y)]
                self.assertEqual(differing[:10], [], "%d pixels differ" % len(differing))
                coloured = sum(1 for row in got for pixel in row if pixel not in ((255, 255, 255),))
                self.assertGreater(coloured, 500, "a diagram is drawn")

    def test_clear_paints_the_drawing_over_and_empties_the_results(self):
        self.Click("Form1", "Button1")
        self.Click("Form1", "Button2")
        for field in ("Edit%d" % n for n in range(7, 14)):
            self.assertEqual(self.Value("Form1", field), "", field)
        _, _, pixels = self.Surface("Form1")
        colours = {pixel for row in pixels for pixel in row}
        self.assertEqual(colours, {(255, 255, 255)})
        self.assertEqual(self.js("return diodelab.textCells('Form1')"), [])

    # Clicks 実行 as soon as diodelab.ready resolves, before the page's tasks
    # after the first frame.
    RUN_AT_READY = (
        "Object.defineProperty(window, 'diodelab', {configurable: true, set(api) {"
        " Object.defineProperty(window, 'diodelab', {value: api, writable: true, configurable: true});"
        " api.ready.then(() => document.querySelector('#Form1 #Button1').click()); }});")

    def test_a_run_as_soon_as_the_page_is_ready_keeps_its_drawing(self):
        # The module makes its state of the windows after the first frame;
        # a Run before that keeps its drawing in the module's buffer, which
        # hiding the legend paints again.
        driver = self.browser.driver
        hook = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": self.RUN_AT_READY})
        try:
            self.browser.open(PAGE)
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": hook["identifier"]})
        self.assertNotEqual(self.Value("Form1", "Edit7"), "")
        self.Click("Form1", "Button3")
        _, _, pixels = self.Surface("Form1")
        self.assertGreater(sum(1 for row in pixels for pixel in row if pixel != (255, 255, 255)), 500)

    def test_hiding_the_legend_uncovers_blank_window(self):
        self.Click("Form1", "Button1")
        self.Click("Form1", "Button3")
        self.assertFalse(self.Visible("Form1", "Panel4"))
        self.assertFalse(self.Visible("Form1", "Button3"))
        self.assertTrue(self.Visible("Form1", "Button5"))
        _, _, pixels = self.Surface("Form1")
        self.assertEqual({pixels[y][x] for y in range(360, 505) for x in range(209, 617)}, {(255, 255, 255)})
        self.Click("Form1", "Button5")
        self.assertTrue(self.Visible("Form1", "Panel4"))
        self.assertTrue(self.Visible("Form1", "Button3"))
        self.assertFalse(self.Visible("Form1", "Button5"))


class MessageBoxTest(PageTest):
    def test_each_kind_of_box_with_its_caption_and_text(self):
        cases = [
            ("not below the diffusion potential: the notice", {"voltage": "0.6"}),
            ("a text that is not a number: the report", {"area": "0.1x"}),
            ("a negative permittivity: square-root boxes, then the report", {"permittivity": "-11.8"}),
        ]
        for label, texts in cases:
            with self.subTest(label):
                self.browser.open(PAGE)
                self.RunInWindow("pn", texts)
                report = json.loads(Cli("pn", texts, "--json")[0])
                expected = [("domain", "diodelab.html", "sqrt: DOMAIN error")] * report["domain_errors"]
                if report["outcome"] == "notice":
                    expected.append(("notice", "注意", "プログラム上計算できません"))
                elif report["outcome"] == "error":
                    expected.append(("report", "diodelab", report["message"]))
                self.assertTrue(expected)
                self.assertEqual(self.AnswerBoxes(), expected)
                fields = self.ResultFields("pn")
                for key, text in report["results"].items():
                    self.assertEqual(self.Value("Form1", fields[key]), text, key)

    def test_a_box_is_modal(self):
        self.RunInWindow("pn", {"voltage": "1"})
        self.assertIsNotNone(self.Box())
        # The page under a modal dialog takes no clicks.
        self.assertTrue(self.js("return document.querySelector('#Form1').matches(':modal *') ||"
                                " document.querySelector('dialog#MessageBox').matches(':modal')"))
        self.AnswerBoxes()
        self.assertIsNone(self.Box())


class NavigationTest(PageTest):
    def test_the_type_buttons_exchange_the_analysis_windows(self):
        self.Type("Form1", "Edit1", "0.3")
        self.Click("Form1", "RadioButton2")
        self.assertTrue(self.Visible("Form2"))
        self.assertFalse(self.Visible("Form1"))
        self.assertTrue(self.Control("Form2", "RadioButton2").find_element("css selector", "input").is_selected())
        self.assertEqual(self.Value("Form2", "Edit1"), "0.1")
        self.Click("Form2", "RadioButton1")
        self.assertTrue(self.Visible("Form1"))
        self.assertFalse(self.Visible("Form2"))
        self.assertTrue(self.Control("Form1", "RadioButton1").find_element("css selector", "input").is_selected())
        self.assertEqual(self.Value("Form1", "Edit1"), "0.3")

    def test_the_schottky_type_buttons_swap_the_density_field(self):
        self.Click("Form1", "RadioButton2")
        self.assertTrue(self.Visible("Form2", "Edit4"))
        self.assertFalse(self.Visible("Form2", "Edit6"))
        self.Click("Form2", "RadioButton4")
        self.assertFalse(self.Visible("Form2", "Edit4"))
        self.assertFalse(self.Visible("Form2", "Label6"))
        self.assertTrue(self.Visible("Form2", "Edit6"))
        self.assertTrue(self.Visible("Form2", "Label10"))
        self.Click("Form2", "RadioButton3")
        self.assertTrue(self.Visible("Form2", "Edit4"))
        self.assertFalse(self.Visible("Form2", "Edit6"))

    def test_the_help_commands_open_the_information_window_and_the_about_box(self):
        cases = [(("Help1", "Tutorial1"), "使い方", "Memo2"),
                 (("Help1", "N1", "N2"), "更新履歴", "Memo1"),
                 (("Help1", "N1", "N3"), "著作権等", "Memo3")]
        for items, caption, memo in cases:
            with self.subTest(caption):
                self.Menu("Form1", *items)
                self.assertTrue(self.Visible("Form3"))
                self.assertEqual(self.js("return document.querySelector('#Form3 .title').textContent"), caption)
                self.assertEqual([m for m in ("Memo1", "Memo2", "Memo3") if self.Visible("Form3", m)], [memo])
        self.Click("Form3", "Button1")
        self.assertFalse(self.Visible("Form3"))
        self.Menu("Form1", "Help1", "About1")
        self.assertTrue(self.Visible("AboutBox"))
        self.assertIn("Version1.0", self.browser.driver.find_element("id", "AboutBox").text)
        self.Click("AboutBox", "OKButton")
        self.assertFalse(self.Visible("AboutBox"))
        self.assertTrue(self.Visible("Form1"))

    def test_the_same_help_windows_from_the_schottky_window(self):
        self.Menu("Form1", "Help1", "About1")
        self.Click("Form1", "RadioButton2")
        self.Menu("Form2", "Help1", "N1", "N3")
        self.assertTrue(self.Visible("AboutBox"))
        self.assertEqual(self.js("return document.querySelectorAll('#Form3').length"), 1)
        self.assertEqual(self.js("return document.querySelector('#Form3 .title').textContent"), "著作権等")

    def test_exit_closes_every_window(self):
        for window, items in (("Form1", ("Button4",)), ("Form1", ("File1", "Exit1")), ("Form2", ("Button4",))):
            with self.subTest(window=window, items=items):
                self.browser.open(PAGE)
                self.Menu("Form1", "Help1", "About1")
                self.Menu("Form1", "Help1", "Tutorial1")
                # The information window lies over the analysis window:
                # a click on the title bar brings the latter forward.
                self.browser.driver.find_element("css selector", "#Form1 .titlebar").click()
                if window == "Form2":
                    self.Click("Form1", "RadioButton2")
                self.Menu(window, *items)
                for name in ("Form1", "Form2", "Form3", "AboutBox"):
                    self.assertFalse(self.Visible(name), name)
                self.assertTrue(self.js("return !document.getElementById('ended').hidden"))


class SharedCasesTest(PageTest):
    @staticmethod
    def Texts(args):
        """The options of a case as diodelab.run's texts."""
        texts, i = {}, 0
        while i < len(args):
            name = args[i][2:]
            if "=" in name:
                name, text = name.split("=", 1)
            else:
                i += 1
                text = args[i]
            texts[name] = text
            i += 1
        return texts

    def test_every_shared_case_agrees_with_the_tool_byte_for_byte(self):
        lines = [json.loads(line) for line in CASES.read_text(encoding="utf-8").splitlines() if line.strip()]
        self.assertGreater(len(lines), 100)
        disagreeing = []
        for number, case in enumerate(lines, 1):
            texts = self.Texts(case["args"])
            page = self.js("return diodelab.runJson(arguments[0], arguments[1])", case["kind"], texts)
            native, _ = Cli(case["kind"], {k: v for k, v in texts.items()}, "--json")
            if page + "\n" != native:
                disagreeing.append((number, page, native))
        self.assertEqual(disagreeing[:3], [], "%d of %d cases disagree" % (len(disagreeing), len(lines)))

    def test_the_api_takes_missing_fields_as_default_texts_and_refuses_unknown_ones(self):
        self.assertEqual(self.js("return diodelab.runJson('pn', {})"), Cli("pn", {}, "--json")[0].rstrip("\n"))
        for call in ("diodelab.run('npn', {})", "diodelab.run('pn', {colour: '1'})",
                     "diodelab.run('pn', {area: 0.1})", "diodelab.run('schottky', {type: 'x'})"):
            with self.subTest(call):
                self.assertEqual(self.js("try { %s; return 'no error'; } catch (e) { return e.name; }" % call),
                                 "TypeError")


class DecimalCommaTest(unittest.TestCase):
    def test_a_german_browser_reads_and_writes_decimal_commas(self):
        browser = Browser(language="de-DE")
        try:
            browser.open(PAGE)
            self.assertEqual(browser.script("return diodelab.decimalSeparator()"), ",")
            values = browser.script("return [1,2,3,4,5,6].map(n => document.querySelector('#Form1 #Edit' + n).value)")
            self.assertEqual(values, ["0,1", "11,8", "0,6", "1e15", "1e18", "0,5"])
            browser.script("document.querySelector('#Form1 #Button1').click()")
            native = json.loads(Cli("pn", {}, "--json")[0])["results"]["equilibrium_width_nm"]
            self.assertEqual(browser.script("return document.querySelector('#Form1 #Edit7').value"),
                             native.replace(".", ","))
        finally:
            browser.close()


class KeyboardTest(PageTest):
    """The page by keyboard alone: access keys, menus, Tab, Escape."""

    def Keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        chain = ActionChains(self.browser.driver)
        for key in keys:
            if isinstance(key, tuple):  # a chord: modifier, key
                chain.key_down(key[0]).send_keys(key[1]).key_up(key[0])
            else:
                chain.send_keys(key)
        chain.perform()

    def Focused(self):
        return self.js("const e = document.activeElement; const w = e.closest('.window, dialog');"
                       "return [w ? w.id : null, e.closest('[id]') ? e.closest('[id]').id : null];")

    def test_no_control_carries_an_accesskey(self):
        self.assertEqual(self.js("return document.querySelectorAll('[accesskey]').length"), 0)

    def test_access_keys_act_on_the_active_window_only(self):
        from selenium.webdriver.common.keys import Keys
        # Where the focus is: in a field, or on no control at all.
        for label, focus in (("in a field", "document.querySelector('#Form1 #Edit1').focus()"),
                             ("outside the fields", "document.activeElement.blur()")):
            with self.subTest(label):
                self.browser.open(PAGE)
                self.js(focus)
                self.Keys((Keys.ALT, "r"))
                self.assertEqual(self.AnswerBoxes(), [])
                self.assertNotEqual(self.Value("Form1", "Edit7"), "")
                self.assertEqual(self.Value("Form2", "Edit7"), "", "the hidden window does not run")
                self.Keys((Keys.ALT, "s"))
                self.assertFalse(self.Visible("Form1", "Panel4"))
                self.assertTrue(self.Visible("Form2", "Panel5") or not self.Visible("Form2"))
                self.Keys((Keys.ALT, "c"))
                self.assertEqual(self.Value("Form1", "Edit7"), "")

    def test_the_menus_work_by_keyboard(self):
        from selenium.webdriver.common.keys import Keys
        # Keys from a fresh page, then what must show and where the focus is.
        cases = [
            ("Alt+F opens File on Exit", [(Keys.ALT, "f")], ("Form1", "Exit1"), None),
            ("Escape closes and gives the focus back", [(Keys.ALT, "f"), Keys.ESCAPE], ("Form1", "RadioButton1"), None),
            ("Right moves to Help", [(Keys.ALT, "f"), Keys.ARROW_RIGHT], ("Form1", "Tutorial1"), None),
            ("Enter on the instructions", [(Keys.ALT, "h"), Keys.ENTER], ("Form3", "Button1"), "使い方"),
            ("a submenu by Right", [(Keys.ALT, "h"), Keys.ARROW_UP, Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.ENTER],
             ("Form3", "Button1"), "著作権等"),
            ("the About box", [(Keys.ALT, "h"), Keys.ARROW_DOWN, Keys.ENTER], ("AboutBox", "OKButton"), None),
            ("F10 opens the first menu", [Keys.F10], ("Form1", "Exit1"), None),
        ]
        for label, keys, focus, caption in cases:
            with self.subTest(label):
                self.browser.open(PAGE)
                self.Keys(*keys)
                self.assertEqual(self.Focused(), list(focus))
                if caption:
                    self.assertEqual(self.js("return document.querySelector('#Form3 .title').textContent"), caption)
        self.assertEqual(self.js("return [...document.querySelectorAll('#Form1 [role]')].filter(e => e.closest"
                                 "('.menubar')).map(e => e.getAttribute('role')).filter((r, i, a) => a.indexOf(r) === i)"),
                         ["menubar", "menuitem", "menu"])

    def test_exit_by_keyboard(self):
        from selenium.webdriver.common.keys import Keys
        self.Keys((Keys.ALT, "f"), Keys.ENTER)
        self.assertFalse(self.Visible("Form1"))
        self.assertTrue(self.js("return !document.getElementById('ended').hidden"))

    def test_tab_visits_only_controls_that_show(self):
        from selenium.webdriver.common.keys import Keys
        # Window, whether the legend is hidden first, the tab stops expected.
        cases = [
            ("Form1", False, ["RadioButton1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button1",
                              "Button2", "Button3", "Button4"]),
            ("Form1", True, ["RadioButton1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button1",
                             "Edit7", "Button2", "Edit10", "Edit11", "Button4", "Button5", "Edit8", "Edit9",
                             "Edit12", "Edit13"]),
            ("Form2", False, ["RadioButton2", "RadioButton3", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1",
                              "Button2", "Button3", "Button4"]),
        ]
        for window, hide_legend, expected in cases:
            with self.subTest(window=window, hide_legend=hide_legend):
                self.browser.open(PAGE)
                if window == "Form2":
                    self.Click("Form1", "RadioButton2")
                if hide_legend:
                    self.Click(window, "Button3")
                self.js("const e = document.querySelector(arguments[0]); (e.querySelector('input') || e).focus()",
                        "#%s #%s" % (window, expected[0]))
                seen = []
                for _ in range(len(expected) + 1):
                    seen.append(self.Focused()[1])
                    self.Keys(Keys.TAB)
                first = seen.index(expected[0])
                self.assertEqual(seen[first:] + seen[:first], (expected + expected)[:len(seen)])

    def test_escape_closes_a_message_box(self):
        from selenium.webdriver.common.keys import Keys
        self.RunInWindow("pn", {"voltage": "0.6"})
        self.assertEqual(self.Box()[0], "notice")
        self.Keys(Keys.ESCAPE)
        self.assertIsNone(self.Box())


class WindowFocusTest(PageTest):
    def test_an_open_window_chosen_again_comes_to_the_front_with_the_focus(self):
        self.Menu("Form1", "Help1", "About1")
        self.assertEqual(self.js("return document.activeElement.id"), "OKButton")
        self.browser.driver.find_element("css selector", "#Form1 .titlebar").click()
        self.Menu("Form1", "Help1", "About1")
        front = self.js("return [...document.querySelectorAll('.window:not([hidden])')]"
                        ".sort((a, b) => b.style.zIndex - a.style.zIndex)[0].id")
        self.assertEqual(front, "AboutBox")
        self.assertEqual(self.js("return document.activeElement.closest('.window').id"), "AboutBox")

    def test_the_lab_item_opens_the_lab_by_mouse_and_by_keyboard(self):
        self.assertTrue(self.Visible("Form1", "Lab1"))
        self.js("window.opened = 0; window.diodelabLab.open = () => { window.opened += 1; };")
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.browser.driver).key_down(Keys.ALT).send_keys("l").key_up(Keys.ALT).send_keys(
            Keys.ENTER).perform()
        self.assertEqual(self.js("return window.opened"), 1)
        self.Menu("Form1", "Lab1", "JunctionLab1")
        self.assertEqual(self.js("return window.opened"), 2)


class ScreenReaderTest(PageTest):
    def test_fields_are_named_by_their_labels_and_results_are_read_only(self):
        cases = [("Form1", "Edit1", "接合面積 ｍｍ2", False), ("Form1", "Edit6", "印加電圧 V", False),
                 ("Form1", "Edit7", "全空乏層幅 nm", True), ("Form1", "Edit9", "静電容量 pF", True),
                 ("Form2", "Edit6", "アクセプタ密度 ｃｍ-3", False), ("Form2", "Edit9", "静電容量 ｐF", True)]
        for window, field, name, read_only in cases:
            with self.subTest(window=window, field=field):
                element = self.Control(window, field)
                self.assertEqual(element.get_attribute("aria-label"), name)
                self.assertEqual(self.js("return arguments[0].readOnly", element), read_only)
        unnamed = self.js("return [...document.querySelectorAll('input.edit')].filter(e => !e.getAttribute"
                          "('aria-label')).map(e => e.closest('.window').id + '.' + e.id)")
        self.assertEqual(unnamed, [])
        self.assertEqual(self.js("return document.documentElement.lang"), "ja")

    def test_the_diagram_states_the_junction_and_its_results(self):
        self.Click("Form1", "Button1")
        label = self.js("return document.querySelector('#Form1 canvas.surface').getAttribute('aria-label')")
        self.assertIn("ｐｎ接合ダイオード", label)
        self.assertIn("全空乏層幅: %s nm" % self.Value("Form1", "Edit7"), label)
        self.RunInWindow("schottky", {"type": "p"})
        label = self.js("return document.querySelector('#Form2 canvas.surface').getAttribute('aria-label')")
        self.assertIn("ｐ型半導体と金属", label)

    def test_a_message_box_is_described_by_its_text(self):
        self.RunInWindow("pn", {"voltage": "0.6"})
        described = self.js("const d = document.querySelector('dialog#MessageBox[open]');"
                            "return document.getElementById(d.getAttribute('aria-describedby')).textContent")
        self.assertEqual(described, "プログラム上計算できません")


class LanguageTest(unittest.TestCase):
    """The script API speaks "." in every browser language; the fields follow the browser."""

    def test_the_api_is_the_same_in_every_language(self):
        native = Cli("pn", {"voltage": "0.3"}, "--json")[0].rstrip("\n")
        for language in ("de-DE", "fr-FR", "en-US", "ja-JP"):
            with self.subTest(language):
                browser = Browser(language=language)
                try:
                    browser.open(PAGE)
                    self.assertEqual(browser.script("return diodelab.runJson('pn', {voltage: '0.3'})"), native)
                    self.assertEqual(browser.script("return diodelab.runJson('pn', {})"),
                                     Cli("pn", {}, "--json")[0].rstrip("\n"))
                    # The fields' separator is the browser's own for its language.
                    self.assertEqual(browser.script("return diodelab.decimalSeparator()"), browser.script(
                        "return new Intl.NumberFormat(navigator.language).formatToParts(1.5)"
                        ".find((p) => p.type === 'decimal').value"))
                finally:
                    browser.close()


class ContentSecurityPolicyTest(unittest.TestCase):
    # script-src and connect-src of the policy, whether the browser lacks
    # Uint8Array.fromBase64, and what the page does. Without it the page
    # compiles the stream of its module's data: address, or, where
    # connect-src refuses that, the loader decodes the bytes itself.
    CASES = [("'unsafe-inline'", "'none'", False, "refused"),
             ("'unsafe-inline' 'wasm-unsafe-eval'", "'none'", False, "ready"),
             ("'unsafe-inline' 'wasm-unsafe-eval'", "data:", True, "ready"),
             ("'unsafe-inline' 'wasm-unsafe-eval'", "'none'", True, "ready")]

    @staticmethod
    def OpenUnder(browser, text, script_src, directory, connect_src="'none'"):
        policy = ("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                  "script-src %s; connect-src %s; style-src 'unsafe-inline'; img-src data:\">"
                  % (script_src, connect_src))
        page = pathlib.Path(directory) / "diodelab.html"
        page.write_text(text.replace("<head>", "<head>\n" + policy, 1), encoding="utf-8")
        browser.driver.get(page.as_uri())

    def test_the_page_runs_where_the_policy_allows_webassembly_and_says_why_not_elsewhere(self):
        text = pathlib.Path(PAGE).read_text(encoding="utf-8")
        browser = Browser()
        try:
            for script_src, connect_src, without_decoder, expected in self.CASES:
                with self.subTest(script_src=script_src, connect_src=connect_src, without_decoder=without_decoder), \
                        tempfile.TemporaryDirectory() as directory:
                    hidden = browser.driver.execute_cdp_cmd(
                        "Page.addScriptToEvaluateOnNewDocument",
                        {"source": "delete Uint8Array.fromBase64;"})["identifier"] if without_decoder else None
                    try:
                        self.OpenUnder(browser, text, script_src, directory, connect_src)
                        outcome = browser.driver.execute_async_script(
                            "const done = arguments[arguments.length - 1];"
                            "diodelab.ready.then(() => done('ready'), (e) => done('refused'));")
                    finally:
                        if hidden:
                            browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                           {"identifier": hidden})
                    self.assertEqual(outcome, expected)
                    self.assertEqual(browser.script("return typeof Uint8Array.fromBase64"),
                                     "undefined" if without_decoder else "function")
                    note = browser.script("const n = document.getElementById('trouble');"
                                          "return n ? n.textContent : ''")
                    if expected == "refused":
                        self.assertIn("wasm-unsafe-eval", note)
                    else:
                        self.assertEqual(note, "")
                        self.assertTrue(browser.script("return diodelab.run('pn', {}).outcome === 'ok'"))
        finally:
            browser.close()

    def test_the_fixed_note_shows_where_only_the_first_script_may_run(self):
        # The policy names the hash of the page's first script alone, which
        # keeps the note out of the layout while the page starts.
        text = pathlib.Path(PAGE).read_text(encoding="utf-8")
        first = re.search(r"<script>(.*?)</script>", text, re.S).group(1)
        digest = base64.b64encode(hashlib.sha256(first.encode("utf-8")).digest()).decode("ascii")
        browser = Browser()
        try:
            with tempfile.TemporaryDirectory() as directory:
                self.OpenUnder(browser, text, "'sha256-%s' 'wasm-unsafe-eval'" % digest, directory)
                self.assertTrue(browser.script("return performance.getEntriesByName('diodelab:early').length === 1"))
                shown = browser.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1], started = performance.now();"
                    "const look = () => { const s = getComputedStyle(document.getElementById('noscript'));"
                    " if (s.display !== 'none' && s.opacity === '1') done(performance.now() - started);"
                    " else if (performance.now() - started > 10000) done(-1); else setTimeout(look, 100); };"
                    "look();")
                self.assertGreater(shown, 0, "the note shows")
                self.assertTrue(browser.script("return window.diodelab === undefined"))
        finally:
            browser.close()


class ScreenSizeTest(unittest.TestCase):
    """Every window fits the screen whole, scaled where it must be."""

    SIZES = [("Chromebook", 1366, 768, False), ("tablet", 1024, 768, True), ("phone", 390, 844, True)]
    # What opens each window on a fresh page.
    OPEN = [("Form1", ""),
            ("AboutBox", "document.querySelector('#Form1 #Help1').click();"
                         "document.querySelector('#Form1 #About1').click();"),
            ("Form3", "document.querySelector('#Form1 #Help1').click();"
                      "document.querySelector('#Form1 #Tutorial1').click();"),
            ("Form2", "document.querySelector('#Form1 #RadioButton2 input').click();"),
            ("MessageBox", "document.querySelector('#Form1 #Edit6').value = '0.6';"
                           "document.querySelector('#Form1 #Button1').click();")]
    OUTSIDE = ("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
               "const v = document.documentElement;"
               "return [r.left < -0.5, r.top < -0.5, r.right > v.clientWidth + 0.5, r.bottom > v.clientHeight + 0.5];")

    @staticmethod
    def Emulate(browser, width, height, touch):
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def test_each_window_shows_whole_at_each_size(self):
        browser = Browser()
        try:
            for label, width, height, touch in self.SIZES:
                self.Emulate(browser, width, height, touch)
                for window, opening in self.OPEN:
                    with self.subTest(size=label, window=window):
                        browser.open(PAGE)
                        browser.script(opening)
                        self.assertEqual(browser.script(self.OUTSIDE, window), [False] * 4)
        finally:
            browser.close()

    def test_the_windows_refit_when_the_browser_is_resized(self):
        browser = Browser()
        try:
            self.Emulate(browser, 1366, 768, False)
            browser.open(PAGE)
            self.assertEqual(browser.script("return document.getElementById('Form1').style.transform"), "")
            # Half a Chromebook's screen moves the window; a phone's also scales it.
            for width, height, scaled in ((683, 768, False), (390, 844, True)):
                self.Emulate(browser, width, height, False)
                browser.driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
                self.assertEqual(browser.script(self.OUTSIDE, "Form1"), [False] * 4)
                transform = browser.script("return document.getElementById('Form1').style.transform")
                self.assertEqual("scale(" in transform, scaled, transform)
        finally:
            browser.close()

    def test_a_window_moves_by_touch(self):
        browser = Browser()
        try:
            self.Emulate(browser, 1024, 768, True)
            browser.open(PAGE)
            before = browser.script("const r = document.querySelector('#Form1 .title').getBoundingClientRect();"
                                    "return [r.left + 20, r.top + 5, document.getElementById('Form1').offsetLeft];")
            x, y = before[0], before[1]
            for kind, dx in (("touchStart", 0), ("touchMove", -40), ("touchMove", -80), ("touchEnd", -80)):
                points = [] if kind == "touchEnd" else [{"x": x + dx, "y": y}]
                browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            after = browser.script("return document.getElementById('Form1').offsetLeft")
            self.assertEqual(after, before[2] - 80)
        finally:
            browser.close()


if __name__ == "__main__":
    PAGE, CLI = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
