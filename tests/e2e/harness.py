"""Plays the real pantrino as a player would, under an X server of its own.

Each test makes a Session (a private Xvfb, HOME and XDG folders), starts the Game in it, and deals with
it only through the screen, the mouse and the keyboard:
- the mouse and keys are xdotool's (XTEST), at the controls' places read from the layout tables;
- a message box's text is read as a player copies it: a triple click on the text selects it, and X
  offers the selection (PRIMARY), which xclip reads; an input box's text by Ctrl+A, Ctrl+C (CLIPBOARD);
- windows, their places and pixels come from a small X client (xclient.py);
- to know that the game has done what it was asked, and that no box is still to come, the harness clicks
  保存 as a barrier (its question box comes only after every earlier click was handled) and answers
  いいえ; pings (_NET_WM_PING) tell only that the game has read the events sent before.
Whatever the player saw is printed to the test's log. A failing test keeps its folder, with a
screenshot, the program's standard error and the X server's log.
"""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xclient import Display, XError  # noqa: E402

TWIPS_PER_PIXEL = 15
POLL = 0.02
WALL = (0x80, 0x00, 0x00)
PANEL = (0xC0, 0xC0, 0xC0)
BRACKET = (0x80, 0x80, 0x00)
SAVE_QUESTION = "Cドライブに保存しますか(保存ファイル名ｋｕｒ)"


class Failure(Exception):
    pass


def log(*parts):
    print(*parts, flush=True)


def check(condition, what):
    if not condition:
        raise Failure(what)
    log("  ok:", what)


def check_none(problems, what):
    check(not problems, what + "".join(": " + p for p in problems[:1]) + "".join("; " + p for p in problems[1:]))


def wait_until(probe, what, timeout=20.0):
    """Polls probe every 20 ms until it returns something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


def eventually(probe, timeout=5.0):
    """Whether probe comes true within the timeout. For what the screen shows: where a box has just
    closed, the window below shows the box's pixels until it has repainted itself."""
    end = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > end:
            return False
        time.sleep(POLL)
    return True


# --- the layout tables, read from the game's source ---

ROW = re.compile(r'\{"(\w+)",\s*K::(\w+),\s*"([^"]*)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(true|false)')


class Control:
    """A control's place in pixels of its window's client area."""

    def __init__(self, name, left, top, width, height, content="", shown=True):
        self.name, self.content, self.shown = name, content, shown
        self.left, self.top, self.width, self.height = left, top, width, height

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2


