#!/usr/bin/python3
"""Installs the Windows Installer package under Wine, quietly, as a user
would with `msiexec /i PACKAGE /qn`, in the tests' Wine environment
($QUANDREL_WINE_ENV): Quandrel.exe and the copyright file must land in
Program Files\\Quandrel, the exe byte for byte as built, with an entry in the
Start menu (Wine's msiexec puts it in the user's, even for a per-machine
package). The entry must start the program: its dialog appears, and Escape
ends it. Uninstalling must take all of it away again.

Add/Remove Programs reads the entries under the Uninstall key: there must be
one for Quandrel, with the publisher, comments and install location, and the
icon cached for it; the shortcut carries its Chinese description. Installing
a rebuild of the same version must leave one entry, and installing the next
version must replace the first; removing that leaves nothing behind. The
copyright file has CRLF line ends throughout, in the zip and as installed.

Usage: check_msi.py PACKAGE.msi BUILT.exe --zip ZIP --rebuild MSI --next MSI
                    --publisher TEXT --comments TEXT --shortcut-description TEXT
"""

import argparse
import os
import re
import subprocess
import sys
import time
import unittest
import zipfile
from pathlib import Path

from wine_env import WineEnvironment

TIMEOUT = 60  # seconds for any one step, generous on a loaded machine


