#!/usr/bin/python3 -B
"""The real program under a real X server, played from outside as a player would: the title window
painted at its place, 裏技 reached after enlarging it, a box's text read by selecting it, 始めから opening
the shop, closing each window through its frame, the music heard on a private PulseAudio null sink, the
mute of the key M kept for the next run, the zoom's keys with the buttons pressed at their zoomed places,
the question before the end answered with Return, under a window manager (openbox) the maximised shop
at the largest step that fits and restored to its size, and on an English desktop the title and its boxes in
English.
Everything else about the game is tested inside the test process; this test is about the desktop."""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_checks import Failure, check, log, start_xvfb, wait_until  # noqa: E402

# The title window's client area and two of its buttons, in pixels, as the player sees them.
TITLE_PLACE = (174, 190, 312, 238)
NEW_GAME = (72, 96, 145, 41)   # 始めから
TRICKS = (72, 304, 145, 41)    # 裏技, below the window's first bottom edge
LABEL_PINK = (0xFF, 0xC0, 0xC0)  # the title "Pantrino"
SHOP_SIZE = (492, 386)
CLEAN = (8, 272, 113, 41)      # 清掃, in the shop
FIRST_TRICK = "桁外れにいい鯵味　を仕入れると所持金が一気に増える、"
FIRST_TRICK_ENGLISH = 'Stock "insanely good mackerel" and your money shoots up,'
TRICK_COUNT = 5


