#pragma once

// What the player asks of tavumo on its command line. Read before anything else, so that help,
// the version and a mistyped option answer at once, also where no window can be opened.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tavumo::host {

struct CommandLine {
    enum class Action {
        play,         // open the window and play
        showHelp,     // print the usage on standard output, exit 0
        showVersion,  // print the version on standard output, exit 0
        refuse,       // print `error` and the usage on standard error, exit 2
    };
    Action action = Action::play;
    // --seed N: the deals and the computer's choices of this run.
    std::optional<std::uint64_t> seed;
    // When refused: what was wrong, in one line.
    QString error;
};

// The arguments after the program's own name. Words after "--" are not read here: they reach
// the game library as they are, like every argument.
CommandLine readCommandLine(const QStringList& arguments);

// The text of --help, ending in a newline.
QString usageText();

// The text of --version: "tavumo 1.2.3+6" and a newline.
QString versionText();

}  // namespace tavumo::host
