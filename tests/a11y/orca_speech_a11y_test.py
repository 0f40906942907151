"""The real tavumo heard through Debian's Orca, as a blind player hears it: Orca speaks through
speech-dispatcher (screen_reader.py) on the game's private X display, the game is started with
a fixed seed, the Classic table is opened, paused and resumed with Escape, and a few turns are
played with real key presses alone (Right walks the hand, Enter plays, D draws, P passes), each
pressed only once Orca has said all it had to say, as a listening player waits. Then Orca's
debug log and speech-dispatcher's log are read back, and the test fails when:
  - an announcement of the table (a text of its notification on the bus) was never spoken to
    its end, was skipped, or was replaced on its element within a second of being set;
  - Orca spoke a container or an unnamed object;
  - a move of the computer began to be spoken more than 2 s after it landed;
  - the card the keyboard is on when the table opens was never spoken.
It prints what Orca said, utterance by utterance. Run through run_on_bus.sh.
    orca_speech_a11y_test.py TAVUMO [SEED]"""
import os
import sys
import time

import pyatspi

import atspi_client as bus
import screen_reader
import table_a11y_test as table
from table_keys_a11y_test import Keyboard, focused

import xdisplay  # noqa: E402  (tests/support, put on the path by atspi_client)

SEED = sys.argv[2] if len(sys.argv) > 2 else "5"
MOVES = 7            # the player's own moves (plays, draws, passes)
BUDGET = 75          # seconds for the turns, after Orca and the game have started
REPLACED_WITHIN = 1.0
# After it lands; it is announced at most one moment (TableAnnouncer::kMomentMs) later.
MOVE_SPOKEN_WITHIN = 2.0 - 0.3
# What Orca calls a container when it speaks one: nothing a player acts on or reads.
CONTAINER_ROLES = ("layered pane", "panel", "filler", "scroll pane", "viewport", "page tab list",
                   "section", "grouping", "split pane", "tool bar", "status bar")


class Announcements:
    """Every text the table's notifications showed on the bus, with when it came and on which
    element: a name given to a notification, or a notification shown with its name."""

    EVENTS = ("object:property-change:accessible-name", "object:state-changed:showing")

    def __init__(self):
        self.heard = []  # (time, element, text)
        pyatspi.Registry.registerEventListener(self._on_event, *self.EVENTS)

    def _on_event(self, event):
        now = time.time()
        try:
            source = event.source
            if source.getRoleName() != "notification":
                return
            if event.type.startswith("object:property-change"):
                text = event.any_data if isinstance(event.any_data, str) else source.name
            elif event.detail1:
                text = source.name
            else:
                return
            element = source.path
        except Exception:  # gone before it was read
            return
        if not text:
            return
        last = next((h for h in reversed(self.heard) if h[1] == element), None)
        if last is None or last[2] != text:
            self.heard.append((now, element, text))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *self.EVENTS)


# --- playing by keys ------------------------------------------------------------------------------

def players_turn(window, app):
    return table.showing(window, name="YOUR TURN") and not table.showing(app, role="dialog")


def open_dialog(app):
    dialogs = table.showing(app, role="dialog")
    return dialogs[0] if dialogs else None


def answer_dialog(dialog, keyboard, app):
    """The suit picker takes C (clubs); the cutter choice is answered KEEP by Tab and Enter."""
    if dialog.name == table.SUIT_DIALOG:
        keyboard.key("c")
    else:
        for _ in range(5):
            now = focused(bus.find_all(app, role="push button"))
            if now is not None and now.name == "KEEP":
                break
            keyboard.key("Tab")
        keyboard.key("Return")


def walk_to(keyboard, window, name):
    for _ in range(len(table.hand_cards(window)) + 1):
        now = focused(table.hand_cards(window))
        if now is not None and now.name == name:
            return True
        keyboard.key("Right")
    return False


