// Shortens a web program's loader in place (node web/minify.cjs FILE), so
// that the browser has less to receive and parse before the program runs:
// terser renames local names and drops what the code never uses. Names the
// page, the loader or the wasm module look up by string (Module["..."],
// the module's imports and exports) are properties and stay as they are;
// so do the loader's top-level names.
"use strict";

const fs = require("fs");
const { minify } = require("terser");

const file = process.argv[2];
minify(fs.readFileSync(file, "utf8"), { compress: { passes: 2 }, mangle: true, ecma: 2018 })
    .then((result) => fs.writeFileSync(file, result.code))
    .catch((error) => {
        console.error(file + ": " + error);
        process.exit(1);
    });
