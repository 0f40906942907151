/*
 * Reads the simulator's arguments in one pass from left to right into a SimulatorCommand that
 * starts with the default options. Each option takes the argument after it as its value, whatever
 * that looks like, and numbers go through parseNumber, which stores a value only once it has
 * passed all its tests. The pass ends at the first problem or at a request for help. An option
 * given twice keeps its last value.
 */
#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace tavumo {
namespace {

// The sign is let through so that "-3" is told the range rather than that it is no number. A lone
// "-", "+5" and " 5" are refused.
bool isWholeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        // isdigit is undefined for a negative char, which a byte above 127 can be, hence the cast.
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Reads `text` into `out` when it is a whole number from `least` up to the type's largest;
// otherwise the reason, naming the accepted range.
template <typename Number>
std::optional<std::string> parseNumber(std::string_view flag, std::string_view text, Number least,
                                       Number& out) {
    const std::string range = "from " + std::to_string(least) + " to " +
                              std::to_string(std::numeric_limits<Number>::max());
    if (!isWholeNumber(text)) {
        return std::string(flag) + " needs a whole number " + range + ", not '" +
               std::string(text) + "'";
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits set `error`: 2147483648 does not fit an int. For an unsigned type from_chars
    // takes no minus sign, so "-1" as a seed fails here too.
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        return std::string(flag) + " must be " + range + ", not " + std::string(text);
    }
    out = value;
    return std::nullopt;
}

}  // namespace

SimulatorCommand parseSimulatorArguments(const std::vector<std::string_view>& arguments) {
    SimulatorCommand command;
    // Returns a copy of the command, with the options read so far and the problem.
    auto bad = [&command](std::string problem) {
        command.problem = std::move(problem);
        return command;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            command.help = true;
            return command;
        }
        if (flag != "--rounds" && flag != "--mode" && flag != "--seed") {
            if (!flag.starts_with('-'))
                return bad("unexpected argument '" + std::string(flag) + "'");
            return bad("unknown option '" + std::string(flag) + "'");
        }
        if (i + 1 == arguments.size()) return bad("missing value after " + std::string(flag));
        const std::string_view value = arguments[++i];
        std::optional<std::string> problem;
        if (flag == "--rounds") {
            problem = parseNumber(flag, value, 1, command.options.rounds);
        } else if (flag == "--seed") {
            // The typed zero is needed: `least` and `out` must deduce the same Number.
            problem = parseNumber(flag, value, std::uint64_t{0}, command.options.seed);
        } else if (value == "classic") {
            command.options.mode = GameMode::classic;
        } else if (value == "joker") {
            command.options.mode = GameMode::joker;
        } else {
            problem = "--mode is classic or joker, not '" + std::string(value) + "'";
        }
        if (problem) return bad(std::move(*problem));
    }
    return command;
}

}  // namespace tavumo
