"""A private X server for tests and benchmarks: Xvfb on the first free
display, found through -displayfd, listening on no TCP port."""

import fcntl
import os
import subprocess
import tempfile
import time

# Tests run side by side, and two servers starting at once can both take the
# same display (this Xvfb keeps no lock file to stop it): the second one's
# clients then talk to the first test's server and lose it when that test
# ends. Servers are therefore started one at a time, each until it answers.
START_LOCK = os.path.join(tempfile.gettempdir(), "quandrel-xvfb-start.lock")


def _accepts_clients(display):
    return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def _start_once(screen):
    read_fd, write_fd = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    display = ":" + number
    # Two servers starting at once can both pick a display; the loser exits.
    # Only a server that is still running and answers is handed out.
    deadline = time.time() + 5
    while number and process.poll() is None and time.time() < deadline:
        if _accepts_clients(display):
            return process, display
        time.sleep(0.05)
    if process.poll() is None:
        process.kill()
    process.wait()
    return None, None


def start_xvfb(screen="1280x800x24", attempts=5):
    """Starts Xvfb; returns (process, display name such as ':3')."""
    with open(START_LOCK, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for _ in range(attempts):
            process, display = _start_once(screen)
            if process:
                return process, display
    raise RuntimeError("Xvfb did not start")
