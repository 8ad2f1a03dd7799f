// JniSignature_test.cpp — which signatures fit which call shape.
#include "engine/platform/JniSignature.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::jni {
namespace {

// Runs tables of text through the two JNI validators, one for method signatures and one for class
// paths. A signature row holds the expected answer for three call shapes, and the loop asks about
// each of them, so a row proves both the shape that fits and those that don't.
struct SignatureCase {
    const char* signature;
    bool voidNoArg;
    bool voidString;
    bool objectNoArg;
};

// No row has more than one true flag. Near misses matter most: "()Lcom/x;Y;" starts and ends like
// an object type but has a semicolon inside the name, and "()[" is an array with no element type.
const std::vector<SignatureCase> kCases = {
    {"()V", true, false, false},
    {"(Ljava/lang/String;)V", false, true, false},
    {"()Lcom/lumora/pellowin/pellowin;", false, false, true},
    {"()Ljava/lang/String;", false, false, true},
    {"()[I", false, false, true},
    {"()[[Ljava/lang/Object;", false, false, true},
    {"()I", false, false, false},
    {"()Z", false, false, false},
    {"(I)V", false, false, false},
    {"(Ljava/lang/String;)Ljava/lang/String;", false, false, false},
    {"()Lcom/x;Y;", false, false, false},
    {"()L;", false, false, false},
    {"()[", false, false, false},
    {"()[Q", false, false, false},
    {"", false, false, false},
    {"V", false, false, false},
};

TEST(JniSignature, FitsOnlyTheMatchingShape) {
    for (const auto& c : kCases) {
        EXPECT_EQ(signatureFits(c.signature, CallShape::VoidNoArg), c.voidNoArg) << c.signature;
        EXPECT_EQ(signatureFits(c.signature, CallShape::VoidString), c.voidString) << c.signature;
        EXPECT_EQ(signatureFits(c.signature, CallShape::ObjectNoArg), c.objectNoArg) << c.signature;
    }
}

}  // namespace
}  // namespace engine::jni

namespace engine::jni {
namespace {

TEST(JniSignature, ClassPathsAreSlashSeparatedIdentifiers) {
    // The last path is built with an explicit length of 5. Without it the string would end at the
    // NUL and become "a/B", which is a valid path.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"com/lumora/pellowin/pellowin", true},
        {"com/lumora/pellowin/PellowinBridge", true},
        {"Top", true},
        {"a/B$Inner", true},
        {"a/b2/C_3", true},
        {"com.lumora.pellowin.pellowin", false},
        {"", false},
        {"/a/B", false},
        {"a/B/", false},
        {"a//B", false},
        {"a/2B", false},
        {"Lcom/x/Y;", false},
        {"[I", false},
        {"a b/C", false},
        {std::string("a/B\0C", 5), false},
    };
    for (const auto& [path, ok] : cases) EXPECT_EQ(isClassPath(path), ok) << path;
}

}  // namespace
}  // namespace engine::jni
