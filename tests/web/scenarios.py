#!/usr/bin/python3
"""End-to-end scenarios of the page in Chromium, Firefox or WebKit (--engine),
those it shares with the Linux and Windows programs (shared_scenarios.py)
and its own, each on a session of its own driven by page_driver.Page: real
key events and clicks, read back through the page's published contract.
After each, the browser's console must hold no error and no
Content-Security-Policy violation; a failing scenario leaves screenshots in
the artefacts folder. A scenario whose step the browser's driver cannot
take (DevTools in Chromium only, say) stops there with a line "NOT
AVAILABLE IN <ENGINE>: ...", which CTest reports as skipped.

Usage: scenarios.py --engine chromium|firefox|webkit --root BUILD_DIR
                    --program BUILD_DIR/page/index.html --artifacts DIR [SCENARIO...]
(the kit's failing program in BUILD_DIR/tests/web/page/)
       scenarios.py --list
"""

import contextlib
import functools
import os
import re
import shutil
import subprocess
import sys
import time
import traceback
import urllib.parse

import harness
from selenium.common.exceptions import WebDriverException
from browser import MINIBROWSER, Chromium, Unavailable
from harness import Failure, expect
from page_driver import ABOUT_COMMAND, ENGINES, Page, control_selector, dialog_selector
# The scenarios the page shares with the Linux and Windows programs, and the
# texts the user sees (tests/support/).
from shared_scenarios import (ABOUT_CAPTION, CAPTION, ERROR_TEXT, HELP_FAILED, OUT_OF_MEMORY,
                              SCENARIOS)


# --- conversions -------------------------------------------------------------
def scenario_error_text_shows_from_its_start(p):
    p.open()
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    # Right-aligned, and shown from its first character, the caret before it.
    shown = p.script("var c = document.querySelector(arguments[0]);"
                     "return [getComputedStyle(c).textAlign, c.selectionStart, c.scrollLeft];",
                     p.control(1005))
    expect(shown, ["right", 0, 0], "box 1005's alignment, caret and scroll")
    p.type_into(1004, "1Z", replace=True)
    p.click(1003)
    p.expect_texts({1005: "71"}, "'1Z' converted after the error")


# --- what the boxes take -----------------------------------------------------
def scenario_pasted_lines_and_surrogate_pairs(p):
    p.open()
    # A single-line box takes the text up to its first line break.
    expect(p.paste_into(1002, "first line\nsecond", replace=True), "first line",
           "box 1002 after pasting two lines")
    # A pair of surrogates is never cut in two: one unit of room is left.
    p.type_into(1004, "123456", replace=True)
    expect(p.paste_into(1004, "\U00020000x"), "123456", "box 1004 after pasting U+20000 into one unit")


def scenario_input_method_commits_are_filtered_and_limited(p):
    p.open()
    for box, committed, held in [
            (1000, "12中3", "123"),
            (1004, "中文数字七八九十", "中文数字七八九"),
            (1002, "中文", "中文"),
    ]:
        expect(p.commit_by_input_method(box, committed), held,
               "box %d after committing %r" % (box, committed))
    expect(p.commit_by_input_method(1000, "1234567890123", replace=True), "1234567890",
           "box 1000 after committing thirteen digits over its text")
    # While a composition goes on, Enter and Escape are the input method's,
    # not the dialog's.
    for key, name in (("Return", "Enter"), ("Escape", "Escape")):
        p.click_box(1002)
        p.browser.cdp("Input.imeSetComposition", text="zhong", selectionStart=5, selectionEnd=5)
        p.key(key)
        time.sleep(0.2)
        expect(bool(p.shown_dialog("102")), True, "the dialog after %s in a composition" % name)


