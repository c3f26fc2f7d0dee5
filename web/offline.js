// The page works offline: its service worker (sw.js) keeps every file of
// the page, and serves them when there is no network.
if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").catch(function () {
        // Without a service worker (a private window, an old browser) the
        // page still works while online.
    });
