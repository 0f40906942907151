"""A whole round of the real tavumo played through the accessibility bus alone, as a screen-reader
user plays it: the Classic table opened by its mode card; on each of the player's turns the hand's
cards pressed until the table takes one, else the draw button, else the pass button; the cutter
choice and the suit picker answered by their buttons; the result panel reached and left by its
MENU. Run through run_on_bus.sh."""
import sys
import time

import atspi_client as bus

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
CUTTER_DIALOG = "Play the cutter 7?"
SUIT_DIALOG = "Choose suit"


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
    return [card for card in bus.children(hands[0])
            if bus.role(card) == "push button" and "showing" in bus.states(card)]


def hand_names(window):
    return sorted(card.name for card in hand_cards(window))


def press_first(dialog, labels):
    for label in labels:
        buttons = bus.find_all(dialog, name=label, role="push button")
        if buttons and enabled(buttons[0]):
            bus.press(buttons[0])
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


def play_round(game, window):
    """Plays until the result panel shows; returns what was done, by kind."""
    done = {"cards": 0, "draws": 0, "passes": 0, "suits": 0, "cutter": 0}
    kept = set()
    deadline = time.monotonic() + 150
    while not showing(window, name="PLAY AGAIN", role="push button"):
        if time.monotonic() > deadline:
            raise TimeoutError("the round did not end; the tree:\n" + bus.dump(window))
        bus._settle()
        cutter = showing(game.app, name=CUTTER_DIALOG, role="dialog")
        suits = showing(game.app, name=SUIT_DIALOG, role="dialog")
        if cutter:
            label = press_first(cutter[0], ("CUT", "SELL \u00b7 PICK 2", "KEEP"))
            done["cutter"] += 1
            if label == "KEEP":
                kept.update(name for name in hand_names(window) if name.startswith("Seven"))
            time.sleep(0.3)
            continue
        if suits:
            press_first(suits[0], ("Choose clubs",))
            done["suits"] += 1
            time.sleep(0.3)
            continue
        if not showing(window, name="YOUR TURN"):
            time.sleep(0.1)
            continue
        acted = False
        for card in hand_cards(window):
            if card.name in kept or not enabled(card):
                continue
            before = hand_names(window)
            bus.press(card)
            if wait_for_change(window, game.app, before, timeout=0.6):
                done["cards"] += 1
                acted = True
                time.sleep(0.3)  # the card's flight
                break
        if acted:
            continue
        draw = [node for node in showing(window, role="push button")
                if (node.name == "DRAW" or node.name.startswith("PICK ")) and enabled(node)]
        if draw:
            bus.press(draw[0])
            done["draws"] += 1
            time.sleep(0.4)
            continue
        passes = [node for node in showing(window, name="PASS", role="push button") if enabled(node)]
        if passes:
            bus.press(passes[0])
            done["passes"] += 1
            time.sleep(0.3)
            continue
        time.sleep(0.1)
    return done


def main():
    tavumo = sys.argv[1]
    with bus.start_program(tavumo) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        bus.press(bus.find(window, name="CLASSIC 52 cards", role="push button"))
        bus.find_showing(window, name="CLASSIC")
        bus.wait_until("the deal", lambda: len(hand_cards(window)) == 7)
        assert showing(window, name="Draw a card", role="push button") or \
            showing(window, name="Draw pile unavailable", role="push button"), bus.dump(window)
        assert showing(window, name="Cutter card", role="push button"), bus.dump(window)
        assert showing(window, name="Pause game", role="push button")

        done = play_round(game, window)
        assert done["cards"] + done["draws"] > 0, done
        bus.press(showing(window, name="MENU", role="push button")[0])
        bus.find_showing(window, name="CHOOSE YOUR TABLE")
        bus.find_showing(window, name="1 ROUNDS")

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("on the bus: one whole Classic round played by press actions alone (%s); the result "
          "panel's MENU returned to a menu that counts it; exit code 0" % done)


if __name__ == "__main__":
    main()
