// JniUtf.h — UTF-8 <-> UTF-16, the two encodings on either side of JNI.
//
// Malformed UTF-8 (stray continuation bytes, overlong forms, surrogates, truncated
// sequences) and lone UTF-16 surrogates each become U+FFFD, so any byte string
// converts and nothing reads past the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine::jni {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* units, size_t count);
// The same, but nothing when the text holds a lone surrogate: two such texts that
// differ only there would convert to the same UTF-8, which a key must never do.
std::optional<std::string> utf16ToUtf8Exact(const char16_t* units, size_t count);

}  // namespace engine::jni
