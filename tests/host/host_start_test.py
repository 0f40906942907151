#!/usr/bin/python3
"""Starts the real tavumo on a private X display.

  host_start_test.py window TAVUMO [SCREEN SCALE]
      on a screen of SCREEN pixels (1920x1080) at QT_SCALE_FACTOR=SCALE (1), the window appears
      with its title and icon where it opens on that screen, inside it with room for a frame,
      never smaller than its least size; closing it ends the program with exit code 0.
  host_start_test.py least-size TAVUMO
      under a window manager that keeps each window's stated least size, a request to make the
      game's window 300x200 gives it its least size, 640x400.
  host_start_test.py quit-key TAVUMO
      Ctrl+Q, pressed at the table with the pause dialog open, ends the program with exit code 0
      as closing the window does.
  host_start_test.py FAILURE TAVUMO [LIBRARY]
      a copy of the program in an empty folder, with LIBRARY (if given) as its data/app.so,
      ends with exit code 1 and one line on standard error, and never maps a window.
  host_start_test.py arguments TAVUMO ECHO_LIBRARY
      the arguments after the program's name reach the library's entry as UTF-8, and --seed
      reaches the game as TAVUMO_SEED.
  host_start_test.py no-display TAVUMO
      pointed at a display that is not there, the program ends with exit code 1 and one line.
  host_start_test.py start-lines TAVUMO
      the real game with a part of its data or its settings damaged prints one line for each
      thing that is wrong, draws its first frame all the same and ends with exit code 0.
  host_start_test.py command-line TAVUMO VERSION
      without a display: help and the version on standard output with exit code 0; a wrong
      option, a stray word or a bad seed named on standard error with the usage, exit code 2.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xdisplay  # noqa: E402

TITLE = "TAVUMO \u2014 Ugandan Zimoka"

# What the line on standard error must say, beyond the library's path.
FAILURES = {
    "missing-library": ["the game library is missing"],
    "no-entry": ["has no entry point tavumoAppMain"],
    "unresolved-symbol": ["cannot be loaded", "tavumoFixtureMissing"],
    "no-root": ["gave no window content"],
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


# Where the window opens on each screen, in logical pixels (the screen's pixels over the scale):
# its full size 10 pixels in from the corner where that leaves room for a frame (40 pixels of title
# bar, 8 of edge), else the largest 16:9 size inside that room, in the middle.
OPENING = {
    ("1920x1080", 1): (18, 50, 1280, 720),
    ("3840x2160", 2): (18, 50, 1280, 720),
    ("2560x1440", 2): (48, 43, 1184, 666),
}
LEAST_SIZE = (640, 400)


def minimum_size(display, window):
    """The least size the window asks the window manager for, in the screen's pixels."""
    hints = subprocess.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"], env=display.env(),
                           capture_output=True, text=True).stdout
    for line in hints.splitlines():
        if "minimum size:" in line:
            words = line.split()
            return int(words[-3]), int(words[-1])
    return None


