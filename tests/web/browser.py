"""The browsers the web build's tests drive, and the server they load the
page from: a server on 127.0.0.1 for a folder of the build, and Chromium
(headless, through chromedriver) or WebKitGTK (MiniBrowser on an X display,
through WebKitWebDriver), both with Selenium; Firefox is in firefox.py.
Each is started by the test and stopped when it ends.

Every browser gives the same few things, so that one driver of the page
(page_driver.py) works in each:
    open(url), reload()          a navigation, until the page has loaded
    open_tab(url)                a new tab with `url` its first history entry
    tab_open()                   whether that tab (or the first) is still there
    call(function, *arguments)   a JavaScript function's source run in the
                                 page, its promise awaited, its result as JSON
    perform(actions)             W3C WebDriver action sources (keys, pointer)
    console_errors()             the console's errors since the last call
    screenshot(path)
    set_viewport(width, height, scale)
    write_clipboard(text)        the system clipboard's text, for a paste
    cdp(command, **parameters)   DevTools, in Chromium only
    accessible(role, name)       whether the page's accessibility tree has a node
                                 of this ARIA role and name (not for text)
    close()
A step a browser cannot take raises Unavailable, which says so.

    with Server(folder) as server:
        browser = Chromium()
        browser.open(server.url("index.html"))
"""

import contextlib
import functools
import gzip
import http.server
import io
import mimetypes
import subprocess
import sys
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import NoSuchWindowException, WebDriverException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.command import Command
from selenium.webdriver.webkitgtk.service import Service as WebKitService

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Streaming compilation needs the wasm type; an app manifest has its own.
mimetypes.add_type("application/wasm", ".wasm")
mimetypes.add_type("application/manifest+json", ".webmanifest")

# Run in the page before its own scripts where the browser can (else right
# after it has loaded): keeps what a console may not report in every browser,
# Content-Security-Policy violations and uncaught errors, in quandrelWatch.
WATCH = """function () {
    if (window.quandrelWatch)
        return;
    var seen = window.quandrelWatch = [];
    document.addEventListener("securitypolicyviolation", function (e) {
        seen.push("Content-Security-Policy violation: " + e.violatedDirective + " blocked "
                  + (e.blockedURI || "inline code"));
    });
    window.addEventListener("error", function (e) {
        if (e.target === window)
            seen.push("uncaught error: " + e.message + " (" + e.filename + ":" + e.lineno + ")");
        else
            seen.push("failed to load " + (e.target.src || e.target.href || e.target.tagName));
    }, true);
    window.addEventListener("unhandledrejection", function (e) {
        seen.push("unhandled rejection: " + e.reason);
    });
    var error = console.error;
    console.error = function () {
        seen.push("console.error: " + Array.prototype.join.call(arguments, " "));
        return error.apply(console, arguments);
    };
}"""


