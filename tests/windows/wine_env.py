#!/usr/bin/python3
"""A private, quiet Wine for the Windows build's tests, in one folder:

- its own prefix (64-bit), with Wine drawing window frames itself (there is
  no window manager), a CJK font standing in for Tahoma, Marlett for the
  caption buttons, and no crash dialog;
- a zh_CN.UTF-8 locale of its own (localedef into the folder, LOCPATH), so
  the ANSI code page is 936 without any change to the system, and an
  en_US.UTF-8 one (code page 1252) for the scenarios of a Western locale;
- no Mono or Gecko installer, no menu entries, no help viewer;
- its own Xvfb, and one wineserver that stays up for the whole run, started
  with its standard streams on /dev/null so that no test's output pipe is
  held open by it.

Removing it ends the wineserver and every process of the prefix, the Xvfb,
the server's folder under /tmp, and the folder itself.

    wine_env.py setup DIR          makes the environment in DIR (a new folder)
    wine_env.py cleanup DIR        ends it and removes everything it made
    wine_env.py run -- COMMAND...  runs COMMAND in the environment named by
                                   $QUANDREL_WINE_ENV, or else in a throwaway
                                   one made for this command alone

From Python: WineEnvironment.create(DIR), WineEnvironment.load(DIR), then
`.environ` for subprocess, `.run(...)` and `.destroy()`.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
import xvfb  # noqa: E402

ENVIRONMENT_FILE = "environment.json"
LOCALE = "zh_CN.UTF-8"
WESTERN_LOCALE = "en_US.UTF-8"

# What the prefix's registry holds beyond Wine's defaults.
SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
"""


def _process_environment(pid):
    try:
        raw = Path(f"/proc/{pid}/environ").read_bytes()
    except OSError:
        return {}
    pairs = (item.split(b"=", 1) for item in raw.split(b"\0") if b"=" in item)
    return {key.decode(errors="replace"): value.decode(errors="replace") for key, value in pairs}


def _command_line(pid):
    try:
        return Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return ""


class WineEnvironment:
    def __init__(self, directory, variables, xvfb_pid):
        self.directory = Path(directory)
        self.prefix = self.directory / "prefix"
        self.variables = variables
        self.xvfb_pid = xvfb_pid

    @property
    def environ(self):
        """The caller's environment with this one's variables."""
        return {**os.environ, **self.variables}

    @classmethod
    def create(cls, directory):
        directory = Path(directory).resolve()
        directory.mkdir(parents=True)
        environment = cls(directory, {}, None)
        try:
            environment._start()
        except BaseException:
            environment.destroy()
            raise
        return environment

    @classmethod
    def load(cls, directory):
        directory = Path(directory).resolve()
        data = json.loads((directory / ENVIRONMENT_FILE).read_text())
        return cls(directory, data["variables"], data["xvfb_pid"])

    def _start(self):
        locale_dir = self.directory / "locale"
        locale_dir.mkdir()
        for name in (LOCALE, WESTERN_LOCALE):
            language = name.split(".")[0]
            subprocess.run(["localedef", "-i", language, "-f", "UTF-8", str(locale_dir / name)],
                           check=True, stdout=subprocess.DEVNULL)
        xvfb_process, display = xvfb.start_xvfb()
        self.xvfb_pid = xvfb_process.pid
        self.variables = {
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d;winhlp32.exe=d",
            "LOCPATH": str(locale_dir),
            "LC_ALL": LOCALE,
            "LANG": LOCALE,
            "DISPLAY": display,
            # Where Wine would otherwise leave menu folders of its own.
            "XDG_DATA_HOME": str(self.directory / "data"),
            "XDG_CONFIG_HOME": str(self.directory / "config"),
        }
        (self.directory / ENVIRONMENT_FILE).write_text(
            json.dumps({"variables": self.variables, "xvfb_pid": self.xvfb_pid}, indent=1))
        self._make_prefix()

    def _make_prefix(self):
        # Debian's Wine copies none of its fonts into a prefix; Marlett draws
        # the caption buttons. In place before the first boot, which lists
        # the fonts.
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True)
        shutil.copy("/usr/share/wine/fonts/marlett.ttf", fonts)
        # The server first, detached, so that no process of the prefix holds
        # the caller's output open; it stays up until `cleanup`.
        subprocess.run(["wineserver", "-p"], env=self.environ, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, start_new_session=True)
        log = self.directory / "wineboot.log"
        with open(log, "wb") as output:
            if subprocess.run(["wineboot", "-i"], env=self.environ, stdin=subprocess.DEVNULL,
                              stdout=output, stderr=output).returncode != 0:
                raise RuntimeError("wineboot failed:\n" + log.read_text(errors="replace"))
        settings = self.directory / "settings.reg"
        settings.write_text(SETTINGS.replace("\n", "\r\n"))
        self.run(["wine", "regedit", "/S", str(settings)], check=True,
                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, args, **kwargs):
        return subprocess.run(args, env=self.environ, **kwargs)

    def processes(self):
        """The processes of this prefix: Wine's own and the programs it runs."""
        prefix = str(self.prefix)
        return [int(entry.name) for entry in Path("/proc").iterdir()
                if entry.name.isdigit() and int(entry.name) != os.getpid()
                and _process_environment(entry.name).get("WINEPREFIX") == prefix]

    def _server_folder(self):
        """The wineserver's folder under /tmp, named in the prefix."""
        try:
            name = (self.prefix / "wineserver").read_text().strip()
        except OSError:
            return None
        return Path(tempfile.gettempdir()) / name if re.fullmatch(r"wine-\w+", name) else None

    def destroy(self):
        server_folder = self._server_folder()
        if self.prefix.is_dir():
            self.run(["wineserver", "-k"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while (left := self.processes()) and time.time() < deadline:
            time.sleep(0.1)
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.xvfb_pid and _command_line(self.xvfb_pid).endswith("Xvfb"):
            os.kill(self.xvfb_pid, signal.SIGTERM)
            deadline = time.time() + 10
            while _command_line(self.xvfb_pid) and time.time() < deadline:
                time.sleep(0.05)
        if server_folder:
            shutil.rmtree(server_folder, ignore_errors=True)
        shutil.rmtree(self.directory, ignore_errors=True)


def run_command(command):
    named = os.environ.get("QUANDREL_WINE_ENV")
    if named:
        return WineEnvironment.load(named).run(command).returncode
    with tempfile.TemporaryDirectory(prefix="quandrel-wine-") as scratch:
        environment = WineEnvironment.create(Path(scratch) / "env")
        try:
            return environment.run(command).returncode
        finally:
            environment.destroy()


def cleanup(directory):
    directory = Path(directory)
    if (directory / ENVIRONMENT_FILE).is_file():
        WineEnvironment.load(directory).destroy()
    shutil.rmtree(directory, ignore_errors=True)


def main(argv):
    if len(argv) == 3 and argv[1] == "setup":
        cleanup(argv[2])  # what an interrupted run left
        WineEnvironment.create(argv[2])
        return 0
    if len(argv) == 3 and argv[1] == "cleanup":
        cleanup(argv[2])
        return 0
    if len(argv) > 3 and argv[1] == "run" and argv[2] == "--":
        return run_command(argv[3:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
