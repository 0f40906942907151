"""The real tavumo on the accessibility bus: its application node, its window named with the
game's title, and the content the game library placed in it. Run through run_on_bus.sh."""
import os
import sys

import atspi_client as bus

TITLE = "TAVUMO \u2014 Ugandan Zimoka"
# The game library's placeholder content, until the menu takes its place.
CONTENT = ("TAVUMO", "label")


def main():
    tavumo = sys.argv[1]
    with bus.start_program(tavumo) as game:
        window = bus.find(game.app, name=TITLE, role="frame")
        assert "showing" in bus.states(window), bus.states(window)
        content = bus.find(window, name=CONTENT[0], role=CONTENT[1])
        assert "showing" in bus.states(content), bus.states(content)
        code = game.close()
        assert code == 0, "exit code %d, stderr:\n%s" % (code, game.process.stderr.read())
    print("on the bus: application %r, window %r with %r; closed with exit code 0"
          % (os.path.basename(tavumo), TITLE, CONTENT))


if __name__ == "__main__":
    main()
