#!/usr/bin/python3
"""Installs the Windows Installer package under Wine, quietly, as a user
would with `msiexec /i PACKAGE /qn`, in the tests' Wine environment
($QUANDREL_WINE_ENV): Quandrel.exe and the copyright file must land in
Program Files\\Quandrel, the exe byte for byte as built, with an entry in the
Start menu (Wine's msiexec puts it in the user's, even for a per-machine
package). The entry must start the program: its dialog appears, and Escape
ends it. Uninstalling must take all of it away again.

Usage: check_msi.py PACKAGE.msi BUILT.exe
"""

import os
import subprocess
import sys
import time
import unittest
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


class MsiTest(unittest.TestCase):
    msi = exe = None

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

    def msiexec(self, action):
        result = self.wine.run(["wine", "msiexec", action, windows_path(self.msi), "/qn"],
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))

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

    def test_install_start_and_uninstall(self):
        self.msiexec("/i")
        self.assertEqual((self.installed / "Quandrel.exe").read_bytes(), Path(self.exe).read_bytes())
        self.assertIn("Upstream-Name: Quandrel",
                      (self.installed / "copyright.txt").read_text(encoding="utf-8"))
        self.assertIsNotNone(self.shortcut(), "no Start-menu entry")

        self.start_from_shortcut()

        self.msiexec("/x")
        self.assertFalse(self.installed.exists())
        self.assertIsNone(self.shortcut())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    MsiTest.exe = sys.argv.pop()
    MsiTest.msi = sys.argv.pop()
    unittest.main(verbosity=2)