def candidates(window):
    """Cards the rules take now, matching the top card first; never the cutter seven (its
    choice is a dialog of its own) nor an Ace (the suit picker); none while a pick waits."""
    top = table.description(window, "Discard pile")
    if "pick" in top.lower():
        return []
    cutter = table.description(window, "Cutter card")
    seven = "Seven of " + table.words(cutter)[1] if cutter else None
    top_value, top_suit = table.words(top)
    asked = next((s[len("Suit to play: "):].rstrip(".") for s in top.split(". ")
                  if s.startswith("Suit to play: ")), None)

    def fits(name):
        value, suit = table.words(name)
        if asked:
            return suit == asked
        return value == top_value or suit == top_suit

    return [card.name for card in table.hand_cards(window)
            if card.name != seven and not card.name.startswith("Ace ") and fits(card.name)]


def settle(reader, window, app, keyboard, timeout=25.0):
    """Until the game waits for the player and Orca has said all it had to say; a dialog the
    move opened is answered on the way."""
    deadline = time.monotonic() + timeout
    while True:
        bus._settle()
        dialog = open_dialog(app)
        if dialog is not None:
            reader.wait_until_quiet()
            answer_dialog(dialog, keyboard, app)
        elif players_turn(window, app) or table.showing(window, name="PLAY AGAIN"):
            reader.wait_until_quiet(settle=1.0)
            bus._settle()
            if players_turn(window, app) or table.showing(window, name="PLAY AGAIN"):
                return
        if time.monotonic() > deadline:
            raise TimeoutError("the game never came back to the player")
        time.sleep(0.05)


def pause_and_resume(reader, window, app, keyboard):
    """Escape opens the pause dialog and Escape closes it again: the way back to the hand
    passes no container."""
    keyboard.key("Escape")
    bus.wait_until("the pause dialog", lambda: open_dialog(app))
    reader.wait_until_quiet()
    keyboard.key("Escape")
    bus.wait_until("the pause dialog to close", lambda: not open_dialog(app))
    reader.wait_until_quiet()


def play_turns(reader, window, app, keyboard):
    """The player's moves: a card when one matches, else a draw; every other turn a draw
    anyway, so that draws that keep and draws that pass the turn are both heard; a pass when
    the drawn card could be played."""
    done = {"plays": 0, "draws": 0, "passes": 0, "refused": 0}
    deadline = time.monotonic() + BUDGET
    moves = 0
    while moves < MOVES and time.monotonic() < deadline:
        if table.showing(window, name="PLAY AGAIN"):
            break
        passes = [n for n in table.showing(window, name="PASS", role="push button")
                  if table.enabled(n)]
        before = table.hand_names(window)
        if passes:
            keyboard.key("p")
            done["passes"] += 1
        else:
            acted = False
            if moves % 2 == 0:
                for name in candidates(window):
                    if not walk_to(keyboard, window, name):
                        continue
                    reader.wait_until_quiet()
                    keyboard.key("Return")
                    if table.wait_for_change(window, app, before, timeout=1.5):
                        done["plays"] += 1
                        acted = True
                        break
                    done["refused"] += 1
                    reader.wait_until_quiet()
            if not acted:
                keyboard.key("d")
                done["draws"] += 1
        moves += 1
        settle(reader, window, app, keyboard)
    return done


# --- judging what was said ------------------------------------------------------------------------

def spoken_as(utterances, text, start):
    """The first utterance from `start` on that holds `text`, and its index."""
    for i in range(start, len(utterances)):
        if text in utterances[i].text:
            return i, utterances[i]
    return None, None


