// Runs one test program of the web build in this page: wasm_test.html?program=NAME
// loads NAME.js (and so NAME.wasm). What the program prints and its exit
// status are kept in `quandrelTest` for the runner (run_in_browser.py).
var quandrelTest = {output: [], status: null};

var Module = {
    print: function (text) { quandrelTest.output.push(text); },
    printErr: function (text) { quandrelTest.output.push(text); },
    onExit: function (status) { quandrelTest.status = status; },
    onAbort: function (what) {
        quandrelTest.output.push("aborted: " + what);
        quandrelTest.status = 134;
    },
};

(function () {
    var program = new URLSearchParams(location.search).get("program") || "";
    if (!/^[A-Za-z0-9_]+$/.test(program)) {
        quandrelTest.output.push("no program named in the address");
        quandrelTest.status = 2;
        return;
    }
    var script = document.createElement("script");
    script.src = program + ".js";
    script.onerror = function () {
        quandrelTest.output.push("cannot load " + script.src);
        quandrelTest.status = 2;
    };
    document.head.appendChild(script);
})();
