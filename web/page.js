// The page of the browser edition: the four windows built from the layout
// that the desktop's windows are built from (DiodelabLayout, written at build
// time by diodelab-web-layout), their commands, the message boxes, and the
// scripting API `diodelab`.
//
// Every window is an element whose id is the window's name (Form1, Form2,
// Form3, AboutBox), every control one whose id is its layout name (Edit1,
// Button1, …) inside its window. Run, Clear and the drawing go to the
// WebAssembly module (src/web/WebModule.cpp), which runs the same Run
// sequences and paints by the same raster rules as the desktop.
(function () {
  "use strict";

  const layout = DiodelabLayout;
  const FONT = layout.font.pixelSize + 'px IPAPGothic, "IPA Pゴシック", "ＭＳ Ｐゴシック", "MS PGothic", ' +
    '"Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", "Yu Gothic", sans-serif';
  const KIND_OF_WINDOW = { Form1: 0, Form2: 1 };

  // A new element of the page with its class names.
  function Element(tag, className) {
    const element = document.createElement(tag);
    element.className = className;
    return element;
  }

  const timings = { scriptStart: performance.now() };

  // ---- the module's side -------------------------------------------------

  let readyResolve, readyReject;
  const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
  let kinds = null; // the junction kinds as the module describes them
  let separator = ".";

  function call(name, returnType, argTypes, args) {
    return Module.ccall(name, returnType, argTypes, args);
  }

  // The browser's decimal separator for its language, where it is one
  // character of ASCII; "." otherwise, as the desktop does with its locale.
  function LocaleSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
      if (part && part.value.length === 1 && part.value.charCodeAt(0) < 128) return part.value;
    } catch (e) { /* an unknown language: the default */ }
    return ".";
  }

  const glyphCanvas = document.createElement("canvas");
  const glyphCache = new Map();

  function Css(rgb) {
    return "#" + (rgb & 0xffffff).toString(16).padStart(6, "0");
  }

  Module.diodelabMeasureText = function (text) {
    const cell = layout.textCells[text];
    if (cell) return cell[0];
    const context = glyphCanvas.getContext("2d");
    context.font = FONT;
    return Math.round(context.measureText(text).width);
  };
  Module.diodelabTextHeight = () => layout.font.height;

  // The glyphs of a text on its cell, as 0xAARRGGBB words into the module's
  // memory at `out`.
  Module.diodelabDrawGlyphs = function (text, width, height, fontRgb, brushRgb, out) {
    const key = [text, width, height, fontRgb, brushRgb].join("\u0000");
    let pixels = glyphCache.get(key);
    if (!pixels) {
      glyphCanvas.width = width;
      glyphCanvas.height = height;
      const context = glyphCanvas.getContext("2d", { willReadFrequently: true });
      context.fillStyle = Css(brushRgb);
      context.fillRect(0, 0, width, height);
      context.font = FONT;
      context.textBaseline = "alphabetic";
      context.fillStyle = Css(fontRgb);
      context.fillText(text, 0, layout.font.ascent);
      const data = context.getImageData(0, 0, width, height).data;
      pixels = new Uint32Array(width * height);
      for (let i = 0; i < pixels.length; ++i)
        pixels[i] = (0xff000000 | (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2]) >>> 0;
      glyphCache.set(key, pixels);
    }
    HEAPU32.set(pixels, out >>> 2);
  };

  // ---- windows and controls ----------------------------------------------

  const windows = {}; // name → { element, client, controls, layout, visible, shownOnce, canvas }
  let topZ = 10;
  let ended = false;

  // "実行(&R)" → text nodes with the access letter underlined; "&&" is "&".
  function CaptionInto(element, caption) {
    let accessKey = null;
    for (let i = 0; i < caption.length; ++i) {
      const c = caption[i];
      if (c === "&" && i + 1 < caption.length) {
        const next = caption[++i];
        if (next === "&") { element.append("&"); continue; }
        const u = document.createElement("u");
        u.textContent = next;
        element.append(u);
        if (!accessKey) accessKey = next.toLowerCase();
      } else {
        element.append(c);
      }
    }
    return accessKey;
  }

  function PlainCaption(caption) {
    return caption.replace(/&(.)/g, "$1");
  }

  function MakeControl(win, control) {
    const left = control.bounds[0], top = control.bounds[1], width = control.bounds[2], height = control.bounds[3];
    let element;
    switch (control.kind) {
      case "edit":
        element = Element("input", "control edit");
        element.type = "text";
        element.value = control.text;
        element.spellcheck = false;
        element.autocomplete = "off";
        if (control.readOnly) element.readOnly = true;
        break;
      case "button": {
        element = Element("button", "control button");
        element.type = "button";
        const key = CaptionInto(element, control.text);
        if (key) element.accessKey = key;
        element.setAttribute("aria-label", PlainCaption(control.text));
        if (win.layout.defaultButton === control.name) element.classList.add("default");
        break;
      }
      case "radio": {
        element = Element("label", "control radio");
        const input = document.createElement("input");
        input.type = "radio";
        input.name = win.layout.name + "." + (control.parent || "");
        input.checked = !!control.checked;
        element.append(input, document.createTextNode(control.text));
        break;
      }
      case "group": {
        element = Element("div", "control group");
        element.setAttribute("role", "group");
        element.setAttribute("aria-label", control.text);
        const frame = Element("div", "frame");
        const caption = Element("span", "caption");
        caption.textContent = control.text;
        element.append(frame, caption);
        break;
      }
      case "panel":
        element = Element("div", "control panel" + (control.doubleBevel ? " double" : ""));
        break;
      case "memo":
        element = Element("textarea", "control memo");
        element.value = control.text;
        element.spellcheck = false;
        if (control.readOnly) element.readOnly = true;
        break;
      case "image":
        element = Element("img", "control image");
        element.src = control.picture;
        element.alt = "";
        break;
      default:
        element = Element("span", "control label");
        element.textContent = control.text;
    }
    element.id = control.name;
    element.style.left = left + "px";
    element.style.top = top + "px";
    element.style.width = width + "px";
    element.style.height = height + "px";
    if (control.color) element.style.backgroundColor = control.color;
    if (control.font) {
      element.style.fontFamily = '"' + control.font.family + '", monospace';
      if (control.font.pixelSize > 0) element.style.fontSize = control.font.pixelSize + "px";
    }
    if (control.hidden) element.hidden = true;
    const focusable = control.kind === "radio" ? element.querySelector("input") : element;
    if (control.tab) focusable.tabIndex = control.tab;
    else if (control.kind === "edit" || control.kind === "button" || control.kind === "radio" || control.kind === "memo")
      focusable.tabIndex = -1;
    return element;
  }

  function MakeMenu(win, items) {
    const bar = Element("div", "menubar");
    bar.setAttribute("role", "menubar");
    const byName = {};
    for (const item of items) {
      const element = Element("div", "menuitem");
      element.id = item.name;
      element.setAttribute("role", "menuitem");
      const key = CaptionInto(element, item.caption);
      if (key && !item.parent) element.dataset.accessKey = key;
      byName[item.name] = element;
      if (!item.parent) {
        bar.append(element);
      } else {
        const parent = byName[item.parent];
        let menu = parent.querySelector(":scope > .menu");
        if (!menu) {
          menu = Element("div", "menu");
          menu.setAttribute("role", "menu");
          menu.hidden = true;
          parent.append(menu);
          parent.classList.add("parent");
          parent.setAttribute("aria-haspopup", "true");
        }
        menu.append(element);
      }
    }
    bar.addEventListener("click", (event) => {
      const item = event.target.closest(".menuitem");
      if (!item) return;
      event.stopPropagation();
      const submenu = item.querySelector(":scope > .menu");
      if (submenu) {
        // A menu-bar item opens and closes its menu; an item inside a menu
        // opens its submenu.
        const inMenu = item.parentElement.classList.contains("menu");
        const opening = inMenu || submenu.hidden;
        if (!inMenu) CloseMenus();
        SetMenuOpen(item, opening);
        return;
      }
      CloseMenus();
      RunCommand(win.layout.name, item.id);
    });
    bar.addEventListener("mouseover", (event) => {
      const item = event.target.closest(".menuitem");
      if (!item || !bar.querySelector(".menuitem.open")) return;
      // Moving along an open menu opens the item under the pointer.
      for (const sibling of item.parentElement.children)
        if (sibling !== item && sibling.classList.contains("open")) SetMenuOpen(sibling, false);
      if (item.querySelector(":scope > .menu")) SetMenuOpen(item, true);
    });
    return bar;
  }

  function SetMenuOpen(item, open) {
    const submenu = item.querySelector(":scope > .menu");
    if (!submenu) return;
    submenu.hidden = !open;
    item.classList.toggle("open", open);
    if (!open) for (const inner of submenu.querySelectorAll(".menuitem.open")) SetMenuOpen(inner, false);
  }

  function CloseMenus() {
    for (const item of document.querySelectorAll(".menubar > .menuitem.open")) SetMenuOpen(item, false);
  }
  document.addEventListener("click", CloseMenus);

  function MakeWindow(windowLayout) {
    const element = Element("div", "window");
    element.id = windowLayout.name;
    element.setAttribute("role", "dialog");
    element.setAttribute("aria-label", windowLayout.caption);
    element.hidden = true;
    const titlebar = Element("div", "titlebar");
    const title = Element("span", "title");
    title.textContent = windowLayout.caption;
    titlebar.append(title);
    if (windowLayout.closeBox) {
      const close = Element("button", "close");
      close.type = "button";
      close.tabIndex = -1;
      close.textContent = "\u00d7";
      close.setAttribute("aria-label", "閉じる");
      close.addEventListener("click", () => CloseWindow(windowLayout.name));
      titlebar.append(close);
    }
    element.append(titlebar);
    const win = { element, title, layout: windowLayout, visible: false, shownOnce: false, controls: {} };
    if (windowLayout.menu) element.append(MakeMenu(win, windowLayout.menu));
    const client = Element("div", "client");
    client.style.width = windowLayout.clientWidth + "px";
    client.style.height = windowLayout.clientHeight + "px";
    client.style.backgroundColor = windowLayout.color;
    element.append(client);
    win.client = client;
    if (windowLayout.analysis) {
      const canvas = Element("canvas", "surface");
      canvas.width = windowLayout.clientWidth;
      canvas.height = windowLayout.clientHeight;
      canvas.setAttribute("aria-hidden", "true");
      client.append(canvas);
      win.canvas = canvas;
    }
    for (const control of windowLayout.controls) {
      const made = MakeControl(win, control);
      (control.parent ? win.controls[control.parent] : client).append(made);
      win.controls[control.name] = made;
    }
    element.style.left = windowLayout.left + "px";
    element.style.top = windowLayout.top + "px";
    element.addEventListener("mousedown", () => Activate(windowLayout.name), true);
    element.addEventListener("keydown", (event) => OnKey(win, event));
    DragBy(titlebar, element);
    windows[windowLayout.name] = win;
    return element;
  }

  function DragBy(handle, element) {
    handle.addEventListener("pointerdown", (event) => {
      if (event.target.closest("button")) return;
      const startX = event.clientX - element.offsetLeft, startY = event.clientY - element.offsetTop;
      handle.setPointerCapture(event.pointerId);
      const move = (e) => {
        element.style.left = Math.max(0, e.clientX - startX) + "px";
        element.style.top = Math.max(0, e.clientY - startY) + "px";
      };
      const up = () => {
        handle.removeEventListener("pointermove", move);
        handle.removeEventListener("pointerup", up);
      };
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", up);
    });
  }

  // Enter presses the window's default button unless a button has the focus;
  // Alt with a button's letter presses it, with a menu's letter opens it.
  function OnKey(win, event) {
    if (event.key === "Enter" && win.layout.defaultButton && !(event.target instanceof HTMLButtonElement) &&
        !(event.target instanceof HTMLTextAreaElement)) {
      event.preventDefault();
      win.controls[win.layout.defaultButton].click();
      return;
    }
    if (event.altKey && event.key.length === 1) {
      const key = event.key.toLowerCase();
      for (const element of win.element.querySelectorAll("button.button[accesskey]"))
        if (element.accessKey === key && element.offsetParent !== null) {
          event.preventDefault();
          element.click();
          return;
        }
    }
    if (event.altKey && win.layout.menu) {
      const item = win.element.querySelector('.menubar > .menuitem[data-access-key="' + event.key.toLowerCase() + '"]');
      if (item) {
        event.preventDefault();
        CloseMenus();
        SetMenuOpen(item, true);
      }
    }
  }

  function Activate(name) {
    for (const other of Object.values(windows)) other.element.classList.toggle("active", other.layout.name === name);
    windows[name].element.style.zIndex = String(++topZ);
  }

  // Visible: true shows and activates, false hides; the value it already has
  // changes nothing. A hidden analysis window loses its drawing.
  function SetVisible(name, visible) {
    const win = windows[name];
    if (win.visible === visible) return;
    win.visible = visible;
    win.element.hidden = !visible;
    if (visible) {
      if (win.layout.centred && !win.shownOnce) Centre(win);
      else if (!win.shownOnce) KeepOnScreen(win);
      win.shownOnce = true;
      Activate(name);
    } else if (win.canvas) {
      call("DiodelabResetSurface", null, ["number"], [KIND_OF_WINDOW[name]]);
      PaintSurface(name);
    }
  }

  // A window placed for a wide screen moves left and up as far as it must
  // to show whole on a narrower one, but never past the page's corner.
  function KeepOnScreen(win) {
    const width = win.element.offsetWidth, height = win.element.offsetHeight;
    const left = Math.min(win.layout.left, window.innerWidth - width);
    const top = Math.min(win.layout.top, window.innerHeight - height);
    win.element.style.left = Math.max(0, left) + "px";
    win.element.style.top = Math.max(0, top) + "px";
  }

  function Centre(win) {
    const width = win.element.offsetWidth, height = win.element.offsetHeight;
    win.element.style.left = Math.max(0, Math.floor((window.innerWidth - width) / 2) + window.scrollX) + "px";
    win.element.style.top = Math.max(0, Math.floor((window.innerHeight - height) / 2) + window.scrollY) + "px";
  }

  // Close: on the main window the end of the run, on any other a hide.
  function CloseWindow(name) {
    if (name === "Form1") ended = true;
    else SetVisible(name, false);
  }

  function EndRun() {
    for (const name of Object.keys(windows)) {
      windows[name].visible = false;
      windows[name].element.hidden = true;
    }
    document.getElementById("ended").hidden = false;
  }

  function SetControlVisible(win, name, visible) {
    const element = win.controls[name];
    if (element.hidden === !visible) return;
    element.hidden = !visible;
    // A child of the client area that goes uncovers the window beneath it,
    // which is repainted in the window's colour.
    if (!visible && win.canvas && element.parentElement === win.client) {
      const bounds = win.layout.controls.find((c) => c.name === name).bounds;
      call("DiodelabEraseSurface", null, ["number", "number", "number", "number", "number"],
        [KIND_OF_WINDOW[win.layout.name], ...bounds]);
      PaintSurface(win.layout.name);
    }
  }

  function RadioInput(win, name) {
    return win.controls[name].querySelector("input");
  }

  // Selects a radio button as a program does: its handler runs when the
  // selection changes.
  function Select(name, button) {
    const input = RadioInput(windows[name], button);
    if (input.checked) return;
    input.checked = true;
    RunCommand(name, button);
  }

  function PaintSurface(name) {
    const win = windows[name];
    const kind = KIND_OF_WINDOW[name];
    const pointer = call("DiodelabSurface", "number", ["number"], [kind]);
    const width = win.layout.clientWidth, height = win.layout.clientHeight;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    win.canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  // ---- message boxes -----------------------------------------------------

  const boxQueue = [];
  let boxShowing = null;

  // Shows a modal box with one OK button; resolves when it is closed.
  function MessageBox(kind, caption, text, errorIcon) {
    return new Promise((resolve) => {
      boxQueue.push({ kind, caption, text, errorIcon, resolve });
      if (!boxShowing) NextBox();
    });
  }

  function NextBox() {
    const box = boxQueue.shift();
    boxShowing = box || null;
    if (!box) return;
    const dialog = Element("dialog", "messagebox");
    dialog.id = "MessageBox";
    dialog.dataset.kind = box.kind;
    dialog.setAttribute("aria-label", box.caption);
    const titlebar = Element("div", "titlebar");
    const title = Element("span", "title");
    title.id = "MessageBoxCaption";
    title.textContent = box.caption;
    titlebar.append(title);
    const body = Element("div", "body");
    if (box.errorIcon) {
      const icon = Element("div", "icon");
      icon.textContent = "\u00d7";
      icon.setAttribute("role", "img");
      icon.setAttribute("aria-label", "エラー");
      body.append(icon);
    }
    const text = Element("div", "text");
    text.id = "MessageBoxText";
    text.textContent = box.text;
    body.append(text);
    const buttons = Element("div", "buttons");
    const ok = Element("button", "button default");
    ok.type = "button";
    ok.id = "MessageBoxOK";
    ok.textContent = "OK";
    buttons.append(ok);
    dialog.append(titlebar, body, buttons);
    const focusBefore = document.activeElement;
    // OK, Enter or Escape closes the box, and the next one comes at once.
    const finish = () => {
      if (!dialog.isConnected) return;
      if (dialog.open) dialog.close();
      dialog.remove();
      if (focusBefore && focusBefore.focus) focusBefore.focus();
      box.resolve();
      NextBox();
    };
    ok.addEventListener("click", finish);
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish();
    });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  }

  // The application's title: the page's file name cut before its first ".",
  // every character after the first in lower case; and the file name itself.
  function FileName() {
    const path = decodeURIComponent(location.pathname);
    return path.slice(path.lastIndexOf("/") + 1) || "diodelab.html";
  }

  function ApplicationTitle() {
    const name = FileName();
    const stem = name.indexOf(".") < 0 ? name : name.slice(0, name.indexOf("."));
    return stem.slice(0, 1) + stem.slice(1).toLowerCase();
  }

  // ---- commands ----------------------------------------------------------

  function FieldElement(win, number) {
    return win.controls["Edit" + number];
  }

  function AnalysisRun(name) {
    const win = windows[name];
    const kind = KIND_OF_WINDOW[name];
    const started = performance.now();
    for (const field of win.layout.analysis.inputFields)
      call("DiodelabSetField", null, ["number", "number", "string"], [kind, field, FieldElement(win, field).value]);
    for (const control of win.layout.controls)
      if (control.kind === "radio" && control.parent !== "GroupBox1")
        call("DiodelabSetRadioButton", null, ["number", "number", "number"],
          [kind, Number(control.name.replace("RadioButton", "")), RadioInput(win, control.name).checked ? 1 : 0]);
    const answer = JSON.parse(call("DiodelabRun", "string", ["number"], [kind]));
    for (const written of answer.fields) {
      const edit = FieldElement(win, written[0]);
      edit.value = written[1];
      edit.scrollLeft = 0;
    }
    PaintSurface(name);
    timings.lastRun = performance.now() - started;
    // The boxes in the order the Run met them: each square-root domain error
    // as it happened, then the notice or the report that ended the Run.
    const report = answer.report;
    const boxes = [];
    for (let i = 0; i < report.domain_errors; ++i)
      boxes.push(MessageBox("domain", FileName(), layout.boxes.squareRootDomainErrorText, true));
    if (report.outcome === "notice")
      boxes.push(MessageBox("notice", layout.boxes.cannotComputeCaption, report.message, false));
    else if (report.outcome === "error")
      boxes.push(MessageBox("report", ApplicationTitle(), report.message, true));
    return Promise.all(boxes);
  }

  function AnalysisClear(name) {
    const win = windows[name];
    call("DiodelabClear", null, ["number", "number"], [KIND_OF_WINDOW[name], win.layout.analysis.clearSize]);
    PaintSurface(name);
    for (const field of win.layout.analysis.resultFields) FieldElement(win, field).value = "";
  }

  // The legend buttons lie in one place and hand the focus to each other.
  function ShowLegend(name, shown) {
    const win = windows[name];
    const focused = document.activeElement === win.controls.Button3 || document.activeElement === win.controls.Button5;
    SetControlVisible(win, win.layout.analysis.legendPanel, shown);
    SetControlVisible(win, "Button3", shown);
    SetControlVisible(win, "Button5", !shown);
    if (focused) win.controls[shown ? "Button3" : "Button5"].focus();
  }

  // The information window in one of its texts; its caption is the name of
  // the Help command that opened it.
  function OpenInformation(menuItem, memo1, memo2, memo3) {
    const form3 = windows.Form3;
    SetVisible("Form3", true);
    SetControlVisible(form3, "Memo1", memo1);
    const caption = PlainCaption(windows.Form1.layout.menu.find((item) => item.name === menuItem).caption);
    form3.title.textContent = caption;
    form3.element.setAttribute("aria-label", caption);
    SetControlVisible(form3, "Memo2", memo2);
    SetControlVisible(form3, "Memo3", memo3);
  }

  function Exit() {
    CloseWindow("Form1");
    SetVisible("Form2", false);
    SetVisible("Form3", false);
    SetVisible("AboutBox", false);
  }

  // The window switched to has the focus on its own type.
  function SwitchTo(from, to, ownTypeButton) {
    SetVisible(to, true);
    SetVisible(from, false);
    Select(to, ownTypeButton);
    RadioInput(windows[to], ownTypeButton).focus();
  }

  function ShowDensityField(label, edit, otherLabel, otherEdit) {
    const form2 = windows.Form2;
    SetControlVisible(form2, otherLabel, false);
    SetControlVisible(form2, otherEdit, false);
    SetControlVisible(form2, label, true);
    SetControlVisible(form2, edit, true);
  }

  const analysisCommands = {
    Button1: AnalysisRun,
    Button2: AnalysisClear,
    Button3: (name) => ShowLegend(name, false),
    Button5: (name) => ShowLegend(name, true),
    Button4: Exit,
    Exit1: Exit,
    Tutorial1: () => OpenInformation("Tutorial1", false, true, false),
    N2: () => OpenInformation("N2", true, false, false),
    N3: () => OpenInformation("N3", false, false, true),
    About1: () => SetVisible("AboutBox", true),
  };

  const commands = {
    Form1: Object.assign({}, analysisCommands, {
      RadioButton2: () => SwitchTo("Form1", "Form2", "RadioButton2"),
    }),
    Form2: Object.assign({}, analysisCommands, {
      RadioButton1: () => SwitchTo("Form2", "Form1", "RadioButton1"),
      RadioButton3: () => ShowDensityField("Label6", "Edit4", "Label10", "Edit6"),
      RadioButton4: () => ShowDensityField("Label10", "Edit6", "Label6", "Edit4"),
    }),
    Form3: { Button1: () => SetVisible("Form3", false) },
    AboutBox: { OKButton: () => CloseWindow("AboutBox") },
  };

  function RunCommand(name, control) {
    const command = commands[name][control];
    if (!command || ended) return undefined;
    const result = command(name);
    if (ended) EndRun();
    return result;
  }

  function BindCommands(win) {
    const name = win.layout.name;
    for (const control of win.layout.controls) {
      if (!commands[name][control.name]) continue;
      const element = win.controls[control.name];
      if (control.kind === "radio")
        element.querySelector("input").addEventListener("change", (event) => {
          if (event.target.checked) RunCommand(name, control.name);
        });
      else
        element.addEventListener("click", (event) => {
          event.stopPropagation();
          CloseMenus();
          RunCommand(name, control.name);
        });
    }
  }

  // ---- the scripting API -------------------------------------------------

  function KindIndex(kind) {
    const index = kinds.findIndex((k) => k.command === kind);
    if (index < 0) throw new TypeError('diodelab.run: the kind is "pn" or "schottky", not ' + JSON.stringify(kind));
    return index;
  }

  // The JSON text of `diodelab-cli KIND --OPTION TEXT … --json`.
  function RunJson(kind, texts) {
    const index = KindIndex(kind);
    const described = kinds[index];
    texts = texts || {};
    let pType = 0;
    call("DiodelabApiBegin", null, ["number"], [index]);
    for (const name of Object.keys(texts)) {
      const text = texts[name];
      if (name === "type" && described.hasType) {
        if (text !== "n" && text !== "p") throw new TypeError('diodelab.run: type is "n" or "p"');
        pType = text === "p" ? 1 : 0;
        continue;
      }
      const input = described.inputs.find((i) => i.name === name);
      if (!input) throw new TypeError("diodelab.run: " + kind + " has no field " + JSON.stringify(name));
      if (typeof text !== "string") throw new TypeError("diodelab.run: the text of " + name + " is a string, as typed");
      call("DiodelabApiField", null, ["number", "string"], [input.field, text]);
    }
    return call("DiodelabApiRun", "string", ["number"], [pType]);
  }

  function NotReady() {
    throw new Error("diodelab is still loading: wait for diodelab.ready");
  }

  window.diodelab = {
    ready,
    run: (kind, texts) => (kinds ? JSON.parse(RunJson(kind, texts)) : NotReady()),
    runJson: (kind, texts) => (kinds ? RunJson(kind, texts) : NotReady()),
    decimalSeparator: () => separator,
    // The junction kinds: each input's name and field, each result's key and
    // field, the default texts.
    kinds: () => (kinds ? JSON.parse(JSON.stringify(kinds)) : NotReady()),
    // The cells of the texts on an analysis window's surface, in client
    // coordinates: [[left, top, width, height], …].
    textCells: (name) => {
      if (!(name in KIND_OF_WINDOW)) throw new TypeError('diodelab.textCells: "Form1" or "Form2"');
      return JSON.parse(call("DiodelabTextCells", "string", ["number"], [KIND_OF_WINDOW[name]]));
    },
    timings,
  };

  // ---- start -------------------------------------------------------------

  function Start() {
    separator = LocaleSeparator();
    call("DiodelabStart", null, ["number"], [separator.charCodeAt(0)]);
    kinds = JSON.parse(call("DiodelabKinds", "string", [], []));
    const desktop = document.getElementById("desktop");
    const endedNote = document.createElement("p");
    endedNote.id = "ended";
    endedNote.hidden = true;
    endedNote.textContent = "diodelab は終了しました。ページを再読み込みすると、もう一度始まります。";
    desktop.append(endedNote);
    for (const windowLayout of layout.windows) {
      desktop.append(MakeWindow(windowLayout));
      const win = windows[windowLayout.name];
      BindCommands(win);
      // Default texts in the page's decimal separator, as on the desktop.
      if (windowLayout.analysis)
        for (const field of windowLayout.analysis.inputFields) {
          const edit = FieldElement(win, field);
          edit.value = call("DiodelabDefaultText", "string", ["string"], [edit.value]);
        }
    }
    PaintSurface("Form1");
    PaintSurface("Form2");
    SetVisible("Form1", true);
    timings.started = performance.now();
    requestAnimationFrame(() => {
      timings.firstFrame = performance.now();
      readyResolve();
    });
  }

  Module.onRuntimeInitialized = () => {
    try {
      Start();
    } catch (error) {
      readyReject(error);
      throw error;
    }
  };
  Module.onAbort = (what) => readyReject(new Error(String(what)));
})();
