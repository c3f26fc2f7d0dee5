#!/usr/bin/python3
"""The web page's performance, measured in headless Chromium (Selenium and
chromedriver), on a server on 127.0.0.1 that the script starts and stops:

  - navigation -> dialog shown: from the start of the navigation to the
    first frame in which the main dialog shows, for the page and for a bare
    HTML page with the same nine controls and no wasm, in alternating
    rounds, with neither the HTTP cache nor the service worker (every load
    as a first visit); median and quartiles, and their ratio (goal <= 1.5);
  - the gzip size (-9) of the page's JavaScript and wasm together (goal
    <= 150 KB), beside the Windows exe and the Linux binary where built;
  - navigation -> the dialog working: from the start of the navigation to
    a digit typed into box 1000 (a real click on it, then a real key, as
    soon as the dialog shows, as a user may: the browser does not wait for
    the load event, which may come later) being in the box, for both
    pages, first visits as above;
  - a returning visit, the page served by its service worker (the bare
    page from the server, which sends no-store): navigation -> dialog
    shown and navigation -> the dialog working, in a browser of its own
    whose worker has kept the page;
  - a click on button 1001 -> the result painted: from the click event to
    the first frame that shows the result in box 1002 (goal <= 16 ms).

With --throttle, first visits only, on a throttled network (DevTools'
network emulation for the page's requests: 400 ms round trip, 50 kB/s
down and up), both pages in alternating rounds: navigation -> first paint
and first contentful paint (the browser's paint timing), -> the word that
the program is starting seen (it fades in), -> the dialog seen (its first
frame), -> the dialog working (the digit typed as soon as the dialog
shows, not at the load event, which may come later), -> the load event;
and what the page's first frame shows (the desktop's colour, the word and
its opacity). Chromium counts no contentful paint for text that fades in
from transparent, so the page's first contentful paint is its dialog.
The emulation does not reach a service worker's own fetches; a first
visit has no worker, so its figures are whole. Every figure is
printed with the load average of the machine at the time, and the number
of cores the bench may run on (taskset limits them).

With --phases, each page's start-up is also split where the time goes
(medians, ms from the start of the navigation): the HTML received, its
parsing ended, each file of the page received, DOMContentLoaded, the main
dialog made visible (for the page: its program has run main), and shown.
The phases are recorded in the page, so they cost it a little: the first
figures are measured without them.

With --cold, first visits are also measured each in a browser of its own,
started for it: a browser that has loaded the page before keeps its wasm
module and its loader compiled in the renderer, HTTP cache or not, so the
first visits above are warmer than a user's first visit (both pages alike;
the bare page has no script to keep).

With --gzip, the bench's server sends the text files (HTML, JavaScript,
style sheets, the manifest, SVG) gzipped to the browser, which asks for
gzip, as a usual static server does: the bare page and Quandrel alike.

Usage: bench/startup_web.py --build build-web [--rounds 20] [--clicks 40] [--phases] [--throttle] [--gzip]
       [--cold]
       [--windows-exe build-windows/app/Quandrel.exe] [--linux-binary build/app/Quandrel]
"""

import argparse
import base64
import gzip
import os
import re
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from browser import Chromium, Server  # noqa: E402

# Records, from the very start of each document, when the main dialog first
# shows: the time of the first animation frame after it is in the page and
# visible (that frame paints it).
SHOWN_PROBE = """
(function () {
    function shown() {
        var d = document.querySelector('[data-dialog="102"]');
        return d && d.style.visibility !== 'hidden' && !d.hidden;
    }
    function frame() {
        if (shown())
            requestAnimationFrame(function () { window.__shownAt = performance.now(); });
        else
            requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
})();
"""

# With --phases: when the main dialog is first in the page and visible.
PHASE_PROBE = """
(function () {
    new MutationObserver(function (changes, observer) {
        var d = document.querySelector('[data-dialog="102"]');
        if (d && d.style.visibility !== 'hidden' && !d.hidden) {
            window.__visibleAt = performance.now();
            observer.disconnect();
        }
    }).observe(document, {subtree: true, childList: true, attributes: true,
                          attributeFilter: ['style', 'hidden']});
})();
"""

