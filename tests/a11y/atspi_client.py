"""A small client of the accessibility bus for tests of the real game.

Start the program with start_program (inside run_on_bus.sh), find its application node by the
executable's name, find nodes by name and role, read their names and states, and press them
through their actions exactly as a screen reader would.

    with start_program(tavumo) as game:
        menu = find(game.app, name="CLASSIC 52 cards", role="push button")
        press(menu)
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xdisplay  # noqa: E402


def _settle():
    # The client learns of new applications through bus signals handled on its main context.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(what, probe, timeout=20.0):
    """The first true result of probe(), polled until timeout; raises TimeoutError naming what."""
    deadline = time.monotonic() + timeout
    while True:
        _settle()
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.05)


def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # a node that went away while it was read has no children
        return []


def name(node):
    return node.name


def role(node):
    return node.getRoleName()


def states(node):
    """The node's states by name: "visible", "showing", "checked", "enabled", ..."""
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def walk(root):
    pending = [root]
    while pending:
        node = pending.pop(0)
        yield node
        pending.extend(children(node))


def find_all(root, name=None, role=None):
    def matches(node):
        try:
            return (name is None or node.name == name) and (role is None or node.getRoleName() == role)
        except Exception:  # gone while it was read: a card that left the hand
            return False
    return [node for node in walk(root) if matches(node)]


def find(root, name=None, role=None, timeout=10.0):
    """The first node below root (breadth first) with that name and role; waits for it to appear.
    On a timeout the error shows the tree that was there."""
    try:
        return wait_until("%r (%s)" % (name, role), lambda: next(iter(find_all(root, name, role)), None),
                          timeout)
    except TimeoutError as error:
        raise LookupError("%s; the tree:\n%s" % (error, dump(root))) from None


def find_showing(root, name=None, role=None, timeout=10.0):
    """Like find, but only a node on screen now: a page that was closed may linger in the
    bus's cache until its objects are gone."""
    def probe():
        for node in find_all(root, name, role):
            try:
                if "showing" in states(node):
                    return node
            except Exception:  # gone while it was read
                pass
        return None
    return wait_until("%r (%s) on screen" % (name, role), probe, timeout)


def application(executable, timeout=20.0):
    """The application node of a running program, named after its executable."""
    return wait_until("the application " + executable,
                      lambda: next((app for app in children(pyatspi.Registry.getDesktop(0))
                                    if app.name == executable), None), timeout)


def press(node, action="Press"):
    """Runs the node's action of that name (a button's "Press" clicks it as a mouse would)."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise LookupError("%r (%s) has no action %r, only %s" % (node.name, role(node), action, names))
    if not actions.doAction(names.index(action)):
        raise RuntimeError("%r refused the action %r" % (node.name, action))


def dump(root, depth=0):
    lines = ["%s%s %r" % ("  " * depth, role(root), root.name)]
    for child in children(root):
        lines.append(dump(child, depth + 1))
    return "\n".join(lines)


class RunningProgram:
    """A program on a private X display with accessibility on (its own, or `display` when given:
    one a screen reader already watches); closing it politely (as a window manager's close
    button does) and its exit code are the caller's to check."""

    def __init__(self, path, config_home=None, args=(), env=None, display=None):
        self._own_display = display is None
        self.display = xdisplay.PrivateDisplay() if display is None else display
        self._temp = None
        if config_home is None:
            self._temp = tempfile.TemporaryDirectory()
            config_home = self._temp.name
        self.config_home = config_home
        self.process = subprocess.Popen(
            [path, *args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env=self.display.env(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                 XDG_CONFIG_HOME=config_home, **(env or {})))
        self.app = application(os.path.basename(path))

    def window(self):
        return wait_until("a window", lambda: xdisplay.wait_for_window(self.display, self.process))

    def close(self, timeout=10):
        """Closes the window and returns the exit code."""
        xdisplay.close_politely(self.display.name, self.window())
        return self.process.wait(timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self._own_display:
            self.display.close()
        if self._temp is not None:
            self._temp.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def start_program(path, config_home=None, args=(), env=None, display=None):
    return RunningProgram(path, config_home, args, env, display)


def leave_table(game, window, timeout=20.0):
    """Leaves the table through its pause dialog's MENU. The pause waits while a card is in the
    air, so it is pressed again until the dialog is there."""
    pause = find_showing(window, name="Pause game", role="push button")

    def dialog():
        found = [node for node in find_all(game.app, name="Game paused", role="dialog")
                 if "showing" in states(node)]
        if found:
            return found[0]
        press(pause)
        time.sleep(0.2)
        return None

    paused = wait_until("the pause dialog", dialog, timeout)
    press(find(paused, name="MENU", role="push button"))
