"""A whole round of the real tavumo played through the accessibility bus alone, as a screen-reader
user plays it: the Classic table opened by its mode card; on each of the player's turns the hand's
cards pressed until the table takes one, else the draw button, else the pass button; the cutter
choice and the suit picker answered by their buttons; the result panel reached and left by its
MENU. The deal is fixed by TAVUMO_SEED, so that the round meets every control. Run through
run_on_bus.sh.
    table_a11y_test.py TAVUMO [SEED]"""
import sys
import time

import pyatspi

import atspi_client as bus

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
CUTTER_DIALOG = "Play the cutter 7?"
SUIT_DIALOG = "Choose suit"
SEED = sys.argv[2] if len(sys.argv) > 2 else "5"


def showing(root, name=None, role=None):
    found = []
    for node in bus.find_all(root, name, role):
        try:
            if "showing" in bus.states(node):
                found.append(node)
        except Exception:  # gone while it was read
            pass
    return found


def enabled(node):
    try:
        return "enabled" in bus.states(node)
    except Exception:
        return False


def hand_cards(window):
    hands = showing(window, name="Your hand")
    if not hands:
        return []
    cards = []
    for card in bus.children(hands[0]):
        try:
            if bus.role(card) == "push button" and "showing" in bus.states(card):
                cards.append(card)
        except Exception:  # gone while it was read
            pass
    return cards


def hand_names(window):
    return sorted(card.name for card in hand_cards(window))


def press_first(dialog, labels, press=bus.press):
    for label in labels:
        buttons = bus.find_all(dialog, name=label, role="push button")
        if buttons and enabled(buttons[0]):
            press(buttons[0])
            return label
    raise AssertionError("no enabled button among %s" % (labels,))


def wait_for_change(window, app, before, timeout=2.0):
    """True once the hand changed, a dialog opened or the turn went over."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        bus._settle()
        if hand_names(window) != before or showing(app, role="dialog") \
                or not showing(window, name="YOUR TURN"):
            return True
        time.sleep(0.05)
    return False


def description(window, name):
    nodes = showing(window, name=name)
    return nodes[0].description if nodes else ""


def words(card_name):
    """("Nine", "hearts") from "Nine of hearts" (or the discard pile's "Top card: Nine of hearts.
    Suit to play: spades"); a Joker has no suit."""
    if card_name.startswith("Top card: "):
        card_name = card_name[len("Top card: "):].split(". ")[0]
    parts = card_name.split(" of ")
    return (parts[0], parts[1]) if len(parts) == 2 else (card_name, "")


def likely_first(cards, top, cutter):
    """The hand in the order worth trying: the cutter seven, then cards that match the top card
    by suit or value, then the rest. Only an order: the table decides what it takes."""
    top_value, top_suit = words(top)
    seven = "Seven of " + words(cutter)[1] if cutter else None

    def rank(card):
        value, suit = words(card.name)
        if card.name == seven:
            return 0
        if value == top_value or suit == top_suit or not top:
            return 1
        return 2
    return sorted(cards, key=rank)


def play_round(game, window, press=bus.press):
    """Plays until the result panel shows, pressing each control with `press` (its press action
    on the bus unless told otherwise); returns what was done, by kind."""
    done = {"cards": 0, "draws": 0, "passes": 0, "suits": 0, "cutter": 0, "refused": 0}
    kept = set()
    # A listening player's round: the computer waits while each move of the player is told.
    deadline = time.monotonic() + 320
    while not showing(window, name="PLAY AGAIN", role="push button"):
        if time.monotonic() > deadline:
            raise TimeoutError("the round did not end; the tree:\n" + bus.dump(window))
        bus._settle()
        cutter = showing(game.app, name=CUTTER_DIALOG, role="dialog")
        suits = showing(game.app, name=SUIT_DIALOG, role="dialog")
        if cutter:
            label = press_first(cutter[0], ("CUT", "SELL \u00b7 PICK 2", "KEEP"), press)
            done["cutter"] += 1
            if label == "KEEP":
                kept.update(name for name in hand_names(window) if name.startswith("Seven"))
            time.sleep(0.4)
            continue
        if suits:
            press_first(suits[0], ("Choose clubs",), press)
            done["suits"] += 1
            time.sleep(0.3)
            continue
        if not showing(window, name="YOUR TURN"):
            time.sleep(0.1)
            continue
        passes = [node for node in showing(window, name="PASS", role="push button")
                  if enabled(node)]
        if passes and done["passes"] == 0:
            press(passes[0])  # once a round, to pass instead of playing the drawn card
            done["passes"] += 1
            time.sleep(0.3)
            continue
        acted = False
        top = description(window, "Discard pile")
        cutter_card = description(window, "Cutter card")
        for card in likely_first(hand_cards(window), top, cutter_card):
            if card.name in kept or not enabled(card):
                continue
            before = hand_names(window)
            press(card)
            if wait_for_change(window, game.app, before, timeout=0.5):
                done["cards"] += 1
                acted = True
                time.sleep(0.3)  # the card's flight
                break
            done["refused"] += 1
        if acted:
            continue
        draw = [node for node in showing(window, role="push button")
                if (node.name == "DRAW" or node.name.startswith("PICK ")) and enabled(node)]
        if draw:
            press(draw[0])
            done["draws"] += 1
            time.sleep(0.4)
            continue
        if passes:
            press(passes[0])
            done["passes"] += 1
            time.sleep(0.3)
            continue
        time.sleep(0.1)
    return done


class Heard:
    """What a screen reader hears while the round is played: every text of the table's
    notification, read when it is told of the change, and the opponent's hand's count."""

    EVENTS = ("object:property-change:accessible-name",
              "object:property-change:accessible-description", "object:state-changed:showing")

    def __init__(self):
        self.said = []
        self.opponent_counts = []
        pyatspi.Registry.registerEventListener(self._on_event, *self.EVENTS)

    def _on_event(self, event):
        try:
            source = event.source
            role = source.getRoleName()
            # Each announcement is a notification of its own, shown with its text.
            if role == "notification" and event.type.startswith(self.EVENTS[2]) and event.detail1:
                self.said.append(source.name)
            elif source.name == "Opponent's hand" and event.type.startswith(self.EVENTS[1]):
                self.opponent_counts.append(int(source.description.split(" ")[0]))
        except Exception:  # a node gone before it was read, a description without a count
            pass

    def draws(self):
        counts = self.opponent_counts
        return sum(1 for a, b in zip(counts, counts[1:]) if b > a)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *self.EVENTS)


