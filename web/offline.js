// The page works offline and installs as an app: its service worker
// (sw.js) keeps every file of the page and serves them when there is no
// network, and its web app manifest names and describes the app. Both are
// linked only once the program's dialog shows, the page has loaded and a
// moment has passed with the browser idle, so that they take nothing from
// the start-up nor from the user's first keys: registering the worker
// starts a thread of its own, and installing it fetches every file of the
// page again, which on two cores slowed the first key by a few milliseconds
// when it came right after the first frame. This code opens the program's
// loader (linked with --pre-js), so that it costs the page no request of
// its own, and is in place before the loader runs main; postRun is the
// loader's list of what runs once main has started and waits for the first
// message, with the dialog shown. Like the rest of the loader, it runs in
// strict mode (the link's -sSTRICT_JS).
(() => {
    // A page opened from a file has neither: the browser refuses both there.
    const served = location.protocol === "http:" || location.protocol === "https:";

    // A newer version whose worker took over while this page runs starts at
    // the program's next start, never in the middle of a dialog: the
    // desktop's icon, which starts the program again once its dialog has
    // ended, loads the page again instead.
    function startNewerVersionOnRestart() {
        const servedByWorker = Boolean(navigator.serviceWorker.controller);
        let newerVersion = false;
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            newerVersion = servedByWorker;
        });
        document.addEventListener("click", (event) => {
            if (newerVersion && event.target.closest("[data-desktop]")) {
                event.stopPropagation();
                location.reload();
            }
        }, true);
    }

    // A newer version's worker, installed, takes over once this page has
    // loaded (now, as the page is idle, or as soon as it is installed).
    function letNewerVersionTakeOver(registration) {
        const takeOver = (worker) => worker.postMessage("take over");
        if (registration.waiting)
            takeOver(registration.waiting);
        registration.addEventListener("updatefound", () => {
            const worker = registration.installing;
            worker.addEventListener("statechange", () => {
                if (worker.state === "installed" && registration.active)
                    takeOver(worker);
            });
        });
    }

    function linkOfflineFiles(servedByWorker) {
        const manifest = document.createElement("link");
        manifest.rel = "manifest";
        manifest.href = "manifest.webmanifest";
        document.head.appendChild(manifest);
        if ("serviceWorker" in navigator) {
            // The server is asked for sw.js past the browser's HTTP cache, at
            // every returning visit, so that it finds any update.
            navigator.serviceWorker.register("sw.js", {updateViaCache: "none"})
                .then((registration) => {
                    letNewerVersionTakeOver(registration);
                    return servedByWorker && registration.update();
                }).catch(() => {
                // Without a service worker (a private window, an old
                // browser) the page still works while online.
            });
        }
    }

    // How long after the page's load event the offline files wait (ms).
    const PAUSE_AFTER_LOAD = 1000;

    // Safari has no requestIdleCallback: a short delay stands in for it.
    function whenIdle(link) {
        if (typeof requestIdleCallback === "function")
            requestIdleCallback(link, {timeout: 2000});
        else
            setTimeout(link, 500);
    }

    function afterLoadAndPause() {
        const servedByWorker = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
        const link = () => linkOfflineFiles(servedByWorker);
        const pause = () => setTimeout(() => whenIdle(link), PAUSE_AFTER_LOAD);
        if (document.readyState === "complete")
            pause();
        else
            window.addEventListener("load", pause, {once: true});
    }

    if (!served)
        return;
    if ("serviceWorker" in navigator)
        startNewerVersionOnRestart();
    const postRun = Module["postRun"] || [];
    Module["postRun"] = (typeof postRun === "function" ? [postRun] : postRun).concat([afterLoadAndPause]);
})();