def read_layout(source_dir, file):
    with open(os.path.join(source_dir, "windows", file), encoding="utf-8") as f:
        text = f.read()
    controls = {}
    for m in ROW.finditer(text):
        left, top, width, height = (int(m.group(i)) // TWIPS_PER_PIXEL for i in range(4, 8))
        controls[m.group(1)] = Control(m.group(1), left, top, width, height, m.group(3), m.group(8) == "true")
    if not controls:
        raise Failure(f"no layout rows found in {file}")
    return controls


# --- the save file ---

SAVED_FIELDS = ("tks", "itks", "sys", "sd", "bd", "td", "kane", "nink")
SAVE_LINE = re.compile(rb'"([^",]*)","([^",]*)","([^",]*)","([^",]*)","([^",]*)","([^",]*)","([^",]*)","([^",]*)"\r\n')


def parse_save(raw):
    m = SAVE_LINE.fullmatch(raw)
    if not m:
        raise Failure(f"the save file is not one line of eight quoted items ended by CR LF: {raw!r}")
    return {name: float(m.group(i + 1)) for i, name in enumerate(SAVED_FIELDS)}


# --- the session: an X server and private folders ---

class Session:
    def __init__(self, program, source_dir, name):
        self.program = os.path.abspath(program)
        self.source_dir = source_dir
        self.title_layout = read_layout(source_dir, "title_window_layout.cpp")
        self.shop_layout = read_layout(source_dir, "shop_window_layout.cpp")
        self.dir = tempfile.mkdtemp(prefix=f"pantrino-e2e-{name}-")
        self.home = os.path.join(self.dir, "home")
        self.data_home = os.path.join(self.home, "data")
        self.runtime = os.path.join(self.dir, "runtime")
        for d in (self.home, self.data_home, self.runtime):
            os.makedirs(d, mode=0o700)
        self.save_file = os.path.join(self.data_home, "pantrino", "ｋｕｒ.dat")
        self.helpers = []
        self.games = []
        self.sound_server = None
        self.keep = False
        self._start_x()
        self.env = self._environment()

    def _start_x(self):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.dir, "xvfb.log"), "w") as errors:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=errors)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb did not start: see " + os.path.join(self.dir, "xvfb.log"))
            number += chunk
        os.close(read_end)
        self.display = f":{int(number)}"
        self.x = Display(int(number))
        self.x.stop_key_repeat()
        log(f"X server {self.display} ({self.x.width}x{self.x.height}), folders under {self.dir}")

    def _environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI", "WAYLAND", "PULSE", "XAUTH", "DISPLAY"))}
        pulse_config = os.path.join(self.home, "pulse-client.conf")
        with open(pulse_config, "w") as f:
            f.write("autospawn = no\n")  # a test must never leave a sound server behind
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            # No session bus, so no accessibility bus either: Qt must neither find one nor start one.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.runtime, "no-bus"),
            "NO_AT_BRIDGE": "1",
            "PULSE_CLIENTCONFIG": pulse_config,
        })
        return env

    def start_sound_server(self):
        """A private PulseAudio with a null sink, so that the game has a sound output to play on.
        Returns False where PulseAudio is not installed."""
        if not shutil.which("pulseaudio"):
            return False
        socket_path = os.path.join(self.runtime, "pulse-native")
        env = dict(self.env, PULSE_RUNTIME_PATH=os.path.join(self.runtime, "pulse"),
                   PULSE_STATE_PATH=os.path.join(self.runtime, "pulse-state"))
        with open(os.path.join(self.dir, "pulseaudio.log"), "w") as errors:
            self.sound_server = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "--disable-shm", "--log-target=stderr", "--load=module-null-sink",
                 f"--load=module-native-protocol-unix socket={socket_path} auth-anonymous=1"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors)
        wait_until(lambda: os.path.exists(socket_path) or self.sound_server.poll() is not None,
                   "the sound server", timeout=20)
        if self.sound_server.poll() is not None:
            raise Failure("the sound server did not start: see " + os.path.join(self.dir, "pulseaudio.log"))
        self.env["PULSE_SERVER"] = "unix:" + socket_path
        log("sound server: PulseAudio with a null sink")
        return True

    def tool(self, *args, stdin=None):
        """Runs an X tool (xdotool, xclip) in the session."""
        done = subprocess.run(args, env=self.env, input=stdin, capture_output=True, timeout=30)
        if done.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {done.stderr.decode(errors='replace').strip()}")
        return done.stdout

    def start(self, wrapper=(), label="game"):
        game = Game(self, list(wrapper), label)
        self.games.append(game)
        return game

    def close(self):
        for game in self.games:
            game.kill()
        for helper in self.helpers + [self.sound_server]:
            if helper and helper.poll() is None:
                helper.kill()
                helper.wait()
        self.x.close()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()
        if self.keep or os.environ.get("PANTRINO_E2E_KEEP"):
            log("kept", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    # --- the selections ---

    def set_selection(self, text, selection="clipboard"):
        # xclip stays in the background and serves the text until another program takes the selection.
        helper = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        helper.stdin.write(text.encode())
        helper.stdin.close()
        self.helpers = [h for h in self.helpers if h.poll() is None] + [helper]
        wait_until(lambda: self.selection(selection) == text, f"the {selection} selection to hold our text",
                   timeout=10)

    def selection(self, selection="clipboard"):
        done = subprocess.run(["xclip", "-o", "-selection", selection], env=self.env, capture_output=True,
                              timeout=10)
        return done.stdout.decode(errors="replace") if done.returncode == 0 else None

    def saved(self):
        """The save file's bytes, or None when there is none."""
        try:
            with open(self.save_file, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None


def _text_pixel(p):
    """Dark text, or the blue behind text that an earlier click selected."""
    r, g, b = p
    return max(p) < 0x50 or (b > 0x90 and b > r + 0x50 and b > g + 0x20)


# --- one run of the program ---

class Dialog:
    """A modal box of the game: a message box, the save question or an input box."""

    def __init__(self, window):
        self.window = window
        self.kind = {"保存": "question", "仕入れ": "input"}.get(window.name, "message")

    def __repr__(self):
        return f"<{self.kind} {self.window}>"


class Game:
    def __init__(self, session, wrapper, label):
        self.session, self.label = session, label
        self.program = session.program
        self.stderr_path = os.path.join(session.dir, f"{label}.stderr")
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        with open(self.stderr_path, "w") as errors:
            self.proc = subprocess.Popen(wrapper + [self.program], cwd=session.dir, env=env,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors,
                                         start_new_session=True)
        self.started = time.monotonic()
        self.pid = self.proc.pid if not wrapper else wait_until(self._traced_pid, "the program to start", 60)
        self.shop_id = self.title_id = None
        self.seen = []  # every message text, in order
        self._last_triple = (-100, -100, 0.0)
        self._question_read = False

    def _traced_pid(self):
        """The program's own process id when it runs under a tracer."""
        want = os.path.realpath(self.program)
        pending = [self.proc.pid]
        while pending:
            pid = pending.pop()
            try:
                if os.path.realpath(f"/proc/{pid}/exe") == want:
                    return pid
                for task in os.listdir(f"/proc/{pid}/task"):
                    with open(f"/proc/{pid}/task/{task}/children") as f:
                        pending += [int(c) for c in f.read().split()]
            except OSError:
                continue
        self._check_alive()
        return None

    # --- what is on the screen ---

    def windows(self):
        return self.session.x.windows_of(self.pid)

    def viewable(self):
        return [w for w in self.windows() if w.viewable]

    def dialogs(self):
        found = []
        for w in self.viewable():
            if self.shop_id is None and self._is_shop(w):
                self.shop_id = w.wid
            if w.wid not in (self.shop_id, self.title_id) and w.name != "formusic":
                found.append(Dialog(w))
        return found

    @staticmethod
    def _is_shop(w):
        return w.name == "Pantrino" and (w.width, w.height) == (492, 386)

    def alive(self):
        return self.proc.poll() is None

    def window(self, wid):
        for w in self.windows():
            if w.wid == wid:
                return w
        raise Failure(f"the window 0x{wid:x} is gone")

    def shop(self):
        return self.window(self.shop_id)

    def title_viewable(self):
        return any(w.wid == self.title_id for w in self.viewable())

    def settle(self, timeout=60.0):
        """Waits until the game has read every event sent so far; returns the dialogs open then.
        Qt answers a ping as soon as it reads it, but hands the mouse and key events it read before to
        the widgets only later in that turn of its event loop. Two pings in a row usually let a click's
        handler run first, but not always (Qt may read the second ping in the same turn): where it
        matters whether a click opened a box, use idle() or wait_dialog() instead."""
        target = self.shop_id or self.title_id
        if target is None:
            raise Failure("no window of the game to ping")
        for _ in range(2):
            if not self.session.x.ping(target, timeout):
                self._check_alive()
                raise Failure(f"the game did not answer a ping within {timeout:.0f} s")
        return self.dialogs()

    def wait_dialog(self, what, timeout=60.0):
        """Waits for the dialog that the last action must open; returns the dialogs then open."""
        def probe():
            self._check_alive()
            return self.dialogs()
        return wait_until(probe, what, timeout)

    def idle(self, grace=0.5):
        """The dialogs open once the game has done all it was asked to do. In the shop the barrier is 保存:
        its question comes only after every earlier click has been handled, a click on the shop while a
        box is up is ignored, and いいえ changes nothing. Where 保存 is not at hand (the title, or a trick
        took it away), a pause of grace seconds without a new box stands in for it."""
        boxes = self.settle()
        if boxes:
            return boxes
        if self.shop_id and not self.title_viewable() and self.button_shown("Command5"):
            self.click("Command5")
            boxes = self.wait_dialog("the save question, or a box before it")
            if len(boxes) == 1 and boxes[0].kind == "question":
                self.close_box(boxes[0], "Escape")
                return self.settle()
            return boxes
        end = time.monotonic() + grace
        while time.monotonic() < end:
            boxes = self.settle()
            if boxes:
                return boxes
            time.sleep(POLL)
        return []

    def wait_title(self, timeout=60.0):
        def find():
            self._check_alive()
            return next((w for w in self.viewable() if w.name == "タイトル"), None)
        w = wait_until(find, "the title window", timeout)
        self.title_id = w.wid
        top, bottom = self.session.title_layout["Command2"], self.session.title_layout["Command5"]
        wait_until(lambda: self._check_alive() or
                   (self.looks_like_button(w, top) and self.looks_like_button(w, bottom)),
                   "the title window to be painted", timeout)
        log(f"[{self.label}] title window {w} painted {time.monotonic() - self.started:.2f} s after start")
        return w

    def wait_shop(self, timeout=60.0):
        def find():
            self._check_alive()
            return next((w for w in self.viewable() if self._is_shop(w)), None)
        w = wait_until(find, "the shop window", timeout)
        self.shop_id = w.wid
        # Its top and its bottom: a window may reach the screen in bands.
        wait_until(lambda: self._check_alive() or (self.client_pixel(w, 20, 20) == WALL and
                                                   self.client_pixel(w, 4, w.height - 4) == PANEL),
                   "the shop window to be painted", timeout)
        log(f"[{self.label}] shop window {w}")
        return w

    def looks_like_button(self, window, control):
        # A push button's face is light; before the first paint the area is the screen's black.
        p = self.client_pixel(window, control.left + 4, control.top + control.height // 2)
        return p is not None and min(p) > 0x90

    def button_shown(self, name, expected=True):
        """Whether a button of the shop is on the screen, by its light face over the grey panel; waits a
        little for it to look as expected."""
        def shown():
            return self.looks_like_button(self.shop(), self.session.shop_layout[name]) and \
                self.client_pixel(self.shop(), *self.session.shop_layout[name].centre()) != PANEL
        eventually(lambda: shown() == expected)
        return shown()

    def client_pixel(self, window, x, y):
        return self.session.x.pixel(window.x + x, window.y + y)

    def area(self, control, window=None):
        """The pixels of a control's rectangle, as a tuple of rows, to compare two looks of it."""
        window = window or self.shop()
        rows = self.session.x.pixels(window.x + control.left, window.y + control.top, control.width,
                                     control.height)
        return tuple(tuple(row) for row in rows)

    def _check_alive(self):
        if not self.alive():
            raise Failure(f"the program ended with status {self.proc.returncode}; stderr: {self.stderr()!r}")

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read().strip()

    # --- the player's hands ---

    def click_at(self, window, x, y):
        self.session.tool("xdotool", "mousemove", str(window.x + x), str(window.y + y), "click", "1")

    def click(self, name):
        """Clicks the middle of a control of the shop, or of the title while no game has started."""
        if self.shop_id and not self.title_viewable():
            window, layout = self.shop(), self.session.shop_layout
        else:
            window, layout = self.window(self.title_id), self.session.title_layout
        self.click_at(window, *layout[name].centre())

    def keys(self, wid, *keys):
        self.session.tool("xdotool", "windowfocus", "--sync", str(wid), "key", "--clearmodifiers", *keys)

    # --- the boxes ---

    def read(self, dialog):
        """The text of a message box or the save question, as a player copies it: a triple click on the
        text selects its paragraph, which X offers as the primary selection. (Qt copies a whole box on
        Ctrl+C only on Windows.) The text's place comes from the screen's pixels; until the box has been
        painted they may still show the box before it, so a click that selects nothing is tried again."""
        window = dialog.window
        for attempt in range(8):
            self.settle()
            spots = wait_until(lambda: self._text_spots(window), "the box's text to be painted", timeout=20)
            if dialog.kind == "question":
                spots = spots[:1]  # its icon lies left of the text
            # Qt takes clicks close in time and place as one double or triple click, whatever window
            # they hit: start away from the last triple click, or a double-click interval after it.
            x, y = max(spots, key=lambda p: abs(window.x + p[0] - self._last_triple[0]))
            x, y = window.x + x, window.y + y
            if attempt or abs(x - self._last_triple[0]) + abs(y - self._last_triple[1]) < 12:
                time.sleep(max(0.0, self._last_triple[2] + 0.6 - time.monotonic()))
            marker = f"(nothing selected {random.random()})"
            self.session.set_selection(marker, "primary")
            began = time.monotonic()
            self.session.tool("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "3", "--delay", "50",
                              "1")
            self._last_triple = (x, y, time.monotonic())
            # The X server stamped the three clicks while xdotool ran: if it ran longer than Qt's
            # double-click interval (400 ms), they may have counted as a double click, which selects one
            # word only.
            if time.monotonic() - began > 0.35:
                log(f"  (a slow triple click, {time.monotonic() - began:.2f} s: selecting again)")
                continue
            try:
                return wait_until(lambda: (lambda t: t if t and t != marker else None)(
                    self.session.selection("primary")), "the box's text in the primary selection", timeout=2)
            except Failure:
                if not self._is_viewable(window.wid):
                    raise Failure(f"the box {window} closed while its text was being selected (attempt "
                                  f"{attempt}, triple click at {x},{y} from the spots {spots}, "
                                  f"{time.monotonic() - began:.2f} s ago)")
        raise Failure(f"could not select the text of the box {window}")

    def _text_spots(self, window):
        """Two points on the first line of a box's text, its right and its left end: the first band of
        rows with dark pixels near the top. Only there: the buttons lie below the text, and until the
        box is painted its place may show another box's buttons."""
        rows = self.session.x.pixels(window.x, window.y, window.width, window.height)
        first, last = 4, window.height - 44
        for top in range(first, last):
            if any(_text_pixel(p) for p in rows[top][8:-8]):
                band = [x for y in range(top, min(top + 8, last)) for x, p in enumerate(rows[y])
                        if 8 <= x < window.width - 8 and _text_pixel(p)]
                return [(max(band), top + 3), (min(band), top + 3)]
        return None

    def input_text(self, dialog):
        """What the input box holds now. Ctrl+A, Ctrl+C copies it, but an empty line edit copies nothing:
        a bar typed at its end for the copy, and taken away after, makes every copy show."""
        marker = f"(nothing copied {random.random()})"
        self.session.set_selection(marker)
        self.keys(dialog.window.wid, "End", "bar", "ctrl+a", "ctrl+c", "End", "BackSpace")
        copied = wait_until(lambda: (lambda t: t if t != marker else None)(self.session.selection()),
                            "the input box's text on the clipboard", timeout=20)
        if not copied.endswith("|"):
            raise Failure(f"the input box copied {copied!r}")
        return copied[:-1]

    def fill_input(self, dialog, text):
        """Replaces the input box's text by ours: ASCII typed, anything else pasted from the clipboard."""
        wid = dialog.window.wid
        self.keys(wid, "ctrl+a", "BackSpace")
        if text and all(32 <= ord(c) < 127 for c in text):
            self.session.tool("xdotool", "windowfocus", "--sync", str(wid), "type", "--delay", "5", text)
        elif text:
            self.session.set_selection(text)
            self.keys(wid, "ctrl+v")
        held = self.input_text(dialog)
        if held != text:
            raise Failure(f"the input box holds {held!r} instead of {text!r}")

    def close_box(self, dialog, key="Return"):
        self.keys(dialog.window.wid, key)
        wait_until(lambda: not self._is_viewable(dialog.window.wid), "the box to close", timeout=30)

    def _is_viewable(self, wid):
        try:
            return self.session.x.viewable(wid)
        except XError:
            return False

    def say(self, text):
        self.seen.append(text)
        log(f"[{self.label}] message: {text}")

    def answer_messages(self, limit=80):
        """Reads and closes every message box the game shows until it waits for the player again;
        returns the texts. A save question or an input box is left open, as the last dialog."""
        texts = []
        while True:
            boxes = self.idle()
            if not boxes or boxes[0].kind != "message":
                return texts
            if len(boxes) > 1:
                raise Failure(f"more than one box at once: {boxes}")
            text = self.read(boxes[0])
            self.say(text)
            texts.append(text)
            self.close_box(boxes[0])
            if len(texts) > limit:
                raise Failure(f"more than {limit} messages in a row")

    def press(self, name, box=False):
        """Clicks a control and answers every message that follows; returns their texts. With box, the
        click must bring a box, and it is waited for."""
        self.click(name)
        if box:
            self.wait_dialog(f"the box that {name} brings")
        return self.answer_messages()

    def open_dialog(self, name, kind):
        """Clicks a control that must open a dialog of this kind; returns it."""
        self.click(name)
        boxes = self.wait_dialog(f"the {kind} box of {name}")
        if len(boxes) != 1 or boxes[0].kind != kind:
            raise Failure(f"{name} showed {boxes}, not one {kind} box")
        return boxes[0]

    def save(self, answer="Return"):
        """保存, answered by a key (Return: はい, the default); returns the file's bytes afterwards."""
        before = self._save_stamp()
        question = self.open_dialog("Command5", "question")
        if not self._question_read:
            text = self.read(question)
            log(f"[{self.label}] save question: {text}")
            check(text == SAVE_QUESTION, "the save question asks to save in the one slot")
            self._question_read = True
        self.close_box(question, answer)
        if answer == "Return":
            wait_until(lambda: self._save_stamp() != before, "the save file to be written", timeout=10)
        boxes = self.settle()
        if boxes:
            raise Failure(f"a save is followed by {boxes}")
        raw = self.session.saved()
        log(f"[{self.label}] save file: {raw!r}")
        return raw

    def state(self):
        """The shop's saved fields, as the save file holds them after 保存."""
        return parse_save(self.save())

    def _save_stamp(self):
        try:
            st = os.stat(self.session.save_file)
            return (st.st_ino, st.st_mtime_ns, st.st_size)
        except FileNotFoundError:
            return None

    # --- the end ---

    def wait_exit(self, timeout=60.0):
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout:.0f} s")
        log(f"[{self.label}] ended with status {status} after {time.monotonic() - self.started:.1f} s")
        stderr = self.stderr()
        if stderr:
            log(f"[{self.label}] its standard error:\n{stderr}")
        return status

    def end_game(self):
        """ゲーム終了: the program must end at once, with status 0."""
        self.click("Command7")
        status = self.wait_exit()
        check(status == 0, f"ゲーム終了 ends the program with status 0 (got {status})")

    def kill(self):
        if self.proc.poll() is None:
            for pid in {self.proc.pid, self.pid}:
                try:
                    os.killpg(pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    pass
            self.proc.wait()


# --- what the shop shows ---

def layout_problems(game, timeout=5.0):
    """What is wrong with the shop's fixed look, by its pixels, once it is right or the time is up."""
    found = []

    def right():
        found[:] = _layout_problems(game)
        return not found
    eventually(right, timeout)
    return found


def _layout_problems(game):
    layout = game.session.shop_layout
    shop = game.shop()
    probes = [
        ("the dark red wall", (20, 20), WALL),
        ("the grey status board", (layout["Image3"].left + 4, 140), PANEL),
        ("the grey lower panel", (4, layout["Image2"].top + 4), PANEL),
        ("the left olive bracket", layout["Shape2"].centre(), BRACKET),
        ("the right olive bracket", layout["Shape1"].centre(), BRACKET),
    ]
    problems = []
    for what, (x, y), colour in probes:
        got = game.client_pixel(shop, x, y)
        if got != colour:
            problems.append(f"{what} at {x},{y} is {got}, not {colour}")
    return problems


def between_brackets(game):
    layout = game.session.shop_layout
    left, right, sword = layout["Shape2"], layout["Shape1"], layout["kahou"]
    return Control("between the brackets", left.left + left.width, sword.top, right.left - left.left - left.width,
                   sword.height)


def gold_pixels(game):
    """How many pixels between the sword's brackets are golden (a strong warm yellow)."""
    rows = game.area(between_brackets(game))
    return sum(1 for row in rows for (r, g, b) in row if r > 0xB0 and g > 0x90 and b < 0x80 and r - b > 0x60)


def sword_shown(game, expected=True):
    """Whether the sword is seen between its brackets, waiting a little for it to look as expected."""
    eventually(lambda: (gold_pixels(game) > 40) == expected)
    return gold_pixels(game) > 40


def changed_share(before, after):
    """The share of pixels that differ between two looks of one rectangle."""
    total = sum(len(row) for row in before)
    return sum(1 for r1, r2 in zip(before, after) for p1, p2 in zip(r1, r2) if p1 != p2) / max(1, total)


BOARD = ("tks", "kane", "sys", "rks")


def board_looks(game):
    """The four values of the status board as they look, to compare with another rendering."""
    layout = game.session.shop_layout
    return {name: game.area(layout[name]) for name in BOARD}


def board_shows(game, looks, name):
    """Whether the board's value looks as it did in another rendering."""
    return eventually(lambda: game.area(game.session.shop_layout[name]) == looks[name])


def music_tracer(session):
    """A wrapper that runs the program under gdb and records every command string it sends to its
    music device, with the function that sent it and the result. Returns (wrapper, record file)."""
    record = os.path.join(session.dir, "music-commands.tsv")
    session.env["PANTRINO_E2E_MUSIC_RECORD"] = record
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "music_record.gdb.py")
    wrapper = ["gdb", "-nx", "-batch", "-return-child-result", "-ex", "set pagination off",
               "-ex", "set print thread-events off", "-ex", "set print inferior-events off",
               "-x", script, "-ex", "run", "--args"]
    return wrapper, record


def read_music_record(record):
    """[(command, sender, result)], result None when the command has not returned yet."""
    entries = []
    try:
        with open(record, encoding="utf-8") as f:
            for line in f:
                if not line.endswith("\n"):
                    break  # still being written
                kind, _, rest = line.rstrip("\n").partition("\t")
                if kind == "send":
                    command, sender = rest.split("\t")
                    entries.append([command, sender, None])
                elif kind == "result" and entries:
                    entries[-1][2] = int(rest)
    except FileNotFoundError:
        pass
    return [tuple(e) for e in entries]


def main(test):
    """Runs test(session) with the program and the source folder given on the command line."""
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} PANTRINO SOURCE_DIR", file=sys.stderr)
        sys.exit(2)
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    started = time.monotonic()
    session = Session(sys.argv[1], sys.argv[2], name)
    try:
        test(session)
    except (Failure, XError) as failure:
        log(f"FAILED: {failure}")
        for game in session.games:
            if game.alive():
                log(f"[{game.label}] its windows: {game.windows()}")
        session.keep = True
        try:
            shot = os.path.join(session.dir, "failure.png")
            session.tool("import", "-window", "root", shot)
            log(f"the screen at the failure: {shot}")
        except Failure:
            pass
        log(f"{name} FAILED after {time.monotonic() - started:.1f} s")
        sys.exit(1)
    finally:
        session.close()
    log(f"{name} passed in {time.monotonic() - started:.1f} s")