# --- keys and the close box --------------------------------------------------
def scenario_tab_order_and_enter_on_a_button(p):
    p.open()
    order = ["1", "2", "1000", "1001", "1002", "1003", "1004", "1005"]
    p.expect_focus(1, "the dialog started")
    for expected in order[1:] + order[:1]:
        p.key("Tab")
        p.expect_focus(expected, "Tab")
    for expected in reversed(order):
        p.key("shift+Tab")
        p.expect_focus(expected, "Shift+Tab")
    # The focus arriving by Tab selects a box's text.
    p.type_into(1004, "ZZ")
    p.key("shift+Tab")
    p.key("Tab")
    expect(p.script("var c = document.querySelector(arguments[0]);"
                    "return [c.selectionStart, c.selectionEnd];",
                    p.control(1004)), [0, 2], "box 1004's selection after Tab")
    # Enter on a focused push button presses it.
    p.type_into(1000, "1295")
    p.key("Tab")
    p.expect_focus(1001, "Tab from box 1000")
    p.key("Return")
    p.expect_texts({1002: "00000ZZ"}, "Enter on button 1001")
    p.key("shift+Tab")
    p.key("shift+Tab")
    p.expect_focus(2, "Shift+Tab twice")
    p.key("Return")
    p.expect_ended("Enter on button 2")


def scenario_minimise_and_restore(p):
    p.open()
    p.type_into(1000, "42")
    p.click_at('[data-dialog="102"] [data-caption="minimise"]')
    p.wait(lambda: p.exists("[data-task-of]"), "the minimised window's button")
    expect(p.script("return document.querySelector('[data-dialog=\"102\"]').hidden"), True,
           "the window minimised")
    p.click_at("[data-task-of]")
    p.wait_dialog("102")
    expect(p.text(1000), "42", "box 1000 after restoring")
    p.expect_focus(1000, "restoring")


# --- the system menu and the About box ---------------------------------------
MAIN_MENU = [
    ("61728", "还原(R)", False), ("61456", "移动(M)", False), ("61440", "大小(S)", False),
    ("61472", "最小化(N)", True), ("61488", "最大化(X)", False), None,
    ("61536", "关闭(C)", True), None, (ABOUT_COMMAND, "关于 Quandrel(A)...", True),
]


def scenario_system_menu_entries_and_about_box(p):
    p.open()
    for way in p.system_menu_ways:
        entries = p.open_menu_by(way)
        expect([tuple(e) if e else None for e in entries], MAIN_MENU,
               "the system menu opened by " + way)
        p.key("Escape")
        p.wait(lambda: p.menu_entries() is None, "the menu to close on Escape")
        expect(bool(p.shown_dialog("102")), True, "the dialog after Escape in its menu")
    p.open_about_by("the caption's icon")
    expect(p.caption("100"), ABOUT_CAPTION, "the About caption")
    p.expect_focus(1, "the About box opened")
    # The main dialog takes no input meanwhile: a real click on its button 2
    # ends nothing, and Tab stays in the About box.
    expect(p.inert("102"), True, "the main dialog disabled under the About box")
    p.click(2)
    p.key("Tab")
    p.expect_focus(1, "Tab in the About box")
    time.sleep(0.2)
    expect(bool(p.shown_dialog("102")) and bool(p.shown_dialog("100")), True,
           "both dialogs after a click on the disabled one")
    # The About box centred over its owner.
    centres = p.script("return [arguments[0], arguments[1]].map(function (w) {"
                       " var r = document.querySelector(w).getBoundingClientRect();"
                       " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; });",
                       dialog_selector(102), dialog_selector(100))
    for main_centre, about_centre in zip(*centres):
        if abs(main_centre - about_centre) > 1:
            raise Failure("the About box is not centred over the dialog: %r" % centres)
    # F1 in the About box reaches the application's help too.
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1 in the About box")
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the help box to close")
    p.key("Escape")
    p.expect_about_closed("Escape")
    p.type_into(1000, "7")
    p.click(1001)
    p.expect_texts({1002: "0000007"}, "a conversion after the About box")


