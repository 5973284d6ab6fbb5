"""What a screen reader finds in the game, read through the accessibility bus (AT-SPI) as Orca reads it.

The game runs under an X server of its own (Xvfb) and a private session bus (dbus-run-session) with its own
accessibility bus and registry (at-spi-bus-launcher, at-spi2-registryd); Qt joins that bus because
QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set. The script starts it all itself and runs again, inside the private bus,
as the reader. Only the reader's own means are used: the tree of accessible objects, their names, roles and
relations, and the press action of the buttons and of the pictures that answer clicks; but the right-click
and the Down keys that open the ledger from the context menu, whose items a reader follows by the focus.

Usage: screen_reader.py PANTRINO   (exit status 0 when every check holds)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_checks import Failure, check, log, start_xvfb, wait_until  # noqa: E402


def wait(probe, what, timeout=60.0):
    """A slow machine may take a while to start the bus, the registry and the game; each look asks the bus."""
    return wait_until(probe, what, timeout, poll=0.05)


# --- outside: the X server and the private session bus ---


def outside(program):
    folder = tempfile.mkdtemp(prefix="pantrino-a11y-")
    home, runtime = os.path.join(folder, "home"), os.path.join(folder, "runtime")
    for d in (home, runtime):
        os.makedirs(d, mode=0o700)
    xvfb, display = start_xvfb(folder)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI", "NO_AT_BRIDGE", "WAYLAND", "PULSE", "DISPLAY",
                                "XAUTH"))}
    env.update({
        "DISPLAY": display,
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": runtime,
        "LC_ALL": "C.UTF-8",
        "LANG": "C.UTF-8",
        "PANTRINO_A11Y_FOLDER": folder,
    })
    log(f"X server {display}, folders under {folder}")
    try:
        # The buses' own complaints (a root daemon may not raise its file limit) go to a log of their own.
        with open(os.path.join(folder, "session-bus.log"), "w") as errors:
            done = subprocess.run(["dbus-run-session", "--", sys.executable, "-B", os.path.abspath(__file__),
                                   "--inside", program], env=env, stderr=errors, timeout=240)
        status = done.returncode
    except subprocess.TimeoutExpired:
        log("FAIL: the reader did not finish in 240 s")
        status = 1
    finally:
        xvfb.terminate()
        xvfb.wait()
    if status == 0:
        shutil.rmtree(folder, ignore_errors=True)
    else:
        log(f"kept {folder}: the game's standard error and the logs")
        with open(os.path.join(folder, "session-bus.log")) as errors:
            log(errors.read())
    return status


# --- inside the private session bus: the accessibility bus, the game, and the reader ---

class Inside:
    def __init__(self, program):
        self.folder = os.environ["PANTRINO_A11Y_FOLDER"]
        self.children = []
        # The accessibility bus and its registry, as a desktop session starts them; started here rather than
        # by the buses' activation, so that each is known to be up before the next is asked for.
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "bus-launcher")
        wait(lambda: self.has_owner("--session", "org.a11y.Bus"), "the accessibility bus")
        a11y_bus = "--bus=" + self.call("--session", "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        self.spawn(["/usr/libexec/at-spi2-registryd"], "registryd")
        wait(lambda: self.has_owner(a11y_bus, "org.a11y.atspi.Registry"), "the accessibility registry")
        import pyatspi  # only now: it looks for the accessibility bus when imported
        self.pyatspi = pyatspi
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.game = self.spawn([program], "game", env=env, cwd=self.folder)

    def spawn(self, argv, name, env=None, cwd=None):
        errors = open(os.path.join(self.folder, name + ".log"), "w")
        proc = subprocess.Popen(argv, env=env or os.environ, cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=errors, stderr=errors)
        self.children.append(proc)
        return proc

    @staticmethod
    def call(bus, destination, path, method, *args):
        """One D-Bus call; its single string or boolean answer, or None when it failed."""
        done = subprocess.run(["dbus-send", bus, "--print-reply=literal", f"--dest={destination}", path, method,
                               *args], capture_output=True, text=True, timeout=20)
        return done.stdout.strip() if done.returncode == 0 else None

    def has_owner(self, bus, name):
        return self.call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                         "string:" + name) == "boolean true"

    def close(self):
        for proc in reversed(self.children):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()

    # --- reading the tree ---

    def application(self):
        if self.game.poll() is not None:
            raise Failure(f"the game ended with status {self.game.returncode}")
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.game.pid:
                    return app
            except Exception:  # an application leaving the bus as it is read
                continue
        return None

    def frame(self, caption, showing=True):
        app = self.application()
        if app is None:
            return None
        for window in app:
            try:
                if window.name == caption and (not showing or self.showing(window)):
                    return window
            except Exception:
                continue
        return None

    def box_saying(self, words):
        """The game's box showing the words, if one is up."""
        app = self.application()
        for window in app or []:
            try:
                if self.has_role(window, "alert", "dialog") and self.showing(window) and any(
                        n.name == words for n in self.by_role(window, "label")):
                    return window
            except Exception:
                continue
        return None

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def descendants(self, node):
        out = []
        for child in node:
            if child is None:
                continue
            out.append(child)
            out.extend(self.descendants(child))
        return out

    def has_role(self, node, *roles):
        """Roles named as pyatspi's constants are ("push button" is ROLE_PUSH_BUTTON), compared as constants: the
        names the bus gives change (at-spi2-core 2.56 says "button" where 2.46 said "push button")."""
        return node.getRole() in [getattr(self.pyatspi, "ROLE_" + r.upper().replace(" ", "_")) for r in roles]

    def by_role(self, node, role):
        return [n for n in self.descendants(node) if self.has_role(n, role)]

    def named(self, node, name, role=None):
        for n in self.descendants(node):
            if n.name == name and (role is None or self.has_role(n, role)):
                return n
        return None

    def press(self, node):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check("Press" in names, f"{node.name} offers the press action ({', '.join(names)})")
        actions.doAction(names.index("Press"))

    def labelled_by(self, node):
        for relation in node.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                return [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return []

    # --- what the reader checks ---

    def run(self):
        log("the title window")
        title = wait(lambda: self.frame("タイトル"), "the title window on the accessibility bus")
        buttons = sorted(b.name for b in self.by_role(title, "push button"))
        check(buttons == sorted(["始めから", "続きから", "裏技", "初期", "簡単", "難しい"]),
              f"the title's six buttons by their captions: {buttons}")
        images = [i.name for i in self.by_role(title, "image")]
        check(images == ["六色の味の箱が並ぶ棚"], f"the title's picture says what it shows: {images}")
        check(title.getRole() == self.pyatspi.ROLE_FRAME, f"the title window is a frame ({title.getRoleName()})")
        tricks = self.named(title, "裏技")
        check(tricks is not None and not self.showing(tricks),
              "裏技, below the window's visible area, is not reported as showing")
        check(all(self.showing(self.named(title, name)) for name in ("始めから", "続きから", "初期")),
              "the buttons inside the window are showing")
        labels = sorted(label.name for label in self.by_role(title, "label"))
        check(labels == sorted(["Pantrino", "難易度"]), f"the title's two texts: {labels}")

        log("簡単, chosen by the reader's press action, is read as the one checked")
        self.press(self.named(title, "簡単", "push button"))
        words = "難易度を変更しました、ちなみに始めからでないと無効です"
        box = wait(lambda: self.box_saying(words), "the difficulty's box", timeout=30)
        self.press(self.by_role(box, "push button")[0])
        wait(lambda: self.box_saying(words) is None, "the box to close", timeout=30)

        def checked():
            return [n for n in ("初期", "簡単", "難しい")
                    if self.named(title, n).getState().contains(self.pyatspi.STATE_CHECKED)]
        wait(lambda: checked() == ["簡単"], "簡単 to be read as checked", timeout=30)
        check(checked() == ["簡単"], f"of the difficulties only 簡単 is checked: {checked()}")

        log("a new game, started by the reader's press action")
        self.press(self.named(title, "始めから", "push button"))
        shop = wait(lambda: self.frame("Pantrino"), "the shop window shown")

        log("the shop window")
        buttons = {b.name for b in self.by_role(shop, "push button") if self.showing(b)}
        check(buttons == {"看板塗装", "清掃", "悪霊退治", "仕入れる", "保存", "ターン終了", "ゲーム終了"},
              f"the shop's buttons shown by their captions: {sorted(buttons)}")
        check(shop.getRole() == self.pyatspi.ROLE_FRAME, f"the shop window is a frame ({shop.getRoleName()})")
        images = {i.name: self.showing(i) for i in self.by_role(shop, "image")}
        expected_pictures = {"壊された看板", "汚れの怪物", "悪霊の怪物", "幽霊に向かって飛ぶ矢", "家宝の剣",
                             "仕入れた品物", "意見箱", "特殊仕入れの品物", "板張りの床のモップ", "塗りたての看板"}
        check(set(images) == expected_pictures, f"every picture says what it shows: {sorted(images)}")
        decorations = ["店の正面", "状況板", "額縁", "注文の板", "剣掛け"]
        met = [n.name for n in self.descendants(shop) if n.name in decorations]
        check(met == [], f"the decorations are not there for a reader: {met}")
        check(images["家宝の剣"] and not images["意見箱"], "the sword is shown, the opinion box not yet")
        board = {"日数": "1", "資金": "2000", "品数": "1000", "売数": "0"}
        for caption, value in board.items():
            node = self.named(shop, f"{caption} {value}", "label")
            check(node is not None and self.showing(node), f"the board reads {caption} {value}")
            check(self.labelled_by(node) == [caption], f"{caption} {value} is labelled by its caption {caption}")
        sword = self.named(shop, "家宝の剣", "image")
        check(sword.getState().contains(self.pyatspi.STATE_FOCUSABLE), "the sword can take the focus")

        log("清掃: the board follows the write")
        self.press(self.named(shop, "清掃", "push button"))
        funds = wait(lambda: self.named(shop, "資金 1500", "label"), "資金 1500 on the board", timeout=30)
        check(funds is not None, "the board reads 資金 1500 after 清掃 cost 500 G")
        check(self.showing(self.named(shop, "板張りの床のモップ", "image")), "the cleaning picture is shown in the frame")

        self.read_ledger(shop)

        log("the sword, pressed as a reader presses it, and the box it opens")
        sword = self.named(shop, "家宝の剣", "image")
        self.press(sword)
        words = "家宝の剣はキラキラと輝き店を守っている"
        box = wait(lambda: self.box_saying(words), "the sword's box", timeout=30)
        check(box is not None, f"a box reads {words}")
        ok = self.by_role(box, "push button")
        check(len(ok) == 1, f"the box has one button: {[b.name for b in ok]}")
        self.press(ok[0])
        wait(lambda: self.box_saying(words) is None, "the box to close", timeout=30)

        log("ゲーム終了, and the question an unsaved 清掃 brings")
        self.press(self.named(shop, "ゲーム終了", "push button"))
        question = "まだ保存していない変更があります。保存してから終了しますか？"
        box = wait(lambda: self.box_saying(question), "the question whether to save before the end", timeout=30)
        buttons = {b.name: b for b in self.descendants(box) if b.getRole() == self.pyatspi.ROLE_PUSH_BUTTON}
        check({"保存して終了", "保存せずに終了", "キャンセル"} <= set(buttons),
              f"the question offers to save and end, to end without saving, or to stay: {sorted(buttons)}")
        self.press(buttons["保存せずに終了"])
        wait(lambda: self.game.poll() is not None, "the game to end", timeout=30)
        check(self.game.returncode == 0, "the game ends with status 0")


    @staticmethod
    def right_click(caption, dx, dy):
        """A right-click of the player's mouse inside the window of that caption, through the X server's test
        extension: the reader's bus has no way to open a context menu."""
        from Xlib import X, display as xdisplay
        from Xlib.ext import xtest
        screen = xdisplay.Display()
        try:
            root = screen.screen().root
            for window in root.query_tree().children:
                name = window.get_full_property(screen.intern_atom("_NET_WM_NAME"), screen.intern_atom("UTF8_STRING"))
                if not name or name.value.decode() != caption or window.get_attributes().map_state != X.IsViewable:
                    continue
                at = window.translate_coords(root, 0, 0)
                xtest.fake_input(screen, X.MotionNotify, x=-at.x + dx, y=-at.y + dy)
                xtest.fake_input(screen, X.ButtonPress, 3)
                xtest.fake_input(screen, X.ButtonRelease, 3)
                screen.sync()
                return
            raise Failure(f"no window {caption} on the X server")
        finally:
            screen.close()

    def menu_item_by_keys(self, name, tries=8):
        """The item of the open menu that the Down key brings the focus to, as a reader hears it: a menu is not in
        the tree of windows (Qt leaves popups out), so the reader follows the focus."""
        from gi.repository import GLib
        from Xlib import X, display as xdisplay
        from Xlib.ext import xtest
        focused = []

        def heard(event):
            if event.detail1:
                focused.append(event.source)
        self.pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
        screen = xdisplay.Display()
        down = screen.keysym_to_keycode(0xFF54)
        try:
            time.sleep(0.5)  # the menu up and holding the keyboard
            for _ in range(tries):
                xtest.fake_input(screen, X.KeyPress, down)
                xtest.fake_input(screen, X.KeyRelease, down)
                screen.sync()
                deadline = time.monotonic() + 2
                before = len(focused)
                while time.monotonic() < deadline and len(focused) == before:
                    while GLib.MainContext.default().iteration(False):
                        pass
                    time.sleep(0.02)
                if focused and focused[-1].name == name and self.has_role(focused[-1], "menu item"):
                    return focused[-1]
            raise Failure(f"the Down key never reached {name}: {[f.name for f in focused]}")
        finally:
            self.pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:focused")
            screen.close()

    def read_ledger(self, shop):
        log("a day ended, then 帳簿 from the shop's context menu, read as a table")
        self.press(self.named(shop, "ターン終了", "push button"))
        wait(lambda: self.named(shop, "日数 2", "label"), "日数 2 on the board", timeout=30)
        funds = next(n.name.split(" ")[1] for n in self.by_role(shop, "label") if n.name.startswith("資金 "))
        self.right_click("Pantrino", 20, 20)
        item = self.menu_item_by_keys("帳簿")
        self.press(item)
        ledger = wait(lambda: self.frame("帳簿 - Pantrino"), "the ledger's window", timeout=30)
        check(ledger.getRole() == self.pyatspi.ROLE_FRAME, f"the ledger is a frame ({ledger.getRoleName()})")
        tables = self.by_role(ledger, "table")
        check(len(tables) == 1 and tables[0].name == "日ごとの帳簿", f"one table, named: {[t.name for t in tables]}")
        table = tables[0].queryTable()
        headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        check(headers == ["通算", "日数", "資金", "品数", "売数", "支出", "出来事"], f"its column headers: {headers}")
        check(table.nRows == 1, f"one row for the one ended day ({table.nRows})")
        row = [table.getAccessibleAt(0, c).name for c in range(3)]
        check(row == ["1", "1", funds], f"the day's row reads its running count, its day and the board's funds: {row}")
        gauges = {g.name: g.queryValue().currentValue for g in self.by_role(ledger, "progress bar")}
        check(set(gauges) == {"看板", "清掃", "悪霊"} and all(0 <= v <= 100 for v in gauges.values()),
              f"the shop's condition as three named gauges of 0 to 100: {gauges}")
        chart = self.named(ledger, "資金と売数の推移")
        check(chart is not None and chart.description.startswith("1日：資金 最低"),
              f"the chart's name and its one-line summary: {chart and chart.description}")


def inside(program):
    reader = Inside(program)
    try:
        reader.run()
        log("PASS")
        return 0
    except Failure as failure:
        log("FAIL:", failure)
        return 1
    finally:
        reader.close()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        sys.exit(inside(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(outside(os.path.abspath(sys.argv[1])))
