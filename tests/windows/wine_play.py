#!/usr/bin/python3
"""Plays the Windows build under Wine as a player would, from the zip a player gets.

  wine_play.py ZIP LINUX_TAVUMO

ZIP is tavumo-<version>-windows-x64.zip; LINUX_TAVUMO the Linux build's program, whose screens
the Windows build's are held against. TAVUMO_KEEP_WINE_WORK=1 keeps the pictures taken and
the Wine prefix, and says where. Everything runs on private X displays (Xvfb) in a fresh
Wine prefix, with Wine's sound driver switched off (a machine with no audio device) until the
last check:
  - the command line: --version and --help answer, a wrong option exits 2;
  - without data/app.so, or with one that is no library, the program says so in one line and
    exits 1, with no window; started from the desktop (no standard error) it says so in a
    message box;
  - the unzipped folder alone starts: 1280x720 with its frame at (10, 10) at 96 DPI and twice
    that at 192 DPI; the menu, the table after key 1 and the pause
    dialog after Escape look as the Linux build's do on the same seed;
  - a whole round is played by real key presses to the result panel; Escape there, MENU in the
    pause dialog and Ctrl+Q do what they do on Linux; closing the window exits 0;
  - the round is counted in the registry, over a damaged value, the sound switch (M) is kept
    there too, and both are still there on the next start; the game says once that it has no
    sound and plays on;
  - with a sound server there (a private PulseAudio with a null sink), the table's deal is heard.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xdisplay  # noqa: E402

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
SEED = "5"
SETTINGS_KEY = r"HKCU\Software\Orvika Tech Solutions LTD\TAVUMO"
NO_SOUND_LINE = "the game runs without sound: no sound server or sound device answers"
# What Qt's Windows plugin says of calls that Wine does not implement as Windows does; on Windows
# itself these calls succeed (or fail in the way Qt expects) and nothing is said.
WINE_GAPS = ("SetProcessDpiAwarenessContext", "EnableNonClientDpiScaling()",
             "Unable to retrieve dark window border setting")
# The window opens 1280x720 with its frame at (10, 10), both scaled by the screen's DPI: Windows
# places a window by its frame, whose size the system decides (Wine: no edges, a 23 pixel title
# at 96 DPI); the game keeps room for 8 pixels of edge and 40 of title.
ORIGIN, SIZE, FRAME_ROOM = (10, 10), (1280, 720), (8, 40)
# The menu met again differs from a first one a little more: the round count, the sound icon
# after M, and the focus ring on the table it was left for.
MENU_AGAIN = (4.0, 0.03)

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def find_wine():
    for candidate in ("wine64", "/usr/lib/wine/wine64", "wine"):
        found = shutil.which(candidate)
        if found:
            return found
    sys.exit("Wine is missing: install wine64 (scripts/setup.sh does)")


WINE = find_wine()
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"


class Wine:
    """A fresh prefix of its own, on one display at a time."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.display = None

    def env(self, **extra):
        env = self.display.env() if self.display else dict(os.environ)
        env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        if self.display is None:
            env.pop("DISPLAY", None)
        env.update(extra)
        return env

    def use(self, display):
        # Wine's desktop takes the screen it meets first: a new display needs a new server.
        subprocess.run([WINESERVER, "-k"], env=self.env(), capture_output=True)
        subprocess.run([WINESERVER, "-w"], env=self.env(), capture_output=True)
        self.display = display

    def run(self, *arguments, timeout=120):
        return subprocess.run([WINE, *arguments], env=self.env(), capture_output=True, text=True,
                              timeout=timeout)

    def reg(self, *arguments):
        return self.run("reg", *arguments)

    def setting(self, name):
        """A value of the game's settings as `reg query` shows it, or None."""
        out = self.reg("query", SETTINGS_KEY, "/v", name).stdout
        for line in out.splitlines():
            words = line.split()
            if len(words) >= 3 and words[0] == name:
                value = words[2]
                return str(int(value, 16)) if value.startswith("0x") else value
        return None

    def start(self, program, *arguments):
        return subprocess.Popen([WINE, program, *arguments], env=self.env(), cwd=os.path.dirname(program),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


# ---- the screen, as the player sees it ---------------------------------------------------------

def game_window(display, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "TAVUMO"],
                               env=display.env(), capture_output=True, text=True).stdout.split()
        if found:
            return int(found[-1])
        time.sleep(0.1)
    return None