# Records when a digit typed into box 1000 is first in the box (the kit's
# filter has let it through).
WORKING_PROBE = """
(function () {
    document.addEventListener('input', function (event) {
        var box = event.target;
        if (box.dataset && box.dataset.control === '1000' && box.value.indexOf('7') >= 0 &&
            window.__workingAt === undefined)
            window.__workingAt = performance.now();
    }, true);
})();
"""

# With --throttle: what the page's first frame shows. Rendering waits for
# the style sheets in the head, so the first animation frame with a body
# is the first frame painted; its time is printed beside the first paint.
# The word that the program is starting fades in when the start takes long
# enough to notice: __wordAt is the first frame in which it is seen (not
# transparent), unless a window replaces it first.
FIRST_FRAME_PROBE = """
(function () {
    function word() {
        var found = document.querySelector('.page-starting');
        var style = found && getComputedStyle(found);
        return found && style.display !== 'none' && style.visibility !== 'hidden' ? style : null;
    }
    function fading() {
        var style = word();
        if (style && parseFloat(style.opacity) > 0)
            window.__wordAt = performance.now();
        else if (style)
            requestAnimationFrame(fading);
    }
    function frame() {
        if (!document.body) {
            requestAnimationFrame(frame);
            return;
        }
        var style = word();
        window.__firstFrame = {
            at: performance.now(),
            background: getComputedStyle(document.body).backgroundColor,
            word: style ? document.querySelector('.page-starting').textContent +
                ' (opacity ' + style.opacity + ')' : null
        };
        fading();
    }
    requestAnimationFrame(frame);
})();
"""

# With --throttle, where the digit is typed as soon as the dialog shows:
# the load event, which may come later (the dialog's icons still loading).
LOADED_PROBE = """
window.addEventListener('load', function () { window.__loaded = true; });
"""

PAINTS = """
var paints = {};
performance.getEntriesByType('paint').forEach(function (entry) {
    paints[entry.name] = entry.startTime;
});
return paints;
"""

# DevTools' network emulation for --throttle: a slow mobile network.
THROTTLED = {"offline": False, "latency": 400, "downloadThroughput": 50000,
             "uploadThroughput": 50000}

PHASES = """
var navigation = performance.getEntriesByType('navigation')[0];
var phases = {'HTML received': navigation.responseEnd, 'HTML parsed': navigation.domInteractive,
              'DOMContentLoaded': navigation.domContentLoadedEventStart};
performance.getEntriesByType('resource').forEach(function (entry) {
    var name = entry.name.replace(/[?#].*$/, '').split('/').pop();
    if (entry.responseEnd < window.__shownAt)
        phases[name + ' received'] = entry.responseEnd;
});
phases['dialog visible'] = window.__visibleAt;
phases['shown'] = window.__shownAt;
return phases;
"""