def judge(heard, utterances, orca_log, focus_card):
    problems = []
    # Replaced on its element before a screen reader could come to it.
    last = {}
    for at, element, text in heard:
        if element in last and at - last[element][0] < REPLACED_WITHIN:
            problems.append("replaced on its element after %.2f s: %r by %r" %
                            (at - last[element][0], last[element][1], text))
        last[element] = (at, text)
    # Every announcement spoken to its end, in order; the computer's moves promptly.
    cursor = 0
    for at, _, text in heard:
        i, utterance = spoken_as(utterances, text, cursor)
        if utterance is None:
            i, utterance = spoken_as(utterances, text, 0)
        if utterance is None:
            problems.append("never spoken: %r" % text)
            continue
        cursor = max(cursor, i + 1)
        if not utterance.played:
            problems.append("not spoken to its end (%s): %r" % (utterance.fate(), text))
        if text.startswith("Opponent ") and utterance.began is not None and \
                utterance.began - at > MOVE_SPOKEN_WITHIN:
            problems.append("the computer's move began to be spoken %.1f s after it came: %r" %
                            (utterance.began - at, text))
    # Skipped by Orca for a newer event of the same kind.
    for at, line in screen_reader.orca_lines(orca_log):
        if line.startswith("SCRIPT: Skipping object event") and "notification" in line:
            problems.append("Orca skipped a notification's event: %s" %
                            line.split("\n")[1].strip()[:160])
    # Containers and unnamed objects: where Orca put its focus, and what it spoke of them.
    for at, line in screen_reader.orca_lines(orca_log):
        if line.startswith("ORCA: Changing locusOfFocus from "):
            role, _, name = line.rsplit(" to [", 1)[1].split("]")[0].partition(" | ")
            if role in CONTAINER_ROLES or (not name.strip() and role != "frame"):
                problems.append("Orca's focus went to a container or an unnamed object: [%s | %s]"
                                % (role, name))
    for utterance in utterances:
        words = utterance.text.strip().rstrip(".")
        if words in CONTAINER_ROLES or words in ("push button", "label", "notification"):
            problems.append("Orca spoke a container or an unnamed object: %r" % words)
    if focus_card and not any(focus_card in u.text for u in utterances):
        problems.append("the card the keyboard was on when the table opened was never spoken: %r"
                        % focus_card)
    return problems


def transcript(heard, utterances, since):
    lines = ["what the table announced (s from the first):"]
    lines += ["  %6.2f  %s" % (at - since, text) for at, _, text in heard]
    lines.append("what Orca sent to speech, and what became of it:")
    for u in utterances:
        began = "%6.2f" % (u.began - since) if u.began is not None else "     -"
        lines.append("  %6.2f %s  %-16s %s" % (u.sent - since, began, u.fate(), u.text))
    return "\n".join(lines)


def main():
    tavumo = sys.argv[1]
    started = time.monotonic()
    with xdisplay.PrivateDisplay() as display, \
            screen_reader.ScreenReader(display, pump=bus._settle) as reader:
        heard = Announcements()
        with bus.start_program(tavumo, args=("--seed", SEED), display=display) as game:
            window = bus.find(game.app, name=table.TITLE, role="frame")
            keyboard = Keyboard(game, game.window())
            bus.find_showing(window, name="CLASSIC 52 cards")
            reader.wait_until_quiet()
            keyboard.key("1")
            bus.find_showing(window, name="CLASSIC")
            bus.wait_until("the deal", lambda: len(table.hand_cards(window)) == 7)
            settle(reader, window, game.app, keyboard)
            first = focused(table.hand_cards(window))
            focus_card = first.name if first is not None else None
            pause_and_resume(reader, window, game.app, keyboard)

            done = play_turns(reader, window, game.app, keyboard)
            reader.wait_until_quiet()
            bus._settle()
            heard.close()
            code = game.close()
            assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
        reader.stop()
        utterances = reader.utterances()
        orca_log = reader.orca_log_lines()
        since = heard.heard[0][0] if heard.heard else time.time()
        print(transcript(heard.heard, utterances, since))
        problems = judge(heard.heard, utterances, orca_log, focus_card)
        if os.environ.get("TAVUMO_KEEP_ORCA_LOGS"):
            print("logs kept in", reader.folder)
    print("played %s in %.0f s; %d announcements, %d utterances" %
          (done, time.monotonic() - started, len(heard.heard), len(utterances)))
    assert not problems, "what a blind player missed:\n  " + "\n  ".join(problems)
    assert done["plays"] > 0 and done["draws"] > 0, done


if __name__ == "__main__":
    main()
