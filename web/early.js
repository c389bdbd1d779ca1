// The page's first script: the embedded WebAssembly module starts compiling
// while the browser still parses the rest of the page. Its bytes stand as
// base64 in the element before this script. Where the browser decodes base64
// itself (Uint8Array.fromBase64), the bytes go to the compiler at once, which
// works off the page's thread; elsewhere the browser decodes the data:
// address of a fetch and compiles the stream. start.js takes the compiled
// module, or decodes the bytes itself where this fails (a
// Content-Security-Policy's connect-src refusing the data: address).
performance.mark("diodelab:early");
// The note for a page whose script cannot run stays out of the layout; it
// shows at once should the page's script (page.js, which defines
// window.diodelab) not have run in the note's own time.
document.documentElement.classList.add("scripted");
setTimeout(() => {
  if (window.diodelab) return;
  document.documentElement.classList.remove("scripted");
  const note = document.getElementById("noscript");
  if (note) note.style.animationDelay = "0s";
}, 4000);
window.diodelabCompiling = (function () {
  "use strict";
  const text = document.getElementById("diodelab-wasm").text;
  if (typeof Uint8Array.fromBase64 === "function") return WebAssembly.compile(Uint8Array.fromBase64(text));
  return fetch("data:application/wasm;base64," + text).then((response) => WebAssembly.compileStreaming(response));
})();
// A failure is reported where the module is used.
window.diodelabCompiling.catch(() => {});
