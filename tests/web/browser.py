"""Headless Chromium for the web build's tests: a server on 127.0.0.1 for a
folder of the build, and the browser driven through Selenium and
chromedriver. Both are started by the test and stopped when it ends.

    with Server(folder) as server, Browser() as browser:
        browser.driver.get(server.url("index.html"))
"""

import contextlib
import functools
import http.server
import mimetypes
import sys
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# Streaming compilation needs the wasm type; an app manifest has its own.
mimetypes.add_type("application/wasm", ".wasm")
mimetypes.add_type("application/manifest+json", ".webmanifest")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        # A server that is down, as far as the page can tell.
        if self.server.refusing:
            self.send_error(503)
            return None
        return super().send_head()

    def end_headers(self):
        # Every request reaches the server: what a test reloads comes from
        # the page's own cache (its service worker), never the HTTP cache;
        # except in the folders a test keeps fresh for a day, as a site may
        # serve its files, but for their service worker.
        fresh = (any(self.path.startswith(folder) for folder in self.server.fresh_folders)
                 and not self.path.endswith("/sw.js"))
        self.send_header("Cache-Control", "max-age=86400" if fresh else "no-store")
        super().end_headers()


class _HttpServer(http.server.ThreadingHTTPServer):
    refusing = False
    fresh_folders = ()

    def handle_error(self, request, client_address):
        # A page that navigates away drops the requests it no longer needs
        # (its service worker's fetches, say): not an error of the test.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """Serves `folder` on 127.0.0.1 at a free port, on a thread of its own."""

    def __init__(self, folder):
        self.folder = Path(folder)
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self._server = _HttpServer(("127.0.0.1", 0), handler)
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


class Browser:
    """Headless Chromium with a private profile, through chromedriver. The
    browser's console is kept (`console()`), so that a test can fail on an
    error or a Content-Security-Policy violation."""

    def __init__(self, width=1024, height=768, app=None):
        """`app`: an address to open as an installed app's window opens it
        (display mode standalone, one history entry), not in a tab."""
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=%d,%d" % (width, height),
                         "--lang=zh-CN", "--no-first-run", "--no-default-browser-check"):
            options.add_argument(argument)
        if app:
            options.add_argument("--app=" + app)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self._console = []

    def console(self):
        """Every console entry since the browser started: dicts with
        `level` and `message`."""
        self._console.extend(self.driver.get_log("browser"))
        return list(self._console)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.driver.quit()
