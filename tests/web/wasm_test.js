// Runs one test program of the web build in this page: wasm_test.html?program=NAME
// loads NAME.js (and so NAME.wasm). What the program prints and its exit
// status are kept in `quandrelTest` for the runner (run_in_browser.py).
"use strict";

const quandrelTest = {output: [], status: null};

// The loader takes its settings from the page's global Module.
window.Module = {
    print: (text) => { quandrelTest.output.push(text); },
    printErr: (text) => { quandrelTest.output.push(text); },
    onExit: (status) => { quandrelTest.status = status; },
    onAbort: (what) => {
        quandrelTest.output.push("aborted: " + what);
        quandrelTest.status = 134;
    },
};

(() => {
    const program = new URLSearchParams(location.search).get("program") || "";
    if (!/^[A-Za-z0-9_]+$/.test(program)) {
        quandrelTest.output.push("no program named in the address");
        quandrelTest.status = 2;
        return;
    }
    const script = document.createElement("script");
    script.src = program + ".js";
    script.onerror = () => {
        quandrelTest.output.push("cannot load " + script.src);
        quandrelTest.status = 2;
    };
    document.head.appendChild(script);
})();
