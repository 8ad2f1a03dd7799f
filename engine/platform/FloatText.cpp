// FloatText.cpp — see FloatText.h.
#include "engine/platform/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// libstdc++ announces floating-point charconv with this macro; libc++ 14 (emscripten
// 3.1) has only the integer half and announces nothing.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define PELLOWIN_FLOAT_CHARCONV 1
#endif

namespace engine {
namespace float_text_portable {
namespace {

// charconv prints the exponent with at least two digits and a sign ("1e+20"),
// printf the same way; only inf and nan are spelt differently by some libraries.
std::string specialText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

// charconv's shortest form is the fewest significant digits that read back, written
// plain or with an exponent, whichever is shorter (plain on a tie); printf's %g
// switches at another length, so both forms are made from %e and the shorter taken.
std::string plainForm(float value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    // buf: [-]d.ddde±XX: rebuild as plain text.
    std::string text = buf;
    const size_t e = text.find('e');
    const int exp10 = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsOnly;
    for (char c : mantissa)
        if (c != '.') digitsOnly += c;
    std::string out;
    if (exp10 >= 0) {
        const size_t intDigits = static_cast<size_t>(exp10) + 1;
        if (digitsOnly.size() <= intDigits) {
            // A whole number: charconv writes its exact digits, not zeros after the
            // significant ones (the same length either way).
            std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(value)));
            out = buf;
        } else {
            out = digitsOnly.substr(0, intDigits) + "." + digitsOnly.substr(intDigits);
        }
    } else {
        out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digitsOnly;
    }
    return negative ? "-" + out : out;
}

std::string exponentForm(float value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    return buf;
}

bool readsBack(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

}  // namespace

std::string shortestText(float value) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    for (int digits = 1; digits <= 9; ++digits) {
        std::string exp = exponentForm(value, digits);
        if (!readsBack(exp, value)) continue;
        std::string plain = plainForm(value, digits);
        return plain.size() <= exp.size() ? plain : exp;
    }
    return exponentForm(value, 9);
}

// musl (the WebAssembly libc) reads a point as the decimal separator whatever the
// locale; the checks here hold strtod to what charconv accepts.
std::optional<double> parseDouble(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    const char first = body.front();
    const bool digitOrPoint = (first >= '0' && first <= '9') || first == '.';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!digitOrPoint && !word) return std::nullopt;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        // charconv's general form reads the "0" and stops at the x.
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    std::optional<double> wide = parseDouble(text);
    if (!wide) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace float_text_portable

std::string shortestText(float value) {
#ifdef PELLOWIN_FLOAT_CHARCONV
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc()) return std::string(buf, end);
#endif
    return float_text_portable::shortestText(value);
}

double shortestDecimal(float value) {
    if (!std::isfinite(value)) return value;
    return parseDouble(shortestText(value)).value_or(value);
}

std::optional<double> parseDouble(std::string_view text) {
#ifdef PELLOWIN_FLOAT_CHARCONV
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return float_text_portable::parseDouble(text);
#endif
}

std::optional<float> parseFloat(std::string_view text) {
#ifdef PELLOWIN_FLOAT_CHARCONV
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return float_text_portable::parseFloat(text);
#endif
}

}  // namespace engine
