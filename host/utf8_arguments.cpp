/*
 * Converts UTF-16 text to UTF-8, joining surrogate pairs into one code point before encoding.
 * Input is cut to kMaxArgumentUnits first, and an unpaired surrogate makes the whole result empty
 * rather than partly converted.
 */
#include "utf8_arguments.h"

#include <algorithm>

namespace tavumo::host {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte holds the top bits and each later byte six more: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    if (text.data() == nullptr) return {};
    text = text.substr(0, std::min(text.size(), kMaxArgumentUnits));

    std::string out;
    // Three bytes per unit is the most needed, as a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isLowSurrogate(unit)) return {};
        if (!isHighSurrogate(unit)) {
            appendCodePoint(out, unit);
            continue;
        }
        if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) return {};
        const char32_t high = unit - 0xD800;
        const char32_t low = text[++i] - 0xDC00;
        // Each half carries ten bits: D83D DE00 gives 0x3D and 0x200, hence U+1F600. The largest
        // pair gives U+10FFFF, which still fits four bytes.
        appendCodePoint(out, 0x10000 + ((high << 10) | low));
    }
    return out;
}

}  // namespace tavumo::host