def windows_path(path):
    """The path on Wine's Z: drive, which maps the Unix root."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def read_registry_export(text):
    """The string values of a .reg export, by key: {key: {name: value}}."""
    keys = {}
    values = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            values = keys.setdefault(line[1:-1], {})
            continue
        match = re.fullmatch(r'"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"', line)
        if match and values is not None:
            name, value = (re.sub(r"\\(.)", r"\1", group) for group in match.groups())
            values[name] = value
    return keys


def crlf_problems(data):
    """The numbers of the lines of DATA that do not end in CRLF."""
    lines = data.split(b"\n")
    if lines[-1]:
        return ["the last line has no line end"]
    return [number for number, line in enumerate(lines[:-1], 1) if not line.endswith(b"\r")]


class MsiTest(unittest.TestCase):
    msi = exe = options = None

    @classmethod
    def setUpClass(cls):
        cls.wine = WineEnvironment.load(os.environ["QUANDREL_WINE_ENV"])
        drive_c = cls.wine.prefix / "drive_c"
        cls.installed = drive_c / "Program Files" / "Quandrel"
        start_menu = Path("Microsoft") / "Windows" / "Start Menu" / "Programs" / "Quandrel.lnk"
        cls.shortcuts = [drive_c / "ProgramData" / start_menu,
                         *(roaming / start_menu for roaming in (drive_c / "users").glob("*/AppData/Roaming"))]

    def shortcut(self):
        """The Start-menu entry: the one for all users, or the user's own."""
        found = [path for path in self.shortcuts if path.is_file()]
        return found[0] if found else None

    def msiexec(self, action, package=None):
        package = package or self.msi
        result = self.wine.run(["wine", "msiexec", action, windows_path(package), "/qn"],
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))

    def install(self, package):
        """Installs PACKAGE; the test ends by removing it, whatever happens."""
        self.msiexec("/i", package)
        self.addCleanup(self.wine.run, ["wine", "msiexec", "/x", windows_path(package), "/qn"],
                        stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)

    def entries(self):
        """Add/Remove Programs' entries for Quandrel: {product code: values}."""
        export = self.wine.prefix / "drive_c" / "uninstall.reg"
        self.wine.run(["wine", "reg", "export", UNINSTALL_KEY, windows_path(export), "/y"],
                      stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=TIMEOUT)
        keys = read_registry_export(export.read_bytes().decode("utf-16"))
        export.unlink()
        return {key.rsplit("\\", 1)[1]: values for key, values in keys.items()
                if values.get("DisplayName") == "Quandrel"}

    def installer_cache(self):
        """What the installer keeps for installed products (their icons)."""
        cache = self.wine.prefix / "drive_c" / "windows" / "Installer"
        return sorted(path.name for path in cache.glob("{*}"))

    def window_ids(self):
        result = self.wine.run(["xdotool", "search", "--onlyvisible", "--name", "^Quandrel$"],
                               capture_output=True, text=True)
        return result.stdout.split()

    def start_from_shortcut(self):
        """Starts what the Start-menu entry names, the way the shell does,
        and ends it with Escape once its dialog is on the screen."""
        process = subprocess.Popen(["wine", "start", "/wait", "/unix", str(self.shortcut())],
                                   env=self.wine.environ, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = wait_for(self.window_ids, "the dialog to appear")[0]
            # Without a window manager a click gives the window the focus.
            self.wine.run(["xdotool", "mousemove", "--window", window, "5", "60", "click", "1",
                           "key", "Escape"], check=True)
            process.wait(timeout=TIMEOUT)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        wait_for(lambda: not self.window_ids(), "the dialog to close")

    def assert_nothing_left(self):
        self.assertFalse(self.installed.exists())
        self.assertIsNone(self.shortcut())
        self.assertEqual(self.entries(), {})
        self.assertEqual(self.installer_cache(), [])

    def test_install_start_and_uninstall(self):
        self.msiexec("/i")
        self.assertEqual((self.installed / "Quandrel.exe").read_bytes(), Path(self.exe).read_bytes())
        copyright_file = (self.installed / "copyright.txt").read_bytes()
        self.assertIn("Upstream-Name: Quandrel", copyright_file.decode("utf-8"))
        self.assertEqual(crlf_problems(copyright_file), [], "lines without CRLF")
        self.assertIsNotNone(self.shortcut(), "no Start-menu entry")
        self.assertIn(self.options.shortcut_description.encode("utf-16-le"),
                      self.shortcut().read_bytes(), "the shortcut's description")

        [(code, entry)] = self.entries().items()
        self.assertEqual(entry["Publisher"], self.options.publisher)
        self.assertEqual(entry["Comments"], self.options.comments)
        self.assertEqual(entry["InstallLocation"], "C:\\Program Files\\Quandrel\\")
        self.assertEqual(self.installer_cache(), [code])
        self.assertTrue((self.wine.prefix / "drive_c" / "windows" / "Installer" / code /
                         "Quandrel.ico").is_file(), "the product's icon")

        self.start_from_shortcut()

        self.msiexec("/x")
        self.assert_nothing_left()

    def test_rebuild_repairs_and_next_version_replaces(self):
        self.install(self.msi)
        [(first, first_entry)] = self.entries().items()

        self.install(self.options.rebuild)
        self.assertEqual(list(self.entries()), [first], "the rebuild added an entry")

        self.install(self.options.next)
        [(code, entry)] = self.entries().items()
        self.assertNotEqual(code, first)
        version = [int(field) for field in entry["DisplayVersion"].split(".")]
        self.assertGreater(version, [int(field) for field in first_entry["DisplayVersion"].split(".")])
        staged = Path(self.options.next).with_suffix("") / "Quandrel.exe"
        self.assertEqual((self.installed / "Quandrel.exe").read_bytes(), staged.read_bytes())
        self.assertEqual(self.installer_cache(), [code])

        self.msiexec("/x", self.options.next)
        self.assert_nothing_left()

    def test_zip_copyright_has_crlf_line_ends(self):
        with zipfile.ZipFile(self.options.zip) as archive:
            [name] = [name for name in archive.namelist() if name.endswith("/copyright.txt")]
            self.assertEqual(crlf_problems(archive.read(name)), [], "lines without CRLF")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("msi")
    parser.add_argument("exe")
    for option in ("--zip", "--rebuild", "--next", "--publisher", "--comments", "--shortcut-description"):
        parser.add_argument(option, required=True)
    options, rest = parser.parse_known_args()
    MsiTest.msi, MsiTest.exe, MsiTest.options = options.msi, options.exe, options
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
