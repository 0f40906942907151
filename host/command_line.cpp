/*
 * Turns the arguments after the program's name into one decision: play, show help, show the
 * version or refuse with a reason. Qt's parser runs first, then leftover words are rejected, then
 * the seed is checked, and the action is chosen last, so a mistake wins over a request for help.
 * Nothing is printed here; the caller acts on the result.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <limits>

namespace tavumo::host {

namespace {

// A seed is a plain decimal number: no sign, no spaces, no base prefix, nothing that the
// environment variable's reader would take differently.
std::optional<std::uint64_t> seedFrom(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // Checked before the conversion, because toULongLong by itself accepts a sign and surrounding
    // spaces. Leading zeros pass: "007" gives 7.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    // Digits alone can still overflow: 18446744073709551615 is accepted, 18446744073709551616 is
    // not.
    if (!ok) return std::nullopt;
    return number;
}

CommandLine refused(const QString& error) {
    CommandLine result;
    result.action = CommandLine::Action::refuse;
    result.error = error;
    return result;
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    // From "--seed 5 -- --help" only "--seed 5" is parsed, so that help request has no effect.
    // Without a "--", indexOf gives -1 and the whole list is kept.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    // The parser skips the first entry as the program's name.
    QStringList ours{QStringLiteral("tavumo")};
    ours += end < 0 ? arguments : arguments.mid(0, end);

    QCommandLineParser parser;
    // "-hv" is read as -h and -v, while "-seed 5" is taken letter by letter and refused as
    // unknown.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption seed(QStringLiteral("seed"), {}, QStringLiteral("N"));
    parser.addOptions({help, version, seed});
    // parse hands the error back, where process would print it and exit by itself.
    if (!parser.parse(ours)) return refused(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return refused(QStringLiteral("unexpected argument '%1'")
                           .arg(parser.positionalArguments().constFirst()));
    }

    CommandLine result;
    if (parser.isSet(seed)) {
        // If the option is repeated, value gives the last one.
        const QString text = parser.value(seed);
        result.seed = seedFrom(text);
        // Tests for presence, not for zero, so a seed of 0 passes. A bad seed is refused even
        // beside --help.
        if (!result.seed) {
            return refused(QStringLiteral("the seed '%1' is not a whole number from 0 to %2")
                               .arg(text)
                               .arg(std::numeric_limits<std::uint64_t>::max()));
        }
    }
    // Help first: "tavumo --version --help" is asking what the options are.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::showHelp;
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::showVersion;
    }
    return result;
}

QString usageText() {
    return QStringLiteral(
        "Usage: tavumo [--seed N]\n"
        "       tavumo --help | --version\n"
        "\n"
        "TAVUMO: the Ugandan card game Zimoka against the computer, in Classic mode (52 cards)\n"
        "or Joker mode (54 cards). Closing the window ends the game.\n"
        "\n"
        "Options:\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "  --seed N       deal the same rounds, with the same moves of the computer, on every\n"
        "                 run given the same N (a whole number)\n"
        "\n"
        "Keys: on the menu Tab and the arrows move, Enter or Space opens, 1 and 2 open the\n"
        "Classic and the Joker table, F1 the rules. At the table Left and Right move along\n"
        "your hand, Enter or Space plays the card, D draws, P passes, C cuts, M mutes, Escape\n"
        "pauses, T tells the table: the top card, the suit or the pick, the cutter suit, the\n"
        "cards and points. Everywhere F11 switches full screen on and off, and Ctrl+Q quits,\n"
        "as closing the window does.\n"
        "The rules page, from the menu, explains the game and lists every key.\n"
        "\n"
        "Environment:\n"
        "  TAVUMO_SEED=N  the same as --seed N (the option wins when both are given)\n"
        "\n"
        "See tavumo(6) for the files the game keeps.\n");
}

QString versionText() {
    // TAVUMO_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    return QStringLiteral("tavumo " TAVUMO_VERSION "\n");
}

}  // namespace tavumo::host
