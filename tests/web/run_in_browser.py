#!/usr/bin/env python3
"""Runs a test program of the web build (PROGRAM.js and PROGRAM.wasm in
FOLDER) in headless Chromium, in the test page wasm_test.html, and ends with
the program's exit status after printing its output.

Usage: run_in_browser.py FOLDER PROGRAM
"""

import sys
import time

from browser import Chromium, Server

TIMEOUT = 240


def main():
    folder, program = sys.argv[1], sys.argv[2]
    with Server(folder) as server, Chromium() as browser:
        browser.driver.get(server.url("wasm_test.html?program=" + program))
        deadline = time.time() + TIMEOUT
        status = None
        while status is None and time.time() < deadline:
            time.sleep(0.1)
            status = browser.driver.execute_script("return quandrelTest.status")
        output = browser.driver.execute_script("return quandrelTest.output")
        print("\n".join(output))
        # The test page has no icon: the browser's own request for one is
        # no error of the program's.
        errors = [entry["message"] for entry in browser.console()
                  if entry["level"] == "SEVERE" and "/favicon.ico " not in entry["message"]]
        for error in errors:
            print("browser console: " + error)
    if status is None:
        print("%s did not end within %d s" % (program, TIMEOUT))
        return 1
    if errors and status == 0:
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main())
