#pragma once

// The command-line arguments reach the game library as UTF-8. This conversion is shared by the
// Windows side, where arguments arrive as UTF-16 from the shell's split of the command line, and
// the Qt side, which hands over its own UTF-16 decoding of them; it uses neither Windows nor Qt.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavumo::host {

// Windows' own bound on a command line, in UTF-16 units: a longer argument is cut there.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// UTF-16 to UTF-8, taking at most kMaxArgumentUnits units. No text (a null view), an empty text
// and a text that is not valid UTF-16 (a lone surrogate, also one left by the cut) all give an
// empty text: the game is never handed half an argument.
std::string toUtf8(std::u16string_view text);

}  // namespace tavumo::host
