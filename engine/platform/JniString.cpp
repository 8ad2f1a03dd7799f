// JniString.cpp — Java strings from and to our UTF-8 text.
#include "engine/platform/JniString.h"

#include "engine/platform/JniUtf.h"
#include "engine/platform/JniUtility.h"

namespace engine::jni {

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text is kept and does not end the
    // string.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (!text) clearAndLogException(env, "creating a Java string");
    return text;
}

namespace {

// Runs `convert` over the string's UTF-16 units; `unreadable` when the VM cannot
// give them.
template <class Result, class Convert>
Result withUnits(JNIEnv* env, jstring text, Result unreadable, Convert convert) {
    // Asked for separately because the units from GetStringChars need not end in a NUL.
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearAndLogException(env, "reading a Java string");
        return unreadable;
    }
    // convert has to return a result that owns its text, since the units are given back to the VM
    // on the next line.
    Result out = convert(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace

std::string toUtf8(JNIEnv* env, jstring text) {
    // Checked here because JNI's string functions do not accept a null reference.
    if (!text) return {};
    return withUnits<std::string>(env, text, {}, utf16ToUtf8);
}

std::optional<std::string> toUtf8Exact(JNIEnv* env, jstring text) {
    // A null string is an empty text, not a failure, so nullopt stays reserved for text that
    // cannot be converted exactly.
    if (!text) return std::string();
    return withUnits<std::optional<std::string>>(env, text, std::nullopt, utf16ToUtf8Exact);
}

}  // namespace engine::jni
