"""What the tests of the real program under an X server of their own share: their checks, their waits
and the X server itself."""

import os
import subprocess
import time


class Failure(Exception):
    pass


def log(*parts):
    print(*parts, flush=True)


def check(condition, what):
    if not condition:
        raise Failure(what)
    log("  ok:", what)


def wait_until(probe, what, timeout=30.0, poll=0.02):
    """Polls probe until it returns something true, and returns that. A slow machine may take a while to
    start a server or the game; nothing here waits longer than it must."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(poll)


def start_xvfb(folder):
    """A new X server and its display name: on the first free display, or on the first free one of
    PANTRINO_TEST_DISPLAYS ("240-259") where a shared machine gives each user a range. It does not reset
    when its last client leaves, so a client that looks and goes cannot close the door on the next."""
    errors = open(os.path.join(folder, "xvfb.log"), "w")
    common = ["-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"]
    given = os.environ.get("PANTRINO_TEST_DISPLAYS")
    if given:
        first, last = (int(n) for n in given.split("-"))
        for number in range(first, last + 1):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            xvfb = subprocess.Popen(["Xvfb", f":{number}"] + common, stdout=subprocess.DEVNULL, stderr=errors)
            if wait_until(lambda: xvfb.poll() is not None or os.path.exists(f"/tmp/.X11-unix/X{number}"),
                          "Xvfb") and xvfb.poll() is None:
                return xvfb, f":{number}"
        raise Failure(f"no free display in {given}: see " + errors.name)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end)] + common, pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=errors)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure("Xvfb did not start: see " + errors.name)
        number += chunk
    os.close(read_end)
    return xvfb, f":{int(number)}"
