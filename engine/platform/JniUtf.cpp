// JniUtf.cpp — UTF-8 <-> UTF-16 without the VM.
#include "engine/platform/JniUtf.h"

namespace engine::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing past it; malformed input yields U+FFFD
// and advances by one byte so decoding always makes progress.
char32_t decodeUtf8(const std::string& s, size_t& i) {
    // Goes through unsigned char because plain char may be signed, which would make bytes from
    // 0x80 up compare as negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Continuation bytes (0x80 to 0xBF) cannot lead, and 0xC0 and 0xC1 could only begin overlong
    // forms, so all of them get 0. Leads above 0xF4 would pass U+10FFFF and are refused below.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || lead > 0xF4) {
        ++i;
        return kReplacement;
    }
    // Keeps the payload bits of the lead: five for a two-byte form, four for three bytes, three
    // for four bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // The bound is tested before the byte is read. A truncated E2 82 gives two U+FFFD: one for
        // E2, then one for 82, which is decoded again as a lead.
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by extra: the smallest code point that needs that many continuation bytes. E0 80 80
    // decodes to 0, below 0x800, so it is overlong.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;  // overlong, out of range or a surrogate written as UTF-8
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

// Expects a code point up to U+10FFFF that is no surrogate; the caller has replaced those. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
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

bool hasLoneSurrogate(const char16_t* units, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        // A low half met here is alone, because the low half of a valid pair is skipped together
        // with its high half.
        if (u >= 0xDC00 && u <= 0xDFFF) return true;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return true;
            ++i;
        }
    }
    return false;
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for the whole result: no code point takes more UTF-16 units than it had UTF-8 bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* units, size_t count) {
    std::string out;
    // Only a starting size; one unit can grow to three bytes.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t cp = units[i];
        bool high = cp >= 0xD800 && cp <= 0xDBFF;
        bool low = cp >= 0xDC00 && cp <= 0xDFFF;
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Reverses the split in utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The extra step of i consumes the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (high || low) {
            cp = kReplacement;  // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> utf16ToUtf8Exact(const char16_t* units, size_t count) {
    // Has to be checked first, since after conversion a replaced surrogate looks the same as a
    // real U+FFFD.
    if (hasLoneSurrogate(units, count)) return std::nullopt;
    return utf16ToUtf8(units, count);
}

}  // namespace engine::jni