# --- F1 ----------------------------------------------------------------------
def scenario_help_box_closes_on_escape(p):
    p.open()
    p.click_box(1000)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    p.key("Escape")
    p.wait(lambda: p.message_box() is None, "the help box to close on Escape")
    expect(p.inert("102"), False, "the dialog enabled again")
    p.expect_focus(1000, "the help box closed")
    expect(bool(p.shown_dialog("102")), True, "the dialog after the help box")


# --- ending and starting again -----------------------------------------------
def scenario_end_then_start_again(p):
    p.open()
    p.click(1)
    p.expect_ended("button 1")
    expect(p.script("return document.querySelector('[data-desktop]').innerText.trim()"), CAPTION,
           "the desktop icon's name")
    p.click_at("[data-desktop]")
    p.wait_dialog("102")
    p.expect_focus(1, "the program started again")
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion in the restarted program")
    p.key("Escape")
    p.expect_ended("Escape in the restarted program")


def scenario_installed_app_window_closes_at_the_end(p):
    """In an installed app's window, ending the dialog closes the window, as
    the program's own window closes; a tab shows the desktop icon instead
    (end_then_start_again)."""
    if p.engine != "chromium":
        p.unavailable("an installed app's window, which only Chromium opens (--app)")
    tab = p.browser
    p.browser = Chromium(app=p.url())
    try:
        p.wait_dialog("102")
        expect(p.script("return [matchMedia('(display-mode: standalone)').matches, history.length]"),
               [True, 1], "an app window's display mode and history")
        p.type_into(1004, "ZZ")
        p.click(1)
        p.wait(lambda: not app_window_open(p.browser), "the app window to close")
    finally:
        app, p.browser = p.browser, tab
        app.close()


def app_window_open(browser):
    """Whether Chromium still has a window."""
    try:
        return bool(browser.driver.window_handles)
    except WebDriverException:  # the browser went with its last window
        return False


# --- memory running out in a handler -----------------------------------------
def scenario_out_of_memory_is_reported(p):
    """out_of_memory_dialog: the kit's dialog on template 102, whose button
    1001 copies box 1000 into box 1002 while the first allocation it makes
    fails."""
    p.open("tests/web/page/out_of_memory_dialog.html")
    p.type_into(1000, "1234567890")
    p.click(1001)
    p.expect_message_box("out_of_memory_dialog", OUT_OF_MEMORY, "memory ran out")
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the report to close")
    expect(p.inert("102"), False, "the dialog enabled after the report")
    expect(p.texts([1000, 1002]), {1000: "1234567890", 1002: ""}, "the boxes after the report")
    p.click(1001)
    p.expect_texts({1002: "1234567890"}, "box 1002 after a second press")


