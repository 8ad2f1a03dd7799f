// JniSignature.h — does a JNI method signature fit the call we are about to make?
//
// JNI has one call function per return type; calling a method through the wrong one
// is undefined (and aborts under -Xcheck:jni). The bridge only makes three kinds of
// call, so it checks the signature text against the kind before looking anything up.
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

}  // namespace engine::jni
