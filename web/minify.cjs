// Shortens a web program's loader in place (node web/minify.cjs FILE), so
// that the browser has less to receive and parse before the program runs:
// terser renames names and drops what the code never uses, the loader's
// top-level ones too. The page holds no other script that uses them (its
// policy allows no inline script), and what the loader and the wasm module
// look up by string (Module["..."], the module's imports and exports) are
// properties, which stay as they are.
"use strict";

const fs = require("fs");
const {minify} = require("terser");

const file = process.argv[2];
minify(fs.readFileSync(file, "utf8"), {compress: {passes: 2}, mangle: true, toplevel: true, ecma: 2018})
    .then((result) => fs.writeFileSync(file, result.code))
    .catch((error) => {
        console.error(file + ": " + error);
        process.exit(1);
    });
