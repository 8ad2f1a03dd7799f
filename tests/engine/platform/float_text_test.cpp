// Float text: the shortest decimal and locale-free parsing, and the portable path
// (what the WebAssembly build uses) giving the same answers as charconv.
#include "engine/platform/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Random.h"

namespace {

// The text is matched exactly, including the sign of zero and an exponent of at least two digits.
struct ShortCase {
    float value;
    const char* text;
};

TEST(FloatText, ShortestTextOfKnownValues) {
    // The shorter of the plain and exponent forms wins, and a tie goes to the plain one: "0.001"
    // is as long as "1e-03" and stays, while "1e-04" beats "0.0001" by a letter.
    const ShortCase cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f, "100"},
        {1e20f, "1e+20"},
        {1.5e-7f, "1.5e-07"},
        {123456.0f, "123456"},
        {1234567.0f, "1234567"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {1e-5f, "1e-05"},
        {3578420527104.0f, "3578420527104"},
        {1136.0f, "1136"},
        {0.016666668f, "0.016666668"},
    };
    for (const ShortCase& c : cases) {
        EXPECT_EQ(engine::shortestText(c.value), c.text) << c.text;
        EXPECT_EQ(engine::float_text_portable::shortestText(c.value), c.text) << c.text;
    }
}

TEST(FloatText, ShortestDecimalIsTheDoubleOfTheShortText) {
    // Widening 0.1f directly would give about 0.100000001490116. Going through the short text
    // gives the double that was meant.
    EXPECT_EQ(engine::shortestDecimal(0.1f), 0.1);
    EXPECT_EQ(engine::shortestDecimal(0.3f), 0.3);
    EXPECT_EQ(engine::shortestDecimal(-7.25f), -7.25);
    EXPECT_TRUE(std::isinf(engine::shortestDecimal(std::numeric_limits<float>::infinity())));
}

// Every bit pattern class: random finite floats over the whole exponent range.
TEST(FloatText, PortableShortestMatchesCharconvOnRandomFloats) {
    engine::Random random;
    // A fixed seed gives the same floats on every run, so a reported bit pattern can be found
    // again.
    random.seed(23);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random.next()));
        // Infinities and NaNs are the patterns with all exponent bits set, one in 256, so about
        // 780 of the 200000 are skipped.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(engine::float_text_portable::shortestText(value), engine::shortestText(value))
            << "bits " << std::bit_cast<uint32_t>(value);
        ++compared;
    }
    // Guards against the loop passing because nearly everything was skipped.
    EXPECT_GT(compared, 190000);
}

struct ParseCase {
    const char* text;
    bool ok;
    // Looked at only when the parse is expected to succeed.
    double value;
};

TEST(FloatText, ParsesWholeTextsOnlyAndTheSameOnBothPaths) {
    const ParseCase cases[] = {
        {"0.5", true, 0.5}, {"-3", true, -3},       {"1e3", true, 1000}, {".25", true, 0.25},
        {"7.", true, 7},    {"2.5E-1", true, 0.25}, {"+1", false, 0},    {" 1", false, 0},
        {"1 ", false, 0},   {"", false, 0},         {"-", false, 0},     {"abc", false, 0},
        {"1x", false, 0},   {"0x10", false, 0},     {"1e400", false, 0}, {"1,5", false, 0},
    };
    for (const ParseCase& c : cases) {
        // Both parsers go through the same table, so a leading '+', outer spaces or an overflow
        // such as "1e400" must be refused by each of them.
        for (auto parse : {&engine::parseDouble, &engine::float_text_portable::parseDouble}) {
            std::optional<double> got = parse(c.text);
            // Fatal, because the value is dereferenced below.
            ASSERT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
            if (c.ok) {
                EXPECT_EQ(*got, c.value) << c.text;
            }
        }
    }
}

TEST(FloatText, ParseFloatRoundsToTheNearestFloatAndRefusesOverflow) {
    for (auto parse : {&engine::parseFloat, &engine::float_text_portable::parseFloat}) {
        EXPECT_EQ(parse("0.1").value(), 0.1f);
        // 16777217 is 2^24 + 1, halfway between two floats, and the tie goes to the even one,
        // 16777216.
        EXPECT_EQ(parse("16777217").value(), 16777216.0f);
        // 1e39 fits a double but not a float, so the range must be judged for float. A written
        // "inf" is still accepted, since it is no overflow.
        EXPECT_FALSE(parse("1e39").has_value());
        EXPECT_TRUE(std::isinf(parse("inf").value()));
        EXPECT_TRUE(std::isnan(parse("nan").value()));
    }
}

}  // namespace
