// JniUtf_test.cpp — UTF-8 <-> UTF-16 conversions, well-formed and not.
#include "engine/platform/JniUtf.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::jni {
namespace {

// Checks the conversions between UTF-8 and UTF-16 with tables of input and expected output.
// Well-formed text must survive both directions unchanged, while malformed input is tested one way
// only, because replacement characters lose what was there. A stricter conversion is then compared
// with the lenient one wherever it gives a result.
struct UtfCase {
    std::string utf8;
    std::u16string utf16;
};

// The four-byte row becomes two UTF-16 units, D83C and DFB5: 0x10000 + 0x3C * 0x400 + 0x3B5 =
// 0x1F3B5. The last row holds the highest code point, U+10FFFF.
const std::vector<UtfCase> kWellFormed = {
    {"", u""},
    {"13", u"13"},
    {"SpineDataFlag_Jelly fish.atlas", u"SpineDataFlag_Jelly fish.atlas"},
    {"\xc3\xbc", u"\u00fc"},
    {"\xe2\x80\x93", u"\u2013"},
    {"\xf0\x9f\x8e\xb5", u"\U0001F3B5"},
    {"a\xf4\x8f\xbf\xbfz", u"a\U0010FFFFz"},
};

TEST(JniUtf, WellFormedTextRoundTrips) {
    for (const auto& c : kWellFormed) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.utf8;
    }
}

// A rejected byte gives one replacement character of its own, so E2 80 before "x" yields two and
// then the "x", which is not swallowed.
const std::vector<UtfCase> kMalformedUtf8 = {
    {"\x80", u"\uFFFD"},                       // stray continuation
    {"a\xc3", u"a\uFFFD"},                     // truncated at the end
    {"\xc0\xaf", u"\uFFFD\uFFFD"},             // overlong
    {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},   // overlong, three bytes
    {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},   // a surrogate written as UTF-8
    {"\xf5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    {"\xe2\x80x", u"\uFFFD\uFFFDx"},           // cut by an ASCII byte
};

TEST(JniUtf, MalformedUtf8BecomesReplacementCharacters) {
    for (const auto& c : kMalformedUtf8) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
}

TEST(JniUtf, LoneSurrogatesBecomeReplacementCharacters) {
    // The literal is split before "a" because a hex escape takes in every hex digit that follows.
    // In the third row the first high unit is alone, and the second still pairs with the low one.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {std::u16string(1, char16_t(0xD83C)), "\xef\xbf\xbd"},
        {std::u16string(1, char16_t(0xDFB5)) + u"a", "\xef\xbf\xbd" "a"},
        {std::u16string{char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDFB5)},
         "\xef\xbf\xbd\xf0\x9f\x8e\xb5"},
    };
    for (const auto& [units, utf8] : cases) EXPECT_EQ(utf16ToUtf8(units.data(), units.size()), utf8);
}

// Keys must not collide: a text that would lose a lone surrogate converts to nothing.
TEST(JniUtf, ExactConversionRefusesLoneSurrogatesOnly) {
    const char16_t high = 0xD83C, low = 0xDFB5, otherHigh = 0xD800;
    struct Case { const char* name; std::u16string units; bool converts; };
    const std::vector<Case> cases = {
        {"pair", std::u16string{u'k', high, low}, true},
        {"plain", u"SpineDataFlag_a", true},
        {"empty", u"", true},
        {"lone high at the end", std::u16string{u'k', high}, false},
        {"lone high before text", std::u16string{high, u'a'}, false},
        {"lone low", std::u16string{low, u'a'}, false},
        {"other lone high", std::u16string{u'k', otherHigh}, false},
        {"two highs then low", std::u16string{high, high, low}, false},
        {"replacement character itself", u"k\uFFFD", true},
    };
    for (const Case& c : cases) {
        auto exact = utf16ToUtf8Exact(c.units.data(), c.units.size());
        EXPECT_EQ(exact.has_value(), c.converts) << c.name;
        // Where the exact form gives a value, it must equal the lenient one. U+FFFD already in the
        // input is ordinary text and converts, so its presence in the output does not mean a
        // refusal.
        if (exact) {
            EXPECT_EQ(*exact, utf16ToUtf8(c.units.data(), c.units.size())) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine::jni
