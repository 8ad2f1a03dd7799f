// JniSignature.cpp — signature text against call shape.
#include "engine/platform/JniSignature.h"

namespace engine::jni {
namespace {

// True for one complete reference type and nothing after it.
bool isObjectType(const std::string& type) {
    // The first ';' must also be the last character, so "La;Lb;" is refused. The size test refuses
    // "L;", which names no class.
    if (type.size() >= 3 && type.front() == 'L' && type.back() == ';')
        return type.find(';') == type.size() - 1;
    if (type.size() >= 2 && type.front() == '[') {
        std::string element = type.substr(type.find_first_not_of('['));
        // What follows the brackets is one primitive letter or a class type: "[I" ends on "I",
        // while "[Ljava/lang/String;" checks "Ljava/lang/String;" by recursion.
        return element.size() == 1 ? std::string("ZBCSIJFD").find(element[0]) != std::string::npos
                                   : isObjectType(element);
    }
    return false;
}

}  // namespace

bool signatureFits(const std::string& signature, CallShape shape) {
    switch (shape) {
        case CallShape::VoidNoArg: return signature == "()V";
        case CallShape::VoidString: return signature == "(Ljava/lang/String;)V";
        case CallShape::ObjectNoArg:
            // "()Ljava/lang/Object;" passes with "Ljava/lang/Object;" left over; "()V" leaves "V",
            // which is no object type.
            return signature.rfind("()", 0) == 0 && isObjectType(signature.substr(2));
    }
    return false;
}

bool isClassPath(const std::string& classPath) {
    // True at the start and just after a slash, where a digit or another slash is refused.
    bool segmentStart = true;
    for (char c : classPath) {
        if (c == '/') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
                      static_cast<unsigned char>(c) >= 0x80;  // non-ASCII identifiers
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !segmentStart)) return false;
        segmentStart = false;
    }
    // Still true for an empty path or one ending in a slash, so both fail.
    return !segmentStart;
}

const char* describe(CallShape shape) {
    switch (shape) {
        case CallShape::VoidNoArg: return "a void call with no argument";
        case CallShape::VoidString: return "a void call with one string";
        case CallShape::ObjectNoArg: return "an object call with no argument";
    }
    return "an unknown call";
}

}  // namespace engine::jni
