"""The real tavumo on the accessibility bus, as a screen reader meets it: the window named with
the game's title, the main menu's controls found by their labels, the sound switch pressed (it
flips, and the choice is stored), each mode's table opened and left, the privacy note opened and
closed, and the rules opened by their button. Run through run_on_bus.sh."""
import glob
import os
import sys

import atspi_client as bus

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
MENU_BUTTONS = ("CLASSIC 52 cards", "JOKER 54 cards", "Zimoka rules", "Ad privacy", "Mute sounds")


def stored_sound_switch(config_home):
    for path in glob.glob(os.path.join(config_home, "*", "TAVUMO.conf")):
        with open(path, encoding="utf-8") as settings:
            for line in settings:
                if line.startswith("game_sound_enabled="):
                    return line.strip().split("=", 1)[1]
    return None


def main():
    tavumo = sys.argv[1]
    with bus.start_program(tavumo) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        assert "showing" in bus.states(window), bus.states(window)
        for label in MENU_BUTTONS:
            button = bus.find(window, name=label, role="push button")
            assert "enabled" in bus.states(button), (label, bus.states(button))

        bus.press(bus.find(window, name="Mute sounds", role="push button"))
        bus.find(window, name="Enable sounds", role="push button")
        bus.wait_until("the muted switch stored",
                       lambda: stored_sound_switch(game.config_home) == "false")

        # Each mode opens its table, and the pause dialog's MENU returns to the menu.
        for mode in ("CLASSIC", "JOKER"):
            bus.press(bus.find(window, name=mode + " " + ("52" if mode == "CLASSIC" else "54")
                               + " cards", role="push button"))
            bus.find_showing(window, name=mode)
            bus.leave_table(game, window)
            bus.find_showing(window, name="CHOOSE YOUR TABLE")

        # The privacy note is a dialog a screen reader is told of, and CLOSE closes it.
        bus.press(bus.find(window, name="Ad privacy", role="push button"))
        dialog = bus.find(game.app, name="Your privacy", role="dialog")
        bus.press(bus.find(dialog, name="CLOSE", role="push button"))
        bus.wait_until("the privacy note closed", lambda: "showing" not in bus.states(dialog))

        bus.press(bus.find(window, name="Zimoka rules", role="push button"))
        bus.find(window, name="How to play", role="heading")
        bus.find(window, name="BACK", role="push button")

        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("on the bus: the menu's %d buttons by their labels; sound muted and stored; both tables, "
          "the privacy note and the rules opened and closed; exit code 0" % len(MENU_BUTTONS))


if __name__ == "__main__":
    main()
