// The junction lab of the browser edition: the material physics of the
// desktop's lab (src/physics through src/lab, compiled into the page's
// module), its script API `diodelab.lab`, and the lab's page.
(function () {
  "use strict";

  // The answer of the module for one operating point, as an object; a
  // refused request or input throws an Error naming the input (error.input).
  function LabAnswer(kind, inputs, options) {
    options = options || {};
    if (typeof kind !== "string") throw new TypeError('diodelab.lab: the kind is "pn" or "schottky"');
    if (inputs !== undefined && inputs !== null && typeof inputs !== "object")
      throw new TypeError("diodelab.lab: the inputs are an object");
    const answer = JSON.parse(Module.ccall("DiodelabLab", "string",
      ["string", "string", "number", "number", "number", "number"],
      [kind, JSON.stringify(inputs || {}), options.lang === "en" ? 1 : 0, options.explain ? 1 : 0,
        options.profile ? 1 : 0, options.points || 0]));
    if (answer.error) {
      const error = new Error(answer.error.message);
      error.input = answer.error.input;
      throw error;
    }
    return answer;
  }

  // diodelab.lab(kind, inputs[, {profile, explain, points, lang}]): the object
  // of `diodelab-cli lab KIND … --json`; inputs keyed as its "inputs" object.
  window.diodelab.lab = function (kind, inputs, options) {
    if (!Module.calledRun) throw new Error("diodelab is still loading: wait for diodelab.ready");
    return LabAnswer(kind, inputs, options);
  };
  // ---- the lab's page -----------------------------------------------------

  const STORE = "diodelab.lab.language";
  const KINDS = [
    { id: "pn", junction: "pn", type: null, caption: "KindPn" },
    { id: "schottkyN", junction: "schottky", type: "n", caption: "KindSchottkyN" },
    { id: "schottkyP", junction: "schottky", type: "p", caption: "KindSchottkyP" },
  ];
  // Each view's plots: title, x and y axis texts, whether y is logarithmic.
  const VIEW_TABS = { band: "BandTab", profiles: "ProfilesTab", cv: "CvTab", iv: "IvTab", carriers: "CarriersTab",
    densities: "DensitiesTitle" };
  const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

  let page = null; // the names and texts from the module (LabPageJson)
  let root = null;
  let language = "ja";
  let view = "band";
  let shown = null; // the last views answer with results
  const charts = [];
  const state = { kind: "pn", material: "Si", metal: "Au", barrier: "measured", ionisation: "full", model: "depletion",
    recombination: true, override: false, moreDigits: false };

  function Text(name) {
    const pair = page.texts[name];
    return (pair ? pair[language === "en" ? 1 : 0] : name).replace(/\(&\w\)|&(?=\w)/g, "").replace(/…$/, "");
  }

  function Make(tag, attributes, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (name === "text") element.textContent = value;
      else if (name.startsWith("on")) element.addEventListener(name.slice(2), value);
      else element.setAttribute(name, value);
    }
    element.append(...children);
    return element;
  }

  // A number as a field shows it: the shortest digits that read back as the
  // number, in exponent form for large and small magnitudes ("1e18", "1e-6").
  function FieldText(value) {
    const magnitude = Math.abs(value);
    const text = magnitude !== 0 && (magnitude >= 1e6 || magnitude < 1e-3) ? value.toExponential() : String(value);
    return text.replace("e+", "e");
  }

  function Kind() {
    return KINDS.find((k) => k.id === state.kind);
  }

  // The field's number, or why the text gives none (the desktop's reasons).
  function ReadField(text) {
    const trimmed = text.trim();
    if (trimmed === "") return { reason: "ReasonEmpty" };
    if (/[\uFF01-\uFF5E]/.test(trimmed)) return { reason: "ReasonFullWidth" };
    if (!NUMBER.test(trimmed)) return { reason: "ReasonNotNumber" };
    const value = Number(trimmed);
    if (!Number.isFinite(value)) return { reason: "ReasonOutOfRange" };
    return { value };
  }

  // The inputs of the page as diodelab.lab takes them, and the fields that
  // hold no number with their reasons.
  function Gather() {
    const kind = Kind();
    const inputs = { material: state.material };
    const unread = [];
    if (kind.junction === "schottky") {
      inputs.metal = state.metal;
      inputs.type = kind.type;
      inputs.barrier = state.barrier;
    }
    for (const field of page.fields) {
      const row = root.querySelector('.lab-row[data-key="' + field.key + '"]');
      if (row.hidden) continue;
      const read = ReadField(row.querySelector("input[type=text]").value);
      if (read.reason) {
        unread.push({ input: field.key, message: Text(read.reason) });
        continue;
      }
      if (field.key === "barrier") {
        if (state.barrier === "given") inputs.barrier = read.value;
      } else {
        inputs[field.key] = read.value;
      }
    }
    inputs.ionisation = state.ionisation;
    if (kind.junction === "pn") inputs.recombination = state.recombination;
    return { inputs, unread };
  }

  // Whether the kind and the models use the field of `key`.
  function Uses(key) {
    const kind = Kind();
    if (key === "lifetime_n_s" || key === "lifetime_p_s") return kind.junction === "pn";
    if (key === "barrier") return kind.junction === "schottky" && state.barrier === "given";
    if (key === "potential_V") return state.override;
    if (key === "acceptor_per_cm3") return kind.junction === "pn" || kind.type === "p";
    if (key === "donor_per_cm3") return kind.junction === "pn" || kind.type === "n";
    return true;
  }

  function MarkInputs(marks) {
    for (const row of root.querySelectorAll(".lab-row")) {
      const mark = marks.find((m) => m.input === row.dataset.key);
      row.classList.toggle("invalid", Boolean(mark));
      row.querySelector(".reason").textContent = mark ? mark.message : "";
      const control = row.querySelector("input[type=text], select");
      if (mark) control.setAttribute("aria-invalid", "true");
      else control.removeAttribute("aria-invalid");
    }
  }

  // Recomputes and redraws from the inputs as they stand.
  function Update() {
    const started = performance.now();
    for (const row of root.querySelectorAll(".lab-row[data-uses]")) row.hidden = !Uses(row.dataset.key);
    root.querySelector(".lab-row[data-key=metal]").hidden = Kind().junction !== "schottky";
    root.querySelector(".lab-row[data-key=barrier_model]").hidden = Kind().junction !== "schottky";
    root.querySelector(".lab-check.recombination").hidden = Kind().junction !== "pn";
    // The densities are the numerical model's only.
    root.querySelector('.lab-tabs [data-view="densities"]').hidden = state.model === "depletion";
    if (state.model === "depletion" && view === "densities") view = "band";
    const { inputs, unread } = Gather();
    const status = root.querySelector(".lab-status");
    CancelNumeric();
    if (unread.length) {
      MarkInputs(unread);
      status.textContent = Text("StatusInvalidInput").replace("%1", unread[0].message);
      ShowStale(unread.map((u) => u.message).join("; "));
      timings.lastUpdate = performance.now() - started;
      return;
    }
    const answer = JSON.parse(Module.ccall("DiodelabLabViews", "string", ["string", "string", "number"],
      [Kind().junction, JSON.stringify(inputs), language === "en" ? 1 : 0]));
    if (!answer.refused) ReadColumns(answer);
    if (answer.refused) {
      MarkInputs(answer.refused);
      status.textContent = Text("StatusCannotCompute").replace("%1", answer.refused[0].message);
      ShowStale(answer.refused.map((r) => r.message).join("; "));
      timings.lastUpdate = performance.now() - started;
      return;
    }
    MarkInputs([]);
    staleReason = "";
    shown = answer;
    shown.inputs = inputs;
    status.textContent = answer.warnings.length ? answer.warnings.join(" ") : Text("StatusReady");
    ShowResults(answer);
    DrawView();
    timings.lastUpdate = performance.now() - started;
    ScheduleNumeric(inputs);
  }

  // Nothing is computed from a half-typed or refused value: the last good
  // plots stay, greyed, with the reason on them, as the window's.
  let staleReason = "";
  function ShowStale(reason) {
    staleReason = reason;
    const text = reason && Text("PlotStale").replace("%1", reason);
    for (const figure of root.querySelectorAll(".lab-plots .lab-plot")) {
      let cover = figure.querySelector(".lab-stale");
      if (!text) {
        if (cover) cover.remove();
        continue;
      }
      if (!cover) figure.append(cover = Make("div", { class: "lab-stale" }, Make("p")));
      if (cover.firstChild.textContent !== text) cover.firstChild.textContent = text;
    }
  }

  // ---- the numerical model ----------------------------------------------------

  // The numerical solve follows the depletion model's redraw, off the
  // page's thread where it can (numeric.js): first the profile at the
  // operating point, then the C–V and I–V sweeps. A newer input supersedes
  // a pending solve, and a solve for older inputs is dropped.
  let numericGeneration = 0;

  function CancelNumeric() {
    ++numericGeneration;
    Module.diodelabNumeric.Cancel();
    ShowNumericStatus("");
  }

  // The numerical model's status, and a refusal beside the model switch.
  function ShowNumericStatus(text, refused) {
    if (!root) return;
    root.querySelector(".lab-numeric-status").textContent = text;
    const row = root.querySelector('.lab-row[data-key="model"]');
    row.classList.toggle("invalid", Boolean(refused));
    row.querySelector(".reason").textContent = refused || "";
  }

  function ScheduleNumeric(inputs) {
    if (state.model === "depletion") return;
    const generation = numericGeneration;
    ShowNumericStatus(Text("NumericSolving"));
    const current = () => generation === numericGeneration && shown;
    Module.diodelabNumeric.Solve({ junction: Kind().junction, inputs: JSON.stringify(inputs),
      english: language === "en" }, (answer) => {
      if (!current()) return;
      timings.lastNumeric = Module.diodelabNumeric.timings.lastProfile;
      if (answer.refused) {
        ShowNumericStatus(Text("NumericRefused").replace("%1", answer.refused), answer.refused);
      } else {
        shown.numeric = answer.columns;
        shown.numericResults = answer.results;
        ShowResults(shown);
      }
      DrawView();
    }, (answer) => {
      if (!current()) return;
      if (answer.refused) ShowNumericStatus(Text("NumericRefused").replace("%1", answer.refused));
      else {
        shown.numericSweeps = answer;
        ShowNumericStatus("");
      }
      DrawView();
    });
  }

  // The views' columns from the module's array of doubles: each {at, n}
  // becomes an array, NaN (no value) becoming null.
  function ReadColumns(answer) {
    const numbers = HEAPF64.subarray(Module.ccall("DiodelabLabNumbers", "number", [], []) / 8);
    const read = (group) => {
      for (const key of Object.keys(group)) {
        const { at, n } = group[key];
        group[key] = Array.from(numbers.subarray(at, at + n), (v) => (Number.isNaN(v) ? null : v));
      }
    };
    read(answer.band.equilibrium);
    read(answer.band.biased);
    for (const panel of [answer.bandPanel].concat(answer.profilePanels.panels)) ReadPanel(panel, numbers);
    for (const view of ["cv", "iv", "carriers"]) read(answer[view]);
  }

  // A panel's series' points from the module's x, y pairs (LabPanelJson.h).
  // The plots hold one y per x and series: where a line rises straight up
  // (a charge slab's side, the barrier's step, a bar) its second point
  // stands a hair to the right of the first.
  const HAIR = 1e-9;
  function ReadPanel(panel, numbers) {
    for (const series of panel.series) {
      const { at, n } = series.points;
      const x = new Array(n), y = new Array(n);
      for (let i = 0; i < n; ++i) {
        x[i] = numbers[at + 2 * i];
        const v = numbers[at + 2 * i + 1];
        y[i] = Number.isNaN(v) ? null : v;
      }
      const hair = HAIR * ((n ? Math.abs(x[n - 1] - x[0]) : 0) || 1);
      for (let i = 1; i < n; ++i) if (x[i] <= x[i - 1]) x[i] = x[i - 1] + hair;
      series.points = { x, y };
    }
  }

  // The texts of a list's rows, each row's cells in order: the rows are
  // made anew when they are other rows (their number or keys change), else
  // only the changed texts are set (a keystroke changes the numbers, not the
  // rows), so the page lays out only what changed.
  function SetRows(list, rows, make, keys) {
    if (list.children.length !== rows.length || (keys && keys.some((key, i) => list.children[i].dataset.key !== key)) ||
      (rows.length && list.children[0].children.length !== rows[0].length)) {
      list.replaceChildren(...rows.map(make));
      return;
    }
    rows.forEach((texts, i) => {
      const cells = list.children[i].children;
      texts.forEach((text, j) => { if (cells[j].textContent !== text) cells[j].textContent = text; });
    });
  }

  // The results, and while the numerical model is chosen its column beside
  // them: the module's texts of its solution for exactly these inputs
  // (answer.numericResults), empty until that solution has come. Each
  // value in the lab window's five digits, or with "more digits" in all
  // (the module's texts of both, LabResults.h).
  function ShowResults(answer) {
    const numeric = state.model !== "depletion";
    const captions = ["ResultQuantity", numeric ? "ModelDepletion" : "ResultValue"].concat(numeric ? ["ResultNumeric"] : []);
    const head = root.querySelector(".lab-results thead tr");
    if (head.children.length !== captions.length || captions.some((c, i) => head.children[i].dataset.text !== c))
      head.replaceChildren(...captions.map((c) => Make("th", { "data-text": c, text: Text(c) })));
    const solved = new Map((answer.numericResults || []).map((cell) => [cell.key, cell]));
    const digits = state.moreDigits ? "digits" : "text";
    const results = answer.results.map((line) =>
      [line.label, line[digits]].concat(numeric ? [solved.has(line.key) ? solved.get(line.key)[digits] : ""] : []));
    // Results outside the model's validity get a first row that says so,
    // as the window's: its note parted at its first ": ".
    const mark = answer.outsideModel, first = mark ? 1 : 0;
    const keys = answer.results.map((line) => line.key);
    if (mark) {
      const cut = mark.indexOf(": ");
      results.unshift([mark.slice(0, cut), mark.slice(cut + 2)].concat(numeric ? [""] : []));
      keys.unshift(VALIDITY_ROW);
    }
    const body = root.querySelector(".lab-results tbody");
    SetRows(body, results, ([label, ...values], i) =>
      Make("tr", Object.assign({ "data-key": keys[i] }, keys[i] === VALIDITY_ROW ? { class: "validity", title: mark } : {}),
        Make("th", { scope: "row", text: label }),
        ...values.map((value, j) => Make("td", { class: j ? "value numeric" : "value", text: value }))), keys);
    if (mark && body.children[0].title !== mark) body.children[0].title = mark;
    // Every digit of a value where the pointer rests on it, as the window's tooltips.
    answer.results.forEach((line, i) => {
      const row = body.children[i + first], cell = solved.get(line.key);
      const titles = [line.digits].concat(numeric ? [cell ? cell.digits : ""] : []);
      titles.forEach((title, j) => { if (row.children[j + 1].title !== title) row.children[j + 1].title = title; });
    });
    const explain = answer.explain.map((entry) => [entry.symbol + ": " + entry.label, entry.formula, entry.substituted]);
    SetRows(root.querySelector(".lab-explain"), explain, ([label, formula, substituted]) =>
      Make("li", {}, Make("div", { text: label }), Make("div", { class: "formula", text: formula }),
        Make("div", { class: "formula", text: substituted })));
  }

  // The key of the results' first row where they lie outside the model.
  const VALIDITY_ROW = "validity";

  // ---- plots ----------------------------------------------------------------

  // Columns on a shared x: the union of the xs, each series null off its own.
  function Merge(parts) {
    const xs = Array.from(new Set(parts.flatMap((p) => p.x))).sort((a, b) => a - b);
    const index = new Map(xs.map((x, i) => [x, i]));
    const columns = [xs];
    for (const part of parts)
      for (const ys of part.ys) {
        const column = new Array(xs.length).fill(null);
        part.x.forEach((x, i) => { column[index.get(x)] = ys[i] === undefined ? null : ys[i]; });
        columns.push(column);
      }
    return columns;
  }

  const COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b"];

  function Series(label, index, dashed, scale) {
    return Object.assign({ label, stroke: COLOURS[index % COLOURS.length], width: 1.5, spanGaps: true,
      scale: scale || "y", points: { show: false } }, Dashed(dashed ? DASHES.dash : undefined));
  }

  // A column for a logarithmic axis: magnitudes, none more than 30 decades
  // below the largest (a minority density at 20 K can be 1e-300 cm⁻³, which
  // would leave nothing else to see).
  const LOG_DECADES = 30;
  function Positive(column, decades) {
    const magnitudes = column.map((v) => (v === null || !(Math.abs(v) > 0) ? null : Math.abs(v)));
    const largest = Math.max(0, ...magnitudes.filter((v) => v !== null));
    const floor = largest / Math.pow(10, decades || LOG_DECADES);
    return magnitudes.map((v) => (v === null || v < floor ? null : v));
  }

  // The dashes of the lab window's lines (LabLineStyles.h).
  const DASHES = { dash: [6, 4], dot: [2, 3], dashDot: [8, 3, 2, 3], dashDotDot: [8, 3, 2, 3, 2, 3] };
  function Styled(label, stroke, dash, width) {
    return Object.assign({ label, stroke, width, spanGaps: true, scale: "y", points: { show: false } },
      Dashed(DASHES[dash]));
  }

  // A series' dash in CSS pixels (cssDash: its legend sample, the exports)
  // and in the canvas' device pixels (dash: uPlot strokes its lines with the
  // dash as given, though it scales their width by the pixel ratio).
  function Dashed(cssDash) {
    const ratio = window.devicePixelRatio || 1;
    return { cssDash, dash: cssDash && cssDash.map((d) => d * ratio) };
  }

  // The numerical current at zero bias is the solver's rounding (1e-25 A
  // beside milliamperes), not a current: on a log axis it is left out, as
  // is anything 12 decades below the sweep's largest current.
  const NUMERIC_CURRENT_DECADES = 12;

  // A line of the C–V and I–V views as the desktop draws it (the module's
  // page.lines): dashed instead where `dashed` (the depletion sweep beside
  // the numerical one).
  function Line(name, label, dashed) {
    const line = page.lines[name];
    return Styled(label, line.colour, dashed ? "dash" : line.dash, line.width);
  }

  // A band or profile view as the lab window draws it, from the module's
  // description (LabPanelJson.h): its lines, the vertical lines, the shaded
  // metal, the notes and the x axis' ticks; `labels` name the series the
  // description leaves unnamed (the aligned profiles have no legend in the
  // window, the page's legend reads their values out); `extra` the
  // numerical model's {parts, series} drawn over them. The depletion
  // model's lines give way where the numerical model alone is chosen.
  function PanelPlot(panel, labels, extra) {
    const depletion = state.model !== "numeric";
    const kept = (item) => depletion || !item.depletion;
    const parts = [];
    const series = panel.series.map((s, i) => {
      const drawn = kept(s) && !s.keyOnly && s.vertical === null && s.points.x.length > 0;
      parts.push({ x: drawn ? s.points.x : [], ys: [drawn ? s.points.y : []] });
      const label = s.name || (labels && labels[i]) || "";
      const styled = Styled(label, s.colour, s.dash, s.width);
      if (s.markers) styled.points = { show: true, size: 7, fill: s.colour, stroke: s.colour };
      styled.vertical = kept(s) ? s.vertical : null;
      styled.legendShown = s.legend && label !== "" && kept(s) && (drawn || s.keyOnly || styled.vertical !== null);
      return styled;
    });
    const marks = { notes: panel.notes.filter((n) => kept(n) && n.at !== undefined), shade: panel.shade,
      xTicks: panel.xTicks, xRange: panel.xRange };
    return { title: panel.title, x: panel.x, y: panel.y, log: false, marks,
      columns: Merge(parts.concat(extra ? extra.parts : [])), series: series.concat(extra ? extra.series : []) };
  }

  // The band diagram, with the numerical bands and quasi-Fermi levels over
  // the part drawn to scale.
  function BandPlot(answer) {
    const numeric = InSpan(answer.numeric, answer.band);
    const extra = numeric && { parts: [{ x: numeric.x_nm, ys: [numeric.conduction_eV, numeric.valence_eV,
      numeric.fermi_n_eV, numeric.fermi_p_eV] }],
    series: [Line("numeric", Text("SeriesNumericConduction")), Line("numeric", Text("SeriesNumericValence")),
      Line("numericFermiN", Text("SeriesNumericFermiN")), Line("numericFermiP", Text("SeriesNumericFermiP"))] };
    const plot = PanelPlot(answer.bandPanel, null, extra);
    plot.topRoom = BAND_TOP_ROOM;
    // In its corner, as the lab window's: the results lie outside the model.
    plot.corner = answer.outsideModel;
    return plot;
  }
  // Room above the band diagram's lines for the regions' names.
  const BAND_TOP_ROOM = 0.1;

  // The numerical profile over the depletion model's span (the solved length
  // reaches diffusion lengths beyond it), or all of it where that has none.
  function InSpan(numeric, band) {
    if (!numeric) return null;
    const xs = band.equilibrium.x_nm.concat(band.biased.x_nm);
    if (!xs.length) return numeric;
    const low = Math.min(...xs), high = Math.max(...xs);
    const kept = numeric.x_nm.map((x, i) => (x >= low && x <= high ? i : -1)).filter((i) => i >= 0);
    const clipped = {};
    for (const key of Object.keys(numeric)) clipped[key] = kept.map((i) => numeric[key][i]);
    return clipped;
  }

  // The plots of each view: {title, x, y, log, columns, series}.
  function Plots(answer) {
    const band = answer.band;
    const voltage = Number(shown.inputs.voltage_V) || 0;
    const biased = voltage !== 0;
    const stateName = Text(biased ? (voltage > 0 ? "SeriesForward" : "SeriesReverse") : "SeriesEquilibrium");
    // The charge, field and potential as the window draws them, the
    // numerical model's profile over them; the line that says what dashed
    // and solid mean above them.
    const numeric = InSpan(answer.numeric, band), depletion = state.model !== "numeric";
    const keys = ["charge_C_per_cm3", "field_V_per_cm", "potential_V"];
    const profiles = answer.profilePanels.panels.map((panel, i) => PanelPlot(panel,
      [Text("SeriesEquilibrium"), stateName],
      numeric && { parts: [{ x: numeric.x_nm, ys: [numeric[keys[i]]] }],
        series: [Line("numeric", Text("ModelNumeric"))] }));
    profiles[0].key = depletion ? answer.profilePanels.key : "";
    // The densities over the whole solved length: the injected minority carriers' tails.
    const whole = answer.numeric;
    const densities = {
      title: Text("DensitiesTitle"), x: Text("AxisX"), y: Text("AxisDensityLog"), log: true,
      columns: whole ? [whole.x_nm, Positive(whole.electron_per_cm3), Positive(whole.hole_per_cm3)]
        : [[], [], []],
      series: [Series(Text("SeriesElectrons"), 0), Series(Text("SeriesHoles"), 1)],
    };
    const cv = answer.cv, iv = answer.iv, carriers = answer.carriers;
    // The numerical C–V and I–V beside the depletion ones (dashed with
    // "both"), or in their place.
    const sweeps = state.model === "depletion" ? null : answer.numericSweeps;
    const both = state.model === "both";
    const Swept = (columns, series, sweep, values, label) => {
      const parts = depletion ? [{ x: columns[0], ys: columns.slice(1) }] : [];
      const all = depletion ? series.slice() : [];
      if (sweep) {
        parts.push({ x: sweep.voltage_V, ys: [values(sweep)] });
        all.push(Line("numeric", label + " " + Text("ModelNumeric")));
      }
      return { columns: parts.length ? Merge(parts) : [[]], series: all };
    };
    const inverseT = carriers.temperature_K.map((t) => 1000 / t).reverse();
    const rev = (c) => c.slice().reverse();
    return {
      band: [BandPlot(answer)],
      densities: [densities],
      profiles,
      cv: [Object.assign({ title: Text("CvTitle"), x: Text("AxisVoltage"), y: Text("AxisCapacitance"), log: false }, Swept([cv.voltage_V, cv.capacitance_pF], [Line("sweep", "C", both)], sweeps && sweeps.cv,
          (s) => s.capacitance_pF, "C")),
      Object.assign({ title: Text("InverseCvTitle"), x: Text("AxisVoltage"), y: Text("AxisInverseCapacitanceSquared"), log: false }, Swept([cv.voltage_V, cv.inverse_capacitance_squared_per_pF2], [Line("sweep", "1/C²", both)],
          sweeps && sweeps.cv, (s) => s.capacitance_pF.map((c) => (c > 0 ? 1 / (c * c) : null)), "1/C²"))],
      iv: [Object.assign({ title: Text("IvLinearTitle"), x: Text("AxisVoltage"), y: Text("AxisCurrent"), log: false }, Swept([iv.voltage_V, iv.current_A], [Line("sweep", "I", both)], sweeps && sweeps.iv, (s) => s.current_A, "I")),
      Object.assign({ title: Text("IvLogTitle"), x: Text("AxisVoltage"), y: Text("AxisCurrentMagnitude"), log: true }, Swept([iv.voltage_V, Positive(iv.current_A), Positive(iv.diffusion_current_A),
          Positive(iv.recombination_current_A), Positive(iv.ideal_current_A)],
        [Line("sweep", "|I|", both), Line("diffusion", Text("SeriesDiffusion")),
          Line("recombination", Text("SeriesRecombination")), Line("ideal", Text("SeriesIdeal"))],
        sweeps && sweeps.iv, (s) => Positive(s.current_A, NUMERIC_CURRENT_DECADES), "|I|"))],
      carriers: [{ title: Text("CarriersTitle").replace("%1", ""), x: Text("AxisInverseTemperature"),
        y: Text("AxisDensity"), log: true,
        columns: [inverseT, Positive(rev(carriers.electron_per_cm3)), Positive(rev(carriers.hole_per_cm3)),
          Positive(rev(carriers.intrinsic_per_cm3))],
        series: [Series(Text("SeriesElectrons"), 0), Series(Text("SeriesHoles"), 1),
          Series(Text("SeriesIntrinsic"), 2, true)] }],
    };
  }

  // A logarithmic axis labelled at its decades only: "1e15".
  function DecadeLabels(u, splits) {
    return splits.map((v) => {
      const decade = Math.round(Math.log10(v));
      return Math.abs(Math.log10(v) - decade) < 1e-9 ? "1e" + decade : "";
    });
  }

  // uPlot and the lab's styles stand in the page unused until the lab first
  // opens (web/CMakeLists.txt): the page starts without running or styling
  // them.
  let plotClass = null;
  function PlotClass() {
    if (!plotClass) plotClass = window.DiodelabUplot();
    return plotClass;
  }

  function AdoptStyles() {
    const template = document.getElementById("lab-style");
    if (template) document.head.append(template.content.cloneNode(true));
  }

  // A logarithmic axis ticked at its decades only, at most about
  // DECADE_TICKS of them (a step of several decades over a wide range), each
  // labelled (uPlot's own ticks mark every 1…9 × 10^k, hundreds of ticks and
  // grid lines over the carriers' 30 decades, each drawn at every keystroke;
  // its own label filter assumes a tick at every decade).
  const DECADE_TICKS = 7;
  function DecadeSplits(u, axis, min, max) {
    if (!(min > 0) || !(max >= min)) return [];
    const low = Math.ceil(Math.log10(min) - 1e-9), high = Math.floor(Math.log10(max) + 1e-9);
    const step = Math.max(1, Math.ceil((high - low + 1) / DECADE_TICKS));
    const splits = [];
    for (let decade = low; decade <= high; decade += step) splits.push(Math.pow(10, decade));
    return splits;
  }

  // uPlot's legend marks a series by a box of its colour alone; a stretch
  // of the line itself, in the series' own colour, width and dash, tells
  // the dash-dotted E_Fn from the dotted E_Fp and the dashed equilibrium
  // from the solid bias.
  const SVG = "http://www.w3.org/2000/svg";
  const SAMPLE = { width: 28, height: 10 };
  function SvgElement(tag, attributes) {
    const element = document.createElementNS(SVG, tag);
    // Not a destructuring for–of with a bare statement: emscripten's
    // minifier wrote this one as "for(;of …)", which does not parse.
    Object.keys(attributes).forEach((name) => element.setAttribute(name, attributes[name]));
    return element;
  }

  function LineSample(series) {
    const middle = SAMPLE.height / 2;
    const line = SvgElement("line", Object.assign({ x1: 0, y1: middle, x2: SAMPLE.width, y2: middle,
      stroke: series.stroke, "stroke-width": series.width }, series.cssDash ? { "stroke-dasharray": series.cssDash.join(" ") } : {}));
    const svg = SvgElement("svg", { width: SAMPLE.width, height: SAMPLE.height, "aria-hidden": "true" });
    svg.append(line);
    return svg;
  }

  // Each series' legend marker (after the x's row) as its line sample.
  function MarkLegend(chart, series) {
    const markers = chart.root.querySelectorAll(".u-legend .u-series .u-marker");
    const first = markers.length - series.length;
    series.forEach((s, i) => markers[first + i].replaceChildren(LineSample(s)));
  }

  function PlotWidth(container) {
    return Math.max(260, Math.floor(container.clientWidth - 14));
  }

  // What a band or profile view draws besides its series' lines, on the
  // plot's canvas: the metal's filled states under the lines, the vertical
  // lines and the notes over them (the window's chart view's items).
  function Scaled(u, size) {
    return size * (window.devicePixelRatio || 1);
  }

  function ClipToPlot(u) {
    const { left, top, width, height } = u.bbox;
    u.ctx.save();
    u.ctx.beginPath();
    u.ctx.rect(left, top, width, height);
    u.ctx.clip();
  }

  function DrawShade(u, plot) {
    const shade = plot.marks && plot.marks.shade;
    if (!shade) return;
    ClipToPlot(u);
    const x0 = u.valToPos(shade.x[0], "x", true), x1 = u.valToPos(shade.x[1], "x", true);
    const y0 = u.valToPos(shade.y[0], "y", true), y1 = u.valToPos(shade.y[1], "y", true);
    u.ctx.fillStyle = shade.colour;
    u.ctx.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
    u.ctx.restore();
  }

  // The lines a plot draws, in canvas pixels: each series' points (a
  // vertical line from the plot's top to its bottom).
  function DrawnLines(u, plot) {
    const { top, height } = u.bbox;
    const xs = u.data[0], lines = [];
    plot.series.forEach((series, i) => {
      if (series.vertical !== null && series.vertical !== undefined) {
        const x = u.valToPos(series.vertical, "x", true);
        lines.push([x, top, x, top + height]);
        return;
      }
      const ys = u.data[i + 1], line = [];
      const log = plot.log;
      for (let j = 0; j < xs.length; ++j)
        if (ys[j] !== null && ys[j] !== undefined && (!log || ys[j] > 0))
          line.push(u.valToPos(xs[j], "x", true), u.valToPos(ys[j], "y", true));
      if (line.length) lines.push(line);
    });
    return lines;
  }

  // The module's label placer (DiodelabPlaceLabels, the lab window's
  // PlaceLabel): each label {x, y, width, height} beside its anchor, clear of
  // the boxes taken and of the lines; the boxes [left, top, width, height].
  function PlaceLabels(box, taken, labels, lines) {
    const numbers = [box.left, box.top, box.width, box.height, taken.length].concat(...taken, labels.length,
      ...labels.map((l) => [l.x, l.y, l.width, l.height]), lines.length);
    for (const line of lines) numbers.push(line.length / 2, ...line);
    const bytes = numbers.length * 8;
    const at = Module._malloc(bytes);
    try {
      HEAPF64.set(numbers, at / 8);
      const placed = Module._DiodelabPlaceLabels(at) / 8;
      return labels.map((l, i) => Array.from(HEAPF64.subarray(placed + 4 * i, placed + 4 * i + 4)));
    } finally {
      Module._free(at);
    }
  }

  // A text broken into lines no wider than `width` (at spaces, or anywhere
  // in a word that alone is wider).
  function BrokenLines(ctx, text, width) {
    const lines = [];
    let line = "";
    const Add = (piece) => {
      if (line && ctx.measureText(line + piece).width > width) {
        lines.push(line.trimEnd());
        line = piece.trimStart();
      } else line += piece;
    };
    text.split(" ").forEach((word, i) => {
      if (ctx.measureText(word).width <= width) Add((i ? " " : "") + word);
      else Array.from((i ? " " : "") + word).forEach(Add);
    });
    if (line) lines.push(line);
    return lines;
  }

  // The notes of a plot as the lab window sets them: the regions' names
  // along the top where each has room after the one before it, a centred
  // note in the middle, the note that the results lie outside the model in
  // the bottom left corner, broken to the plot's width; then the notes
  // beside a point, placed by the module's placer clear of those and of the
  // lines. Each {text, colour, font, lines, box} in canvas pixels.
  function NoteLayout(u, plot) {
    const { left, top, width, height } = u.bbox;
    const ctx = u.ctx;
    const size = Scaled(u, 12), lineHeight = Math.round(size * 1.25);
    const FontOf = (scale) => size * scale + "px sans-serif";
    const drawn = [], beside = [];
    let topEnd = -Infinity;
    const Keep = (note, font, lines, box, backed) =>
      drawn.push({ text: note.text, colour: note.colour, font, lines, box, backed: Boolean(backed) });
    ctx.font = FontOf(1);
    for (const note of plot.marks.notes) {
      if (!note.text) continue;
      // A note longer than a narrow plot is wide is set smaller to fit.
      const fit = Math.max(0.65, Math.min(1, (width - Scaled(u, 4)) / ctx.measureText(note.text).width));
      const font = FontOf(note.kind === "beside" ? fit : 1);
      ctx.font = font;
      const textWidth = ctx.measureText(note.text).width;
      if (note.kind === "whole") {
        const lines = BrokenLines(ctx, note.text, width - Scaled(u, 8));
        const w = Math.max(...lines.map((l) => ctx.measureText(l).width)), h = lines.length * lineHeight;
        Keep(note, font, lines, [left + (width - w) / 2, top + (height - h) / 2, w, h]);
      } else if (note.kind === "top" && note.at) {
        const x = Math.min(Math.max(u.valToPos(note.at[0], "x", true) - textWidth / 2, left),
          Math.max(left, left + width - textWidth));
        if (x < topEnd + Scaled(u, 6)) continue;
        topEnd = x + textWidth;
        Keep(note, font, [note.text], [x, top + Scaled(u, 2), textWidth, lineHeight]);
      } else if (note.at) {
        beside.push({ note, font, x: u.valToPos(note.at[0], "x", true), y: u.valToPos(note.at[1], "y", true),
          width: textWidth, height: lineHeight });
      }
    }
    if (plot.corner) {
      ctx.font = FontOf(1);
      const lines = BrokenLines(ctx, plot.corner, width - Scaled(u, 8));
      const w = Math.max(...lines.map((l) => ctx.measureText(l).width)), h = lines.length * lineHeight;
      // On a pale backing: on a phone it spans the plot, over its lines.
      Keep({ text: plot.corner, colour: CORNER_COLOUR }, FontOf(1), lines,
        [left + Scaled(u, 4), top + height - h - Scaled(u, 2), w, h], true);
    }
    if (beside.length) {
      const boxes = PlaceLabels(u.bbox, drawn.map((n) => n.box), beside, DrawnLines(u, plot));
      beside.forEach((b, i) => Keep(b.note, b.font, [b.note.text], boxes[i]));
    }
    return drawn;
  }
  // The lab window's colour of the note that the results lie outside the model.
  const CORNER_COLOUR = "#b06000";

  function DrawMarks(u, plot) {
    if (!plot.marks) return;
    const { top, height } = u.bbox;
    const ctx = u.ctx;
    ClipToPlot(u);
    for (const series of plot.series) {
      if (series.vertical === null || series.vertical === undefined) continue;
      const x = u.valToPos(series.vertical, "x", true);
      ctx.beginPath();
      ctx.strokeStyle = series.stroke;
      ctx.lineWidth = Scaled(u, series.width);
      ctx.setLineDash((series.cssDash || []).map((d) => Scaled(u, d)));
      ctx.moveTo(x, top);
      ctx.lineTo(x, top + height);
      ctx.stroke();
    }
    ctx.setLineDash([]);
    ctx.restore();
    ctx.save();
    ctx.textBaseline = "middle";
    ctx.textAlign = "left";
    const notes = NoteLayout(u, plot);
    for (const note of notes) {
      if (note.backed) {
        ctx.fillStyle = "rgba(255, 255, 255, 0.85)";
        ctx.fillRect(note.box[0], note.box[1], note.box[2], note.box[3]);
      }
      ctx.font = note.font;
      ctx.fillStyle = note.colour;
      const lineHeight = note.box[3] / note.lines.length;
      note.lines.forEach((line, i) => ctx.fillText(line, note.box[0], note.box[1] + lineHeight * (i + 0.5)));
    }
    ctx.restore();
    // For the page's test read-out: in CSS pixels.
    const ratio = window.devicePixelRatio || 1;
    const css = (box) => box.map((v) => v / ratio);
    plot.drawnNotes = notes.map((n) => ({ text: n.text, box: css(n.box) }));
    plot.plotBox = css([u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height]);
  }

  // The y range of a view drawn as the window draws it: the lines' ends with
  // a small margin, and room above for the regions' names.
  function HuggingRange(plot, min, max) {
    if (!(max > min)) return [min - 1, max + 1];
    const margin = 0.04 * (max - min);
    return [min - margin, max + margin + (plot.topRoom || 0) * (max - min)];
  }

  // Only the series that draw something or stand for a line style in the
  // legend keep their legend rows.
  function ShowLegendRows(chart, series) {
    const rows = chart.root.querySelectorAll(".u-legend .u-series");
    const first = rows.length - series.length;
    series.forEach((s, i) => {
      const row = rows[first + i];
      row.style.display = s.legendShown === false ? "none" : "";
      const label = row.querySelector(".u-label");
      if (label && label.textContent !== s.label) label.textContent = s.label;
    });
  }

  function PlotOptions(plot, holder, box) {
    const marked = Boolean(plot.marks);
    const ticks = marked && plot.marks.xTicks.length > 0;
    return {
      width: PlotWidth(box), height: 260,
      scales: { x: Object.assign({ time: false }, marked ? { range: (u, min, max) =>
        (holder.plot.marks.xRange || (max > min ? [min, max] : [min - 1, max + 1])) } : {}),
      y: plot.log ? { distr: 3 } : marked ? { range: (u, min, max) => HuggingRange(holder.plot, min, max) } : {} },
      axes: [Object.assign({ label: plot.x }, ticks ? {
        splits: () => holder.plot.marks.xTicks.map((t) => t[0]),
        values: (u, splits) => splits.map((v) => (holder.plot.marks.xTicks.find((t) => t[0] === v) || [0, ""])[1]),
      } : {}), { label: plot.y, size: 70, values: plot.log ? DecadeLabels : undefined,
        splits: plot.log ? DecadeSplits : undefined, filter: plot.log ? (u, splits) => splits : undefined }],
      series: [{ label: plot.x || Text("AxisX") }, ...plot.series],
      // No box: each marker holds its line sample (MarkLegend).
      legend: { live: true, markers: { width: 0, fill: "transparent" } },
      cursor: { drag: { x: false, y: false } },
      hooks: marked ? { drawAxes: [(u) => DrawShade(u, holder.plot)], draw: [(u) => DrawMarks(u, holder.plot)] } : {},
    };
  }

  function DrawView() {
    const container = root.querySelector(".lab-plots");
    const plots = Plots(shown)[view];
    // A plot is made anew when its series change (colours, dashes, which
    // are drawn) or its x axis is ticked otherwise; the names and the
    // notes' texts change with the numbers.
    const signature = view + JSON.stringify(plots.map((p) => [p.marks ? p.marks.xTicks.length > 0 : null,
      p.series.map((s) => [p.marks ? "" : s.label, s.stroke, s.dash, s.width, s.vertical === undefined])]));
    if (charts.length !== plots.length || charts.view !== signature) {
      while (charts.length) charts.pop().destroy();
      container.replaceChildren();
      charts.view = signature;
      // Every box first, so that each plot takes its own box's width.
      const boxes = plots.map((plot) => Make("figure", { class: "lab-plot" }, Make("h3", { text: plot.title }),
        Make("p", { class: "lab-plot-key", text: plot.key || "" })));
      container.append(...boxes);
      plots.forEach((plot, i) => {
        const box = boxes[i];
        const holder = { plot };
        const chart = new (PlotClass())(PlotOptions(plot, holder, box), plot.columns, box);
        chart.holder = holder;
        chart.title = plot.title;
        MarkLegend(chart, plot.series);
        ShowLegendRows(chart, plot.series);
        charts.push(chart);
      });
    } else {
      plots.forEach((plot, i) => {
        const box = charts[i].root.parentNode;
        box.querySelector("h3").textContent = plot.title;
        box.querySelector(".lab-plot-key").textContent = plot.key || "";
        charts[i].holder.plot = plot;
        charts[i].title = plot.title;
        ShowLegendRows(charts[i], plot.series);
        charts[i].setData(plot.columns);
      });
    }
    for (const button of root.querySelectorAll(".lab-tabs button"))
      button.setAttribute("aria-selected", String(button.dataset.view === view));
    ShowStale(staleReason);
  }

  // ---- exports --------------------------------------------------------------

  function Download(name, type, content) {
    const blob = content instanceof Blob ? content : new Blob([content], { type });
    const link = Make("a", { href: URL.createObjectURL(blob), download: name });
    root.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    lastExport = { name, blob };
  }
  let lastExport = null;

  // What a plot's legend shows: the line that says what dashed and solid
  // mean, and each series that stands in the legend, as a sample of its line.
  function LegendOf(chart) {
    const plot = chart.holder.plot;
    return { key: plot.key || "", items: plot.series.filter((s) => s.legendShown !== false && s.label) };
  }

  // A legend's samples laid out in rows `width` wide: each {x, row, item},
  // and the count of rows (`measure` gives a label's width).
  function LegendRows(items, width, measure, gap, sample) {
    let x = 0, row = 0;
    const placed = items.map((item) => {
      const w = sample + gap / 2 + measure(item.label);
      if (x > 0 && x + w > width) {
        x = 0;
        ++row;
      }
      const at = { x, row, item };
      x += w + gap;
      return at;
    });
    return { placed, rows: items.length ? row + 1 : 0 };
  }

  // The current view's plots one below the other, each with its legend, as a canvas.
  function PlotCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const line = Math.round(18 * ratio), gap = 14 * ratio, margin = 8 * ratio;
    const out = document.createElement("canvas");
    const context = out.getContext("2d");
    const font = 12 * ratio + "px sans-serif";
    context.font = font;
    const legends = charts.map((chart) => {
      const legend = LegendOf(chart);
      const laid = LegendRows(legend.items, chart.ctx.canvas.width - 2 * margin,
        (text) => context.measureText(text).width, gap, SAMPLE.width * ratio);
      return Object.assign(laid, { key: legend.key, height: (laid.rows + (legend.key ? 1 : 0)) * line +
        (laid.rows || legend.key ? margin : 0) });
    });
    out.width = Math.max(...charts.map((c) => c.ctx.canvas.width));
    out.height = charts.reduce((sum, c, i) => sum + c.ctx.canvas.height + legends[i].height, 0);
    context.fillStyle = "#fff";
    context.fillRect(0, 0, out.width, out.height);
    let y = 0;
    charts.forEach((chart, i) => {
      const canvas = chart.ctx.canvas, legend = legends[i];
      context.drawImage(canvas, 0, y);
      y += canvas.height;
      context.font = font;
      context.textBaseline = "middle";
      context.fillStyle = "#000";
      if (legend.key) {
        context.fillText(legend.key, margin, y + line / 2);
        y += line;
      }
      legend.placed.forEach((at) => {
        const x = at.x, item = at.item, middle = y + at.row * line + line / 2;
        context.beginPath();
        context.strokeStyle = item.stroke;
        context.lineWidth = item.width * ratio;
        context.setLineDash((item.cssDash || []).map((d) => d * ratio));
        context.moveTo(margin + x, middle);
        context.lineTo(margin + x + SAMPLE.width * ratio, middle);
        context.stroke();
        context.setLineDash([]);
        context.fillStyle = "#000";
        context.fillText(item.label, margin + x + SAMPLE.width * ratio + gap / 2, middle);
      });
      y += legend.height - (legend.key ? line : 0);
    });
    return out;
  }

  function Escape(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
  }

  // The current view's plots as SVG: frame, series as paths (a vertical
  // line as one from the bottom to the top), the metal's shading, the
  // notes, titles, axis texts and the ends of each axis or its own ticks.
  function PlotSvg() {
    const width = 640, height = 300, left = 80, right = 16, top = 28, bottom = 44;
    const text = (x, y, size, content, extra) => '<text x="' + x.toFixed(2) + '" y="' + y.toFixed(2) +
      '" font-size="' + size + '"' + (extra || "") + ">" + Escape(content) + "</text>";
    let y0 = 0;
    let body = "";
    // Texts measured in the font a viewer is likely to set them in.
    const measurer = document.createElement("canvas").getContext("2d");
    const TextWidth = (content, size) => {
      measurer.font = (size || 11) + "px sans-serif";
      return measurer.measureText(content).width;
    };
    for (const chart of charts) {
      const plot = chart.holder.plot, marks = plot.marks;
      const plotW = width - left - right, plotH = height - top - bottom;
      const xs = chart.data[0];
      const sx = chart.scales.x, sy = chart.scales.y;
      const log = sy.distr === 3;
      const fy = (v) => (log ? Math.log10(v) : v);
      const px = (x) => left + ((x - sx.min) / (sx.max - sx.min)) * plotW;
      const py = (v) => y0 + top + plotH - ((fy(v) - fy(sy.min)) / (fy(sy.max) - fy(sy.min))) * plotH;
      const clamp = (v, low, high) => Math.min(high, Math.max(low, v));
      body += '<rect x="' + left + '" y="' + (y0 + top) + '" width="' + plotW + '" height="' + plotH +
        '" fill="none" stroke="#000"/>';
      if (marks && marks.shade) {
        const sh = marks.shade;
        const xa = clamp(px(sh.x[0]), left, left + plotW), xb = clamp(px(sh.x[1]), left, left + plotW);
        const ya = clamp(py(sh.y[0]), y0 + top, y0 + top + plotH), yb = clamp(py(sh.y[1]), y0 + top, y0 + top + plotH);
        body += '<rect x="' + Math.min(xa, xb).toFixed(2) + '" y="' + Math.min(ya, yb).toFixed(2) + '" width="' +
          Math.abs(xb - xa).toFixed(2) + '" height="' + Math.abs(yb - ya).toFixed(2) + '" fill="' + sh.colour + '"/>';
      }
      body += text(left, y0 + 18, 14, chart.title);
      body += text(left + plotW / 2, y0 + height - 8, 12, chart.axes[0].label, ' text-anchor="middle"');
      body += text(14, y0 + top + plotH / 2, 12, chart.axes[1].label, ' transform="rotate(-90 14 ' +
        (y0 + top + plotH / 2) + ')" text-anchor="middle"');
      const xTicks = marks && marks.xTicks.length ? marks.xTicks : [[sx.min, sx.min.toPrecision(4)],
        [sx.max, sx.max.toPrecision(4)]];
      for (const [x, label] of xTicks)
        body += text(px(x), y0 + top + plotH + 16, 11, label, ' text-anchor="middle"');
      body += text(left - 4, y0 + top + plotH, 11, sy.min.toPrecision(4), ' text-anchor="end"') +
        text(left - 4, y0 + top + 10, 11, sy.max.toPrecision(4), ' text-anchor="end"');
      const lines = [];
      plot.series.forEach((series, i) => {
        let path = "";
        if (series.vertical !== null && series.vertical !== undefined) {
          if (series.vertical >= sx.min && series.vertical <= sx.max) {
            path = "M" + px(series.vertical).toFixed(2) + " " + (y0 + top + plotH) + " L" +
              px(series.vertical).toFixed(2) + " " + (y0 + top);
            lines.push([px(series.vertical), y0 + top + plotH, px(series.vertical), y0 + top]);
          }
        } else {
          let pen = "M";
          const line = [];
          chart.data[i + 1].forEach((v, j) => {
            if (v === null || v === undefined || (log && !(v > 0)) || v < sy.min || v > sy.max) return;
            path += pen + px(xs[j]).toFixed(2) + " " + py(v).toFixed(2) + " ";
            line.push(px(xs[j]), py(v));
            pen = "L";
          });
          if (line.length) lines.push(line);
        }
        if (path)
          body += '<path d="' + path.trim() + '" fill="none" stroke="' + series.stroke + '" stroke-width="' +
            series.width + '"' + (series.cssDash ? ' stroke-dasharray="' + series.cssDash.join(" ") + '"' : "") +
            "><title>" + Escape(series.label) + "</title></path>";
      });
      // The notes as on the page: the corner note broken to the plot's
      // width, the notes beside a point placed by the module's placer.
      const taken = [], beside = [], noteHeight = 14;
      if (plot.corner) {
        measurer.font = "10px sans-serif";
        const broken = BrokenLines(measurer, plot.corner, plotW - 8);
        const h = broken.length * 13;
        broken.forEach((l, i) => {
          body += text(left + 4, y0 + top + plotH - h + 13 * i + 9, 10, l, ' fill="' + CORNER_COLOUR + '"');
        });
        taken.push([left + 4, y0 + top + plotH - h - 2, Math.max(...broken.map((l) => TextWidth(l, 10))), h]);
      }
      for (const note of marks ? marks.notes : []) {
        if (!note.text) continue;
        const w = TextWidth(note.text);
        if (note.kind === "beside") {
          if (note.at) beside.push({ note, x: px(note.at[0]), y: py(note.at[1]), width: w, height: noteHeight });
          continue;
        }
        const at = note.kind === "whole" ? [left + plotW / 2, y0 + top + plotH / 2] : note.at &&
          [px(note.at[0]), y0 + top + 12];
        if (!at) continue;
        body += text(at[0], at[1], 11, note.text, ' fill="' + note.colour + '" text-anchor="middle"');
        taken.push([at[0] - w / 2, at[1] - 10, w, noteHeight]);
      }
      if (beside.length)
        PlaceLabels({ left, top: y0 + top, width: plotW, height: plotH }, taken, beside, lines).forEach((box, i) => {
          body += text(box[0], box[1] + 11, 11, beside[i].note.text, ' fill="' + beside[i].note.colour + '"');
        });
      y0 += height;
      // The legend below the plot: the line that says what dashed and solid
      // mean, then a sample of each series' line and its name.
      const legend = LegendOf(chart), line = 18;
      if (legend.key) {
        body += text(left, y0 + line / 2 + 4, 11, legend.key);
        y0 += line;
      }
      const laid = LegendRows(legend.items, width - left - right, TextWidth, 14, SAMPLE.width);
      laid.placed.forEach((at) => {
        const x = left + at.x, middle = y0 + at.row * line + line / 2, item = at.item;
        body += '<g><line x1="' + x + '" y1="' + middle + '" x2="' + (x + SAMPLE.width) + '" y2="' + middle +
          '" stroke="' + item.stroke + '" stroke-width="' + item.width + '"' +
          (item.cssDash ? ' stroke-dasharray="' + item.cssDash.join(" ") + '"' : "") + "/>" +
          text(x + SAMPLE.width + 7, middle + 4, 11, item.label) + "</g>";
      });
      y0 += laid.rows * line + (laid.rows || legend.key ? 8 : 0);
    }
    return '<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="' + width +
      '" height="' + y0 + '" viewBox="0 0 ' + width + " " + y0 + '"><rect width="100%" height="100%" fill="#fff"/>' +
      body + "</svg>\n";
  }

  // The data of the current view as the command-line tool's CSV: the
  // numerical profile (--profile) for the densities; the numerical C–V and
  // I–V (--model numeric|both --cv|--iv) with the numerical model.
  function ViewCsv() {
    const junction = Kind().junction, inputs = JSON.stringify(shown.inputs);
    if (view === "densities")
      return Module.ccall("DiodelabLabNumeric", "string", ["string", "string", "number", "number"],
        [junction, inputs, 1, 1]);
    if (state.model !== "depletion" && (view === "cv" || view === "iv"))
      return Module.ccall("DiodelabLabNumericSweepCsv", "string", ["string", "string", "number", "number", "number"],
        [junction, inputs, view === "iv" ? 1 : 0, state.model === "both" ? 1 : 0, 1]);
    return Module.ccall("DiodelabLabCsv", "string", ["string", "string", "string"], [junction, inputs, view]);
  }

  // A preset read and written by the desktop lab's own code (LabPreset.h):
  // its text in the desktop's format, or an Error naming the refused key.
  function DesktopPreset(text) {
    const written = Module.ccall("DiodelabLabPreset", "string", ["string"], [text]);
    const error = JSON.parse(written).error;
    if (error !== undefined) throw new Error(error);
    return written;
  }

  // The inputs as the desktop lab's preset: numbers as JSON numbers, so that
  // each reads back as the same double.
  function PresetJson() {
    const kind = Kind();
    const preset = { format: "diodelab-lab-preset", version: 1, junction: kind.junction, type: kind.type || "n",
      material: state.material, metal: state.metal };
    const { inputs } = Gather();
    for (const field of page.fields) {
      if (field.key === "barrier" || field.key === "potential_V") continue;
      if (field.key in inputs) preset[field.key] = inputs[field.key];
    }
    if (state.override && "potential_V" in inputs) preset.built_in_potential_V = inputs.potential_V;
    preset.barrier = state.barrier === "given" && typeof inputs.barrier === "number" ? inputs.barrier : state.barrier === "given" ? "measured" : state.barrier;
    preset.ionisation = state.ionisation;
    preset.recombination = state.recombination;
    preset.cv_range_V = [-5, 0.5, 0.05];
    preset.iv_range_V = [-0.5, 0.8, 0.01];
    return DesktopPreset(JSON.stringify(preset));
  }

  function OpenPreset(text) {
    const preset = JSON.parse(DesktopPreset(text));
    state.kind = preset.junction === "pn" ? "pn" : preset.type === "p" ? "schottkyP" : "schottkyN";
    if (preset.material) state.material = preset.material;
    if (preset.metal) state.metal = preset.metal;
    if (typeof preset.barrier === "number") {
      state.barrier = "given";
      SetField("barrier", preset.barrier);
    } else if (preset.barrier) {
      state.barrier = preset.barrier;
    }
    if (preset.ionisation) state.ionisation = preset.ionisation;
    if (typeof preset.recombination === "boolean") state.recombination = preset.recombination;
    state.override = typeof preset.built_in_potential_V === "number";
    if (state.override) SetField("potential_V", preset.built_in_potential_V);
    for (const field of page.fields)
      if (typeof preset[field.key] === "number" && field.key !== "barrier") SetField(field.key, preset[field.key]);
    ShowState();
    Update();
  }

  function SetField(key, value) {
    const row = root.querySelector('.lab-row[data-key="' + key + '"]');
    row.querySelector("input[type=text]").value = FieldText(value);
    SyncSlider(row);
  }

  // The inputs as they stand into the page's classic window of their kind
  // (in the classic fields' units, by the module), which then runs; the lab
  // steps aside so that the window shows.
  function SendToClassic() {
    const { inputs, unread } = Gather();
    if (unread.length) return false;
    const sent = JSON.parse(Module.ccall("DiodelabLabClassic", "string", ["string", "string"],
      [Kind().junction, JSON.stringify(inputs)]));
    if (sent.refused) return false;
    Close();
    root.querySelector(".lab-status").textContent = Text(sent.kind === "pn" ? "StatusSentPn" : "StatusSentSchottky");
    Module.diodelabSendToClassic(sent);
    return true;
  }

  // ---- building the page -----------------------------------------------------

  function SliderValue(field, value) {
    const scaled = field.scale === "log" ? Math.log10(value) : value;
    return Math.round(((scaled - field.from) / (field.to - field.from)) * field.steps);
  }

  function SyncSlider(row) {
    const slider = row.querySelector("input[type=range]");
    if (!slider) return;
    const field = page.fields.find((f) => f.key === row.dataset.key);
    const read = ReadField(row.querySelector("input[type=text]").value);
    if (read.value !== undefined && (field.scale !== "log" || read.value > 0))
      slider.value = SliderValue(field, read.value);
  }

  function FieldRow(field) {
    const id = "lab-" + field.name;
    const text = Make("input", { type: "text", id, inputmode: "decimal", autocomplete: "off", spellcheck: "false",
      "aria-describedby": id + "-reason" });
    text.value = FieldText(field.default);
    const row = Make("div", { class: "lab-row", "data-key": field.key, "data-uses": "" },
      Make("label", { for: id, "data-text": field.caption }), text, Make("span", { class: "unit", text: field.unit }));
    if (field.scale !== "none") {
      const slider = Make("input", { type: "range", min: 0, max: field.steps, step: 1, id: id + "-slider",
        "data-label": field.caption });
      slider.addEventListener("input", () => {
        const scaled = field.from + (Number(slider.value) / field.steps) * (field.to - field.from);
        const value = field.scale === "log" ? Number(Math.pow(10, scaled).toPrecision(3)) : Number(scaled.toPrecision(6));
        text.value = FieldText(value);
        Update();
      });
      row.append(slider);
    }
    row.append(Make("span", { class: "reason", id: id + "-reason", role: "status" }));
    text.addEventListener("input", () => {
      SyncSlider(row);
      Update();
    });
    return row;
  }

  function Choice(key, caption, options, onChange) {
    const id = "lab-" + key;
    const select = Make("select", { id });
    select.addEventListener("change", () => {
      onChange(select.value);
      Update();
    });
    select.dataset.options = JSON.stringify(options);
    return Make("div", { class: "lab-row", "data-key": key }, Make("label", { for: id, "data-text": caption }), select,
      Make("span", { class: "unit" }), Make("span", { class: "reason", id: id + "-reason", role: "status" }));
  }

  function FillChoice(key, options, selected) {
    const select = root.querySelector("#lab-" + key);
    select.replaceChildren(...options.map((o) => {
      const option = Make("option", { value: o.value, text: o.text });
      option.selected = o.value === selected;
      return option;
    }));
  }

  // Texts in the page's language and the choices as the state has them.
  function ShowState() {
    root.setAttribute("lang", language);
    for (const element of root.querySelectorAll("[data-text]")) element.textContent = Text(element.dataset.text);
    for (const element of root.querySelectorAll("[data-label]"))
      element.setAttribute("aria-label", Text(element.dataset.label));
    const names = (list) => list.map((m) => ({ value: m.key, text: m.key + " " + m[language] }));
    FillChoice("kind", KINDS.map((k) => ({ value: k.id, text: Text(k.caption) })), state.kind);
    FillChoice("material", names(page.materials), state.material);
    FillChoice("metal", names(page.metals), state.metal);
    FillChoice("barrier_model", [["measured", "BarrierMeasured"], ["mott", "BarrierMott"], ["given", "BarrierGiven"]]
      .map(([value, text]) => ({ value, text: Text(text) })), state.barrier);
    FillChoice("ionisation", [["full", "IonisationFull"], ["incomplete", "IonisationIncomplete"]]
      .map(([value, text]) => ({ value, text: Text(text) })), state.ionisation);
    FillChoice("model", [["depletion", "ModelDepletion"], ["numeric", "ModelNumeric"], ["both", "ModelBoth"]]
      .map(([value, text]) => ({ value, text: Text(text) })), state.model);
    root.querySelector("#lab-recombination").checked = state.recombination;
    root.querySelector("#lab-override").checked = state.override;
    root.querySelector("#lab-more-digits").checked = state.moreDigits;
    root.querySelector("#lab-language").value = language;
    charts.view = null; // titles and legends anew
  }

  function Build() {
    AdoptStyles();
    page = JSON.parse(Module.ccall("DiodelabLabPage", "string", [], []));
    try {
      language = localStorage.getItem(STORE) === "en" ? "en" : "ja";
    } catch (e) { /* no storage: Japanese */ }
    const languageSelect = Make("select", { id: "lab-language", "data-label": "MenuLanguage" },
      Make("option", { value: "ja", text: "日本語" }), Make("option", { value: "en", text: "English" }));
    languageSelect.addEventListener("change", () => {
      language = languageSelect.value;
      try {
        localStorage.setItem(STORE, language);
      } catch (e) { /* not remembered */ }
      ShowState();
      Update();
    });
    const inputs = Make("fieldset", {}, Make("legend", { "data-text": "InputsTitle" }),
      Choice("kind", "JunctionLabel", [], (v) => { state.kind = v; }),
      Choice("material", "MaterialLabel", [], (v) => { state.material = v; }),
      Choice("metal", "MetalLabel", [], (v) => { state.metal = v; }));
    const models = Make("fieldset", {}, Make("legend", { "data-text": "ModelsTitle" }),
      Choice("barrier_model", "BarrierModelLabel", [], (v) => { state.barrier = v; }));
    for (const field of page.fields)
      (field.key === "barrier" || field.key === "series_resistance_ohm" ? models : inputs).append(FieldRow(field));
    const override = Make("input", { type: "checkbox", id: "lab-override" });
    override.addEventListener("change", () => { state.override = override.checked; Update(); });
    inputs.insertBefore(Make("label", { class: "lab-check" }, override, Make("span", { "data-text": "PotentialOverride" })),
      inputs.querySelector('.lab-row[data-key="potential_V"]'));
    models.append(Choice("ionisation", "IonisationLabel", [], (v) => { state.ionisation = v; }));
    models.append(Choice("model", "ModelChoiceLabel", [], (v) => { state.model = v; }));
    const recombination = Make("input", { type: "checkbox", id: "lab-recombination" });
    recombination.addEventListener("change", () => { state.recombination = recombination.checked; Update(); });
    models.append(Make("label", { class: "lab-check recombination" }, recombination,
      Make("span", { "data-text": "RecombinationLabel" })));
    const tabs = Make("div", { class: "lab-tabs", role: "tablist" }, ...page.views.concat(["densities"]).map((v) => Make("button", {
      type: "button", role: "tab", "data-view": v, "data-text": VIEW_TABS[v],
      onclick: () => { view = v; DrawView(); } })));
    const presetInput = Make("input", { type: "file", accept: ".json,application/json", hidden: "" });
    presetInput.addEventListener("change", () => {
      const file = presetInput.files[0];
      if (file) file.text().then(OpenPreset).catch((e) => {
        root.querySelector(".lab-status").textContent = Text("StatusFileError").replace("%1", e.message);
      });
    });
    const exports = Make("div", { class: "lab-exports" },
      Make("button", { type: "button", class: "png", onclick: () => PlotCanvas().toBlob((b) =>
        Download("diodelab-" + view + ".png", "image/png", b)) }, "PNG"),
      Make("button", { type: "button", class: "svg", onclick: () =>
        Download("diodelab-" + view + ".svg", "image/svg+xml", PlotSvg()) }, "SVG"),
      Make("button", { type: "button", class: "csv", onclick: () =>
        Download("diodelab-" + view + ".csv", "text/csv", ViewCsv()) }, "CSV"),
      Make("button", { type: "button", class: "classic", "data-text": "SendToClassic", onclick: () => SendToClassic() }),
      Make("button", { type: "button", class: "preset-save", "data-text": "SavePreset",
        onclick: () => Download("diodelab-preset.json", "application/json", PresetJson()) }),
      Make("label", { class: "file preset-open" }, Make("span", { "data-text": "OpenPreset" }), presetInput));
    const results = Make("table", { class: "lab-results" },
      Make("thead", {}, Make("tr")), Make("tbody"));
    // The lab window's 表示 → 結果の桁を増やす: every digit the double holds.
    const moreDigits = Make("input", { type: "checkbox", id: "lab-more-digits" });
    moreDigits.addEventListener("change", () => {
      state.moreDigits = moreDigits.checked;
      if (shown) ShowResults(shown);
    });
    root = Make("section", { id: "lab", role: "dialog", "aria-modal": "true", "aria-labelledby": "lab-title" },
      Make("header", {}, Make("h1", { id: "lab-title", "data-text": "WindowTitle" }), languageSelect,
        Make("button", { type: "button", class: "close", "data-text": "CloseWindow", onclick: () => Close() })),
      Make("div", { class: "lab-body" }, Make("form", { class: "lab-inputs", onsubmit: (e) => e.preventDefault() },
        inputs, models),
      Make("div", { class: "lab-output" }, tabs, Make("div", { class: "lab-plots" }), exports,
        Make("p", { class: "lab-status", role: "status" }), Make("p", { class: "lab-numeric-status", role: "status" }), Make("h2", { "data-text": "ResultsTitle" }),
        Make("label", { class: "lab-check more-digits" }, moreDigits, Make("span", { "data-text": "MoreDigits" })), results,
        Make("details", { open: "" }, Make("summary", { "data-text": "ExplainTitle" }), Make("ol", { class: "lab-explain" })))));
    root.hidden = true;
    document.body.append(root);
    for (const row of root.querySelectorAll(".lab-row[data-key]")) SyncSlider(row);
    addEventListener("resize", () => {
      for (const chart of charts) chart.setSize({ width: PlotWidth(chart.root.parentNode), height: 260 });
    });
  }

  function Open() {
    if (!root) Build();
    root.hidden = false;
    ShowState();
    Update();
    root.querySelector("#lab-kind").focus();
  }

  function Close() {
    if (root) root.hidden = true;
  }

  const timings = {};
  window.diodelabLab = {
    open: () => diodelab.ready.then(Open),
    close: Close,
    timings,
    // The last file the page offered for download: {name, blob}.
    lastExport: () => lastExport,
    // A preset's text read as the Open button reads a file, and the inputs as a preset.
    openPreset: (text) => OpenPreset(text),
    presetJson: () => PresetJson(),
    sendToClassic: () => SendToClassic(),
    // Whether the numerical model's profile for the shown inputs is drawn.
    numericShown: () => Boolean(shown && shown.numeric),
    // The numerical C–V and I–V drawn for the shown inputs: {cv, iv}, or null.
    numericSweeps: () => (shown && shown.numericSweeps) || null,
    // What each plot of the view draws: its series' labels, colours and
    // points (or the x of a vertical line), its notes and shading, and the
    // x axis' tick labels as uPlot drew them.
    // The notes as drawn: {text, box: [left, top, width, height]} beside the
    // plot's box, in CSS pixels; the corner note that the results lie
    // outside the model ("" where they do not); whether the plot is greyed.
    plotted: () => charts.map((chart) => ({ marks: chart.holder.plot.marks || null,
      xTicks: chart.axes[0]._values || null, drawnNotes: chart.holder.plot.drawnNotes || [],
      plotBox: chart.holder.plot.plotBox || null, corner: chart.holder.plot.corner || "",
      stale: Boolean(chart.root.parentNode.querySelector(".lab-stale")),
      series: chart.holder.plot.series.map((s, i) => ({ label: s.label, stroke: s.stroke, vertical: s.vertical,
        dash: s.cssDash || null,
        points: chart.data[0].map((x, j) => [x, chart.data[i + 1][j]]).filter((p) => p[1] !== null) })) })),
    // The inputs as they stand, as diodelab.lab takes them.
    inputs: () => Gather().inputs,
  };

  // For trying the lab before the menu has its item: page.html?lab opens it.
  if (new URLSearchParams(location.search).has("lab")) window.diodelabLab.open();
})();
