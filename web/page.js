// The page of the browser edition: the four windows built from the layout
// that the desktop's windows are built from (DiodelabLayout, written at build
// time by diodelab-web-layout), their commands, the message boxes, and the
// scripting API `diodelab`.
//
// Every window is an element whose id is the window's name, every control one
// whose id is its layout name inside its window. What each control does, which
// window is the main one, the Exit order and the information window's texts
// come from the layout too: this script names no window and no control. Run,
// Clear and the drawing go to the WebAssembly module (src/web/WebModule.cpp),
// which runs the same Run sequences and paints by the same raster rules as the
// desktop.
(function () {
  "use strict";

  const timings = { scriptStart: performance.now() };
  const layout = DiodelabLayout;
  const FONT = layout.font.pixelSize + 'px IPAPGothic, "IPA Pゴシック", "ＭＳ Ｐゴシック", "MS PGothic", ' +
    '"Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", "Yu Gothic", sans-serif';

  // The page's own words (the windows speak Japanese, as on the desktop).
  const english = !/^ja\b/i.test(navigator.language || "");
  const WORDS = english ? {
    close: "Close",
    error: "Error",
    ended: "diodelab has ended. Reload the page to start it again.",
    diagram: "Band diagram",
    noDiagram: "no diagram drawn",
    cannotStart: "diodelab cannot start: ",
    csp: "this page's Content-Security-Policy forbids WebAssembly. diodelab needs 'wasm-unsafe-eval' in " +
      "script-src (besides its own inline script: 'unsafe-inline' or the script's hash).",
  } : {
    close: "閉じる",
    error: "エラー",
    ended: "diodelab は終了しました。ページを再読み込みすると、もう一度始まります。",
    diagram: "バンド図",
    noDiagram: "図はありません",
    cannotStart: "diodelab を開始できません: ",
    csp: "このページの Content-Security-Policy が WebAssembly を禁じています。diodelab には script-src に " +
      "'wasm-unsafe-eval' が必要です（このページ自身のスクリプトのための 'unsafe-inline' またはそのハッシュも）。",
  };

  // A new element of the page with its class names.
  function Element(tag, className) {
    const element = document.createElement(tag);
    element.className = className;
    return element;
  }

  // ---- the module's side -------------------------------------------------

  let readyResolve, readyReject, completeResolve;
  // ready: the main window can be used; complete: every window is built.
  const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
  const complete = new Promise((resolve) => { completeResolve = resolve; });
  let kinds = null; // the junction kinds as the module describes them
  let separator = ".";

  function call(name, returnType, argTypes, args) {
    return Module.ccall(name, returnType, argTypes, args);
  }

  // The languages whose decimal separator is known to be ".": the browser's
  // number formats cost a fresh page as much as the rest of its start-up
  // (their locale data load on first use), and most students' browsers speak
  // one of these.
  const POINT_LANGUAGES = new Set(["ja", "ja-JP", "en", "en-US"]);

  // The browser's decimal separator for its language, where it is one
  // character of ASCII; "." otherwise, as the desktop does with its locale.
  function LocaleSeparator() {
    if (POINT_LANGUAGES.has(navigator.language)) return ".";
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

  const windows = {}; // name → { element, client, controls, layout, visible, shownOnce, canvas, scale }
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

  function ControlRow(win, name) {
    return win.layout.controls.find((c) => c.name === name);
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
        // The field's name is the labels beside it: caption and unit.
        if (control.labelledBy && control.labelledBy.length)
          element.setAttribute("aria-label", control.labelledBy.map((n) => ControlRow(win, n).text).join(" "));
        break;
      case "button": {
        element = Element("button", "control button");
        element.type = "button";
        const key = CaptionInto(element, control.text);
        if (key) element.dataset.accessKey = key;
        element.setAttribute("aria-label", PlainCaption(control.text));
        if (key) element.setAttribute("aria-keyshortcuts", "Alt+" + key.toUpperCase());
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
    if (control.tab) focusable.dataset.tab = control.tab;
    if (control.kind === "edit" || control.kind === "button" || control.kind === "radio" || control.kind === "memo")
      focusable.tabIndex = control.tab ? 0 : -1;
    return element;
  }

  // Panels of fields with a heading of their own (a label that names no
  // field, such as 熱平衡状態) are groups named by it, so that two fields
  // with the same label are told apart.
  function NameFieldGroups(win) {
    const naming = new Set();
    for (const control of win.layout.controls) for (const name of control.labelledBy || []) naming.add(name);
    for (const panel of win.layout.controls.filter((c) => c.kind === "panel")) {
      const children = win.layout.controls.filter((c) => c.parent === panel.name);
      if (!children.some((c) => c.kind === "edit")) continue;
      const headings = children.filter((c) => c.kind === "label" && !naming.has(c.name));
      if (headings.length !== 1) continue;
      win.controls[panel.name].setAttribute("role", "group");
      win.controls[panel.name].setAttribute("aria-label", headings[0].text);
    }
  }

  // ---- menus (the menu bar pattern: Alt+letter or F10 opens, arrows move,
  // Enter or Space chooses, Escape closes) -----------------------------------

  let focusBeforeMenu = null;

  function MakeMenu(win, items) {
    const bar = Element("div", "menubar");
    bar.setAttribute("role", "menubar");
    bar.setAttribute("aria-label", win.layout.caption);
    const byName = {};
    for (const item of items) {
      const element = Element("div", "menuitem");
      element.id = item.name;
      element.setAttribute("role", "menuitem");
      element.tabIndex = -1;
      const key = CaptionInto(element, item.caption);
      if (key) element.dataset.accessKey = key;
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
          parent.setAttribute("aria-haspopup", "menu");
          parent.setAttribute("aria-expanded", "false");
        }
        menu.append(element);
      }
    }
    bar.addEventListener("click", (event) => {
      const item = event.target.closest(".menuitem");
      if (!item) return;
      event.stopPropagation();
      const submenu = SubmenuOf(item);
      if (submenu) {
        // A menu-bar item opens and closes its menu; an item inside a menu
        // opens its submenu.
        // A menu the pointer opened on its way stays open on the click.
        const inMenu = !IsBarItem(item);
        const opening = inMenu || submenu.hidden || item.dataset.hoverOpened === "1";
        delete item.dataset.hoverOpened;
        if (!inMenu) CloseMenus();
        SetMenuOpen(item, opening);
        return;
      }
      ChooseItem(win, item);
    });
    bar.addEventListener("mouseover", (event) => {
      const item = event.target.closest(".menuitem");
      if (!item || !bar.querySelector(".menuitem.open")) return;
      // Moving along an open menu opens the item under the pointer.
      for (const sibling of item.parentElement.children)
        if (sibling !== item && sibling.classList.contains("open")) SetMenuOpen(sibling, false);
      if (SubmenuOf(item) && SubmenuOf(item).hidden) {
        SetMenuOpen(item, true);
        item.dataset.hoverOpened = "1";
      }
    });
    bar.addEventListener("mouseout", (event) => {
      const item = event.target.closest(".menuitem");
      if (item && !item.contains(event.relatedTarget)) delete item.dataset.hoverOpened;
    });
    bar.addEventListener("keydown", (event) => MenuKey(win, event));
    // The lab may join the page after it started.
    bar.addEventListener("pointerenter", UpdateLabItems);
    return bar;
  }

  function SubmenuOf(item) {
    return item.querySelector(":scope > .menu");
  }

  function IsBarItem(item) {
    return item.parentElement.classList.contains("menubar");
  }

  function ItemsOf(container) {
    return [...container.children].filter((e) => e.classList.contains("menuitem") && !e.hidden);
  }

  function SetMenuOpen(item, open) {
    const submenu = SubmenuOf(item);
    if (!submenu) return;
    if (open) UpdateLabItems();
    submenu.hidden = !open;
    item.classList.toggle("open", open);
    item.setAttribute("aria-expanded", String(open));
    if (!open) for (const inner of submenu.querySelectorAll(".menuitem.open")) SetMenuOpen(inner, false);
  }

  function CloseMenus() {
    for (const item of document.querySelectorAll(".menubar > .menuitem.open")) SetMenuOpen(item, false);
  }
  document.addEventListener("click", CloseMenus);

  // Opens a menu-bar item's menu and puts the focus on its first item.
  function OpenBarMenu(item) {
    if (!focusBeforeMenu && !item.closest(".menubar").contains(document.activeElement))
      focusBeforeMenu = document.activeElement;
    CloseMenus();
    SetMenuOpen(item, true);
    const first = ItemsOf(SubmenuOf(item))[0];
    (first || item).focus();
  }

  function LeaveMenus() {
    CloseMenus();
    const back = focusBeforeMenu;
    focusBeforeMenu = null;
    if (back && back.isConnected && back.offsetParent !== null) back.focus();
  }

  function ChooseItem(win, item) {
    if (item.getAttribute("aria-disabled") === "true") return;
    LeaveMenus();
    RunCommand(win.layout.name, item.id);
  }

  function Step(list, current, by) {
    const index = list.indexOf(current);
    return list[(index + by + list.length) % list.length];
  }

  function MenuKey(win, event) {
    const item = event.target.closest(".menuitem");
    if (!item) return;
    const bar = item.closest(".menubar");
    const top = [...bar.children].find((e) => e.contains(item));
    const siblings = ItemsOf(item.parentElement);
    const handled = () => { event.preventDefault(); event.stopPropagation(); };
    switch (event.key) {
      case "ArrowDown":
      case "ArrowUp":
        if (IsBarItem(item)) OpenBarMenu(item);
        else Step(siblings, item, event.key === "ArrowDown" ? 1 : -1).focus();
        return handled();
      case "ArrowRight":
        if (!IsBarItem(item) && SubmenuOf(item)) {
          SetMenuOpen(item, true);
          ItemsOf(SubmenuOf(item))[0].focus();
        } else {
          OpenBarMenu(Step(ItemsOf(bar), top, 1));
        }
        return handled();
      case "ArrowLeft":
        if (!IsBarItem(item) && !IsBarItem(item.parentElement.parentElement)) {
          const parent = item.parentElement.parentElement;
          SetMenuOpen(parent, false);
          parent.focus();
        } else {
          OpenBarMenu(Step(ItemsOf(bar), top, -1));
        }
        return handled();
      case "Home":
      case "End":
        if (!IsBarItem(item)) siblings[event.key === "Home" ? 0 : siblings.length - 1].focus();
        return handled();
      case "Enter":
      case " ":
        if (SubmenuOf(item)) {
          if (IsBarItem(item)) OpenBarMenu(item);
          else { SetMenuOpen(item, true); ItemsOf(SubmenuOf(item))[0].focus(); }
        } else {
          ChooseItem(win, item);
        }
        return handled();
      case "Escape":
        if (IsBarItem(item) || IsBarItem(item.parentElement.parentElement)) {
          LeaveMenus();
        } else {
          const parent = item.parentElement.parentElement;
          SetMenuOpen(parent, false);
          parent.focus();
        }
        return handled();
      case "Tab":
        LeaveMenus();
        return handled();
      default:
        if (event.key.length === 1 && !event.altKey && !event.ctrlKey && !event.metaKey) {
          const match = siblings.find((e) => e.dataset.accessKey === event.key.toLowerCase());
          if (match) {
            handled();
            match.focus();
            if (SubmenuOf(match)) { SetMenuOpen(match, true); ItemsOf(SubmenuOf(match))[0].focus(); }
            else ChooseItem(win, match);
          }
        }
    }
  }

  // Items that open the junction lab show only where the page has it.
  function UpdateLabItems() {
    const present = !!(window.diodelabLab && typeof window.diodelabLab.open === "function");
    for (const win of Object.values(windows))
      for (const command of win.layout.commands || [])
        if (command.command === "lab") {
          const item = win.controls[command.control];
          if (!item) continue;
          item.hidden = !present;
          item.setAttribute("aria-disabled", String(!present));
          // A menu with nothing to show goes with it.
          const menu = item.parentElement;
          if (menu.classList.contains("menu")) menu.parentElement.hidden = ItemsOf(menu).length === 0;
        }
  }

  // ---- windows -----------------------------------------------------------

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
      close.setAttribute("aria-label", WORDS.close);
      close.addEventListener("click", () => CloseWindow(windowLayout.name));
      titlebar.append(close);
    }
    element.append(titlebar);
    const win = { element, title, layout: windowLayout, visible: false, shownOnce: false, controls: {}, scale: 1 };
    if (windowLayout.menu) {
      const bar = MakeMenu(win, windowLayout.menu);
      element.append(bar);
      for (const item of bar.querySelectorAll(".menuitem")) win.controls[item.id] = item;
    }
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
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", WORDS.diagram + ": " + WORDS.noDiagram);
      client.append(canvas);
      win.canvas = canvas;
    }
    for (const control of windowLayout.controls) {
      const made = MakeControl(win, control);
      (control.parent ? win.controls[control.parent] : client).append(made);
      win.controls[control.name] = made;
    }
    NameFieldGroups(win);
    if (windowLayout.analysis)
      for (const number of windowLayout.analysis.resultFields) FieldElement(win, number).readOnly = true;
    element.style.left = windowLayout.left + "px";
    element.style.top = windowLayout.top + "px";
    element.addEventListener("pointerdown", () => Activate(windowLayout.name), true);
    element.addEventListener("focusin", () => Activate(windowLayout.name));
    element.addEventListener("keydown", (event) => OnKey(win, event));
    DragBy(titlebar, element, win);
    windows[windowLayout.name] = win;
    return element;
  }

  // A window moves with its title bar, by mouse, pen or finger.
  function DragBy(handle, element, win) {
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
        handle.removeEventListener("pointercancel", up);
        win.placed = true;
      };
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", up);
      handle.addEventListener("pointercancel", up);
    });
  }

  // The window on top that shows: the one the keyboard speaks to.
  function ActiveWindow() {
    const shown = Object.values(windows).filter((w) => w.visible);
    return shown.find((w) => w.element.classList.contains("active")) ||
      shown.sort((a, b) => Number(b.element.style.zIndex) - Number(a.element.style.zIndex))[0] || null;
  }

  // Keys of the whole page: Alt with a letter presses the active window's
  // button with that access letter, or opens its menu; F10 opens its first
  // menu. Nothing happens under a message box.
  document.addEventListener("keydown", (event) => {
    if (boxShowing || ended) return;
    const win = ActiveWindow();
    if (!win) return;
    if (event.key === "F10" && !event.altKey && !event.ctrlKey && win.layout.menu) {
      const first = win.element.querySelector(".menubar > .menuitem:not([hidden])");
      if (first) { event.preventDefault(); OpenBarMenu(first); }
      return;
    }
    if (!event.altKey || event.ctrlKey || event.metaKey) return;
    const key = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : event.key.toLowerCase();
    if (key.length !== 1) return;
    UpdateLabItems();
    for (const element of win.element.querySelectorAll("button.button[data-access-key]"))
      if (element.dataset.accessKey === key && element.offsetParent !== null && !element.disabled) {
        event.preventDefault();
        CloseMenus();
        element.click();
        return;
      }
    const item = win.element.querySelector('.menubar > .menuitem[data-access-key="' + key + '"]:not([hidden])');
    if (item) {
      event.preventDefault();
      OpenBarMenu(item);
    }
  });

  // Enter presses the window's default button unless a button has the
  // focus; Tab walks the window's own tab stops in their order.
  function OnKey(win, event) {
    if (event.target.closest(".menubar")) return;
    if (event.key === "Enter" && win.layout.defaultButton && !(event.target instanceof HTMLButtonElement) &&
        !(event.target instanceof HTMLTextAreaElement) && !event.altKey) {
      event.preventDefault();
      win.controls[win.layout.defaultButton].click();
      return;
    }
    if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      const stops = TabStops(win);
      if (!stops.length) return;
      event.preventDefault();
      const current = stops.indexOf(document.activeElement);
      const next = current < 0 ? (event.shiftKey ? stops.length - 1 : 0)
        : (current + (event.shiftKey ? -1 : 1) + stops.length) % stops.length;
      stops[next].focus();
    }
  }

  // The window's focusable controls that show and are not covered, in tab
  // order; of a group of radio buttons only the checked one.
  function TabStops(win) {
    const radios = [...win.client.querySelectorAll("input[type=radio]")];
    return [...win.client.querySelectorAll("[data-tab]")]
      .filter((e) => e.offsetParent !== null && !e.disabled && e.tabIndex >= 0)
      .filter((e) => e.type !== "radio" || e.checked || !radios.some((r) => r.name === e.name && r.checked))
      .sort((a, b) => Number(a.dataset.tab) - Number(b.dataset.tab));
  }

  // A control that a later visible control of the client area covers takes
  // no focus while covered (the result fields under the legend panel).
  function UpdateCovered(win) {
    const place = (row) => {
      let left = row.bounds[0], top = row.bounds[1];
      for (let p = row.parent; p; p = ControlRow(win, p).parent) {
        left += ControlRow(win, p).bounds[0];
        top += ControlRow(win, p).bounds[1];
      }
      return [left, top, row.bounds[2], row.bounds[3]];
    };
    const topLevel = win.layout.controls.filter((c) => !c.parent);
    const topOf = (row) => { while (row.parent) row = ControlRow(win, row.parent); return row; };
    for (const element of win.client.querySelectorAll("[data-tab]")) {
      const name = element.closest(".control").id;
      const row = ControlRow(win, name);
      const [x, y, w, h] = place(row);
      const own = topLevel.indexOf(topOf(row));
      const covered = topLevel.slice(own + 1).some((above) => {
        if (win.controls[above.name].hidden) return false;
        const [ax, ay, aw, ah] = above.bounds;
        const overlap = Math.max(0, Math.min(x + w, ax + aw) - Math.max(x, ax)) *
          Math.max(0, Math.min(y + h, ay + ah) - Math.max(y, ay));
        return overlap * 2 > w * h;
      });
      element.tabIndex = covered ? -1 : 0;
      element.classList.toggle("covered", covered);
    }
  }

  function Activate(name) {
    for (const other of Object.values(windows)) other.element.classList.toggle("active", other.layout.name === name);
    windows[name].element.style.zIndex = String(++topZ);
  }

  // The first control the window's tab order reaches: where the focus goes
  // when the window opens.
  function FocusWindow(win) {
    if (win.element.contains(document.activeElement)) return;
    const preferred = win.layout.defaultButton && !win.layout.analysis ? win.controls[win.layout.defaultButton] : null;
    const target = preferred && preferred.offsetParent !== null ? preferred : TabStops(win)[0];
    if (target) target.focus({ preventScroll: true });
  }

  // Visible: true shows, raises and focuses (also a window already shown),
  // false hides. A hidden analysis window loses its drawing.
  function SetVisible(name, visible) {
    const win = EnsureWindow(name);
    if (!visible) {
      if (!win.visible) return;
      win.visible = false;
      win.element.hidden = true;
      win.element.classList.remove("active");
      if (win.canvas) {
        call("DiodelabResetSurface", null, ["number"], [WindowKind(name)]);
        PaintSurface(name);
        Describe(win, false);
      }
      const next = ActiveWindow();
      if (next && !ended) {
        Activate(next.layout.name);
        if (!next.element.contains(document.activeElement)) FocusWindow(next);
      }
      return;
    }
    const opening = !win.visible;
    win.visible = true;
    win.element.hidden = false;
    if (opening) {
      Fit(win);
      if (!win.shownOnce && win.layout.centred) Centre(win);
      win.shownOnce = true;
    }
    Activate(name);
    FocusWindow(win);
  }

  // ---- fitting the screen --------------------------------------------------

  // The windows keep their pixels and scale as a whole to fit a smaller
  // screen; a window placed for a wide screen moves left and up as far as it
  // must to show whole, but never past the page's corner.
  function Viewport() {
    const root = document.documentElement;
    return { width: root.clientWidth, height: root.clientHeight };
  }

  function Fit(win) {
    const view = Viewport();
    const width = win.element.offsetWidth, height = win.element.offsetHeight;
    const scale = Math.min(1, view.width / width, view.height / height);
    win.scale = scale;
    win.element.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    const placedLeft = win.placed ? win.element.offsetLeft : win.layout.left;
    const placedTop = win.placed ? win.element.offsetTop : win.layout.top;
    win.element.style.left = Math.max(0, Math.min(placedLeft, Math.floor(view.width - width * scale))) + "px";
    win.element.style.top = Math.max(0, Math.min(placedTop, Math.floor(view.height - height * scale))) + "px";
  }

  function Centre(win) {
    const view = Viewport();
    const width = win.element.offsetWidth * win.scale, height = win.element.offsetHeight * win.scale;
    win.element.style.left = Math.max(0, Math.floor((view.width - width) / 2) + window.scrollX) + "px";
    win.element.style.top = Math.max(0, Math.floor((view.height - height) / 2) + window.scrollY) + "px";
  }

  let fitPending = false;
  window.addEventListener("resize", () => {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(() => {
      fitPending = false;
      for (const win of Object.values(windows)) if (win.visible) Fit(win);
    });
  });

  // ---- building the windows ------------------------------------------------

  // The main window is built at start; each other window on its first use,
  // or once the first frame has shown, whichever comes first.
  function BuildWindow(windowLayout) {
    const element = MakeWindow(windowLayout);
    document.getElementById("desktop").append(element);
    const win = windows[windowLayout.name];
    BindCommands(win);
    // Default texts in the page's decimal separator, as on the desktop.
    if (windowLayout.analysis) {
      for (const field of windowLayout.analysis.inputFields) {
        const edit = FieldElement(win, field);
        edit.value = call("DiodelabDefaultText", "string", ["string"], [edit.value]);
      }
      // The surface stays transparent until its first drawing: the client
      // area's colour, the window's, shows through, as the module's new
      // surface would show it. The module makes its state of the window
      // (the surface's buffers, the Run) on its first use.
    }
    UpdateCovered(win);
    UpdateLabItems();
    return win;
  }

  function EnsureWindow(name) {
    if (!windows[name]) BuildWindow(layout.windows.find((w) => w.name === name));
    return windows[name];
  }

  // ---- closing -------------------------------------------------------------

  // Close: on the main window the end of the run, on any other a hide.
  function CloseWindow(name) {
    if (windows[name].layout.main) ended = true;
    else SetVisible(name, false);
    if (ended) EndRun();
  }

  function EndRun() {
    ended = true;
    CloseMenus();
    for (const win of Object.values(windows)) {
      win.visible = false;
      win.element.hidden = true;
    }
    const note = document.getElementById("ended");
    note.hidden = false;
    note.focus();
  }

  function SetControlVisible(win, name, visible) {
    const element = win.controls[name];
    if (element.hidden === !visible) return;
    element.hidden = !visible;
    // A child of the client area that goes uncovers the window beneath it,
    // which is repainted in the window's colour.
    if (!visible && win.canvas && element.parentElement === win.client) {
      call("DiodelabEraseSurface", null, ["number", "number", "number", "number", "number"],
        [WindowKind(win.layout.name), ...ControlRow(win, name).bounds]);
      PaintSurface(win.layout.name);
    }
    if (element.parentElement === win.client) UpdateCovered(win);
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

  function WindowKind(name) {
    return kinds.findIndex((k) => k.command === windows[name].layout.analysis.kind);
  }

  function PaintSurface(name) {
    const win = windows[name];
    const pointer = call("DiodelabSurface", "number", ["number"], [WindowKind(name)]);
    const width = win.layout.clientWidth, height = win.layout.clientHeight;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    win.canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  // The diagram's text alternative: the junction as the window's checked
  // buttons name it, and the results as the fields show them.
  function Describe(win, drawn) {
    if (!drawn) {
      win.canvas.setAttribute("aria-label", WORDS.diagram + ": " + WORDS.noDiagram);
      return;
    }
    const chosen = [...win.client.querySelectorAll("input[type=radio]:checked")]
      .map((input) => input.parentElement.textContent);
    const results = win.layout.analysis.resultFields.map((number) => FieldElement(win, number))
      .filter((field) => field.value !== "")
      .map((field) => (field.getAttribute("aria-label") || "").replace(/ (\S+)$/, ": " + field.value + " $1"));
    win.canvas.setAttribute("aria-label",
      WORDS.diagram + " (" + chosen.join(", ") + ")" + (results.length ? ": " + results.join("; ") : ""));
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
    dialog.setAttribute("aria-labelledby", "MessageBoxCaption");
    dialog.setAttribute("aria-describedby", "MessageBoxText");
    if (box.errorIcon) dialog.setAttribute("role", "alertdialog");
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
      icon.setAttribute("aria-label", WORDS.error);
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
    const row = win.layout.analysis.fields.find((f) => f[0] === number);
    return win.controls[row[1]];
  }

  function AnalysisRun(name) {
    const win = windows[name];
    const kind = WindowKind(name);
    const started = performance.now();
    for (const field of win.layout.analysis.inputFields)
      call("DiodelabSetField", null, ["number", "number", "string"], [kind, field, FieldElement(win, field).value]);
    // (No destructuring in for-of: emscripten's optimizer does not read it.)
    for (const button of win.layout.analysis.radioButtons)
      call("DiodelabSetRadioButton", null, ["number", "number", "number"],
        [kind, button[0], RadioInput(win, button[1]).checked ? 1 : 0]);
    const answer = JSON.parse(call("DiodelabRun", "string", ["number"], [kind]));
    for (const written of answer.fields) {
      const edit = FieldElement(win, written[0]);
      edit.value = written[1];
      edit.scrollLeft = 0;
    }
    PaintSurface(name);
    Describe(win, true);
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
    call("DiodelabClear", null, ["number", "number"], [WindowKind(name), win.layout.analysis.clearSize]);
    PaintSurface(name);
    for (const field of win.layout.analysis.resultFields) FieldElement(win, field).value = "";
    Describe(win, false);
  }

  // The legend's two buttons lie in one place and hand the focus to each
  // other.
  function ShowLegend(name, shown) {
    const win = windows[name];
    const [panel, hideButton, showButton] = win.layout.analysis.legend;
    const focused = document.activeElement === win.controls[hideButton] ||
      document.activeElement === win.controls[showButton];
    SetControlVisible(win, panel, shown);
    SetControlVisible(win, hideButton, shown);
    SetControlVisible(win, showButton, !shown);
    if (focused) win.controls[shown ? hideButton : showButton].focus();
  }

  // The information window in one of its texts.
  function OpenInformation(name, view) {
    const shown = layout.informationViews[view];
    SetVisible(name, true);
    const win = windows[name];
    for (const memo of shown.memos) SetControlVisible(win, memo[0], memo[1]);
    win.title.textContent = shown.caption;
    win.element.setAttribute("aria-label", shown.caption);
    if (!win.element.contains(document.activeElement) || document.activeElement.offsetParent === null)
      FocusWindow(win);
  }

  // Exit: Close on the four windows in the order of the window's table.
  function Exit(name) {
    for (const closed of windows[name].layout.exitOrder) CloseWindow(closed);
  }

  // The window switched to has the focus on its own type.
  function SwitchTo(from, to, ownTypeButton) {
    SetVisible(to, true);
    SetVisible(from, false);
    Select(to, ownTypeButton);
    RadioInput(windows[to], ownTypeButton).focus();
  }

  function Choose(name, show, hide) {
    const win = windows[name];
    for (const control of hide) SetControlVisible(win, control, false);
    for (const control of show) SetControlVisible(win, control, true);
  }

  // The junction lab's inputs into the classic window of their kind, as the
  // desktop's lab sends them: the window takes the place of the other
  // analysis window (as its type buttons switch them), takes the type and
  // the texts, and runs. `sent` is the module's DiodelabLabClassic answer.
  function SendToClassic(sent) {
    if (ended) return;
    const target = layout.windows.find((w) => w.analysis && w.analysis.kind === sent.kind);
    const name = target.name;
    if (!windows[name] || !windows[name].visible) {
      const from = Object.values(windows).find((w) => w.visible && w.layout.analysis && w.layout.name !== name);
      const command = from && (from.layout.commands || []).find((c) => c.command === "switch" && c.window === name);
      if (command) Select(from.layout.name, command.control);
      else SetVisible(name, true);
    }
    const win = EnsureWindow(name);
    SetVisible(name, true);
    if (sent.typeButton) Select(name, win.layout.analysis.radioButtons.find((b) => b[0] === sent.typeButton)[1]);
    for (const field of sent.fields) FieldElement(win, field[0]).value = field[1];
    const run = win.layout.commands.find((c) => c.command === "run");
    RunCommand(name, run.control);
  }
  Module.diodelabSendToClassic = SendToClassic;

  const COMMANDS = {
    run: (name) => AnalysisRun(name),
    clear: (name) => AnalysisClear(name),
    legend: (name, c) => ShowLegend(name, c.shown),
    exit: (name) => Exit(name),
    show: (name, c) => SetVisible(c.window, true),
    lab: () => (window.diodelabLab && window.diodelabLab.open ? window.diodelabLab.open() : undefined),
    switch: (name, c) => SwitchTo(name, c.window, c.button),
    information: (name, c) => OpenInformation(c.window, c.view),
    choose: (name, c) => Choose(name, c.show, c.hide),
    hide: (name) => SetVisible(name, false),
    close: (name) => CloseWindow(name),
  };

  function CommandOf(name, control) {
    return (windows[name].layout.commands || []).find((c) => c.control === control);
  }

  function RunCommand(name, control) {
    const command = CommandOf(name, control);
    if (!command || ended) return undefined;
    const result = COMMANDS[command.command](name, command);
    if (ended) EndRun();
    return result;
  }

  function BindCommands(win) {
    const name = win.layout.name;
    for (const control of win.layout.controls) {
      if (!CommandOf(name, control.name)) continue;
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
    complete,
    run: (kind, texts) => (kinds ? JSON.parse(RunJson(kind, texts)) : NotReady()),
    runJson: (kind, texts) => (kinds ? RunJson(kind, texts) : NotReady()),
    decimalSeparator: () => separator,
    // The junction kinds: each input's name and field, each result's key and
    // field, the default texts.
    kinds: () => (kinds ? JSON.parse(JSON.stringify(kinds)) : NotReady()),
    // The cells of the texts on an analysis window's surface, in client
    // coordinates: [[left, top, width, height], …].
    textCells: (name) => {
      if (!layout.windows.some((w) => w.name === name && w.analysis))
        throw new TypeError("diodelab.textCells: the name of an analysis window, not " + JSON.stringify(name));
      EnsureWindow(name);
      return JSON.parse(call("DiodelabTextCells", "string", ["number"], [WindowKind(name)]));
    },
    timings,
  };

  // ---- start -------------------------------------------------------------

  // Why the page cannot run, said on the page itself.
  function ShowTrouble(text) {
    let note = document.getElementById("trouble");
    if (!note) {
      note = Element("p", "trouble");
      note.id = "trouble";
      note.setAttribute("role", "alert");
      document.body.prepend(note);
    }
    note.textContent = WORDS.cannotStart + text;
  }

  // A Content-Security-Policy without 'wasm-unsafe-eval' refuses to compile
  // the module; the browser reports it as a violation of script-src.
  let wasmRefused = false;
  document.addEventListener("securitypolicyviolation", (event) => {
    if (event.blockedURI !== "wasm-eval") return;
    wasmRefused = true;
    ShowTrouble(WORDS.csp);
  });

  function Fail(error) {
    const text = String(error && error.message ? error.message : error);
    ShowTrouble(wasmRefused || /wasm-unsafe-eval|Content Security Policy/i.test(text) ? WORDS.csp : text);
    readyReject(error instanceof Error ? error : new Error(text));
  }

  function Start() {
    timings.moduleReady = performance.now();
    document.getElementById("noscript").remove();
    separator = LocaleSeparator();
    call("DiodelabStart", null, ["number"], [separator.charCodeAt(0)]);
    kinds = JSON.parse(call("DiodelabKinds", "string", [], []));
    timings.moduleStarted = performance.now();
    const desktop = document.getElementById("desktop");
    const endedNote = document.createElement("p");
    endedNote.id = "ended";
    endedNote.hidden = true;
    endedNote.tabIndex = -1;
    endedNote.textContent = WORDS.ended;
    desktop.append(endedNote);
    const main = layout.windows.find((w) => w.main);
    BuildWindow(main);
    timings.windowsBuilt = performance.now();
    SetVisible(main.name, true);
    timings.started = performance.now();
    requestAnimationFrame(() => {
      timings.firstFrame = performance.now();
      readyResolve();
      // The other windows, one task each, after the frame that shows the
      // main one; then the module's state of each analysis window, which
      // its first use would make otherwise. (Asking for the surface makes
      // the state and leaves a state made meanwhile, by a Run, as it is.)
      const steps = layout.windows.filter((w) => !windows[w.name]).map((w) => () => EnsureWindow(w.name))
        .concat(layout.windows.filter((w) => w.analysis).map((w) => () =>
          call("DiodelabSurface", "number", ["number"], [WindowKind(w.name)])));
      const next = () => {
        const step = steps.shift();
        if (!step) {
          UpdateLabItems();
          timings.complete = performance.now();
          completeResolve();
          return;
        }
        step();
        setTimeout(next, 0);
      };
      setTimeout(next, 0);
    });
  }

  Module.onRuntimeInitialized = () => {
    try {
      Start();
    } catch (error) {
      Fail(error);
      throw error;
    }
  };
  Module.onAbort = (what) => Fail(what);
})();
