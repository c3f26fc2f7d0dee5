// The page works offline and installs as an app: its service worker
// (sw.js) keeps every file of the page and serves them when there is no
// network, and its web app manifest names and describes the app. Both are
// linked only once the program's dialog shows and the browser is idle, so
// that they take nothing from the start-up: the page's load event comes
// before the wasm module is even compiled, and installing the service
// worker fetches every file of the page again. This code opens the program's
// loader (linked with --pre-js), so that it costs the page no request of
// its own, and is in place before the loader runs main; postRun is the
// loader's list of what runs once main has started and waits for the first
// message, with the dialog shown. Like the rest of the loader, it runs in
// strict mode (the link's -sSTRICT_JS).
(() => {
    function linkOfflineFiles() {
        const manifest = document.createElement("link");
        manifest.rel = "manifest";
        manifest.href = "manifest.webmanifest";
        document.head.appendChild(manifest);
        if ("serviceWorker" in navigator)
            navigator.serviceWorker.register("sw.js").catch(() => {
                // Without a service worker (a private window, an old
                // browser) the page still works while online.
            });
    }

    function whenIdle() {
        if (typeof requestIdleCallback === "function")
            requestIdleCallback(linkOfflineFiles, {timeout: 2000});
        else
            setTimeout(linkOfflineFiles, 500);
    }

    const postRun = Module["postRun"] || [];
    Module["postRun"] = (typeof postRun === "function" ? [postRun] : postRun).concat([whenIdle]);
})();
