/*
 * Checks toUtf8, which turns the UTF-16 text of a program argument into UTF-8. One parameterised
 * test compares it with hand-written bytes for valid text, empty text and broken surrogates. A
 * plain test covers the cut at kMaxArgumentUnits. Broken input and no input both give an empty
 * string, so the result alone can't tell them apart.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "utf8_arguments.h"

namespace tavumo::host {
namespace {

struct Case {
    // Also the source of the test's name, so it must stay unique once everything but letters and
    // digits is dropped.
    const char* what;
    // A hex escape swallows every hex digit after it, so a literal that goes on with a letter such
    // as a has to be split there.
    std::u16string_view text;
    std::string_view utf8;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class ToUtf8 : public testing::TestWithParam<Case> {};

TEST_P(ToUtf8, ConvertsOrGivesEmpty) {
    EXPECT_EQ(toUtf8(GetParam().text), GetParam().utf8);
}

// Each encoded length at both of its bounds, and every way UTF-16 can be broken.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ToUtf8,
    testing::Values(Case{"absent", std::u16string_view(), ""}, Case{"empty", u"", ""},
                    Case{"ascii", u"--mode joker", "--mode joker"},
                    Case{"one byte, highest", u"\u007F", "\x7F"},
                    Case{"two bytes, lowest", u"\u0080", "\xC2\x80"},
                    Case{"two bytes, highest", u"\u07FF", "\xDF\xBF"},
                    Case{"three bytes, lowest", u"\u0800", "\xE0\xA0\x80"},
                    Case{"em dash in text", u"TAVUMO \u2014 Zimoka", "TAVUMO \xE2\x80\x94 Zimoka"},
                    Case{"last before the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
                    Case{"first after the surrogates", u"\uE000", "\xEE\x80\x80"},
                    Case{"three bytes, highest", u"\uFFFF", "\xEF\xBF\xBF"},
                    Case{"pair, lowest", u"\U00010000", "\xF0\x90\x80\x80"},
                    Case{"pair, a playing card", u"ace \U0001F0A1", "ace \xF0\x9F\x82\xA1"},
                    Case{"pair, highest", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Case{"high surrogate at the end", u"ab\xD83C", ""},
                    Case{"high surrogate before a letter",
                         u"\xD83C"
                         u"a",
                         ""},
                    Case{"two high surrogates", u"\xD83C\xD83C", ""},
                    Case{"low surrogate alone", u"a\xDCA1", ""},
                    Case{"pair in the wrong order", u"\xDCA1\xD83C", ""}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char c : std::string_view(info.param.what)) {
            // GoogleTest refuses spaces and commas in a name: "one byte, highest" becomes
            // onebytehighest. The cast is needed because isalnum is undefined for negative values.
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

TEST(ToUtf8Length, TakesAtMostTheWindowsCommandLineLimit) {
    EXPECT_EQ(toUtf8(std::u16string(kMaxArgumentUnits, u'a')), std::string(kMaxArgumentUnits, 'a'));
    EXPECT_EQ(toUtf8(std::u16string(kMaxArgumentUnits + 5, u'a')),
              std::string(kMaxArgumentUnits, 'a'));
    // Three bytes per unit: the cut counts UTF-16 units, not bytes.
    EXPECT_EQ(toUtf8(std::u16string(kMaxArgumentUnits + 1, u'\u20AC')).size(),
              3 * kMaxArgumentUnits);
    // A pair that ends exactly at the limit is kept; one cut in half leaves a lone surrogate.
    const std::u16string pairAtEnd = std::u16string(kMaxArgumentUnits - 2, u'a') + u"\U0001F0A1";
    EXPECT_EQ(toUtf8(pairAtEnd).size(), kMaxArgumentUnits - 2 + 4);
    // The b lies past the cut and vanishes without harming the pair before it.
    EXPECT_EQ(toUtf8(pairAtEnd + u"b"), toUtf8(pairAtEnd));
    // The high surrogate is the last unit kept and its partner is cut off, so the whole text
    // becomes empty, not just its tail.
    EXPECT_EQ(toUtf8(std::u16string(kMaxArgumentUnits - 1, u'a') + u"\U0001F0A1"), "");
}

}  // namespace
}  // namespace tavumo::host
