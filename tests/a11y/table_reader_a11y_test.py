"""The real tavumo as a screen-reader user hears it: the Classic table opened by its mode card
(TAVUMO_SEED fixed), the discard pile's top card and the hand read from the bus, a playable card
played by its press action, and the change of the status line and the computer's answer heard as
the table's notifications (each a new one, shown with its text), without the focus
moving. Prints what the listener heard. Run through run_on_bus.sh.
    table_reader_a11y_test.py TAVUMO [SEED]"""
import sys
import time

import pyatspi

import atspi_client as bus
from table_a11y_test import hand_cards as hand, showing

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
SEED = sys.argv[2] if len(sys.argv) > 2 else "5"
EVENTS = ("object:property-change:accessible-name", "object:state-changed:showing",
          "object:property-change:accessible-description")


class Listener:
    """Every event of EVENTS, as (kind, role, name, detail) read when it arrived."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._on_event, *EVENTS)

    def _on_event(self, event):
        try:
            source = event.source
            name = source.name
            if event.type.startswith("object:property-change:accessible-description"):
                name = "%s: %s" % (name, source.description)
            self.heard.append((str(event.type), source.getRoleName(), name, event.detail1))
        except Exception:  # a node gone before it was read
            self.heard.append((str(event.type), "?", "?", event.detail1))

    def notifications(self, since=0):
        return [(kind, text) for kind, role, text, _ in self.heard[since:]
                if role == "notification"]

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *EVENTS)


def top_card(description):
    """("Nine", "hearts") from "Top card: Nine of hearts. Suit to play: spades"."""
    assert description.startswith("Top card: "), description
    card = description[len("Top card: "):].split(". ")[0]
    pieces = card.split(" of ")
    return (pieces[0], pieces[1]) if len(pieces) == 2 else (card, "")


def suit_to_play(description):
    for sentence in description.split(". "):
        if sentence.startswith("Suit to play: "):
            return sentence[len("Suit to play: "):]
    return None


def main():
    tavumo = sys.argv[1]
    with bus.start_program(tavumo, env={"TAVUMO_SEED": SEED}) as game:
        listener = Listener()
        window = bus.find(game.app, name=TITLE, role="frame")
        bus.press(bus.find(window, name="CLASSIC 52 cards", role="push button"))
        bus.wait_until("the deal", lambda: len(hand(window)) == 7)
        bus.wait_until("the table's notification",
                       lambda: showing(window, role="notification"), timeout=10)

        # The player's turn, once the computer has moved if it starts.
        bus.wait_until("the player's turn", lambda: showing(window, name="YOUR TURN"), timeout=15)
        discard = bus.find_showing(window, name="Discard pile", role="push button")
        before = bus.wait_until("the top card", lambda: discard.description, timeout=5)
        value, suit = top_card(before)
        suit = suit_to_play(before) or suit
        names = sorted(card.name for card in hand(window))
        print("read: discard pile %r; hand %s" % (before, names))
        assert len(names) == 7 and all(" of " in name or "Joker" in name for name in names), names

        # Any card on the round's first move, else one that matches by value or suit.
        playable = [card for card in hand(window)
                    if "enabled" in bus.states(card) and
                    (value == "none" or card.name.startswith(value + " of ") or
                     card.name.endswith(" of " + suit))]
        assert playable, "no playable card for %r in %s" % (before, names)
        mark = len(listener.heard)
        played = playable[0].name
        bus.press(playable[0])
        bus.wait_until("the card on the pile", lambda: played not in
                       [card.name for card in hand(window)], timeout=10)
        after = bus.wait_until("the new top card", lambda: discard.description != before and
                               discard.description, timeout=10)
        print("read after the play: discard pile %r" % after)
        assert top_card(after) == tuple(played.split(" of ")), (after, played)
        # The status line's new text reaches the listener as a notification shown, said for the
        # ear: the card by its full name.
        heard = bus.wait_until(
            "the status change as a notification",
            lambda: [text for kind, text in listener.notifications(mark)
                     if kind.startswith("object:state-changed:showing")
                     and text.startswith("You played the %s" % played)],
            timeout=10)
        # Then the computer's move, spoken once it has happened, with the status it led to.
        move = bus.wait_until(
            "the computer's move as a notification",
            lambda: [text for kind, text in listener.notifications(mark)
                     if kind.startswith("object:state-changed:showing") and
                     text.startswith("Opponent ") and text.split(" ")[1].rstrip(".") in
                     ("played", "drew", "cut")],
            timeout=15)
        listener.close()
        focused = [node for node in bus.walk(window)
                   if "focused" in bus.states(node) and bus.role(node) == "notification"]
        assert not focused, "the notification took the focus"

        print("played %s; heard the status change as %r and the computer's move as %r" %
              (played, heard[0], move[0]))
        print("from the press of the card on, the listener heard (after %d events of the menu and "
              "the deal):" % mark)
        for kind, role, name, detail in listener.heard[mark:]:
            print("  %s  [%s] %r detail1=%s" % (kind, role, name, detail))
        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())


if __name__ == "__main__":
    main()