# --- the page's size ---------------------------------------------------------
def scenario_fits_a_phone_sized_page(p):
    p.browser.set_viewport(360, 640, 2)
    if p.engine == "webkit":
        p.note("no device pixel ratio of 2 (WebKitWebDriver sets none), a window 360 px wide")
    p.open()
    frame = p.script("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                     "return [r.left, r.top, r.right, r.bottom,"
                     " document.documentElement.clientWidth, document.documentElement.clientHeight];",
                     dialog_selector(102))
    left, top, right, bottom, width, height = frame
    if p.engine == "webkit" and width > 360:
        p.note("a page 360 px wide: MiniBrowser's window is no narrower than %d px" % width)
    elif width != 360:
        raise Failure("the page is %d px wide, not 360" % width)
    if left < 0 or top < 0 or right > width + 0.5 or bottom > height + 0.5:
        raise Failure("the dialog %r does not fit the %dx%d page" % (frame[:4], width, height))
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion on a phone-sized page")


# --- offline and installed ---------------------------------------------------
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# The copies of the page that the update scenarios serve beside the build's,
# each at an address of its own on the same site (BUILD_DIR/tests/web/copies/).
COPIES = "tests/web/copies"
# The console's errors of a page offline that are the test's doing: the
# refused requests, among them the worker's update check.
OFFLINE_ERRORS = re.compile(r"503|Service Unavailable|ServiceWorker|service worker", re.I)


def page_copy(p, name):
    """A fresh copy of the built page, served at COPIES/<run>-name/: its
    address (from the server's root)."""
    name = "%d-%s" % (os.getpid(), name)  # runs side by side keep apart
    folder = p.server.folder / COPIES / name
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(p.server.folder / os.path.dirname(p.main_page), folder)
    return "%s/%s/" % (COPIES, name)


def rebuild_worker(p, address):
    """Writes the copy's sw.js again, as the build writes the page's after
    any of its files changed; returns its cache's name after the scope."""
    folder = p.server.folder / address
    step = p.server.folder / "web" / "Quandrel-worker.cmake"
    subprocess.run([shutil.which("cmake"), "-DPAGE_DIR=" + str(folder), "-P", str(step)], check=True)
    return re.search(r'const CACHE = PREFIX \+ "([^"]+)"', (folder / "sw.js").read_text()).group(1)


def cache_names(p):
    """The names of the site's caches. Only names, while a worker may be
    removing caches: opening a cache to read it makes it again if it has
    just gone."""
    return p.script("return caches.keys();")


def caches_of_site(p):
    """{cache name: [the addresses it keeps]} for every cache of the site,
    once no worker is removing any."""
    return p.script(
        "return caches.keys().then(function (names) { return Promise.all(names.map(function (name) {"
        " return caches.open(name).then(function (c) { return c.keys(); })"
        "  .then(function (requests) { return [name, requests.map(function (r) { return r.url; })]; });"
        "})); }).then(function (pairs) { var o = {}; pairs.forEach(function (x) { o[x[0]] = x[1]; });"
        " return o; });")


def put_cache(p, name, addresses):
    """A cache of the site named `name`, keeping a small answer for each
    address."""
    p.script("var addresses = arguments[1];"
             "return caches.open(arguments[0]).then(function (c) {"
             " return Promise.all(addresses.map(function (a) { return c.put(a, new Response('kept')); }));"
             "}).then(function () { return true; });", name, addresses)


def wait_controlled(p, what):
    """The page links its manifest and service worker once the dialog shows
    and the browser is idle; then the worker keeps the page's files and
    controls the page (a worker from an earlier load may already do so)."""
    p.wait(lambda: p.exists("link[rel=manifest]"), "the page to link its manifest " + what)
    p.script("return navigator.serviceWorker.ready.then(function () { return true; });")
    p.wait(lambda: p.script("return !!navigator.serviceWorker.controller"),
           "the service worker to control the page " + what)


def worker_state(p):
    """The page's registration: [the active worker's state, whether one is
    installing, whether one is waiting]."""
    return p.script("return navigator.serviceWorker.getRegistration().then(function (r) {"
                    " return r ? [r.active && r.active.state, !!r.installing, !!r.waiting] : null; });")


def worker_settled(p):
    """Whether the page's worker is activated (its older caches removed),
    with no other one installing or waiting."""
    return worker_state(p) == ["activated", False, False]


def own_caches(p, address):
    """{the content's hash: [the addresses kept]} of the caches of the copy
    at `address`."""
    prefix = "quandrel %s " % p.server.url(address)
    return {name[len(prefix):]: kept for name, kept in caches_of_site(p).items()
            if name.startswith(prefix)}


def own_cache_names(p, address):
    prefix = "quandrel %s " % p.server.url(address)
    return [name[len(prefix):] for name in cache_names(p) if name.startswith(prefix)]


def manifest_of(p):
    """The page's manifest, as the page fetches it, and its address."""
    return p.script("var link = document.querySelector('link[rel=manifest]');"
                    "return fetch(link.href).then(function (r) { return r.json(); })"
                    " .then(function (m) { return [m, link.href]; });")


def expect_installable(p, what):
    manifest, _ = manifest_of(p)
    expect(manifest["display"], "standalone", "the manifest's display mode " + what)
    if p.engine != "chromium":
        p.note("an installability check, which only Chromium's DevTools give")
        return
    errors = p.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    expect(errors, [], "Chromium's installability errors " + what)
    expect(p.browser.cdp("Page.getAppManifest").get("errors"), [], "the manifest's errors " + what)


@contextlib.contextmanager
def offline(p):
    """The server down (every request answered 503) and, in Chromium, the
    browser offline too."""
    chromium = p.engine == "chromium"
    if chromium:
        p.browser.cdp("Network.enable")
        p.browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
    try:
        with p.server.refusing():
            yield
            p.kept_errors += [e for e in p.console_errors() if not OFFLINE_ERRORS.search(e)]
    finally:
        if chromium:
            p.browser.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
            p.browser.cdp("Network.disable")


def expect_works_offline(p, address, what):
    """With the server down, the page, its folder (the manifest's start
    address) and a conversion all work; the page's cache keeps every file
    of the page's folder but the worker itself."""
    wait_controlled(p, what)
    p.wait(lambda: worker_settled(p), "the page's worker activated " + what)
    kept = own_caches(p, address)
    expect(len(kept), 1, "this copy's caches " + what)
    scope = p.server.url(address)
    files = sorted(f.name for f in (p.server.folder / address).iterdir() if f.name != "sw.js")
    in_cache = sorted(url[len(scope):] or "./" for url in list(kept.values())[0])
    expect(in_cache, sorted(files + ["./"]), "the files the page's cache keeps " + what)
    manifest, manifest_url = manifest_of(p)
    start_url = urllib.parse.urljoin(manifest_url, manifest["start_url"])
    with offline(p):
        for url in (p.server.url(address + "index.html"), start_url):
            p.navigate(lambda: p.browser.open(url))
            p.wait_dialog("102")
            p.type_into(1000, "1295", replace=True)
            p.click(1001)
            p.expect_texts({1002: "00000ZZ"}, "a conversion offline at " + url)
        # What the page does not keep is really not there.
        status = p.script("return fetch('not-kept.txt').then(function (r) { return r.status; },"
                          " function () { return 'failed'; });")
        expect(status in (503, "failed"), True, "a file the page does not keep, offline: %r" % status)


def scenario_offline_reload_and_installability(p):
    p.open()
    # The strict policy, and no inline script it would have to allow.
    expect(p.script("return [document.querySelector('meta[http-equiv=Content-Security-Policy]')"
                    ".content, document.querySelectorAll('script:not([src])').length]"),
           [POLICY, 0], "the page's Content-Security-Policy and its inline scripts")
    wait_controlled(p, "")
    expect_installable(p, "")
    expect_works_offline(p, os.path.dirname(p.main_page) + "/", "")


def run_before_page_scripts(p, source):
    """`source` runs in every page before the page's own scripts."""
    if p.engine == "chromium":
        p.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)
    elif p.engine == "firefox":
        p.browser.bidi.command("script.addPreloadScript",
                               {"functionDeclaration": "function () { %s }" % source})
    else:
        p.unavailable("a script run before the page's own (WebKitWebDriver has none)")


