// The host's command line: what each way of starting tavumo asks for, and the one line that
// names a mistake.

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "command_line.h"

namespace {

using tavumo::host::CommandLine;
using tavumo::host::readCommandLine;
using Action = CommandLine::Action;

// The list holds the arguments without the program's name. A refusing case needs a nonempty part
// to look for, since an empty one is found in any line.
struct Case {
    QStringList arguments;
    Action action;
    // Empty means that no seed was given, which differs from a given seed of 0.
    std::optional<std::uint64_t> seed;
    // For a refusal: a part of the line that names what was wrong.
    std::string names;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// The brackets make blanks visible: a seed of ' 5' prints as [--seed] [ 5].
void PrintTo(const Case& c, std::ostream* out) {
    *out << '[' << c.arguments.join(QStringLiteral("] [")).toStdString() << ']';
}

class CommandLineCase : public testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, AsksForWhatItSays) {
    const Case& c = GetParam();
    const CommandLine command = readCommandLine(c.arguments);
    // On a mismatch the error text is printed too, since it tells why a command line was turned
    // down.
    EXPECT_EQ(command.action, c.action) << command.error.toStdString();
    EXPECT_EQ(command.seed, c.seed);
    if (c.action == Action::refuse) {
        EXPECT_NE(command.error.toStdString().find(c.names), std::string::npos)
            << command.error.toStdString();
        EXPECT_FALSE(command.error.contains(u'\n'));
    } else {
        EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
    }
}

const auto s = [](const char* text) { return QString::fromUtf8(text); };

// Help wins over version, and the last seed given wins. 18446744073709551615 is the largest 64-bit
// value; one more is refused instead of wrapping to 0. Short options are read letter by letter, so
// -hx fails on x although h is known, and a stray word is refused even beside --help. The last
// case is a digit outside ASCII, which does not count as a number here.
INSTANTIATE_TEST_SUITE_P(
    Host, CommandLineCase,
    testing::Values(
        Case{{}, Action::play, std::nullopt, ""},
        Case{{s("--help")}, Action::showHelp, std::nullopt, ""},
        Case{{s("-h")}, Action::showHelp, std::nullopt, ""},
        Case{{s("--version")}, Action::showVersion, std::nullopt, ""},
        Case{{s("-v")}, Action::showVersion, std::nullopt, ""},
        Case{{s("--version"), s("--help")}, Action::showHelp, std::nullopt, ""},
        Case{{s("--seed"), s("5")}, Action::play, 5, ""},
        Case{{s("--seed=0")}, Action::play, 0, ""},
        Case{{s("--seed"), s("18446744073709551615")}, Action::play, UINT64_MAX, ""},
        Case{{s("--seed"), s("1"), s("--seed"), s("2")}, Action::play, 2, ""},
        // Words after "--" are the game's, and are not read as options.
        Case{{s("--seed"), s("7"), s("--"), s("--frobnicate"), s("two words")}, Action::play, 7,
             ""},
        Case{{s("--frobnicate")}, Action::refuse, std::nullopt, "frobnicate"},
        Case{{s("-x")}, Action::refuse, std::nullopt, "'x'"},
        Case{{s("-hx")}, Action::refuse, std::nullopt, "'x'"},
        Case{{s("play")}, Action::refuse, std::nullopt, "'play'"},
        Case{{s("--help"), s("stray")}, Action::refuse, std::nullopt, "'stray'"},
        Case{{s("--help=yes")}, Action::refuse, std::nullopt, "help"},
        Case{{s("--seed")}, Action::refuse, std::nullopt, "seed"},
        Case{{s("--seed"), s("abc")}, Action::refuse, std::nullopt, "'abc'"},
        Case{{s("--seed"), s("-5")}, Action::refuse, std::nullopt, "'-5'"},
        Case{{s("--seed"), s(" 5")}, Action::refuse, std::nullopt, "' 5'"},
        Case{{s("--seed"), s("0x10")}, Action::refuse, std::nullopt, "'0x10'"},
        Case{{s("--seed"), s("")}, Action::refuse, std::nullopt, "''"},
        Case{{s("--seed"), s("18446744073709551616")}, Action::refuse, std::nullopt,
             "'18446744073709551616'"},
        Case{{s("--seed"), s("\u0661")}, Action::refuse, std::nullopt, "'\u0661'"}));

TEST(CommandLineText, HelpNamesEveryOptionTheKeysAndTheVariable) {
    const QString usage = tavumo::host::usageText();
    // The commas matter: a bare -h would also be found inside --help, and -v inside --version, so
    // a lost short form would go unnoticed.
    for (const char* word : {"--help", "-h,", "--version", "-v,", "--seed N", "TAVUMO_SEED",
                             "Escape", "T tells", "tavumo(6)"}) {
        EXPECT_TRUE(usage.contains(QString::fromUtf8(word))) << word;
    }
    EXPECT_TRUE(usage.endsWith(u'\n'));
}

}  // namespace
