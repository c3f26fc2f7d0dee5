// Lets a web program's loader decode its wasm module with the browser's own
// base64 decoder (node web/fast-decode.cjs FILE, in place, after each link):
// Emscripten's decodes the module (about 140 KB of base64, in the loader)
// through atob and a loop over every byte, which took 3 to 15 ms on two
// cores before the program could start; Uint8Array.fromBase64 takes under
// one. Browsers without it keep Emscripten's way.
"use strict";

const fs = require("fs");

const file = process.argv[2];
const code = fs.readFileSync(file, "utf8");
// As Emscripten's optimiser writes it (whitespace removed) or not.
const decoder = /function intArrayFromBase64\(s\) ?\{\n?/g;
const found = (code.match(decoder) || []).length;
if (found !== 1) {
    // A loader of another Emscripten: the step must be looked at again.
    console.error(file + ": expected Emscripten's intArrayFromBase64 once, found it " + found + " times");
    process.exit(1);
}
fs.writeFileSync(file, code.replace(decoder, (start) => start +
    "if (typeof Uint8Array.fromBase64 == 'function') return Uint8Array.fromBase64(s);\n"));
