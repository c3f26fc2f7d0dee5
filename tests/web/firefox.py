"""Firefox ESR driven through WebDriver BiDi, which Firefox speaks itself
(Debian has no geckodriver): started with --remote-debugging-port on an X
display with a window manager, since a headless Firefox never gives the
document the focus, and reached over a WebSocket (python3-websockets).
It gives what browser.py's browsers give."""

import asyncio
import base64
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websockets

from browser import WATCH, Unavailable, write_x_clipboard

FIREFOX = "/usr/bin/firefox-esr"
TIMEOUT = 30

# A fresh profile asks nothing and fetches nothing at start; the page's
# language as the other browsers are given it.
PREFERENCES = {
    "intl.accept_languages": "zh-CN",
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
}


class BiDiError(Exception):
    pass


class BiDiConnection:
    """A WebDriver BiDi session's WebSocket, answered on a thread of its
    own: command() sends and waits for the answer; events are kept."""

    def __init__(self, url):
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        self._pending = {}
        self._next_id = 0
        self._lock = threading.Lock()
        self.events = []
        self._socket = self._run(self._connect(url))
        self._reader = asyncio.run_coroutine_threadsafe(self._read(), self._loop)

    @staticmethod
    async def _connect(url):
        return await websockets.connect(url, max_size=None)

    def _run(self, coroutine, timeout=TIMEOUT):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(timeout)

    async def _read(self):
        try:
            async for text in self._socket:
                message = json.loads(text)
                answer = self._pending.pop(message.get("id"), None)
                if answer is not None:
                    answer.set_result(message)
                elif "method" in message:
                    with self._lock:
                        self.events.append(message)
        except websockets.ConnectionClosed:
            pass
        for answer in self._pending.values():
            answer.set_exception(BiDiError("the browser closed the connection"))

    def command(self, method, params, timeout=TIMEOUT):
        answer = concurrent.futures.Future()
        with self._lock:
            self._next_id += 1
            number = self._next_id
        self._pending[number] = answer
        self._run(self._socket.send(json.dumps({"id": number, "method": method, "params": params})))
        message = answer.result(timeout)
        if message.get("type") == "error":
            raise BiDiError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
        return message["result"]

    def take_events(self, method):
        with self._lock:
            taken = [e["params"] for e in self.events if e["method"] == method]
            self.events = [e for e in self.events if e["method"] != method]
        return taken

    def close(self):
        try:
            self._run(self._socket.close(), timeout=5)
        except Exception:  # the browser may be gone already
            pass
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)


def to_local_value(value):
    """A Python value as BiDi's LocalValue."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [to_local_value(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, to_local_value(v)] for k, v in value.items()]}
    raise TypeError("no BiDi value for %r" % (value,))


def from_remote_value(remote):
    """BiDi's RemoteValue as a Python value, as Selenium gives script results."""
    kind = remote["type"]
    value = remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        if isinstance(value, str):  # NaN, -0, Infinity
            return float(value.replace("Infinity", "inf"))
        return value
    if kind in ("string", "boolean", "bigint"):
        return value
    if kind in ("array", "set", "nodelist", "htmlcollection"):
        return [from_remote_value(v) for v in value or []]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else from_remote_value(k)): from_remote_value(v)
                for k, v in value or []}
    # An element, a window, a function: something, as a truth value.
    return {"type": kind, "sharedId": remote.get("sharedId")}


class Firefox:
    """Firefox ESR on env's X display (which a window manager manages), with
    a private profile; its console is kept."""

    name = "firefox"
    needs_display = True

    def __init__(self, width=1024, height=768, env=None):
        self._env = env
        self._profile = tempfile.mkdtemp(prefix="quandrel-firefox-")
        with open(os.path.join(self._profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self._log_path = os.path.join(self._profile, "stderr.log")
        with open(self._log_path, "w") as log:
            self.process = subprocess.Popen(
                [FIREFOX, "--remote-debugging-port=0", "--profile", self._profile, "--no-remote",
                 "--width", str(width), "--height", str(height), "about:blank"],
                env=env, stdout=subprocess.DEVNULL, stderr=log)
        self.bidi = None
        try:
            self.bidi = BiDiConnection(self._listening_address() + "/session")
            self.bidi.command("session.new",
                              {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.context = self.bidi.command("browsingContext.getTree", {})["contexts"][0]["context"]
            self.bidi.command("session.subscribe", {"events": ["log.entryAdded"]})
            self.bidi.command("script.addPreloadScript", {"functionDeclaration": WATCH})
            self._activate()
        except Exception:
            self.close()
            raise

    def _listening_address(self):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            with open(self._log_path) as log:
                found = re.search(r"WebDriver BiDi listening on (ws://\S+)", log.read())
            if found:
                return found.group(1)
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise BiDiError("Firefox did not listen for WebDriver BiDi (status %s)"
                        % self.process.poll())

    def _x(self, *command):
        return subprocess.run(command, env=self._env, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def _activate(self):
        """Gives Firefox's window the X focus and the document the focus:
        the window activated, then real clicks on the page until the
        document has it."""
        window = self._x("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                         str(self.process.pid)).split()[0]
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            self._x("xdotool", "windowactivate", "--sync", window)
            self._x("xdotool", "mousemove", "--window", window, "300", "300", "click", "1")
            if self.call("function () { return document.hasFocus(); }"):
                return
            time.sleep(0.1)
        raise BiDiError("Firefox's document never had the focus")

    def open(self, url):
        self.bidi.command("browsingContext.navigate",
                          {"context": self.context, "url": url, "wait": "complete"})

    def open_tab(self, url):
        self.context = self.bidi.command("browsingContext.create", {"type": "tab"})["context"]
        self.open(url)

    def tab_open(self):
        contexts = self.bidi.command("browsingContext.getTree", {"maxDepth": 0})["contexts"]
        return any(c["context"] == self.context for c in contexts)

    def reload(self):
        self.bidi.command("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def call(self, function, *arguments):
        result = self.bidi.command("script.callFunction", {
            "functionDeclaration": function, "arguments": [to_local_value(a) for a in arguments],
            "target": {"context": self.context}, "awaitPromise": True, "userActivation": True})
        if result["type"] == "exception":
            raise BiDiError("script failed: " + result["exceptionDetails"]["text"])
        return from_remote_value(result["result"])

    def accessible(self, role, name):
        """Through BiDi's accessibility locator, which asks Firefox's own
        accessibility tree."""
        return bool(self.bidi.command("browsingContext.locateNodes", {
            "context": self.context,
            "locator": {"type": "accessibility", "value": {"role": role, "name": name}}})["nodes"])

    def perform(self, actions):
        self.bidi.command("input.performActions", {"context": self.context, "actions": actions})
        self.bidi.command("input.releaseActions", {"context": self.context})

    def console_errors(self):
        return [entry.get("text") for entry in self.bidi.take_events("log.entryAdded")
                if entry.get("level") == "error"]

    def screenshot(self, path):
        data = self.bidi.command("browsingContext.captureScreenshot", {"context": self.context})
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(data["data"]))

    def set_viewport(self, width, height, scale):
        self.bidi.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": scale})

    def write_clipboard(self, text):
        write_x_clipboard(self._env, text)

    def cdp(self, command, **parameters):
        raise Unavailable("DevTools (%s) exists in Chromium only" % command)

    def close(self):
        if self.bidi:
            try:
                self.bidi.command("session.end", {}, timeout=5)
            except Exception:  # the browser may be gone already
                pass
            self.bidi.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