def scenario_offline_without_request_idle_callback(p):
    """Safari has no requestIdleCallback: the manifest and the worker are set
    up all the same."""
    address = page_copy(p, "no-idle-callback")
    run_before_page_scripts(p, "delete window.requestIdleCallback;")
    p.open(address + "index.html")
    expect(p.script("return typeof requestIdleCallback"), "undefined", "requestIdleCallback removed")
    wait_controlled(p, "without requestIdleCallback")
    expect_installable(p, "without requestIdleCallback")
    expect_works_offline(p, address, "without requestIdleCallback")


def scenario_changed_file_arrives_and_only_older_caches_go(p):
    """A second build with one changed file and the same version number
    reaches a returning visit: at the program's next start, never in the
    middle of a dialog. Only this copy's older caches go: another copy of the
    page at another address of the site and another app keep theirs."""
    neighbour = page_copy(p, "neighbour")
    p.open(neighbour + "index.html")
    wait_controlled(p, "at the neighbouring copy")
    address = page_copy(p, "updated")
    # The site lets the browser keep the first build's files for a day: the
    # second build's worker must fetch its files past that HTTP cache.
    p.server.keep_fresh(address)
    p.open(address + "index.html")
    wait_controlled(p, "before the update")
    p.wait(lambda: worker_settled(p), "the first build's worker activated")
    first = own_cache_names(p, address)
    scope = p.server.url(address)
    put_cache(p, "another app", [p.server.url("another-app/index.html")])
    put_cache(p, "quandrel %s 0123456789abcdef" % scope, [scope + "index.html"])  # two builds ago
    put_cache(p, "quandrel-1.0.0.0", [scope + "index.html", scope + "Quandrel.js"])  # named as before
    put_cache(p, "quandrel-0.9", [p.server.url(neighbour + "index.html")])  # the neighbour's, as before
    before = cache_names(p)
    # The second build: index.html changed, and nothing else.
    page = p.server.folder / address / "index.html"
    page.write_text(page.read_text().replace("<title>", '<meta name="build" content="second">\n<title>'))
    second = rebuild_worker(p, address)
    expect(second != first[0], True, "the cache's name after index.html changed")
    newer = "return !!document.querySelector('meta[name=build]')"
    # The next visit is served by the first build's worker, which finds the
    # second one; the running dialog goes on undisturbed while it takes over.
    p.open(address + "index.html")
    expect(p.script(newer), False, "the first build shown while the second one installs")
    p.type_into(1000, "42")
    p.script("window.stillTheSamePage = true;")
    try:
        p.wait(lambda: own_cache_names(p, address) == [second] and worker_settled(p),
               "the second build's cache alone")
    except Failure as failure:
        raise Failure("%s: caches %r before, %r now; worker %r" % (
            failure, sorted(before), sorted(cache_names(p)), worker_state(p)))
    p.type_into(1000, "7")
    expect([p.text(1000), p.script("return window.stillTheSamePage === true")], ["427", True],
           "the running dialog while the second build took over")
    kept = cache_names(p)
    for name in ("another app", "quandrel-0.9"):
        expect(name in kept, True, "the cache %r after the update (caches: %r)" % (name, sorted(kept)))
    expect(len(own_caches(p, neighbour)), 1, "the neighbouring copy's cache after the update")
    expect("quandrel-1.0.0.0" in kept, False, "this copy's cache of an earlier release")
    # Its next start is the second build's: starting the program again from
    # the desktop's icon once the dialog has ended, and the next visit.
    p.click(2)
    p.expect_ended("button 2")
    # (Once the desktop's picture has loaded: a load that the next start cuts
    # short is an error in Firefox's console.)
    p.wait(lambda: p.script("return Array.prototype.every.call(document.images,"
                            " function (i) { return i.complete; })"), "the desktop's pictures")
    p.click_at("[data-desktop]")
    p.wait(lambda: p.script(newer), "the second build at the program's next start")
    p.wait_dialog("102")
    p.open(address + "index.html")
    expect(p.script(newer), True, "the second build at the next visit")
    # The neighbour still works offline, from its own cache.
    p.open(neighbour + "index.html")
    expect_works_offline(p, neighbour, "at the neighbouring copy after the update")


