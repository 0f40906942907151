"""A whole round of the real tavumo played with the keyboard alone: real key presses on a private
X display (xdotool), no mouse and no press actions. The bus only tells the player what a
screen-reader user would hear: the cards, which one has the focus, the dialogs. The menu's 1
opens the Classic table; in the hand Right walks to a card and Enter plays it; D draws, P passes;
the suit picker answers C; in the cutter choice Tab goes to an action and Enter presses it;
Escape on the result panel returns to the menu, which counts the round. The deal is fixed by
TAVUMO_SEED. Run through run_on_bus.sh.
    table_keys_a11y_test.py TAVUMO [SEED]"""
import subprocess
import sys
import time

import atspi_client as bus
import table_a11y_test as table

SEED = sys.argv[2] if len(sys.argv) > 2 else "5"


class Keyboard:
    """Presses keys on the game's window as a player's keyboard does."""

    def __init__(self, game, window_id):
        self.env = game.display.env()
        self.window_id = str(window_id)
        self.pressed = []
        # The game's window takes the keyboard once; from then on the game hands it to its
        # dialogs and takes it back, as there is no window manager to do it.
        subprocess.run(["xdotool", "windowfocus", self.window_id], env=self.env, check=False,
                       stderr=subprocess.DEVNULL)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], env=self.env, check=True)
        self.pressed.append(name)
        time.sleep(0.08)
        bus._settle()


def focused(nodes):
    for node in nodes:
        try:
            if "focused" in bus.states(node):
                return node
        except Exception:  # gone while it was read
            pass
    return None


class KeyPresser:
    """`press` for table.play_round: the keys that do what a tap on that control does."""

    SHORTCUTS = {"PASS": "p", "Choose clubs": "c"}

    def __init__(self, keyboard, game, window):
        self.keyboard = keyboard
        self.game = game
        self.window = window

    def __call__(self, node):
        name = node.name
        if name in self.SHORTCUTS:
            self.keyboard.key(self.SHORTCUTS[name])
        elif name == "DRAW" or name.startswith("PICK "):
            self.keyboard.key("d")
        elif name in ("CUT", "SELL \u00b7 PICK 2", "KEEP"):
            self.tab_to(name, lambda: bus.find_all(self.game.app, role="push button"))
            self.keyboard.key("Return")
        else:  # a card of the hand
            cards = table.hand_cards(self.window)
            for _ in range(len(cards) + 1):
                now = focused(table.hand_cards(self.window))
                if now is not None and now.name == name:
                    break
                self.keyboard.key("Right")
            now = focused(table.hand_cards(self.window))
            assert now is not None and now.name == name, "Right never reached %r" % name
            self.keyboard.key("Return")

    def tab_to(self, name, buttons):
        for _ in range(4):
            now = focused(buttons())
            if now is not None and now.name == name:
                return
            self.keyboard.key("Tab")
        raise AssertionError("Tab never reached %r" % name)


def main():
    with bus.start_program(sys.argv[1], env={"TAVUMO_SEED": SEED}) as game:
        window = bus.find(game.app, name=table.TITLE, role="frame")
        keyboard = Keyboard(game, game.window())
        bus.find_showing(window, name="CLASSIC 52 cards")
        keyboard.key("1")
        bus.find_showing(window, name="CLASSIC")
        bus.wait_until("the deal", lambda: len(table.hand_cards(window)) == 7)

        done = table.play_round(game, window, KeyPresser(keyboard, game, window))
        for kind in ("cards", "draws", "passes", "suits", "cutter"):
            assert done[kind] > 0, (kind, done)
        keyboard.key("Escape")  # the result panel's MENU
        bus.find_showing(window, name="CHOOSE YOUR TABLE")
        bus.find_showing(window, name="1 ROUNDS")

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("with the keyboard alone: one whole Classic round (%s) in %d key presses (%s); Escape "
          "on the result panel returned to a menu that counts it; exit code 0"
          % (done, len(keyboard.pressed), " ".join(keyboard.pressed)))


if __name__ == "__main__":
    main()