def keys(display, window, *names, pause=0.25):
    """Real key presses (XTEST), into the window that has the keyboard."""
    for name in names:
        subprocess.run(["xdotool", "key", name], env=display.env(), check=True)
        time.sleep(pause)


def focus(display, window):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=display.env())


def shot(display, window, path, size=None):
    subprocess.run(["import", "-window", str(window), path], env=display.env(), check=True)
    if size:
        subprocess.run(["convert", path, "-resize", "%dx%d!" % size, path], check=True)
    return path


def pixels(path, width=160, height=90):
    """The picture at a small size, as rows of RGB values."""
    raw = subprocess.run(["convert", path, "-resize", "%dx%d!" % (width, height), "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    return raw, width, height


def difference(first, second):
    """How far two pictures of the same screen are apart at a small size: the mean difference of
    a colour channel (0-255), and the share of cells where some channel differs by more than 48.
    Text is drawn by another font engine on Windows; layout and colours must agree."""
    a, _, _ = pixels(first)
    b, _, _ = pixels(second)
    total = sum(abs(x - y) for x, y in zip(a, b))
    cells = len(a) // 3
    far = sum(1 for i in range(cells)
              if max(abs(a[3 * i + c] - b[3 * i + c]) for c in range(3)) > 48)
    return total / len(a), far / cells


def opens_where_it_should(display, window, scale, screen):
    """The content is SIZE times the scale, inside a frame at ORIGIN times the scale (its edges and
    title within the room the game keeps for them), and the whole window is on the screen."""
    x, y, width, height = xdisplay.window_geometry(display, window)
    frame_x, frame_y = ORIGIN[0] * scale, ORIGIN[1] * scale
    check((width, height) == (SIZE[0] * scale, SIZE[1] * scale)
          and frame_x <= x <= frame_x + FRAME_ROOM[0] * scale
          and frame_y <= y <= frame_y + FRAME_ROOM[1] * scale
          and x + width <= screen[0] and y + height <= screen[1],
          "at %d DPI the window opens %dx%d with its frame at (%d, %d), on the screen: its "
          "content is %dx%d at (%d, %d)" % (96 * scale, SIZE[0] * scale, SIZE[1] * scale, frame_x,
                                           frame_y, width, height, x, y))


def same_screen(first, second, what, mean_limit=3.0, far_limit=0.02):
    mean, far = difference(first, second)
    return check(mean <= mean_limit and far <= far_limit,
                 "%s: mean difference %.2f (at most %.1f), %.1f %% of cells far apart (at most %.0f %%)"
                 % (what, mean, mean_limit, 100 * far, 100 * far_limit))


# ---- the Linux build's screens, to hold the Windows build's against ----------------------------

def linux_screens(tavumo, work):
    """The menu, the table after key 1 and the pause dialog after Escape, on the same seed."""
    shots = {}
    with xdisplay.PrivateDisplay("1920x1080x24") as display:
        home = tempfile.mkdtemp(dir=work)
        game = subprocess.Popen([tavumo, "--seed", SEED], env=display.env(XDG_CONFIG_HOME=home),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = xdisplay.wait_for_window(display, game)
        if window is None:
            sys.exit("the Linux build shows no window")
        shots.update(walk_to_pause(display, window, work, "linux"))
        keys(display, window, "ctrl+q")
        game.wait(20)
    return shots


def walk_to_pause(display, window, work, name):
    focus(display, window)
    time.sleep(2)
    shots = {"menu": shot(display, window, os.path.join(work, name + "-menu.png"))}
    keys(display, window, "1")
    time.sleep(3)  # the deal and its flights
    shots["table"] = shot(display, window, os.path.join(work, name + "-table.png"))
    keys(display, window, "Escape")
    time.sleep(1)
    shots["pause"] = shot(display, window, os.path.join(work, name + "-pause.png"))
    keys(display, window, "Escape")
    time.sleep(1)
    return shots


# ---- a round by keys -----------------------------------------------------------------------------

def rounds_counted(wine):
    value = wine.setting("free_rounds")
    return int(value) if value is not None and value.isdigit() else 0


def play_round(wine, display, window, counted_before, timeout=300):
    """Plays the Classic table by keys until one more round is counted: every card of the hand is
    tried in turn (Enter plays the one with the keyboard, Right moves on), then D draws or takes
    the pick and P passes. A suit asked for after an Ace is answered by H; the cutter choice keeps
    its default. Refused keys cost nothing but a message. The count is read before every Enter,
    which would press PLAY AGAIN on a result panel that has just opened."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for _ in range(8):
            if rounds_counted(wine) > counted_before:
                return True
            keys(display, window, "Return", "Right", "h", pause=0.1)
        keys(display, window, "d", pause=0.6)
        keys(display, window, "p", pause=0.6)
    return False


def round_then_menu(wine, display, window, work, menu):
    """A round played to its result panel, then Escape there, which returns to the menu. An Enter
    that met the panel as it opened plays the next round instead; then that one is played."""
    for attempt in range(3):
        counted = rounds_counted(wine)
        if not play_round(wine, display, window, counted):
            return check(False, "a whole round is played by keys and counted")
        time.sleep(1.5)
        result = shot(display, window, os.path.join(work, "wine-result-%d.png" % attempt))
        keys(display, window, "Escape")
        time.sleep(1.5)
        after = shot(display, window, os.path.join(work, "wine-after-result-%d.png" % attempt))
        mean, far = difference(after, menu)
        if mean <= MENU_AGAIN[0] and far <= MENU_AGAIN[1]:
            return check(difference(result, after)[0] > 8,
                         "a whole round is played by keys and counted (%d), and Escape on its "
                         "result panel returns to the menu" % rounds_counted(wine))
        print("the next round had begun by the time its result was read; Escape paused it")
        keys(display, window, "Escape")  # resumes
        time.sleep(1)
    return check(False, "Escape on the result panel returns to the menu")


# ---- the checks ----------------------------------------------------------------------------------

def command_line(wine, program):
    version = wine.run(program, "--version")
    check(version.returncode == 0 and version.stdout.startswith("tavumo "),
          "--version answers: %r, exit %d" % (version.stdout.strip(), version.returncode))
    usage = wine.run(program, "--help")
    check(usage.returncode == 0 and "Usage: tavumo" in usage.stdout,
          "--help answers with the usage, exit %d" % usage.returncode)
    wrong = wine.run(program, "--bogus")
    check(wrong.returncode == 2 and "bogus" in wrong.stderr,
          "a wrong option is named and exits 2 (exit %d)" % wrong.returncode)


def broken_library(wine, display, folder, work, name, damage, words):
    """A copy of the folder whose data\\app.so is damaged by `damage` ends with exit code 1 and one
    line naming the library and what is wrong, before any window appears."""
    copy = os.path.join(work, "".join(c if c.isalnum() else "-" for c in name))
    shutil.copytree(folder, copy)
    damage(os.path.join(copy, "data", "app.so"))
    game = wine.start(os.path.join(copy, "tavumo.exe"))
    _, err = game.communicate(timeout=60)
    lines = [line for line in err.splitlines() if line.startswith("tavumo:")]
    check(game.returncode == 1, "%s: the program exits 1 (exit %d)" % (name, game.returncode))
    check(len(lines) == 1 and all(word in lines[0] for word in words),
          "%s: it says so in one line: %r" % (name, lines))
    check(game_window(display, timeout=1) is None, "%s: no window appears" % name)


def failure_from_the_desktop(wine, display, work):
    """Started as the desktop starts a program, with no standard error, a start without
    data\\app.so shows its line in a message box titled TAVUMO, and OK there ends it with exit
    code 1. (`start /unix` starts it so; from a shell Wine hands it the shell's streams. Now and
    then Wine's start hands the program its own streams all the same, and the line goes there:
    then that start says nothing of the box, and it is tried again.)"""
    program = os.path.join(work, "without-data-app-so", "tavumo.exe")
    for _ in range(3):
        started = subprocess.Popen([WINE, "start", "/wait", "/unix", program], env=wine.env(),
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        box = game_window(display, timeout=30)
        name = xdisplay.window_name(display, box) if box is not None else None
        if name == "TAVUMO":
            width = xdisplay.window_geometry(display, box)[2]
            focus(display, box)
            keys(display, box, "Return")
        try:
            said, _ = started.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            started.kill()
            said, _ = started.communicate()
        if name is None and "the game library is missing" in said:
            print("Wine's start gave the program a standard error; starting it again")
            continue
        check(name == "TAVUMO", "started from the desktop without data\\app.so, it says so in a "
              "message box (a window named %r; start said %r)" % (name, said))
        if name == "TAVUMO":
            check(width > 300, "the message box holds the whole line (%d pixels wide)" % width)
        check(started.returncode == 1, "OK in the message box ends it with exit code 1 (exit %s)"
              % started.returncode)
        return
    check(False, "started from the desktop without data\\app.so, it says so in a message box: "
          "Wine's start handed it a standard error three times")


class SoundServer:
    """A private PulseAudio daemon with a null sink in the display's runtime folder (Wine's sound
    driver finds it there), its monitor recorded to a file; stopped by its pid file."""

    def __init__(self, env, recording):
        self.env = dict(env, PULSE_CLIENTCONFIG=os.path.join(env["XDG_RUNTIME_DIR"], "client.conf"))
        self.env.pop("PULSE_SERVER", None)
        self.runtime = env["XDG_RUNTIME_DIR"]
        with open(self.env["PULSE_CLIENTCONFIG"], "w") as config:
            config.write("autospawn = no\n")  # only the daemon below may run
        subprocess.run(["pulseaudio", "-D", "-n", "--exit-idle-time=-1", "--disallow-exit",
                        "--system=false", "--load=module-native-protocol-unix",
                        "--load=module-null-sink sink_name=test"], env=self.env, check=True)
        deadline = time.monotonic() + 10
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode:
            if time.monotonic() > deadline:
                raise RuntimeError("the sound server did not start")
            time.sleep(0.1)
        subprocess.run(["pactl", "set-default-sink", "test"], env=self.env, check=True)
        # Keeps the null sink in low-latency mode, or it works in blocks of seconds.
        self.keeper = subprocess.Popen(["pacat", "--playback", "--device=test", "--latency-msec=10",
                                        "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                                        "/dev/zero"], env=self.env)
        time.sleep(1)
        self.recorder = subprocess.Popen(["parecord", "--device=test.monitor", "--latency-msec=10",
                                          "--file-format=wav", recording], env=self.env)
        self.recording = recording

    def peak(self):
        """Stops the recording; the largest amplitude in it, of full scale."""
        self.recorder.terminate()
        self.recorder.wait(10)
        out = subprocess.run(["sox", self.recording, "-n", "stat"], capture_output=True,
                             text=True).stderr
        for line in out.splitlines():
            if line.startswith("Maximum amplitude"):
                return float(line.split()[-1])
        return 0.0

    def close(self):
        for process in (self.recorder, self.keeper):
            if process.poll() is None:
                process.kill()
                process.wait()
        pid_file = os.path.join(self.runtime, "pulse", "pid")
        if os.path.exists(pid_file):
            with open(pid_file) as pid:
                subprocess.run(["kill", pid.read().strip()])


def sound_under_wine(wine, display, program, work):
    """With a sound server there, the game's cues really sound: the deal of a table is heard."""
    wine.reg("delete", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/f")
    # M switched the sound off earlier, and the switch is kept.
    wine.reg("add", SETTINGS_KEY, "/v", "game_sound_enabled", "/t", "REG_SZ", "/d", "true", "/f")
    server = SoundServer(display.env(), os.path.join(work, "sound.wav"))
    try:
        wine.use(display)  # Wine's sound driver looks for a server as it starts
        game = wine.start(program, "--seed", SEED)
        window = game_window(display)
        if window is None:
            return check(False, "the game starts with a sound server there")
        time.sleep(2)
        focus(display, window)
        keys(display, window, "1")
        time.sleep(3)
        keys(display, window, "ctrl+q")
        lines = stderr_lines(game)
        peak = server.peak()
        check(peak > 0.05 and not any("without sound" in line for line in lines),
              "with a sound server the table's deal is heard (peak %.2f of full scale), and "
              "nothing says the game is silent: %r" % (peak, lines))
    finally:
        server.close()


def write_junk(path):
    with open(path, "w") as junk:
        junk.write("not a library\n")


def peak_memory(pid):
    """The peak resident memory in KiB of the process Wine runs the game in (it runs in the
    process Wine was started as)."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def stderr_lines(game):
    """What the game said on standard error, without what Qt says of Wine's gaps."""
    game.wait(30)
    return [line for line in game.stderr.read().splitlines()
            if line.strip() and not any(gap in line for gap in WINE_GAPS)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    zip_path, linux_tavumo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="tavumo-wine-")
    try:
        run(zip_path, linux_tavumo, work)
    finally:
        subprocess.run([WINESERVER, "-k"], env=dict(os.environ, WINEPREFIX=os.path.join(work, "prefix")),
                       capture_output=True)
        if os.environ.get("TAVUMO_KEEP_WINE_WORK") == "1":
            print("the pictures and the prefix are kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("every check passed")


def run(zip_path, linux_tavumo, work):
    started = time.monotonic()
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(os.path.join(work, "unzipped"))
    (top,) = os.listdir(os.path.join(work, "unzipped"))
    folder = os.path.join(work, "unzipped", top)
    program = os.path.join(folder, "tavumo.exe")

    reference = linux_screens(linux_tavumo, work)
    wine = Wine(os.path.join(work, "prefix"))
    command_line(wine, program)  # also makes the prefix

    with xdisplay.PrivateDisplay("1920x1080x24") as display:
        wine.use(display)
        # No sound device, and a damaged round count for the game to mend.
        wine.reg("add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/t", "REG_SZ", "/d", "", "/f")
        wine.reg("add", SETTINGS_KEY, "/v", "free_rounds", "/t", "REG_SZ", "/d", "many", "/f")
        broken_library(wine, display, folder, work, "without data\\app.so", os.remove,
                       ["the game library is missing", "data\\app.so"])
        failure_from_the_desktop(wine, display, work)
        broken_library(wine, display, folder, work, "with a data\\app.so that is no library",
                       write_junk, ["cannot be loaded", "data\\app.so"])

        game = wine.start(program, "--seed", SEED)
        window = game_window(display)
        if not check(window is not None, "the unzipped folder starts and shows its window"):
            return
        check(xdisplay.window_name(display, window) == TITLE, "the window's title is " + TITLE)
        opens_where_it_should(display, window, 1, (1920, 1080))
        windows = walk_to_pause(display, window, work, "wine")
        for name in ("menu", "table", "pause"):
            same_screen(windows[name], reference[name], "the %s looks as on Linux" % name)

        round_then_menu(wine, display, window, work, reference["menu"])
        keys(display, window, "1")
        time.sleep(3)
        keys(display, window, "m")  # the sound switch, kept in the registry
        time.sleep(0.5)
        check(wine.setting("game_sound_enabled") == "false",
              "M at the table switches the sound off in the registry (%s)"
              % wine.setting("game_sound_enabled"))
        keys(display, window, "Escape")
        time.sleep(1)
        keys(display, window, "shift+Tab", "Return")
        time.sleep(1.5)
        same_screen(shot(display, window, os.path.join(work, "wine-menu-3.png")), reference["menu"],
                    "MENU in the pause dialog returns to the menu", *MENU_AGAIN)
        print("peak memory of the game so far: %.1f MiB" % (peak_memory(game.pid) / 1024))
        keys(display, window, "ctrl+q")
        lines = stderr_lines(game)
        check(game.returncode == 0, "Ctrl+Q ends the game with exit code 0 (exit %s)" % game.returncode)
        check(lines == [NO_SOUND_LINE], "with no sound device the game says so once: %r" % lines)
        rounds = rounds_counted(wine)
        check(rounds >= 1, "the round is counted in the registry over a damaged value: %d" % rounds)

        # The next start finds the count; closing the window ends the game with 0.
        game = wine.start(program)
        window = game_window(display)
        time.sleep(2)
        xdisplay.close_politely(display.name, window)
        lines = stderr_lines(game)
        check(game.returncode == 0, "closing the window ends the game with exit code 0 (exit %s)"
              % game.returncode)
        check(rounds_counted(wine) == rounds and wine.setting("free_wins") is not None
              and wine.setting("game_sound_enabled") == "false",
              "the next start keeps the counts and the sound switch (free_rounds %s, free_wins %s, "
              "game_sound_enabled %s)" % (wine.setting("free_rounds"), wine.setting("free_wins"),
                                          wine.setting("game_sound_enabled")))
        menu_96 = windows["menu"]
        sound_under_wine(wine, display, program, work)

    # At 192 DPI everything doubles: Wine's LogPixels, as Windows' display scaling sets it.
    with xdisplay.PrivateDisplay("3200x1800x24") as display:
        wine.use(display)
        wine.reg("add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                 "/d", "192", "/f")
        wine.use(display)
        game = wine.start(program)
        window = game_window(display)
        if check(window is not None, "at 192 DPI the window appears"):
            opens_where_it_should(display, window, 2, (3200, 1800))
            time.sleep(2)
            same_screen(shot(display, window, os.path.join(work, "wine-menu-192.png"), (1280, 720)),
                        menu_96, "at 192 DPI the menu is the 96 DPI menu at twice the size")
            xdisplay.close_politely(display.name, window)
        stderr_lines(game)
        check(game.returncode == 0, "at 192 DPI closing ends the game with 0 (exit %s)" % game.returncode)
    print("played under Wine in %.0f s" % (time.monotonic() - started))


if __name__ == "__main__":
    main()
