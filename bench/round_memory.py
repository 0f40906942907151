"""Peak memory of the real game through start-up and one whole Classic round at 1280x720: the
round is played through the accessibility bus by the a11y tests' own player, the peak is the
kernel's high-water mark of the process (VmHWM) read just before the window closes. The bus's
bridge is loaded for this (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), which the game without a screen
reader does not carry, so the figure is a little above what a player's game uses.

    bench/run_round_memory.sh BUILD_DIR/tavumo"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "a11y"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))

import atspi_client as bus  # noqa: E402
import table_a11y_test as table  # noqa: E402


def high_water_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def main():
    with bus.start_program(sys.argv[1], env={"TAVUMO_SEED": "5"}) as game:
        window = bus.find(game.app, name=table.TITLE, role="frame")
        menu = high_water_mib(game.process.pid)
        bus.press(bus.find(window, name="CLASSIC 52 cards", role="push button"))
        bus.wait_until("the deal", lambda: len(table.hand_cards(window)) == 7)
        dealt = high_water_mib(game.process.pid)
        table.play_round(game, window)
        bus.press(table.showing(window, name="MENU", role="push button")[0])
        bus.find_showing(window, name="CHOOSE YOUR TABLE")
        peak = high_water_mib(game.process.pid)
        game.close()
    print("peak memory: %.1f MiB at the menu, %.1f MiB once dealt, %.1f MiB through a whole round"
          % (menu, dealt, peak))


if __name__ == "__main__":
    main()
