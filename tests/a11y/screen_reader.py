"""A real screen reader for tests of the real game: Debian's Orca, speaking through
speech-dispatcher and espeak-ng into a sound server's null sink, each started here, in the
test's own D-Bus session (run_on_bus.sh) and on the game's private X display. Nothing is
heard and nothing outside the test is touched; what was said is read back from the logs.

    with ScreenReader(display) as reader:      # speaks "Screen reader on." when ready
        ...start the game on the display, press keys...
        reader.wait_until_quiet()
    said = reader.utterances()                 # what Orca sent, and what was really played

Orca is started by its own modules with its debug log line-buffered, not by /usr/bin/orca:
that script refuses to start while any other Orca of the same user runs anywhere on the
machine, and its --replace kills every process of the user named orca. Ours has a session of
its own and answers to no other.

speech-dispatcher logs at level 4 when each message begins to play, when it ends and when a
cancel (a key press, in Orca) stops it; matched in order with the messages Orca sent, that
tells which utterances were really played, which were cut off and which never began.
"""
import datetime
import os
import re
import shutil
import subprocess
import tempfile
import time

PYTHON = "/usr/bin/python3"  # Debian's: Orca, pyatspi and the speechd client live there

# Orca 43 started as /usr/bin/orca starts it, less the per-user single-instance check; its
# debug log at full detail, a line at a time so that it can be followed as it is written.
_ORCA_LAUNCHER = r"""
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

_SPEECHD_SETTINGS = """
LogLevel 4
AudioOutputMethod "pulse"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
"""


def _wait_for(what, probe, timeout, process=None):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if process is not None and process.poll() is not None:
            raise RuntimeError("%s: the process ended with code %s" % (what, process.returncode))
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.05)


class _Follow:
    """A log file read as it grows, a whole line at a time."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self._offset = 0
        self._partial = b""

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                chunk = log.read()
        except FileNotFoundError:
            return self.lines
        self._offset += len(chunk)
        data = self._partial + chunk
        *whole, self._partial = data.split(b"\n")
        self.lines.extend(line.decode("utf-8", "replace") for line in whole)
        return self.lines


# --- the two logs, read back --------------------------------------------------------------------

_ORCA_STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - (.*)$")
_SD_STAMP = re.compile(r"^\[\w{3} (\w{3}) +(\d+) (\d\d):(\d\d):(\d\d) (\d{4}) : +(\d+)\] speechd: +(.*)$")


def _today_at(h, m, s, us):
    now = datetime.datetime.now()
    stamp = now.replace(hour=int(h), minute=int(m), second=int(s), microsecond=int(us))
    if stamp - now > datetime.timedelta(hours=12):  # written just before midnight
        stamp -= datetime.timedelta(days=1)
    return stamp.timestamp()


def orca_lines(lines):
    """(time, text) of every stamped line of Orca's debug log, with the lines that continue it
    joined on."""
    entries = []
    for line in lines:
        match = _ORCA_STAMP.match(line)
        if match:
            entries.append([_today_at(*match.groups()[:4]), match.group(5)])
        elif entries:
            entries[-1][1] += "\n" + line.strip()
    return [tuple(entry) for entry in entries]


def speechd_lines(lines):
    """(time, text) of every line of speech-dispatcher's log."""
    entries = []
    for line in lines:
        match = _SD_STAMP.match(line)
        if match:
            _, _, h, m, s, _, us, text = match.groups()
            entries.append((_today_at(h, m, s, us), text.strip()))
    return entries


class Utterance:
    """One message Orca sent to speech-dispatcher, and what became of it."""

    def __init__(self, sent, text):
        self.sent = sent        # when Orca sent it
        self.text = text        # without the markup
        self.began = None       # when it began to play
        self.ended = None       # when it played to its end
        self.stopped = None     # when a cancel cut it off or dropped it unplayed

    @property
    def played(self):
        return self.ended is not None

    def fate(self):
        if self.played:
            return "played"
        if self.began is not None and self.stopped is not None:
            return "cut off"
        if self.stopped is not None:
            return "dropped unplayed"
        return "never played"

    def __repr__(self):
        return "%r (%s)" % (self.text, self.fate())


_MARKUP = re.compile(r"<[^>]*>")


def _plain(ssml):
    text = _MARKUP.sub("", ssml)
    for entity, char in (("&lt;", "<"), ("&gt;", ">"), ("&amp;", "&")):
        text = text.replace(entity, char)
    return text.strip()


