"""A private X display for tests that start the real game.

PrivateDisplay starts Xvfb on a free display number (the server picks it, so tests can run side
by side), MapWatch records every window mapped on it, and close_politely asks a window to close
the way a window manager's close button does (WM_DELETE_WINDOW). Needs Debian's xvfb and xdotool.
"""
import ctypes
import ctypes.util
import os
import select
import shutil
import subprocess
import tempfile
import time

_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("xmap", _MapEvent),
                ("pad", ctypes.c_long * 24)]


def _xlib():
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


class PrivateDisplay:
    def __init__(self, screen="1920x1080x24"):
        self._runtime = None
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                self.close()
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()

    def env(self, **extra):
        """The current environment pointed at this display only, with a session's runtime folder
        of its own, as a desktop session has."""
        if self._runtime is None:
            self._runtime = tempfile.mkdtemp(prefix="tavumo-runtime-")
        env = dict(os.environ, DISPLAY=self.name, XDG_RUNTIME_DIR=self._runtime)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait(10)
        if self._runtime is not None:
            shutil.rmtree(self._runtime, ignore_errors=True)
            self._runtime = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class MapWatch:
    """Every window mapped as a child of the root window after it was created."""

    def __init__(self, display_name):
        self._x = _xlib()
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError("cannot open display " + display_name)
        self._x.XSelectInput(self._display, self._x.XDefaultRootWindow(self._display),
                             _SUBSTRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._display, 0)
        self.mapped = []

    def poll(self):
        self._x.XSync(self._display, 0)
        event = _XEvent()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))
            if event.type == _MAP_NOTIFY and not event.xmap.override_redirect:
                self.mapped.append(event.xmap.window)
        return self.mapped

    def close(self):
        self._x.XCloseDisplay(self._display)


def close_politely(display_name, window):
    x = _xlib()
    display = x.XOpenDisplay(display_name.encode())
    event = _XEvent()
    event.xclient.type = _CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.l[1] = 0  # CurrentTime
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)


def visible_windows_of(display, pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           env=display.env(), capture_output=True, text=True)
    return [int(line) for line in found.stdout.split()]


def wait_for_window(display, process, timeout=30):
    """The first visible window of the process, or None when it ends or the time runs out."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        windows = visible_windows_of(display, process.pid)
        if windows:
            return windows[-1]
        time.sleep(0.05)
    return None


def window_name(display, window):
    return subprocess.run(["xdotool", "getwindowname", str(window)], env=display.env(),
                          capture_output=True, text=True, check=True).stdout.rstrip("\n")


def window_geometry(display, window):
    """(x, y, width, height) of the window on the screen."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                         env=display.env(), capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