class Desktop:
    """A private X server, a private sound server and the folders the game may write to."""

    def __init__(self, program):
        self.program = program
        self.dir = tempfile.mkdtemp(prefix="pantrino-desktop-")
        self.runtime = os.path.join(self.dir, "runtime")
        self.home = os.path.join(self.dir, "home")
        for d in (self.runtime, self.home):
            os.makedirs(d, mode=0o700)
        self.keep = False
        self.sound = None
        self.xvfb = None
        self._start_x()
        self.env = self._environment()
        self._start_sound()

    def _start_x(self):
        self.xvfb, self.display_name = start_xvfb(self.dir)
        self.x = xdisplay.Display(self.display_name)
        self.root = self.x.screen().root
        self.atom = self.x.intern_atom
        # A window of our own, to receive the selection.
        self.me = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent)
        log(f"X server {self.display_name}, folders under {self.dir}")

    def _environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI", "WAYLAND", "PULSE", "DISPLAY"))}
        env.update({
            "DISPLAY": self.display_name, "QT_QPA_PLATFORM": "xcb", "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime, "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"), "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.runtime, "no-bus"),
        })
        return env

    def _start_sound(self):
        """PulseAudio with only a null sink, reached through a socket of its own."""
        socket_path = os.path.join(self.runtime, "pulse-native")
        config = os.path.join(self.home, "pulse-client.conf")
        with open(config, "w") as f:
            f.write("autospawn = no\n")
        env = dict(self.env, PULSE_RUNTIME_PATH=os.path.join(self.runtime, "pulse"),
                   PULSE_STATE_PATH=os.path.join(self.runtime, "pulse-state"), PULSE_CLIENTCONFIG=config)
        with open(os.path.join(self.dir, "pulseaudio.log"), "w") as errors:
            self.sound = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm",
                 "--log-target=stderr", "--load=module-null-sink sink_name=speakers",
                 f"--load=module-native-protocol-unix socket={socket_path} auth-anonymous=1"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors)
        wait_until(lambda: os.path.exists(socket_path) or self.sound.poll() is not None, "the sound server")
        if self.sound.poll() is not None:
            raise Failure("the sound server did not start")
        self.env.update(PULSE_SERVER="unix:" + socket_path, PULSE_CLIENTCONFIG=config)

    def close(self):
        for p in (self.sound, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.keep:
            log("kept", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    # --- what is on the screen ---

    def top_windows(self, pid):
        found = []
        # Under a window manager each window lies inside its frame, a few levels below the root.
        tops, level = [], self.root.query_tree().children
        for _ in range(4):
            below = []
            for w in level:
                tops.append(w)
                try:
                    if not w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL):
                        below.extend(w.query_tree().children)
                except Exception:  # a window that went away meanwhile
                    continue
            level = below
        for w in tops:
            try:
                owner = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
                if not owner or owner.value[0] != pid or w.get_attributes().map_state != X.IsViewable:
                    continue
                name = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
                found.append((w, name.value.decode() if name else ""))
            except Exception:  # a window that went away meanwhile
                continue
        return found

    def place(self, window):
        g = window.get_geometry()
        at = window.translate_coords(self.root, 0, 0)
        return (-at.x, -at.y, g.width, g.height)

    def pixels(self, x, y, width, height):
        """Rows of (r, g, b) of a part of the screen."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [[(data[i + 2], data[i + 1], data[i]) for i in range((row * width) * 4, (row * width + width) * 4, 4)]
                for row in range(height)]

    # --- the player's hands ---

    def click(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def drag(self, start, end):
        """The left button pressed at start, the mouse moved to end, the button released there."""
        xtest.fake_input(self.x, X.MotionNotify, x=start[0], y=start[1])
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.MotionNotify, x=end[0], y=end[1])
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    KEYSYMS = {"Return": 0xFF0D, "m": 0x006D, "equal": 0x003D, "minus": 0x002D, "0": 0x0030, "KP_Add": 0xFFAB,
               "Control_L": 0xFFE3}

    def key(self, window, name, control=False):
        code = self.x.keysym_to_keycode(self.KEYSYMS[name])
        ctrl = self.x.keysym_to_keycode(self.KEYSYMS["Control_L"])
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        if control:
            xtest.fake_input(self.x, X.KeyPress, ctrl)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        if control:
            xtest.fake_input(self.x, X.KeyRelease, ctrl)
        self.x.sync()

    def maximise(self, window, on):
        """What a window manager's maximise button asks for: both directions at once (1 adds, 0 removes)."""
        state = self.atom("_NET_WM_STATE")
        both = [self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), self.atom("_NET_WM_STATE_MAXIMIZED_VERT")]
        message = xevent.ClientMessage(window=window, client_type=state, data=(32, [int(on)] + both + [1, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def close_through_frame(self, window):
        """What a window manager does when the player clicks the frame's close button."""
        protocols = self.atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.x.sync()

    def selection(self):
        """The text the PRIMARY selection offers, as a program the player pastes into reads it."""
        target = self.atom("PANTRINO_SELECTION")
        self.me.delete_property(target)
        self.me.convert_selection(Xatom.PRIMARY, self.atom("UTF8_STRING"), target, X.CurrentTime)
        self.x.flush()
        end = time.monotonic() + 5
        while time.monotonic() < end:
            while self.x.pending_events():
                e = self.x.next_event()
                if e.type == X.SelectionNotify:
                    if e.property == X.NONE:
                        return None
                    value = self.me.get_full_property(target, X.AnyPropertyType)
                    return value.value.decode() if value else None
            time.sleep(0.02)
        return None


class Game:
    def __init__(self, desktop, label, env=None):
        self.desktop, self.label = desktop, label
        self.stderr_path = os.path.join(desktop.dir, f"{label}.stderr")
        with open(self.stderr_path, "w") as errors:
            self.proc = subprocess.Popen([desktop.program], cwd=desktop.dir, env=env or desktop.env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=errors)
        self.started = time.monotonic()

    def window(self, name, size=None):
        def probe():
            if self.proc.poll() is not None:
                raise Failure(f"the program ended with status {self.proc.returncode}")
            for w, n in self.desktop.top_windows(self.proc.pid):
                if n == name and (size is None or self.desktop.place(w)[2:] == size):
                    return w
            return None
        return wait_until(probe, f"the window {name}")

    def boxes(self, known):
        return [w for w, n in self.desktop.top_windows(self.proc.pid) if w.id not in known and n != "formusic"]

    def wait_exit(self, timeout=20):
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")
        log(f"[{self.label}] ended with status {status} after {time.monotonic() - self.started:.1f} s")
        return status

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def looks_like_button(rows, share=0.5):
    """Most of a button, or of a box, is its light grey face."""
    face = sum(1 for row in rows for (r, g, b) in row if min(r, g, b) > 0xC8 and max(r, g, b) - min(r, g, b) < 0x18)
    return face > share * sum(len(row) for row in rows)


def read_box(desktop, box):
    """A box's text as a player copies it: a drag across the text selects it all, and X offers it as the
    primary selection. Until the box is painted its place shows the window below it, so the box is read once
    it looks like a box; a drag that selected nothing is tried again.
    Not a triple click: its six button events reach the X server within a millisecond and carry one
    timestamp, which Qt 6.11 does not take for a double or a triple click (nothing is selected, or a word),
    where earlier Qt did."""
    wait_until(lambda: looks_like_button(desktop.pixels(*desktop.place(box)), share=0.6), "the box to be painted")
    text = None
    for attempt in range(5):
        start, end = wait_until(lambda: text_span(desktop, box), "the box's text to be painted")
        desktop.drag(start, end)
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline:
            text = desktop.selection()
            if text:
                return text
            time.sleep(0.05)
        log(f"  (nothing selected from {start} to {end}: selecting again)")
        time.sleep(0.6)
    return text


def text_span(desktop, box):
    """Where a drag selects all of a box's text, above its buttons: from the left edge of the first line's
    first letter (the first band of dark pixels) to just past the last line's end."""
    x0, y0, width, height = desktop.place(box)
    rows = desktop.pixels(x0, y0, width, height)
    lines = []  # (top, bottom, left, right) of each band of rows with dark pixels
    for y in range(4, height - 44):
        xs = [x for x in range(8, width - 8) if max(rows[y][x]) < 0x50]
        if not xs:
            continue
        if lines and lines[-1][1] == y - 1:
            top, _, left, right = lines[-1]
            lines[-1] = (top, y, min(left, min(xs)), max(right, max(xs)))
        else:
            lines.append((y, y, min(xs), max(xs)))
    if not lines:
        return None
    first, last = lines[0], lines[-1]
    return ((x0 + first[2] + 1, y0 + (first[0] + first[1]) // 2),
            (x0 + min(last[3] + 3, width - 1), y0 + (last[0] + last[1]) // 2))


def heard(desktop, seconds):
    """Whether the null sink plays something other than silence within the time."""
    recorder = subprocess.Popen(["parec", "--device=speakers.monitor", "--format=s16le", "--channels=1",
                                 "--rate=8000", "--raw"], env=desktop.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            samples = array.array("h", recorder.stdout.read(1600))
            if samples and max(abs(s) for s in samples) > 64:
                return True
        return False
    finally:
        recorder.kill()
        recorder.wait()


def close_title(desktop):
    game = Game(desktop, "title closed")
    try:
        title = game.window("タイトル")
        check(desktop.place(title) == TITLE_PLACE, f"the title window's client area lies at its place {TITLE_PLACE}")
        x, y, w, h = TITLE_PLACE
        pink = wait_until(lambda: sum(1 for row in desktop.pixels(x, y, w, h) for p in row if p == LABEL_PINK),
                          "the title to be painted")
        check(pink > 200, f"the title is painted, its name in pink ({pink} pixels)")
        check(heard(desktop, 30), "the main tune is heard on the sound server from the title screen on")
        desktop.close_through_frame(title)
        check(game.wait_exit() == 0, "closing the title window through its frame ends the program with status 0")
    finally:
        game.kill()


def quiet(desktop, seconds):
    """Whether the null sink stays silent for the time, once what was already on its way has played."""
    time.sleep(1.0)
    return not heard(desktop, seconds)


def mute_between_runs(desktop):
    settings = os.path.join(desktop.env["XDG_CONFIG_HOME"], "pantrino", "pantrino.conf")
    game = Game(desktop, "muted")
    try:
        title = game.window("タイトル")
        check(heard(desktop, 30), "the main tune plays")
        desktop.key(title, "m")
        check(quiet(desktop, 3), "M turns the music off")
        desktop.close_through_frame(title)
        check(game.wait_exit() == 0, "the program ends")
    finally:
        game.kill()
    kept = open(settings).read() if os.path.exists(settings) else ""
    check("muted=true" in kept, f"the mute is kept where the desktop keeps settings, {settings}")
    game = Game(desktop, "still muted")
    try:
        title = game.window("タイトル")
        check(quiet(desktop, 4), "the next run starts with the music off")
        desktop.key(title, "m")
        check(heard(desktop, 30), "M turns it on again")
        desktop.close_through_frame(title)
        check(game.wait_exit() == 0, "the program ends")
    finally:
        game.kill()


def play_to_the_shop(desktop):
    game = Game(desktop, "shop closed")
    try:
        title = game.window("タイトル")
        x, y, w, h = TITLE_PLACE
        tx, ty, tw, th = TRICKS
        title.configure(height=ty + th + 8)
        desktop.x.sync()
        wait_until(lambda: looks_like_button(desktop.pixels(x + tx, y + ty, tw, th)), "裏技 to be painted")
        log("  ok: 裏技 shows once the title window is enlarged")
        desktop.click(x + tx + tw // 2, y + ty + th // 2)

        known = {title.id}
        for n in range(TRICK_COUNT):
            box = wait_until(lambda: (game.boxes(known) or [None])[0], f"trick box {n + 1}")
            known.add(box.id)
            if n == 0:
                text = read_box(desktop, box)
                check(text == FIRST_TRICK, f"the first box tells the first trick ({text!r})")
            desktop.key(box, "Return")
            wait_until(lambda: box.id not in [w.id for w, _ in desktop.top_windows(game.proc.pid)], "the box to close")
        check(len(known) == TRICK_COUNT + 1, f"裏技 tells {TRICK_COUNT} tricks, one box after the other")

        nx, ny, nw, nh = NEW_GAME
        desktop.click(x + nx + nw // 2, y + ny + nh // 2)
        shop = game.window("Pantrino", SHOP_SIZE)
        check(True, "始めから opens the shop")
        wait_until(lambda: title.id not in [w.id for w, _ in desktop.top_windows(game.proc.pid)], "the title to hide")
        log("  ok: the title window is gone")
        desktop.close_through_frame(shop)
        check(game.wait_exit() == 0, "closing the shop window through its frame ends the program with status 0")
    finally:
        game.kill()


def english_desktop(desktop):
    """LANG=en_US.UTF-8 and no LC_ALL: the built program finds its English translation beside it. Settings of
    its own: the zoom the runs before kept does not move the title's buttons."""
    env = {k: v for k, v in desktop.env.items() if k != "LC_ALL"}
    env.update(LANG="en_US.UTF-8", XDG_CONFIG_HOME=os.path.join(desktop.home, "english-config"))
    game = Game(desktop, "English", env)
    try:
        title = game.window("Title")
        check(True, "on an English desktop the title window is called Title")
        x, y, w, h = TITLE_PLACE
        tx, ty, tw, th = TRICKS
        title.configure(height=ty + th + 8)
        desktop.x.sync()
        wait_until(lambda: looks_like_button(desktop.pixels(x + tx, y + ty, tw, th)), "Cheats to be painted")
        desktop.click(x + tx + tw // 2, y + ty + th // 2)
        known = {title.id}
        for n in range(TRICK_COUNT):
            box = wait_until(lambda: (game.boxes(known) or [None])[0], f"trick box {n + 1}")
            known.add(box.id)
            if n == 0:
                text = read_box(desktop, box)
                check(text == FIRST_TRICK_ENGLISH, f"the first box tells the first trick in English ({text!r})")
            desktop.key(box, "Return")
            wait_until(lambda: box.id not in [w.id for w, _ in desktop.top_windows(game.proc.pid)], "the box to close")
        desktop.close_through_frame(title)
        check(game.wait_exit() == 0, "closing the English title window ends the program with status 0")
    finally:
        game.kill()


def zoomed(rect, percent):
    """A place of the layout at a zoom: each edge scaled alone, as the game scales it."""
    x, y, w, h = rect
    edge = lambda v: (v * percent + 50) // 100
    return (edge(x), edge(y), edge(x + w) - edge(x), edge(y + h) - edge(y))


def zoom_and_quit(desktop):
    """Ctrl+= and the keypad's + zoom the title, Ctrl+− and Ctrl+0 bring it back; the zoom is kept for the
    shop and its buttons are pressed where the zoom puts them; with a day unsaved, the close through the
    frame asks, and Return saves and ends."""
    save = os.path.join(desktop.env["XDG_DATA_HOME"], "pantrino", "ｋｕｒ.dat")
    game = Game(desktop, "zoomed")
    try:
        title = game.window("タイトル")
        tw, th = TITLE_PLACE[2:]
        for keys, percent in (("equal", 125), ("KP_Add", 150), ("minus", 125), ("0", 100), ("equal", 125),
                              ("equal", 150)):
            desktop.key(title, keys, control=True)
            size = zoomed((0, 0, tw, th), percent)[2:]
            wait_until(lambda: desktop.place(title)[2:] == size, f"the title at {percent} % after Ctrl+{keys}")
            log(f"  ok: Ctrl+{keys}: the title at {percent} %, {size[0]} × {size[1]}")
        x, y = desktop.place(title)[:2]
        px, py, pw, ph = zoomed((0, 0, tw, th), 150)
        pink = wait_until(lambda: sum(1 for row in desktop.pixels(x, y, pw, ph) for p in row if p == LABEL_PINK)
                          > 450, "the zoomed title to be painted")
        check(pink, "the title's name is painted larger")
        nx, ny, nw, nh = zoomed(NEW_GAME, 150)
        desktop.click(x + nx + nw // 2, y + ny + nh // 2)
        shop = game.window("Pantrino", zoomed((0, 0) + SHOP_SIZE, 150)[2:])
        check(True, "始めから, pressed at its zoomed place, opens the shop at the same zoom")
        sx, sy = desktop.place(shop)[:2]
        cx, cy, cw, ch = zoomed(CLEAN, 150)
        wait_until(lambda: looks_like_button(desktop.pixels(sx + cx, sy + cy, cw, ch)), "清掃 to be painted")
        desktop.click(sx + cx + cw // 2, sy + cy + ch // 2)
        time.sleep(0.5)
        desktop.close_through_frame(shop)
        known = {shop.id}
        box = wait_until(lambda: (game.boxes(known) or [None])[0], "the question before the end")
        names = dict((w.id, n) for w, n in desktop.top_windows(game.proc.pid))
        check(names.get(box.id) == "ゲーム終了", f"the close asks first, in a box titled ゲーム終了 ({names.get(box.id)})")
        wait_until(lambda: looks_like_button(desktop.pixels(*desktop.place(box)), share=0.5), "the box to be painted")
        desktop.key(box, "Return")
        check(game.wait_exit() == 0, "Return saves and ends the program with status 0")
        check(os.path.exists(save), f"the shop is saved, {save}")
    finally:
        game.kill()


def maximise(program):
    """Under a window manager, maximising the shop shows it at the largest step that fits, and restoring
    brings back its size."""
    if not shutil.which("openbox"):
        log("  skipped: maximise needs a window manager (openbox)")
        return
    desktop = Desktop(program)
    manager_log = os.path.join(desktop.dir, "openbox.log")
    with open(manager_log, "w") as errors:
        manager = subprocess.Popen(["openbox"], env=desktop.env, stdout=subprocess.DEVNULL, stderr=errors)
    game = None
    try:
        wait_until(lambda: desktop.root.get_full_property(desktop.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW),
                   "the window manager")
        # It names itself before it takes the windows over.
        time.sleep(1)
        check(manager.poll() is None, "the window manager runs")
        game = Game(desktop, "maximised")
        title = game.window("タイトル")
        x, y = desktop.place(title)[:2]
        nx, ny, nw, nh = NEW_GAME
        time.sleep(0.5)
        desktop.click(x + nx + nw // 2, y + ny + nh // 2)
        shop = game.window("Pantrino", SHOP_SIZE)
        desktop.maximise(shop, True)
        place = wait_until(lambda: desktop.place(shop) if desktop.place(shop)[2] > 900 else None, "the shop maximised")
        sw, sh = place[2:]
        percent = max(p for p in range(100, 401, 25) if zoomed((0, 0) + SHOP_SIZE, p)[2] <= sw
                      and zoomed((0, 0) + SHOP_SIZE, p)[3] <= sh)
        check(percent > 100, f"the maximised shop, {sw} × {sh}, has room for {percent} %")
        aw, ah = zoomed((0, 0) + SHOP_SIZE, percent)[2:]
        ox, oy = (sw - aw) // 2, (sh - ah) // 2
        cx, cy, cw, ch = zoomed(CLEAN, percent)
        wait_until(lambda: looks_like_button(desktop.pixels(place[0] + ox + cx, place[1] + oy + cy, cw, ch)),
                   f"清掃 at its place at {percent} %, centred")
        log(f"  ok: 清掃 is drawn where {percent} % puts it in the middle of the screen")
        wall = desktop.pixels(place[0] + 2, place[1] + 2, 1, 1)[0][0]
        check(wall == (0x80, 0x00, 0x00), f"beyond the layout, the shop's dark red wall ({wall})")
        desktop.maximise(shop, False)
        wait_until(lambda: desktop.place(shop)[2:] == SHOP_SIZE, "the shop restored to its size")
        log("  ok: restored, the shop is 100 % again")
        desktop.close_through_frame(shop)
        check(game.wait_exit() == 0, "the program ends")
    except Failure:
        desktop.keep = True
        log("openbox said:", open(manager_log).read().strip() or "nothing")
        log("the windows:", [(w.id, n) for w, n in desktop.top_windows(game.proc.pid)] if game else [])
        raise
    finally:
        if game:
            game.kill()
        manager.terminate()
        manager.wait()
        desktop.close()


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PANTRINO", file=sys.stderr)
        return 2
    started = time.monotonic()
    desktop = Desktop(os.path.abspath(sys.argv[1]))
    try:
        close_title(desktop)
        play_to_the_shop(desktop)
        mute_between_runs(desktop)
        zoom_and_quit(desktop)
        maximise(desktop.program)
        english_desktop(desktop)
    except Failure as failure:
        log(f"FAILED: {failure}")
        desktop.keep = True
        return 1
    finally:
        desktop.close()
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
