// The page works offline: its service worker (sw.js) keeps every file of
// the page, and serves them when there is no network. It is registered
// once the page has loaded, so that it takes nothing from the start-up.
if ("serviceWorker" in navigator)
    addEventListener("load", function () {
        navigator.serviceWorker.register("sw.js").catch(function () {
            // Without a service worker (a private window, an old browser)
            // the page still works while online.
        });
    });