def utterances(orca_log, speechd_log):
    """Every message Orca sent, in order, with when it began and ended or was stopped: the
    messages reach speech-dispatcher in the order sent and play one after the other; a cancel
    cuts off the one playing and drops the ones waiting."""
    sent = []
    output = None  # Orca's own words for the next message, before it adjusts them for speech
    for at, text in orca_lines(orca_log):
        match = re.match(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$", text.split("\n")[0])
        if match:
            output = match.group(1)
            continue
        match = re.match(r"SPEECH DISPATCHER: Speaking '(.*?)' ?(?:\n|$)", text, re.S)
        if match:
            sent.append(Utterance(at, output if output is not None else _plain(match.group(1))))
            output = None
    received = 0
    waiting = []
    playing = None
    for at, text in speechd_lines(speechd_log):
        if text.startswith("Switching to data mode"):
            if received < len(sent):
                waiting.append(sent[received])
            received += 1
        elif text.startswith("Module speak!"):
            if waiting:
                playing = waiting.pop(0)
                playing.began = at
        elif text.startswith("speak_queue playback thread reporting end"):
            if playing is not None:
                playing.ended = at
                playing = None
        elif text.startswith("Cancel received"):
            for utterance in ([playing] if playing is not None else []) + waiting:
                utterance.stopped = at
            playing = None
            waiting = []
    return sent


# --- the pieces ---------------------------------------------------------------------------------

class ScreenReader:
    """Orca with its speech, ready to speak on `display` (an xdisplay.PrivateDisplay)."""

    def __init__(self, display, timeout=40.0, pump=None):
        # Called while waiting, so that the caller's own listeners hear their events meanwhile.
        self._pump = pump or (lambda: None)
        self.folder = tempfile.mkdtemp(prefix="tavumo-orca-")
        self._processes = []
        try:
            self._start(display, timeout)
        except BaseException:
            self.stop()
            raise

    def _path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _env(self, display):
        home = self._path("home")
        runtime = self._path("runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        return display.env(
            HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="memory",
            SPEECHD_ADDRESS="unix_socket:" + self._path("runtime", "speechd.sock"),
            PULSE_SERVER="unix:" + self._path("runtime", "pulse.sock"), LANG="C.UTF-8")

    def _spawn(self, args, env, log):
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=open(self._path(log), "wb"), stderr=subprocess.STDOUT)
        self._processes.append(process)
        return process

    def _start(self, display, timeout):
        env = self._env(display)
        # A sound server whose only sink plays into nothing, at the pace of a real one; a
        # silent stream keeps that sink in small blocks, so speech starts when it is sent.
        sound = self._spawn(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--system=false", "--load=module-native-protocol-unix socket=" +
             self._path("runtime", "pulse.sock"), "--load=module-null-sink sink_name=silent",
             "--load=module-always-sink"], env, "pulseaudio.log")
        _wait_for("the sound server", lambda: subprocess.run(
            ["pactl", "info"], env=env, capture_output=True).returncode == 0, 15, sound)
        self._spawn(["pacat", "--playback", "--device=silent", "--latency-msec=10", "--raw",
                     "--format=s16le", "--rate=22050", "--channels=1", "/dev/zero"], env,
                    "pacat.log")

        config = self._path("speechd")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write(_SPEECHD_SETTINGS)
        os.makedirs(self._path("speechd-log"))
        speech = self._spawn(
            ["speech-dispatcher", "--run-single", "-l", "4", "-L", self._path("speechd-log"),
             "-C", config, "-t", "0", "-S", self._path("runtime", "speechd.sock"),
             "-P", self._path("speechd.pid")], env, "speechd.out")
        _wait_for("speech-dispatcher's socket",
                  lambda: os.path.exists(self._path("runtime", "speechd.sock")), 15, speech)

        self.orca_log = self._path("orca-debug.log")
        self.orca = self._spawn([PYTHON, "-c", _ORCA_LAUNCHER, self._path("orca-prefs"),
                                 self.orca_log], env, "orca.out")
        self._orca = _Follow(self.orca_log)
        self._speechd = _Follow(self._path("speechd-log", "speech-dispatcher.log"))
        _wait_for("Orca's first words", lambda: self.said("Screen reader on."), timeout,
                  self.orca)

    # --- what was said --------------------------------------------------------------------

    def orca_log_lines(self):
        return self._orca.read()

    def speechd_log_lines(self):
        return self._speechd.read()

    def said(self, text):
        """Whether Orca has sent `text` (a whole utterance) to speech."""
        return any(u.text == text for u in self.utterances())

    def utterances(self):
        return utterances(self.orca_log_lines(), self.speechd_log_lines())

    def is_quiet(self):
        """Nothing is playing or waiting to play."""
        return all(u.played or u.stopped is not None for u in self.utterances())

    def wait_until_quiet(self, settle=0.6, timeout=30.0):
        """Waits until Orca has said all it had to say: nothing has been sent, played or
        stopped for `settle` seconds and nothing waits."""
        deadline = time.monotonic() + timeout
        count = -1
        since = time.monotonic()
        while True:
            self._pump()
            lines = len(self.orca_log_lines()) + len(self.speechd_log_lines())
            if lines != count:
                count = lines
                since = time.monotonic()
            if self.is_quiet() and time.monotonic() - since >= settle:
                return
            if time.monotonic() > deadline:
                raise TimeoutError("Orca never fell quiet; still waiting: %s" %
                                   [u for u in self.utterances() if u.fate() == "never played"])
            time.sleep(0.05)

    # --- ending -------------------------------------------------------------------------------

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes = []

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
        if not os.environ.get("TAVUMO_KEEP_ORCA_LOGS"):
            self.cleanup()
