"""The real tavumo's menu, rules page and privacy note with real key presses (xdotool on a private
X display), heard as a screen reader hears them: through the focus and name-change events on the
bus. Tab in the privacy note never takes the focus to the menu behind it, not even for a moment;
the sound switch says its new name; the rules page is announced by its heading and Tab reads its
sections one by one; the statistics are reached with their numbers. No stop of the keyboard is
unnamed or a container. Run through run_on_bus.sh.
    menu_keys_a11y_test.py TAVUMO"""
import sys

import pyatspi

import atspi_client as bus
import table_keys_a11y_test as keys

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
# What a screen reader reads as a container or nothing at all when the focus lands on it.
CONTAINERS = {"filler", "panel", "layered pane", "scroll pane", "viewport", "frame", "unknown"}


class Focus:
    """Every object that takes the focus, as (role, name, description), in order; and every new
    name and description of an object, as a screen reader hears of them."""

    EVENTS = ("object:state-changed:focused", "object:property-change:accessible-name",
              "object:property-change:accessible-description")

    def __init__(self):
        self.focused = []
        self.renamed = []
        self.described = []
        pyatspi.Registry.registerEventListener(self._on_event, *self.EVENTS)

    def _on_event(self, event):
        try:
            source = event.source
            if event.type.startswith(self.EVENTS[0]):
                if event.detail1 == 1:
                    self.focused.append((source.getRoleName(), source.name, source.description))
            elif event.type.startswith(self.EVENTS[1]):
                self.renamed.append(source.name)
            else:
                self.described.append(source.description)
        except Exception:  # gone before it was read
            pass

    def take(self):
        bus._settle()
        seen, self.focused = self.focused, []
        return seen

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *self.EVENTS)


def assert_named_stops(seen):
    for role, name, _ in seen:
        assert name and role not in CONTAINERS, ("an unnamed stop or a container", seen)


def main():
    with bus.start_program(sys.argv[1]) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        keyboard = keys.Keyboard(game, game.window())
        bus.find_showing(window, name="CLASSIC 52 cards")
        focus = Focus()

        # From the Classic card back to the sound switch, pressed with Space: its new name, and
        # the state it left.
        for _ in range(3):
            keyboard.key("Left")
        assert focus.take()[-1][1] == "Mute sounds"
        keyboard.key("space")
        bus.wait_until("the switch renamed", lambda: "Enable sounds" in focus.renamed)
        bus.wait_until("the switch's new state", lambda: "Sounds are off" in focus.described)

        # The privacy note: Tab and Shift+Tab stay inside it, on the bus too.
        keyboard.key("Right")
        keyboard.key("Return")
        note = bus.find(game.app, name="Your privacy", role="dialog")
        bus.wait_until("CLOSE in focus", lambda: any(n == "CLOSE" for _, n, _ in focus.take()))
        for key in ("Tab", "Tab", "shift+Tab", "Tab"):
            keyboard.key(key)
        seen = focus.take()
        assert all(name == "CLOSE" for _, name, _ in seen), ("the focus left the note", seen)
        keyboard.key("Escape")
        bus.wait_until("the note closed", lambda: "showing" not in bus.states(note))

        # The rules page: announced by its heading, then read section by section with Tab.
        focus.take()
        keyboard.key("Right")
        keyboard.key("Return")
        first = bus.wait_until("the rules' first focus", focus.take)
        assert first[-1][:2] == ("heading", "How to play"), first
        for _ in range(9):
            keyboard.key("Tab")
        seen = focus.take()
        assert_named_stops(seen)
        names = [name for _, name, _ in seen]
        assert names == ["OBJECTIVE", "SETUP", "BASIC PLAY", "POWER CARDS", "CUT", "SCORING",
                         "KEYS", "BACK", "How to play"], seen
        assert "T tells the table" in seen[6][2], seen[6]
        keyboard.key("Escape")
        bus.find_showing(window, name="CHOOSE YOUR TABLE")

        # The menu's ring, the statistics with their numbers last.
        focus.take()
        for _ in range(6):
            keyboard.key("Tab")
        seen = focus.take()
        assert_named_stops(seen)
        assert ("label", "Your statistics", "Guest. 0 rounds played. 0 won") in seen, seen
        assert ("push button", "Enable sounds", "Sounds are off") in seen, seen
        focus.close()

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("with real keys on the bus: the sound switch said its new name and state; Tab stayed in the "
          "privacy note; the rules opened on their heading and Tab read the %d sections and BACK; "
          "the menu's ring reached the statistics with their numbers; exit code 0"
          % (len(names) - 2))


if __name__ == "__main__":
    main()
