// Emscripten 3.1.6 loads the .wasm with fetch wherever fetch exists, and Node's
// fetch takes no file paths: hand it the file's bytes instead.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'throng.wasm'));
