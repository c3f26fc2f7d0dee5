"""A private X server for tests and benchmarks: Xvfb on the first free
display, found through -displayfd, listening on no TCP port."""

import os
import subprocess


def start_xvfb(screen="1280x800x24"):
    """Starts Xvfb; returns (process, display name such as ':3')."""
    read_fd, write_fd = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        raise RuntimeError("Xvfb did not start")
    return process, ":" + number