def main():
    tavumo = sys.argv[1]
    # A deal in which the player holds an Ace and the seven of the cutter suit, so that the round
    # goes through the suit picker and the cutter choice as well.
    with bus.start_program(tavumo, env={"TAVUMO_SEED": SEED}) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        bus.press(bus.find(window, name="CLASSIC 52 cards", role="push button"))
        bus.find_showing(window, name="CLASSIC")
        bus.wait_until("the deal", lambda: len(hand_cards(window)) == 7)
        assert showing(window, name="Draw a card", role="push button") or \
            showing(window, name="Draw pile unavailable", role="push button"), bus.dump(window)
        assert showing(window, name="Cutter card", role="push button"), bus.dump(window)
        assert showing(window, name="Pause game", role="push button")

        heard = Heard()
        done = play_round(game, window)
        for kind in ("cards", "draws", "passes", "suits", "cutter"):
            assert done[kind] > 0, (kind, done)
        # Every draw of the computer was heard, each in its own text: none was replaced by the
        # status line before a listener could read it.
        bus._settle()
        heard.close()
        drew = sum(text.count("Opponent drew") for text in heard.said)
        assert heard.draws() > 0, ("the computer never drew", heard.opponent_counts)
        assert drew >= heard.draws(), (heard.draws(), heard.said)
        bus.press(showing(window, name="MENU", role="push button")[0])
        bus.find_showing(window, name="CHOOSE YOUR TABLE")
        bus.find_showing(window, name="1 ROUNDS")

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("on the bus: one whole Classic round played by press actions alone (%s); the "
          "computer drew %d times and each was heard; the result panel's MENU returned to a menu "
          "that counts it; exit code 0" % (done, heard.draws()))


if __name__ == "__main__":
    main()