# Every icon for installing the page: its size, and whether its corner is
# opaque (the maskable icon and iOS's fill the square; the others are the
# desktop icon's rounded face).
INSTALL_ICONS = [
    ("icon-192.png", "192x192", "any", 192, False),
    ("icon-512.png", "512x512", "any", 512, False),
    ("icon-maskable.png", "512x512", "maskable", 512, True),
]
APPLE_TOUCH_ICON = ("apple-touch-icon.png", 180, True)


def image_sizes_and_corners(p, addresses):
    """[width, height, whether the top left pixel is opaque] of each image,
    as the page decodes it."""
    return p.script(
        "return Promise.all(arguments[0].map(function (src) { return new Promise(function (resolve) {"
        " var image = new Image();"
        " image.onload = function () { var c = document.createElement('canvas');"
        "  c.width = image.naturalWidth; c.height = image.naturalHeight;"
        "  var g = c.getContext('2d'); g.drawImage(image, 0, 0);"
        "  resolve([image.naturalWidth, image.naturalHeight, g.getImageData(0, 0, 1, 1).data[3] === 255]); };"
        " image.onerror = function () { resolve(null); };"
        " image.src = src; }); }));", addresses)


def scenario_installable_with_icons_and_theme_colours(p):
    p.open()
    wait_controlled(p, "")
    expect_installable(p, "")
    manifest, _ = manifest_of(p)
    expect([(i["src"], i["sizes"], i["purpose"]) for i in manifest["icons"] if i["type"] == "image/png"],
           [icon[:3] for icon in INSTALL_ICONS], "the manifest's PNG icons")
    apple = p.script("var l = document.querySelector('link[rel=apple-touch-icon]');"
                     "return l && l.getAttribute('href');")
    expect(apple, APPLE_TOUCH_ICON[0], "the page's apple-touch-icon")
    measured = image_sizes_and_corners(p, [i[0] for i in INSTALL_ICONS] + [apple])
    expected = [[size, size, opaque] for _, _, _, size, opaque in INSTALL_ICONS]
    expected.append([APPLE_TOUCH_ICON[1], APPLE_TOUCH_ICON[1], APPLE_TOUCH_ICON[2]])
    expect(measured, expected, "each icon's size and corner")
    # The browser's bar takes the desktop's colour, in either scheme.
    themes = p.script("return Array.prototype.map.call(document.querySelectorAll("
                      "'meta[name=theme-color]'), function (m) { return [m.media, m.content]; });")
    expect(sorted(media for media, _ in themes),
           ["(prefers-color-scheme: dark)", "(prefers-color-scheme: light)"],
           "the theme colours' schemes")
    if p.engine != "chromium":
        p.note("each scheme's theme colour against the desktop's, which only DevTools can switch")
        return
    try:
        for scheme in ("light", "dark"):
            p.browser.cdp("Emulation.setEmulatedMedia",
                          features=[{"name": "prefers-color-scheme", "value": scheme}])
            theme, desktop = p.script(
                "var m = Array.prototype.filter.call(document.querySelectorAll('meta[name=theme-color]'),"
                " function (m) { return matchMedia(m.media).matches; });"
                "return [m.map(function (m) { return m.content; }),"
                " getComputedStyle(document.body).backgroundColor];")
            expect(len(theme), 1, "the theme colours that match the %s scheme" % scheme)
            red, green, blue = (int(theme[0][i:i + 2], 16) for i in (1, 3, 5))
            expect("rgb(%d, %d, %d)" % (red, green, blue), desktop,
                   "the %s theme colour against the desktop's" % scheme)
    finally:
        p.browser.cdp("Emulation.setEmulatedMedia", features=[])


