// JniString.h — text across the JNI boundary, exactly.
//
// Java strings are UTF-16; ours are UTF-8. JNI's own "UTF" functions speak modified
// UTF-8 (NUL as two bytes, supplementary characters as surrogate pairs), which is not
// what a game text or a settings key holds, so conversions go through UTF-16
// (NewString / GetStringChars, see JniUtf.h).
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace engine::jni {

// A new local reference (the caller deletes it), or null with the exception cleared
// and logged when the VM cannot allocate it.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The text of `text`; empty for null. A lone surrogate becomes U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);
// The text of `text` converted without loss: nothing when it holds a lone surrogate
// (or cannot be read); empty for null.
std::optional<std::string> toUtf8Exact(JNIEnv* env, jstring text);

}  // namespace engine::jni