class Unavailable(Exception):
    """A step this browser's driver cannot take."""


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, requests, **kwargs):
        self._requests = requests
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def send_response(self, code, message=None):
        self._requests.append((time.time(), self.path, code))
        super().send_response(code, message)

    def send_head(self):
        # A server that is down, as far as the page can tell.
        if self.server.refusing:
            self.send_error(503)
            return None
        if self.server.compressing and self._compressed_file():
            return self._send_compressed()
        return super().send_head()

    def _compressed_file(self):
        """The file asked for, where the server compresses it for this
        request (a text file, to a browser that takes gzip), or None."""
        accepted = self.headers.get("Accept-Encoding", "")
        path = Path(self.translate_path(self.path))
        if "gzip" not in accepted or not path.is_file() or path.suffix not in _COMPRESSED_SUFFIXES:
            return None
        return path

    def _send_compressed(self):
        """The file gzipped (level 6, as static servers use by default),
        compressed once for each version of the file."""
        path = self._compressed_file()
        stat = path.stat()
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        body = self.server.compressed.get(key)
        if body is None:
            body = gzip.compress(path.read_bytes(), compresslevel=6)
            self.server.compressed[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        # Every request reaches the server: what a test reloads comes from
        # the page's own cache (its service worker), never the HTTP cache;
        # except in the folders a test keeps fresh for a day, as a site may
        # serve its files, but for their service worker.
        fresh = (any(self.path.startswith(folder) for folder in self.server.fresh_folders)
                 and not self.path.endswith("/sw.js"))
        self.send_header("Cache-Control", "max-age=86400" if fresh else "no-store")
        super().end_headers()


# What a usual static server compresses: text, not images already compressed.
_COMPRESSED_SUFFIXES = (".html", ".js", ".css", ".json", ".webmanifest", ".svg", ".txt")


class _HttpServer(http.server.ThreadingHTTPServer):
    refusing = False
    fresh_folders = ()
    compressing = False
    compressed = None  # (path, mtime, size): the gzipped file

    def handle_error(self, request, client_address):
        # A page that navigates away drops the requests it no longer needs
        # (its service worker's fetches, say): not an error of the test.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """Serves `folder` on 127.0.0.1 at a free port, on a thread of its own;
    `requests` keeps (time, path, status) of each request answered. With
    `compress`, its text files go gzipped to a browser that takes gzip
    (Accept-Encoding), as a usual static server sends them."""

    def __init__(self, folder, compress=False):
        self.folder = Path(folder)
        self.requests = []
        handler = functools.partial(_QuietHandler, directory=str(folder), requests=self.requests)
        self._server = _HttpServer(("127.0.0.1", 0), handler)
        self._server.compressing = compress
        self._server.compressed = {}
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self._server.server_address[1], path)

    @contextlib.contextmanager
    def refusing(self):
        """Within it, every request is answered 503 (Service Unavailable):
        the page is offline, its service worker's own fetches too."""
        self._server.refusing = True
        try:
            yield
        finally:
            self._server.refusing = False

    def keep_fresh(self, folder):
        """The files in `folder` (from the root: "a/b/") are sent as fresh for
        a day, sw.js excepted: the browser's HTTP cache answers for them."""
        self._server.fresh_folders += ("/" + folder,)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


def write_x_clipboard(env, text):
    """Puts `text` on the CLIPBOARD selection of env's X display: xclip
    serves it until another program owns the selection."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=env, input=text.encode(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=20)


class _SeleniumBrowser:
    """What a browser driven through classic WebDriver with Selenium gives."""

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def tab_open(self):
        try:
            return self.driver.current_window_handle in self.driver.window_handles
        except WebDriverException:  # the window is gone
            return False

    def call(self, function, *arguments):
        return self.driver.execute_script("return (%s).apply(null, arguments);" % function,
                                          *arguments)

    def perform(self, actions):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": actions})
        try:
            self.driver.execute(Command.W3C_CLEAR_ACTIONS)
        except NoSuchWindowException:  # the actions closed the window (an app's)
            pass

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def cdp(self, command, **parameters):
        raise Unavailable("DevTools (%s) exists in Chromium only" % command)

    def close(self):
        self.driver.quit()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Chromium(_SeleniumBrowser):
    """Headless Chromium with a private profile, through chromedriver. Its
    console is kept, so that a test can fail on an error or a
    Content-Security-Policy violation."""

    name = "chromium"
    needs_display = False

    def __init__(self, width=1024, height=768, app=None, env=None, page_load_strategy=None):
        """`app`: an address to open as an installed app's window opens it
        (display mode standalone, one history entry), not in a tab.
        `page_load_strategy` "none": a navigation returns at once, and
        scripts run while the page loads, not once it has."""
        options = webdriver.ChromeOptions()
        if page_load_strategy:
            options.page_load_strategy = page_load_strategy
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=%d,%d" % (width, height),
                         "--lang=zh-CN", "--no-first-run", "--no-default-browser-check"):
            options.add_argument(argument)
        if app:
            options.add_argument("--app=" + app)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=ChromeService(CHROMEDRIVER), options=options)
        self._console = []
        self._reported = 0
        if not app:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", source="(%s)();" % WATCH)

    def console(self):
        """Every console entry since the browser started: dicts with
        `level` and `message`."""
        self._console.extend(self.driver.get_log("browser"))
        return list(self._console)

    def console_errors(self):
        entries = self.console()[self._reported:]
        self._reported += len(entries)
        return [e["message"] for e in entries if e["level"] == "SEVERE"]

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def accessible(self, role, name):
        nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
        return (role, name) in [
            (n.get("role", {}).get("value"), n.get("name", {}).get("value"))
            for n in nodes if not n.get("ignored")]

    def open_tab(self, url):
        target = self.cdp("Target.createTarget", url=url)["targetId"]
        self.driver.switch_to.window(target)

    def set_viewport(self, width, height, scale):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=True)

    def write_clipboard(self, text):
        origin = self.call("function () { return location.origin; }")
        self.cdp("Browser.grantPermissions", origin=origin,
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.call("function (text) { return navigator.clipboard.writeText(text); }", text)


class WebKit(_SeleniumBrowser):
    """WebKitGTK's MiniBrowser on env's X display, through WebKitWebDriver.
    The driver gives no console: the page's errors and policy violations are
    those WATCH keeps, which it can add only once a page has loaded."""

    name = "webkit"
    needs_display = True

    def __init__(self, width=1024, height=768, env=None):
        self._env = env
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self._service = WebKitService(WEBKIT_DRIVER, env=env)
        self._service.start()
        try:
            self.driver = webdriver.Remote(command_executor=self._service.service_url,
                                           options=options)
            self.driver.set_window_rect(0, 0, width, height)
        except Exception:
            self._service.stop()
            raise

    def open(self, url):
        super().open(url)
        self.call(WATCH)

    def reload(self):
        super().reload()
        self.call(WATCH)

    def console_errors(self):
        return []

    def open_tab(self, url):
        raise Unavailable("a tab whose first history entry is the page: WebKitWebDriver opens"
                          " each at about:blank")

    def accessible(self, role, name):
        """Through WebDriver's computed role and label of each element of
        the windows."""
        return any((e.aria_role, e.accessible_name) == (role, name) for e in
                   self.driver.find_elements(By.CSS_SELECTOR, "[data-dialog], [data-dialog] *,"
                                             " [data-message-box], [data-message-box] *"))

    def set_viewport(self, width, height, scale):
        # The window's size, as a phone's screen is the page's: WebKitWebDriver
        # sets no viewport or scale of its own.
        self.driver.set_window_rect(0, 0, width, height)

    def write_clipboard(self, text):
        write_x_clipboard(self._env, text)

    def close(self):
        try:
            super().close()
        finally:
            self._service.stop()