# --- opened from a file ------------------------------------------------------
def scenario_opened_from_a_file(p):
    """The page opened as a file works, with neither a manifest nor a
    service worker, which the browser refuses there (with errors in the
    console)."""
    page = (p.server.folder / p.main_page).resolve().as_uri()
    p.navigate(lambda: p.browser.open(page))
    p.wait_dialog("102")
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion in the page opened from a file")
    time.sleep(2.5)  # past the idle time after which a served page links both
    expect(p.script("return [!!document.querySelector('link[rel=manifest]'),"
                    " !!(navigator.serviceWorker && navigator.serviceWorker.controller)]"),
           [False, False], "a manifest linked and a worker in control, from a file")


# --- names for a screen reader -----------------------------------------------
def accessible_nodes(p):
    """(role, name) of every node of the page's accessibility tree that is
    not ignored."""
    tree = p.browser.cdp("Accessibility.getFullAXTree")["nodes"]
    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
            for n in tree if not n.get("ignored")]


def scenario_accessibility_tree(p):
    p.open()
    nodes = accessible_nodes(p)
    for role, name in [("dialog", CAPTION), ("button", "确定"), ("button", "取消"),
                       ("button", "转为36进制数"), ("button", "转为10进制数"),
                       ("textbox", "十进制数"), ("textbox", "36进制结果"),
                       ("textbox", "36进制数"), ("textbox", "十进制结果"),
                       ("StaticText", "36进制转化工具"), ("button", "关闭"), ("button", "最小化"),
                       ("button", "系统菜单")]:
        if (role, name) not in nodes:
            raise Failure("no %s named %r in the accessibility tree" % (role, name))
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    values = [n.get("value", {}).get("value") for n in p.browser.cdp("Accessibility.getFullAXTree")["nodes"]
              if n.get("name", {}).get("value") == "十进制结果"]
    expect(values, [ERROR_TEXT], "the error text as a screen reader reads box 1005")
    p.open_about_by("the caption's icon")
    nodes = accessible_nodes(p)
    for role, name in [("dialog", ABOUT_CAPTION), ("image", "Quandrel 图标"), ("button", "确定"),
                       ("StaticText", "Quandrel，1.0 版")]:
        if (role, name) not in nodes:
            raise Failure("no %s named %r in the About box's accessibility tree" % (role, name))