def check_window(tavumo, display, home, screen="1920x1080", scale=1):
    watch = xdisplay.MapWatch(display.name)
    env = display.env(XDG_CONFIG_HOME=home, QT_SCALE_FACTOR=str(scale))
    program = subprocess.Popen([tavumo], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        window = xdisplay.wait_for_window(display, program)
        if window is None:
            fail("no window; exit code %s, stderr:\n%s" % (program.wait(10), program.stderr.read()))
        name = xdisplay.window_name(display, window)
        if name != TITLE:
            fail("title %r, expected %r" % (name, TITLE))
        geometry = xdisplay.window_geometry(display, window)
        expected = tuple(scale * v for v in OPENING[(screen, scale)])
        if geometry != expected:
            fail("window at %s on %s at scale %s, expected %s" % (geometry, screen, scale, expected))
        width, height = (int(v) for v in screen.split("x"))
        x, y, w, h = geometry
        if x < 8 * scale or y < 40 * scale or x + w > width or y + h > height:
            fail("window %s leaves no room for a frame on the %s screen" % (geometry, screen))
        least = minimum_size(display, window)
        if least != tuple(scale * v for v in LEAST_SIZE):
            fail("least size %s, expected %s at scale %s" % (least, LEAST_SIZE, scale))
        icon = subprocess.run(["xprop", "-id", str(window), "-notype", "_NET_WM_ICON"],
                              env=display.env(), capture_output=True, text=True).stdout
        # Qt hands X11 the pictures up to 128 pixels, the smallest at the screen's scale.
        sizes = [line.strip() for line in icon.splitlines() if "Icon (" in line]
        smallest = "(%d x %d)" % (16 * scale, 16 * scale)
        if not any(smallest in s for s in sizes) or not any("(128 x 128)" in s for s in sizes):
            fail("the window's icon lacks the %s or 128 pixel picture: %s" % (smallest, sizes))
        mapped = watch.poll()
        if mapped != [window]:
            fail("windows mapped: %s, expected only %s" % (mapped, window))
        xdisplay.close_politely(display.name, window)
        code = program.wait(10)
        if code != 0:
            fail("exit code %d after closing the window, stderr:\n%s" % (code, program.stderr.read()))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        watch.close()
    print("window %r at %s (least %s) closed with exit code 0" % (name, geometry, least))


def check_least_size(tavumo, display, home):
    keeper = xdisplay.LeastSizeKeeper(display.name)
    program = subprocess.Popen([tavumo], env=display.env(XDG_CONFIG_HOME=home),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        window = xdisplay.wait_for_window(display, program)
        if window is None:
            fail("no window; exit code %s, stderr:\n%s" % (program.wait(10), program.stderr.read()))
        print("opened at %s" % (xdisplay.window_geometry(display, window),))
        subprocess.run(["xdotool", "windowsize", str(window), "300", "200"], env=display.env(),
                       check=True)
        deadline = time.monotonic() + 5
        size = None
        while time.monotonic() < deadline and size != LEAST_SIZE:
            time.sleep(0.1)
            size = xdisplay.window_geometry(display, window)[2:]
        if size != LEAST_SIZE:
            fail("asked for 300x200, the window is %s, expected its least size %s"
                 % (size, LEAST_SIZE))
        xdisplay.close_politely(display.name, window)
        code = program.wait(10)
        if code != 0:
            fail("exit code %d after closing the window, stderr:\n%s" % (code, program.stderr.read()))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        keeper.close()
    print("asked for 300x200, the window took its least size %s" % (size,))


def check_quit_key(tavumo, display, home):
    program = subprocess.Popen([tavumo], env=display.env(XDG_CONFIG_HOME=home),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        window = xdisplay.wait_for_window(display, program)
        if window is None:
            fail("no window; exit code %s, stderr:\n%s" % (program.wait(10), program.stderr.read()))
        # The table, then the pause dialog over it, then the quit key: key presses as the
        # keyboard makes them, into the window that has the keyboard.
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=display.env(),
                       check=True)
        for key, pause in (("1", 1.5), ("Escape", 0.5), ("ctrl+q", 0)):
            subprocess.run(["xdotool", "key", key], env=display.env(), check=True)
            time.sleep(pause)
        try:
            code = program.wait(10)
        except subprocess.TimeoutExpired:
            fail("still running 10 s after Ctrl+Q")
        if code != 0:
            fail("exit code %d after Ctrl+Q, stderr:\n%s" % (code, program.stderr.read()))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("Ctrl+Q over the pause dialog ended the game with exit code 0")


def check_failure(case, tavumo, library, display, folder):
    copy = os.path.join(folder, "tavumo")
    shutil.copy2(tavumo, copy)
    expected_path = os.path.join(folder, "data", "app.so")
    if library:
        os.makedirs(os.path.dirname(expected_path))
        shutil.copy2(library, expected_path)
    watch = xdisplay.MapWatch(display.name)
    try:
        result = subprocess.run([copy], env=display.env(XDG_CONFIG_HOME=folder),
                                capture_output=True, text=True, timeout=30)
        mapped = watch.poll()
    finally:
        watch.close()
    lines = result.stderr.splitlines()
    print("exit code %d, stderr: %r" % (result.returncode, result.stderr))
    if result.returncode != 1:
        fail("exit code %d, expected 1" % result.returncode)
    if len(lines) != 1:
        fail("%d lines on standard error, expected one" % len(lines))
    for fragment in FAILURES[case] + [expected_path]:
        if fragment not in lines[0]:
            fail("the message does not say %r" % fragment)
    if mapped:
        fail("windows were mapped: %s" % mapped)


def check_arguments(tavumo, library, display, folder):
    copy = os.path.join(folder, "tavumo")
    shutil.copy2(tavumo, copy)
    os.makedirs(os.path.join(folder, "data"))
    shutil.copy2(library, os.path.join(folder, "data", "app.so"))
    # The words after "--" are the game's: the host does not read them.
    given = ["--seed", "7", "--", "--mode", "two words", "caf\u00e9 \U0001F0A1", ""]
    env = display.env(XDG_CONFIG_HOME=folder)
    env.pop("TAVUMO_SEED", None)
    result = subprocess.run([copy] + given, env=env, capture_output=True, timeout=30)
    received = result.stdout.decode("utf-8").splitlines()
    expected = ["[%s]" % argument for argument in given] + ["end", "TAVUMO_SEED=7"]
    print("received %r" % received)
    if received != expected:
        fail("the library received %r, expected %r" % (received, expected))


def check_no_display(tavumo):
    env = dict(os.environ, DISPLAY=":65531", QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    result = subprocess.run([tavumo], env=env, capture_output=True, text=True, timeout=30)
    print("exit code %d, stderr: %r" % (result.returncode, result.stderr))
    expected = "tavumo: cannot open the game's window: could not connect to display :65531\n"
    if (result.returncode, result.stderr) != (1, expected):
        fail("expected exit code 1 and %r" % expected)


# Each start: the arguments, the exit code, and what standard output and standard error hold
# (None: empty; a string: the first line of standard error must contain it, and the usage
# follows).
USAGE = "Usage: tavumo [--seed N]"
COMMAND_LINES = [
    (["--help"], 0, USAGE, None),
    (["-h"], 0, USAGE, None),
    (["--version"], 0, "tavumo %(version)s\n", None),
    (["-v"], 0, "tavumo %(version)s\n", None),
    (["--frobnicate"], 2, None, "tavumo: Unknown option 'frobnicate'."),
    (["play"], 2, None, "tavumo: unexpected argument 'play'"),
    (["--seed"], 2, None, "tavumo: Missing value after '--seed'."),
    (["--seed", "12x"], 2, None, "tavumo: the seed '12x' is not a whole number"),
]


def check_command_line(tavumo, version):
    env = dict(os.environ, DISPLAY=":65531", QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    for arguments, code, out, err in COMMAND_LINES:
        result = subprocess.run([tavumo] + arguments, env=env, capture_output=True, text=True,
                                timeout=30)
        print("%s: exit code %d" % (arguments, result.returncode))
        if result.returncode != code:
            fail("%s: exit code %d, expected %d; stderr %r"
                 % (arguments, result.returncode, code, result.stderr))
        if out is None:
            if result.stdout:
                fail("%s: standard output %r, expected nothing" % (arguments, result.stdout))
        elif "%(version)s" in out:
            if result.stdout != out % {"version": version}:
                fail("%s: printed %r" % (arguments, result.stdout))
        elif not result.stdout.startswith(out) or "TAVUMO_SEED" not in result.stdout:
            fail("%s: printed %r" % (arguments, result.stdout))
        if err is None:
            if result.stderr:
                fail("%s: standard error %r, expected nothing" % (arguments, result.stderr))
        else:
            lines = result.stderr.splitlines()
            if not lines or err not in lines[0] or USAGE not in result.stderr:
                fail("%s: standard error %r, expected %r and the usage"
                     % (arguments, result.stderr, err))
    # A good seed is taken, and the program goes on to open its window.
    result = subprocess.run([tavumo, "--seed", "5"], env=env, capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 1 or "cannot open the game's window" not in result.stderr:
        fail("--seed 5: exit code %d, stderr %r" % (result.returncode, result.stderr))


NO_SOUND_SERVER = "the game runs without sound: no sound server or sound device answers"


def junk(path):
    with open(path, "wb") as f:
        f.write(b"\x89\x00\xff\xfe[[[=\n\x01garbage\xc3")


# Each start: what is damaged in a copy of the game's data folder or in its settings (a
# function of the copy's folder and the settings file), and the lines the game must print, in
# any order ({folder}: the copy's folder). No sound server answers in any of them.
START_LINES = {
    "no sound server": (None, [NO_SOUND_SERVER]),
    "sound folder missing": (
        lambda folder, settings: shutil.rmtree(os.path.join(folder, "data", "assets", "audio")),
        ["the game runs without sound: the sound folder {folder}/data/assets/audio is missing"]),
    # A card of the menu's fan: decoded before the first frame, when this run ends.
    "card picture unreadable": (
        lambda folder, settings: junk(os.path.join(folder, "data", "assets", "cards",
                                                   "king_spades.png")),
        [NO_SOUND_SERVER, "decoding {folder}/data/assets/cards/king_spades.png: "]),
    "settings of random bytes": (
        lambda folder, settings: junk(settings),
        [NO_SOUND_SERVER, "the settings file {settings} could not be read as settings: it is "
                          "kept as {settings}.damaged, and the game goes on"]),
    "settings folder in the file's place": (
        lambda folder, settings: os.makedirs(settings),
        [NO_SOUND_SERVER, "the settings file {settings} is a folder: it is kept as "
                          "{settings}.damaged, and the game goes on"]),
}


def copy_of_game(tavumo, folder):
    """The program and a copy of its data folder: the libraries linked, the assets copied."""
    os.makedirs(folder)
    copy = os.path.join(folder, "tavumo")
    shutil.copy2(tavumo, copy)
    data = os.path.join(os.path.dirname(tavumo), "data")
    os.makedirs(os.path.join(folder, "data"))
    for library in ("app.so", "sound.so"):
        os.symlink(os.path.join(data, library), os.path.join(folder, "data", library))
    shutil.copytree(os.path.join(data, "assets"), os.path.join(folder, "data", "assets"))
    return copy


def check_start_lines(tavumo, display, folder):
    for case, (damage, expected) in START_LINES.items():
        here = os.path.join(folder, case.replace(" ", "_"))
        copy = copy_of_game(tavumo, here)
        config = os.path.join(here, "config")
        settings = os.path.join(config, "Orvika Tech Solutions LTD", "TAVUMO.conf")
        os.makedirs(os.path.dirname(settings))
        if damage:
            damage(here, settings)
        env = display.env(XDG_CONFIG_HOME=config, TAVUMO_EXIT_AFTER_FIRST_FRAME="1",
                          PULSE_SERVER="unix:" + os.path.join(here, "no-sound-server"))
        result = subprocess.run([copy], env=env, capture_output=True, text=True, timeout=60)
        lines = result.stderr.splitlines()
        print("%s: exit code %d, lines %r" % (case, result.returncode, lines))
        if result.returncode != 0:
            fail("%s: exit code %d, expected the first frame and 0" % (case, result.returncode))
        wanted = [line.format(folder=here, settings=settings) for line in expected]
        if len(lines) != len(wanted) or not all(
                any(line.startswith(w) for line in lines) for w in wanted):
            fail("%s: printed %r, expected one line each starting %r" % (case, lines, wanted))


def main():
    case, tavumo = sys.argv[1], os.path.abspath(sys.argv[2])
    library = sys.argv[3] if len(sys.argv) > 3 else None
    if case == "no-display":
        return check_no_display(tavumo)
    if case == "command-line":
        return check_command_line(tavumo, sys.argv[3])
    screen, scale = "1920x1080", 1
    if case == "window" and len(sys.argv) > 4:
        screen, scale = sys.argv[3], int(sys.argv[4])
    with xdisplay.PrivateDisplay(screen + "x24") as display, \
            tempfile.TemporaryDirectory() as folder:
        if case == "window":
            check_window(tavumo, display, folder, screen, scale)
        elif case == "least-size":
            check_least_size(tavumo, display, folder)
        elif case == "quit-key":
            check_quit_key(tavumo, display, folder)
        elif case == "start-lines":
            check_start_lines(tavumo, display, folder)
        elif case == "arguments":
            check_arguments(tavumo, library, display, folder)
        elif case in FAILURES:
            check_failure(case, tavumo, library, display, folder)
        else:
            fail("unknown case " + case)


if __name__ == "__main__":
    main()
