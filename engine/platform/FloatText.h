// FloatText.h — floats to and from decimal text, the same on every standard library.
//
// The trace, the node dump and the settings store print a float as its shortest
// decimal that reads back as the same float (0.1f prints 0.1, not
// 0.10000000149011612), and scripts and options read numbers without regard to the
// locale. The standard's charconv does both where the library has its floating-point
// half; where it has not (the WebAssembly toolchain's libc++), a portable path gives
// the same answers. Both are compiled everywhere, so the tests hold them together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as `value` ("0.1", "1e+20", "-0", "inf").
std::string shortestText(float value);

// `value`'s shortest decimal read as a double: the double nearest to what
// shortestText prints.
double shortestDecimal(float value);

// The whole of `text` as a number in charconv's general form: an optional '-' (no
// '+', no leading space), digits with an optional point and exponent, or inf/nan.
// Nothing when any character is left over or the value is out of range.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

namespace float_text_portable {
// The portable path on its own (for the tests that compare it with charconv).
std::string shortestText(float value);
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
}  // namespace float_text_portable

}  // namespace engine
