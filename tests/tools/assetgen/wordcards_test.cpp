// wordcards_test.cpp — every word of the asset list has a drawing recipe, so no word
// card falls back to showing only its big initial.
#include <gtest/gtest.h>

#include "support/ToolRun.h"

#include <string>

namespace {

using testsupport::ToolRun;
using testsupport::runTool;

ToolRun python(const std::string& program) {
    return runTool("python3 -c '" + program + "' '" + std::string(PELLOWIN_SOURCE_DIR) + "'");
}

// Prints "words N", then one line per word without a drawing.
const char* kFindUndrawn =
    "import json, sys\n"
    "sys.path.insert(0, sys.argv[1] + \"/tools/assetgen\")\n"
    "import drawings\n"
    "words = [w for row in json.load(open(sys.argv[1] + \"/tools/assetlist.json\"))[\"words\"] for w in row]\n"
    "print(\"words\", len(words))\n"
    "for w in words:\n"
    "    if drawings.drawing(w) is None: print(\"undrawn\", w)\n";

TEST(WordCards, EveryWordHasADrawing) {
    const ToolRun r = python(kFindUndrawn);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("words 104\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("undrawn"), std::string::npos) << r.output;
}

}  // namespace