# --- the console at load -------------------------------------------------------
def scenario_console_clean_at_load(p):
    """The page loads with no error and no policy violation in the console.
    WebKitWebDriver gives no console, and the watch comes only after the
    page has loaded: there, MiniBrowser itself, started with its console on
    standard output, loads the page until its service worker has fetched
    what it keeps."""
    if p.engine != "webkit":
        p.open()  # the session's end checks the console
        return
    started = time.time()
    with open(os.path.join(p.home, "minibrowser.log"), "w+") as log:
        browser = subprocess.Popen([MINIBROWSER, "--enable-write-console-messages-to-stdout=true",
                                    p.url()], env=p.env, stdout=log, stderr=subprocess.STDOUT)
        try:
            p.wait(lambda: quiet_after(p.server.requests, "/page/sw.js", started),
                   "the page's service worker to fetch its files")
        finally:
            harness.stop_process(browser, grace=5)
        log.seek(0)
        console = [line.strip() for line in log if " CONSOLE " in line]
    errors = [line for line in console if "ERROR" in line]
    expect(errors, [], "MiniBrowser's console while the page loads")


def quiet_after(requests, path, since, quiet=1.0):
    """Whether `path` has been requested since `since`, and nothing at all
    for `quiet` seconds."""
    times = [t for t, requested, _ in requests if t >= since]
    return (any(requested == path for t, requested, _ in requests if t >= since)
            and time.time() - max(times) >= quiet)


# --- the runner --------------------------------------------------------------
def stops_where_unavailable(scenario):
    """The scenario, which ends with a line that says so at a step the
    browser's driver cannot take."""
    @functools.wraps(scenario)
    def run(p):
        try:
            scenario(p)
        except Unavailable as step:
            print("NOT AVAILABLE IN %s: %s; the scenario stops there" % (p.engine.upper(), step),
                  flush=True)
        except Failure:
            raise
        except Exception as error:  # the browser's driver failed: a failure, with its trace
            traceback.print_exc()
            raise Failure("%s: %s" % (type(error).__name__, str(error).splitlines()[0])) from None
    return run


def main():
    scenarios = {**SCENARIOS, **harness.scenarios_in(globals())}
    return harness.run_scenarios(
        {name: stops_where_unavailable(f) for name, f in scenarios.items()}, Page, "--root",
        optional=lambda parser: parser.add_argument("--engine", choices=list(ENGINES),
                                                    default="chromium"))


if __name__ == "__main__":
    sys.exit(main())