def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def page_value(browser, name, what, interval=0.005, timeout=30):
    """window[name] of the page, once it is set; never of a page that
    navigate() has left (a browser that does not wait for the next page's
    load may still have it)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = browser.driver.execute_script(
            "return window.__left ? null : window[arguments[0]]", name)
        if value is not None:
            return value
        time.sleep(interval)
    raise RuntimeError("timed out waiting for " + what)


def navigate(browser, url):
    browser.driver.execute_script("window.__left = true")
    browser.driver.get(url)


def as_first_visits(browser):
    """Every load as a first visit: neither the HTTP cache nor the service
    worker answers."""
    browser.cdp("Network.enable")
    browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
    browser.cdp("Network.setBypassServiceWorker", bypass=True)


def time_to_dialog(browser, url):
    navigate(browser, url)
    return page_value(browser, "__shownAt", "the dialog to show at " + url)


def click_at(browser, selector):
    """A real click at the element's centre, through the browser's input."""
    rect = browser.driver.execute_script(
        "var e = document.querySelector(arguments[0]); if (!e) return null;"
        "var r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
        selector)
    for kind in ("mousePressed", "mouseReleased"):
        browser.cdp("Input.dispatchMouseEvent", type=kind, x=rect[0], y=rect[1], button="left",
                    clickCount=1)


def time_to_working(browser, url):
    """Navigation -> a digit typed into box 1000 accepted: the box clicked
    and the key pressed as soon as the dialog shows (the browsers here do
    not wait for the load event)."""
    navigate(browser, url)
    page_value(browser, "__shownAt", "the dialog to show at " + url, interval=0.001)
    click_at(browser, '[data-dialog="102"] [data-control="1000"]')
    for kind in ("keyDown", "keyUp"):
        browser.cdp("Input.dispatchKeyEvent", type=kind, key="7", code="Digit7", text="7",
                    windowsVirtualKeyCode=55)
    return page_value(browser, "__workingAt", "the typed digit accepted at " + url)


def alternating(urls, rounds, measure):
    """{name: [measure(url) of each round]}, the pages in alternating order,
    after one warm-up load each."""
    times = {name: [] for name in urls}
    for url in urls.values():
        measure(url)
    for round_number in range(rounds):
        order = list(urls) if round_number % 2 == 0 else list(reversed(urls))
        for name in order:
            times[name].append(measure(urls[name]))
    return times


def machine():
    """The machine's state beside a figure: its load average (1 minute)
    and the cores this process may run on."""
    return "load average %.1f, %d cores" % (os.getloadavg()[0], len(os.sched_getaffinity(0)))


def report(title, times, rounds):
    print("%s, %d alternating rounds (ms; %s): first quartile, median, third quartile"
          % (title, rounds, machine()))
    for name, values in times.items():
        print("  %-9s %6.1f %6.1f %6.1f" % ((name,) + quartiles(values)))
    ratio = statistics.median(times["Quandrel"]) / statistics.median(times["bare page"])
    print("  ratio of the medians: %.2f (goal <= 1.5)" % ratio)


def cold_first_visits(server, urls, rounds):
    """First visits each in a browser of its own, started for it (with one
    blank page open, as a tab would be): in a browser that has loaded the
    page before, its renderer keeps the wasm module compiled and the
    loader's script compiled, even with the HTTP cache off, so that the
    other first visits are warmer than a user's first visit is. Both pages
    alike, in alternating rounds."""
    def measure(what):
        def once(url):
            with Chromium(page_load_strategy="none") as browser:
                as_first_visits(browser)
                for probe in (SHOWN_PROBE, WORKING_PROBE):
                    browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=probe)
                browser.driver.get("about:blank")
                if what == "shown":
                    return time_to_dialog(browser, url)
                return time_to_working(browser, url)
        return once
    report("first visit, a browser of its own: navigation -> dialog shown",
           alternating(urls, rounds, measure("shown")), rounds)
    report("first visit, a browser of its own: navigation -> the dialog working",
           alternating(urls, rounds, measure("working")), rounds)


def returning_visits(server, urls, rounds):
    """The page served by its service worker: a browser of its own, whose
    worker has kept the page and controls it."""
    with Chromium(page_load_strategy="none") as browser:
        for probe in (SHOWN_PROBE, WORKING_PROBE):
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=probe)
        browser.driver.get(urls["Quandrel"])
        page_value(browser, "__shownAt", "the dialog to show at " + urls["Quandrel"])
        browser.driver.execute_script(
            "navigator.serviceWorker.addEventListener('controllerchange', function () {"
            " window.__controlled = true; });"
            "if (navigator.serviceWorker.controller) window.__controlled = true;")
        page_value(browser, "__controlled", "the service worker to control the page", 0.05)
        report("returning visit: navigation -> dialog shown",
               alternating(urls, rounds, lambda url: time_to_dialog(browser, url)), rounds)
        report("returning visit: navigation -> the dialog working",
               alternating(urls, rounds, lambda url: time_to_working(browser, url)), rounds)


def real_click_to_paint(browser, value):
    """A real click through the browser's input (DevTools), timed in the
    page from the click event."""
    driver = browser.driver
    box = driver.find_element("css selector", '[data-dialog="102"] [data-control="1000"]')
    driver.execute_script("arguments[0].value = arguments[1];", box, value)
    driver.execute_script(
        "window.__paint = null;"
        "var button = document.querySelector('[data-dialog=\"102\"] [data-control=\"1001\"]');"
        "var result = document.querySelector('[data-dialog=\"102\"] [data-control=\"1002\"]');"
        "var before = result.value;"
        "button.addEventListener('click', function (event) { var clicked = event.timeStamp;"
        " function frame() { if (result.value !== before) window.__paint = performance.now() - clicked;"
        " else requestAnimationFrame(frame); } requestAnimationFrame(frame); },"
        " {once: true, capture: true});")
    click_at(browser, '[data-dialog="102"] [data-control="1001"]')
    return page_value(browser, "__paint", "the result painted after a click", timeout=10)


def report_phases(browser, urls, rounds):
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=PHASE_PROBE)
    phases = {name: {} for name in urls}
    for round_number in range(rounds):
        order = list(urls) if round_number % 2 == 0 else list(reversed(urls))
        for name in order:
            time_to_dialog(browser, urls[name])
            for phase, at in browser.driver.execute_script(PHASES).items():
                if at is not None:
                    phases[name].setdefault(phase, []).append(at)
    print("where the time goes, %d alternating rounds with the phases recorded "
          "(median ms from the navigation's start):" % rounds)
    for name, found in phases.items():
        print("  " + name)
        medians = sorted((statistics.median(values), phase) for phase, values in found.items()
                         if len(values) * 2 > rounds)
        for median, phase in medians:
            print("    %7.1f  %s" % (median, phase))


def throttled_first_visit(browser, url):
    """One first visit on the throttled network: {figure: ms from the
    start of the navigation}, and what its first frame showed."""
    working = time_to_working(browser, url)
    page_value(browser, "__loaded", "the load event at " + url)
    paints = browser.driver.execute_script(PAINTS)
    figures = {"first paint": paints.get("first-paint"),
               "first contentful paint": paints.get("first-contentful-paint"),
               "starting word seen": browser.driver.execute_script("return window.__wordAt"),
               "dialog seen": browser.driver.execute_script("return window.__shownAt"),
               "dialog working": working,
               "load event": browser.driver.execute_script(
                   "return performance.getEntriesByType('navigation')[0].loadEventStart")}
    return figures, browser.driver.execute_script("return window.__firstFrame")


def report_throttled(server, urls, rounds):
    """First visits of both pages on the throttled network, in alternating
    rounds after a warm-up each."""
    with Chromium(page_load_strategy="none") as browser:
        as_first_visits(browser)
        browser.cdp("Network.emulateNetworkConditions", **THROTTLED)
        for probe in (SHOWN_PROBE, WORKING_PROBE, FIRST_FRAME_PROBE, LOADED_PROBE):
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=probe)
        figures = {name: {} for name in urls}
        frames = []
        for url in urls.values():
            throttled_first_visit(browser, url)
        for round_number in range(rounds):
            order = list(urls) if round_number % 2 == 0 else list(reversed(urls))
            for name in order:
                found, frame = throttled_first_visit(browser, urls[name])
                for figure, at in found.items():
                    figures[name].setdefault(figure, []).append(at)
                if name == "Quandrel":
                    frames.append((frame, found["first paint"]))
    print("throttled first visit (%d ms round trip, %d B/s down and up), %d alternating rounds"
          " (ms; %s): first quartile, median, third quartile, ratio of the medians"
          % (THROTTLED["latency"], THROTTLED["downloadThroughput"], rounds, machine()))
    for figure in figures["Quandrel"]:
        print("  " + figure)
        for name in urls:
            values = [value for value in figures[name][figure] if value is not None]
            if len(values) < 2:
                print("    %-9s none" % name)
                continue
            print("    %-9s %7.1f %7.1f %7.1f" % ((name,) + quartiles(values)), end="")
            if name == "Quandrel":
                bare = [value for value in figures["bare page"][figure] if value is not None]
                if len(bare) >= 2:
                    print("  %.2f" % (statistics.median(values) / statistics.median(bare)), end="")
            print()
    shows = sorted(set((frame["background"], frame["word"]) for frame, _ in frames if frame))
    for background, word in shows:
        print("  Quandrel's first frame: background %s, word %s" % (background, word or "none"))
    early = [frame["at"] - paint for frame, paint in frames if frame and paint is not None]
    if early:
        print("  that frame's animation callback, ms from the first paint (median): %.1f"
              % statistics.median(early))


def gzip_size(path):
    return len(gzip.compress(Path(path).read_bytes(), compresslevel=9))


def module_in_loader(loader):
    """The wasm module that a single-file loader carries (a base64 data
    address), or None."""
    found = re.search(rb"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)",
                      Path(loader).read_bytes())
    return base64.b64decode(found.group(1)) if found else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-web")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--clicks", type=int, default=40)
    parser.add_argument("--windows-exe", default="build-windows/app/Quandrel.exe")
    parser.add_argument("--linux-binary", default="build/app/Quandrel")
    parser.add_argument("--phases", action="store_true",
                        help="also split the start-up where the time goes")
    parser.add_argument("--throttle", action="store_true",
                        help="only first visits, on a throttled network (400 ms, 50 kB/s)")
    parser.add_argument("--cold", action="store_true",
                        help="also first visits each in a browser of its own (slow)")
    parser.add_argument("--gzip", action="store_true",
                        help="the server sends the text files gzipped, as a usual static server")
    options = parser.parse_args()
    build = Path(options.build)
    page = build / "page"

    # The loader carries the wasm module; a build that keeps it apart has
    # a Quandrel.wasm beside it.
    js, wasm = page / "Quandrel.js", page / "Quandrel.wasm"
    print("sizes (bytes, gzip -9 in brackets):")
    print("  Quandrel.js    %8d (%d)" % (js.stat().st_size, gzip_size(js)))
    together = gzip_size(js)
    module = module_in_loader(js)
    if module:
        print("    its wasm module %8d (%d), in base64 %d" % (
            len(module), len(gzip.compress(module, compresslevel=9)),
            len(base64.b64encode(module))))
    if wasm.is_file():
        print("  Quandrel.wasm  %8d (%d)" % (wasm.stat().st_size, gzip_size(wasm)))
        together += gzip_size(wasm)
    print("  JS + wasm, gzip: %.1f KB (goal <= 150 KB)" % (together / 1024))
    for name, path in (("Windows exe", options.windows_exe), ("Linux binary", options.linux_binary)):
        if Path(path).is_file():
            print("  %-13s %8d (%d)" % (name, Path(path).stat().st_size, gzip_size(path)))
        else:
            print("  %-13s not built (%s)" % (name, path))

    print("the server sends the text files %s" % (
        "gzipped (level 6) where the browser takes gzip" if options.gzip else "uncompressed"))
    if options.throttle:
        with Server(build, compress=options.gzip) as server:
            report_throttled(server, {"Quandrel": server.url("page/index.html"),
                                      "bare page": server.url("bench/bare_dialog.html")},
                             options.rounds)
        return 0

    with Server(build, compress=options.gzip) as server, \
            Chromium(page_load_strategy="none") as browser:
        as_first_visits(browser)
        for probe in (SHOWN_PROBE, WORKING_PROBE):
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=probe)
        urls = {"Quandrel": server.url("page/index.html"),
                "bare page": server.url("bench/bare_dialog.html")}
        report("navigation -> dialog shown",
               alternating(urls, options.rounds, lambda url: time_to_dialog(browser, url)),
               options.rounds)
        report("navigation -> the dialog working",
               alternating(urls, options.rounds, lambda url: time_to_working(browser, url)),
               options.rounds)
        if options.cold:
            cold_first_visits(server, urls, options.rounds)
        returning_visits(server, urls, options.rounds)

        if options.phases:
            report_phases(browser, urls, options.rounds)

        time_to_dialog(browser, urls["Quandrel"])
        paints = [real_click_to_paint(browser, str(1000 + i)) for i in range(options.clicks)]
        print("click on button 1001 -> result painted, %d clicks (ms): %.1f %.1f %.1f"
              " (goal <= 16; %s)" % ((options.clicks,) + quartiles(paints) + (machine(),)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
