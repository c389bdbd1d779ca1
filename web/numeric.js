// The lab's numerical model off the page's thread: the drift–diffusion solve
// (the profile at the operating point, then the C–V and I–V sweeps) runs in
// a Web Worker on a second instance of the page's own WebAssembly module.
// The compiled module is posted to the worker (a WebAssembly.Module is
// structured-cloneable), and the worker's script is built from the source
// text of the functions below as a Blob: no network request, still one file.
// Where a worker cannot be had (no Worker, no compiled module, or a
// Content-Security-Policy that refuses blob: workers) the profile is solved
// on the page's thread after a pause in typing, and the sweeps a bias at a
// time, one bias a turn of the event loop, so that typing meanwhile is
// handled at once and abandons them.
//
// Module.diodelabNumeric.Solve(request, onProfile, onSweeps): request
// {junction, inputs (JSON text), english}; onProfile(answer) with the
// profile's columns and the results table's numerical column ({columns,
// results}) or {refused}; onSweeps(answer) with {cv, iv} or
// {refused}. A newer Solve supersedes the pending one: its results never
// arrive. Cancel() drops the pending solve.
/* global asmLibraryArg */
(function () {
  "use strict";

  // The calls of the numerical model on a module instance's exports
  // (`exports` holds malloc, free and the Diodelab… functions; `buffer`
  // gives its memory's current buffer, which grows). Self-contained: it is
  // also the worker's code.
  function NumericCalls(exports, buffer) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    function Text(pointer) {
      const bytes = new Uint8Array(buffer());
      let end = pointer;
      while (bytes[end] !== 0) ++end;
      return decoder.decode(bytes.subarray(pointer, end));
    }

    // A call with strings as UTF-8 in the module's memory, freed after; the
    // answer is the returned C string.
    function Call(name, args) {
      const held = [];
      const values = args.map((value) => {
        if (typeof value !== "string") return value;
        const encoded = encoder.encode(value);
        const pointer = exports.malloc(encoded.length + 1);
        const bytes = new Uint8Array(buffer());
        bytes.set(encoded, pointer);
        bytes[pointer + encoded.length] = 0;
        held.push(pointer);
        return pointer;
      });
      try {
        return Text(exports[name](...values));
      } finally {
        for (const pointer of held) exports.free(pointer);
      }
    }

    return {
      // {columns: {key: [numbers]}, results: [{key, text, digits}]} or {refused: message}.
      Profile(request) {
        const answer = JSON.parse(Call("DiodelabLabNumeric", [request.junction, request.inputs,
          request.english ? 1 : 0, 0]));
        if (answer.refused) return answer;
        const numbers = new Float64Array(buffer(), exports.DiodelabLabNumericNumbers());
        const columns = {};
        for (const key of Object.keys(answer.columns)) {
          const { at, n } = answer.columns[key];
          columns[key] = Array.from(numbers.subarray(at, at + n));
        }
        return { columns, results: answer.results };
      },
      // {cv, iv} or {refused: message}.
      Sweeps(request) {
        return JSON.parse(Call("DiodelabLabNumericSweeps", [request.junction, request.inputs,
          request.english ? 1 : 0]));
      },
      // The same a bias at a time (the page's thread only): SweepBegin
      // answers {biases} or {refused}; each SweepStep solves one bias and
      // answers null while biases remain, then {cv, iv}.
      SweepBegin(request) {
        return JSON.parse(Call("DiodelabLabNumericSweepBegin", [request.junction, request.inputs,
          request.english ? 1 : 0]));
      },
      SweepStep() {
        const answer = Call("DiodelabLabNumericSweepStep", []);
        return answer ? JSON.parse(answer) : null;
      },
    };
  }

  // The worker: instantiates the posted module with imports that serve the
  // numerical model (the page's drawing and output hooks do nothing here),
  // then answers each request with its profile and, unless a newer request
  // has come meanwhile, its sweeps.
  function NumericWorker() {
    let calls = null;
    let latest = -1;
    let memory = null;

    // The module's imports by the names the page's loader gives them
    // (`names`: import name → function name); what the numerical model
    // does not use throws.
    function Imports(module, names) {
      const imports = {};
      const served = {
        abort: () => {
          throw new Error("abort in the numerical worker");
        },
        emscripten_memcpy_big: (to, from, count) => {
          new Uint8Array(memory.buffer).copyWithin(to, from, from + count);
        },
        emscripten_resize_heap: (requested) => {
          const page = 65536;
          const pages = memory.buffer.byteLength / page;
          const needed = Math.ceil((requested >>> 0) / page) - pages;
          try {
            memory.grow(Math.max(needed, Math.ceil(pages / 4)));
            return 1;
          } catch (e) {
            return 0;
          }
        },
        environ_sizes_get: (count, size) => {
          const words = new Uint32Array(memory.buffer);
          words[count >> 2] = 0;
          words[size >> 2] = 0;
          return 0;
        },
        environ_get: () => 0,
        DiodelabMeasureText: () => 0,
        DiodelabTextHeight: () => 0,
        DiodelabDrawGlyphs: () => {},
      };
      for (const entry of WebAssembly.Module.imports(module)) {
        if (entry.kind !== "function") throw new Error("an import the worker cannot give: " + entry.name);
        const name = names[entry.name];
        imports[entry.module] = imports[entry.module] || {};
        imports[entry.module][entry.name] = served[name] || (() => {
          throw new Error("not available in the numerical worker: " + name);
        });
      }
      return imports;
    }

    // `exports`: the functions' names → the module's export names.
    function Start(module, names, exported) {
      const instance = new WebAssembly.Instance(module, Imports(module, names));
      const memoryName = WebAssembly.Module.exports(module).find((e) => e.kind === "memory").name;
      memory = instance.exports[memoryName];
      const exports = {};
      for (const name of Object.keys(exported)) exports[name] = instance.exports[exported[name]];
      exports.ctors();
      calls = NumericCalls(exports, () => memory.buffer);
    }

    self.onmessage = (event) => {
      const message = event.data;
      if (message.module) {
        try {
          Start(message.module, message.imports, message.exports);
          self.postMessage({ ready: true });
        } catch (error) {
          self.postMessage({ failed: String(error) });
        }
        return;
      }
      latest = message.id;
      const started = performance.now();
      const profile = calls.Profile(message);
      self.postMessage({ id: message.id, profile, milliseconds: performance.now() - started });
      // Messages queued meanwhile are read first: a newer request skips
      // these sweeps.
      setTimeout(() => {
        if (message.id !== latest) return;
        const begun = performance.now();
        const sweeps = calls.Sweeps(message);
        self.postMessage({ id: message.id, sweeps, milliseconds: performance.now() - begun });
      }, 0);
    };
  }

  // ---- the page's side ------------------------------------------------------

  // The pause in typing before a solve on the page's own thread.
  const MAIN_THREAD_DELAY_MS = 150;
  let worker = null; // null: not tried yet; false: none to be had
  let ready = false;
  let busyWith = -1; // the request the worker works on (-1: idle)
  let nextId = 0;
  let pending = null; // the newest request: {id, request, onProfile, onSweeps}
  let timer = 0;
  // lastSweeps: the time the last sweeps computed (on the page's thread,
  // their biases' times added up). On the page's thread also: sweep, the
  // sweeps under way {id, steps, biases}; abandoned, how many were left for
  // newer inputs, and lastAbandoned, the last of them as sweep stood then.
  const timings = { mode: "", lastProfile: 0, lastSweeps: 0, sweep: null, abandoned: 0, lastAbandoned: null };

  function MainThreadCalls() {
    const exports = { malloc: Module._malloc, free: Module._free, DiodelabLabNumeric: Module._DiodelabLabNumeric,
      DiodelabLabNumericNumbers: Module._DiodelabLabNumericNumbers,
      DiodelabLabNumericSweeps: Module._DiodelabLabNumericSweeps,
      DiodelabLabNumericSweepBegin: Module._DiodelabLabNumericSweepBegin,
      DiodelabLabNumericSweepStep: Module._DiodelabLabNumericSweepStep };
    return NumericCalls(exports, () => HEAPU8.buffer);
  }

  // `task` at the next turn of the event loop: a message to ourselves, which
  // setTimeout's 4 ms clamp on nested timers does not delay (a bias takes
  // about a millisecond).
  const turns = [];
  let channel = null;
  function NextTurn(task) {
    if (typeof MessageChannel !== "function") {
      setTimeout(task, 0);
      return;
    }
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = () => turns.shift()();
    }
    turns.push(task);
    channel.port2.postMessage(0);
  }

  // The functions the worker calls.
  const EXPORTS = { malloc: "_malloc", free: "_free", ctors: "___wasm_call_ctors",
    DiodelabLabNumeric: "_DiodelabLabNumeric", DiodelabLabNumericNumbers: "_DiodelabLabNumericNumbers",
    DiodelabLabNumericSweeps: "_DiodelabLabNumericSweeps" };

  // The module's (minified) export name behind the loader's function
  // Module[name]: the function itself once it has been called, its first
  // call's text before.
  function ExportName(name) {
    const exports = Module["asm"];
    const known = Module[name];
    if (!exports || !known) return null;
    const same = Object.keys(exports).find((key) => exports[key] === known);
    if (same) return same;
    const quoted = /\["asm"\]\["(\w+)"\]/.exec(String(known));
    return quoted && quoted[1] in exports ? quoted[1] : null;
  }

  // What the worker needs to know of the loader: the import names by the
  // functions they stand for, the export names of the functions it calls;
  // null where they cannot be read.
  function LoaderNames() {
    if (typeof asmLibraryArg !== "object") return null;
    const imports = {};
    for (const key of Object.keys(asmLibraryArg)) imports[key] = asmLibraryArg[key].name.replace(/^_/, "");
    const exports = {};
    for (const name of Object.keys(EXPORTS)) {
      exports[name] = ExportName(EXPORTS[name]);
      if (!exports[name]) return null;
    }
    return { imports, exports };
  }

  // The worker from its source text, given the compiled module; false where
  // none can be had.
  function MakeWorker() {
    if (typeof Worker === "undefined" || typeof Blob === "undefined" || !window.diodelabCompiling) return false;
    const names = LoaderNames();
    if (!names) return false;
    try {
      const source = NumericCalls.toString() + "\n(" + NumericWorker.toString() + ")();\n";
      const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      const made = new Worker(url);
      URL.revokeObjectURL(url);
      made.onmessage = Received;
      made.onerror = () => GiveUpWorker();
      window.diodelabCompiling.then((module) => made.postMessage({ module, imports: names.imports,
        exports: names.exports }), () => GiveUpWorker());
      return made;
    } catch (e) {
      return false; // a Content-Security-Policy's worker-src, for one
    }
  }

  // The page's own thread from now on, with the request in hand.
  function GiveUpWorker() {
    if (worker) worker.terminate();
    worker = false;
    ready = false;
    busyWith = -1;
    timings.mode = "main";
    if (pending) RunOnMainThread();
  }

  function Received(event) {
    const message = event.data;
    if (message.ready) {
      ready = true;
      Send();
      return;
    }
    if (message.failed) {
      GiveUpWorker();
      return;
    }
    const current = pending && pending.id === message.id ? pending : null;
    if (message.profile) {
      timings.lastProfile = message.milliseconds;
      if (current) current.onProfile(message.profile);
      // A refusal has no sweeps to follow.
      if (!message.profile.refused) return;
    } else if (message.sweeps) {
      timings.lastSweeps = message.milliseconds;
      if (current) current.onSweeps(message.sweeps);
    }
    busyWith = -1;
    if (current) pending = null;
    Send();
  }

  // The newest request to an idle worker; a worker busy with an older
  // request is ended (a solve in WebAssembly cannot be interrupted) and a
  // fresh one takes the module.
  function Send() {
    if (!pending || !ready) return;
    if (busyWith === pending.id) return;
    if (busyWith !== -1) {
      worker.terminate();
      ready = false;
      busyWith = -1;
      worker = MakeWorker();
      if (!worker) GiveUpWorker();
      return;
    }
    busyWith = pending.id;
    const { junction, inputs, english } = pending.request;
    worker.postMessage({ id: pending.id, junction, inputs, english });
  }

  function RunOnMainThread() {
    const id = pending.id;
    clearTimeout(timer);
    timer = setTimeout(() => {
      if (!pending || pending.id !== id) return;
      const calls = MainThreadCalls();
      const started = performance.now();
      const profile = calls.Profile(pending.request);
      timings.lastProfile = performance.now() - started;
      pending.onProfile(profile);
      if (profile.refused) {
        pending = null;
        return;
      }
      NextTurn(() => SweepOnMainThread(calls, id));
    }, MAIN_THREAD_DELAY_MS);
  }

  // The sweeps of request `id`, one bias a turn: an input meanwhile is
  // handled between two biases, and its newer request abandons them.
  function SweepOnMainThread(calls, id) {
    if (!pending || pending.id !== id) return;
    let computed = 0;
    const Finish = (answer) => {
      timings.lastSweeps = computed;
      timings.sweep = null;
      const done = pending;
      pending = null;
      done.onSweeps(answer);
    };
    const started = performance.now();
    const begun = calls.SweepBegin(pending.request);
    computed += performance.now() - started;
    if (begun.refused) {
      Finish(begun);
      return;
    }
    timings.sweep = { id, steps: 0, biases: begun.biases };
    const Step = () => {
      if (!pending || pending.id !== id) {
        ++timings.abandoned;
        timings.lastAbandoned = timings.sweep;
        timings.sweep = null;
        return;
      }
      const before = performance.now();
      const answer = calls.SweepStep();
      computed += performance.now() - before;
      if (answer) {
        Finish(answer);
        return;
      }
      ++timings.sweep.steps;
      NextTurn(Step);
    };
    NextTurn(Step);
  }

  Module.diodelabNumeric = {
    Solve(request, onProfile, onSweeps) {
      pending = { id: nextId++, request, onProfile, onSweeps };
      if (worker === null) worker = MakeWorker();
      timings.mode = worker ? "worker" : "main";
      if (worker) Send();
      else RunOnMainThread();
    },
    Cancel() {
      pending = null;
      clearTimeout(timer);
    },
    // Whether a solve is pending (for the page's tests).
    Busy: () => pending !== null,
    timings,
  };
})();
