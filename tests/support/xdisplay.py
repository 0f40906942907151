"""A private X display for tests that start the real game.

PrivateDisplay starts Xvfb on a free display number (the server picks it, so tests can run side
by side), MapWatch records every window mapped on it, close_politely asks a window to close
the way a window manager's close button does (WM_DELETE_WINDOW), and LeastSizeKeeper stands in for
a window manager that holds each window to its stated least size. Needs Debian's xvfb and xdotool.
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
        # No session bus at all: without an address libdbus starts one for the display by forking
        # the game, and a child forked from the busy threads of a sanitized build can stall
        # before it runs anything, keeping the test's pipe of the game's output open for good.
        # A test on a bus of its own keeps it.
        env.setdefault("DBUS_SESSION_BUS_ADDRESS",
                       "unix:path=" + os.path.join(self._runtime, "no-session-bus"))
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


_SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
_MAP_REQUEST = 20
_CONFIGURE_REQUEST = 23
_P_MIN_SIZE = 1 << 4


class _MapRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong),
                ("window", ctypes.c_ulong)]


class _ConfigureRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
                ("detail", ctypes.c_int), ("value_mask", ctypes.c_ulong)]


class _Requests(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmaprequest", _MapRequest),
                ("xconfigurerequest", _ConfigureRequest), ("pad", ctypes.c_long * 24)]


class _SizeHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("min_width", ctypes.c_int), ("min_height", ctypes.c_int),
                ("max_width", ctypes.c_int), ("max_height", ctypes.c_int),
                ("width_inc", ctypes.c_int), ("height_inc", ctypes.c_int),
                ("min_aspect", ctypes.c_int * 2), ("max_aspect", ctypes.c_int * 2),
                ("base_width", ctypes.c_int), ("base_height", ctypes.c_int),
                ("win_gravity", ctypes.c_int)]


class _WindowChanges(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("sibling", ctypes.c_ulong), ("stack_mode", ctypes.c_int)]


class LeastSizeKeeper:
    """A stand-in for a window manager that does only what every one does with sizes: it maps
    the windows asked for and grants every move and resize, but never below the least size a
    window states in its WM_NORMAL_HINTS. Runs on a thread of its own until closed."""

    def __init__(self, display_name):
        self._x = _xlib()
        self._x.XGetWMNormalHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                              ctypes.POINTER(_SizeHints),
                                              ctypes.POINTER(ctypes.c_long)]
        self._x.XConfigureWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint,
                                             ctypes.POINTER(_WindowChanges)]
        self._x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self._x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError("cannot open display " + display_name)
        self._x.XSelectInput(self._display, self._x.XDefaultRootWindow(self._display),
                             _SUBSTRUCTURE_REDIRECT_MASK)
        self._x.XSync(self._display, 0)
        self._stop = False
        import threading
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _least(self, window):
        hints, supplied = _SizeHints(), ctypes.c_long()
        if self._x.XGetWMNormalHints(self._display, window, ctypes.byref(hints),
                                     ctypes.byref(supplied)) and hints.flags & _P_MIN_SIZE:
            return hints.min_width, hints.min_height
        return 1, 1

    def _run(self):
        fd = self._x.XConnectionNumber(self._display)
        raw = _XEvent()
        event = ctypes.cast(ctypes.pointer(raw), ctypes.POINTER(_Requests)).contents
        while not self._stop:
            if not self._x.XPending(self._display):
                select.select([fd], [], [], 0.05)
                continue
            self._x.XNextEvent(self._display, ctypes.byref(raw))
            if event.type == _MAP_REQUEST:
                self._x.XMapWindow(self._display, event.xmaprequest.window)
            elif event.type == _CONFIGURE_REQUEST:
                request = event.xconfigurerequest
                least_width, least_height = self._least(request.window)
                changes = _WindowChanges(request.x, request.y,
                                         max(request.width, least_width),
                                         max(request.height, least_height),
                                         request.border_width, request.above, request.detail)
                self._x.XConfigureWindow(self._display, request.window,
                                         request.value_mask & 0x7F, ctypes.byref(changes))
            self._x.XFlush(self._display)

    def close(self):
        self._stop = True
        self._thread.join(5)
        self._x.XCloseDisplay(self._display)
