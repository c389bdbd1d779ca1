// The first script of the page, before emscripten's loader: the embedded
// WebAssembly module is compiled as a stream, as soon as the loader names it.
// Its bytes come from the loader's data: address (wasmBinaryFile, base64),
// which the browser decodes itself; served as application/wasm, the compiler
// works on the bytes while they are still being decoded. Where fetching a
// data: address is refused (a Content-Security-Policy's connect-src), the
// loader's own decoding is the fallback. A refusal to compile at all
// ('wasm-unsafe-eval' missing) ends in the loader's abort, which the page
// reports.
/* global wasmBinaryFile, tryParseAsDataURI, abort */
Module.instantiateWasm = function (imports, receiveInstance) {
  "use strict";
  const compiled = (result) => receiveInstance(result.instance, result.module);
  const fallback = () => WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports);
  let streamed;
  try {
    streamed = fetch(wasmBinaryFile).then((response) => WebAssembly.instantiateStreaming(
      new Response(response.body, { headers: { "Content-Type": "application/wasm" } }), imports));
  } catch (error) {
    streamed = Promise.reject(error);
  }
  streamed.catch((error) => (error instanceof WebAssembly.CompileError ? Promise.reject(error) : fallback()))
    .then(compiled, (error) => abort(String(error)));
  return {};
};
