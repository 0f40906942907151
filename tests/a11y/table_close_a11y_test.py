"""The window manager's close button ends the game while the cutter choice waits for its answer:
the dialog goes with the game's window, and the program exits with code 0. The deal is fixed by
TAVUMO_SEED so that the player holds the seven of the cutter suit. Run through run_on_bus.sh.
    table_close_a11y_test.py TAVUMO"""
import sys

import atspi_client as bus

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
SEED = "5"  # the player holds the Seven of diamonds, diamonds are the cutter suit
SEVEN = "Seven of diamonds"


def main():
    with bus.start_program(sys.argv[1], env={"TAVUMO_SEED": SEED}) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        bus.press(bus.find(window, name="CLASSIC 52 cards", role="push button"))
        seven = bus.find_showing(window, name=SEVEN, role="push button")
        bus.wait_until("the seven to take a press", lambda: "enabled" in bus.states(seven))
        bus.press(seven)
        bus.find_showing(game.app, name="Play the cutter 7?", role="dialog")

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("the game's window closed with the cutter choice open; exit code 0")


if __name__ == "__main__":
    main()
