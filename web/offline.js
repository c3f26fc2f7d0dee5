// The page works offline and installs as an app: its service worker
// (sw.js) keeps every file of the page and serves them when there is no
// network, and its web app manifest names and describes the app. Both are
// linked once the page has loaded, so that neither takes anything from the
// start-up: the browser fetches the manifest as soon as the page links it,
// alongside the program's files. This code ends the program's loader
// (linked with --post-js), so that it costs the page no request of its own.
addEventListener("load", function () {
    var manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").catch(function () {
            // Without a service worker (a private window, an old browser)
            // the page still works while online.
        });
});
