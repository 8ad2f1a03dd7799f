// JniSignature.h — does a JNI method signature fit the call we are about to make?
//
// JNI has one call function per return type; calling a method through the wrong one
// is undefined (and aborts under -Xcheck:jni). The bridge only makes three kinds of
// call, so it checks the signature text against the kind before looking anything up;
// it checks the class path too, as FindClass only accepts the slash form.
#pragma once

#include <string>

namespace engine::jni {

enum class CallShape {
    VoidNoArg,      // ()V
    VoidString,     // (Ljava/lang/String;)V
    ObjectNoArg,    // ()Lsome/Class;  or  ()[...
};

bool signatureFits(const std::string& signature, CallShape shape);
const char* describe(CallShape shape);

// A JNI class path: slash-separated Java identifiers ("com/lumora/pellowin/pellowin").
// Dotted names, empty segments, NUL bytes and descriptors ("Lx;", "[I") are not.
bool isClassPath(const std::string& classPath);

}  // namespace engine::jni
