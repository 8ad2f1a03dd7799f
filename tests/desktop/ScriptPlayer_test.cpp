// ScriptPlayer_test.cpp — when script commands fire, against a recording sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/ScriptPlayer.h"

using namespace pellowin::desktop;

namespace {

// Plays short scripts through parseScript and ScriptPlayer and checks which sink calls come out,
// in what order and on which frame. The play helper steps time in sixtieths of a second and calls
// fireDue once per frame; the player calls back into RecordingSink, which stores each call as text
// with its frame number. The last test calls fireDue directly, to look at its return value and at
// the commands still waiting.
constexpr double kStep = 1.0 / 60.0;

// Writes each call as one word ("down 1 2", "dump f") with the frame it came in.
class RecordingSink : public ScriptSink {
public:
    int frame = 0;
    std::vector<std::string> calls;
    // What screenshot and dump return; false makes the player see both probes fail, though the
    // calls are still recorded.
    bool probesSucceed = true;

    void touchDown(float x, float y) override { note("down", x, y); }
    void touchMove(float x, float y) override { note("move", x, y); }
    void touchUp(float x, float y) override { note("up", x, y); }
    void back() override { note("back"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    void surface(int w, int h) override { note("surface", w, h); }
    void scale(const std::string& text) override { note("scale " + text); }
    void shareDone() override { note("share-done"); }
    void store(StoreType, const std::string& key, const std::string& value) override {
        note("store " + key + "=" + value);
    }
    bool screenshot(const std::string& file) override { note("screenshot " + file); return probesSucceed; }
    bool dump(const std::string& file) override { note("dump " + file); return probesSucceed; }

private:
    void note(const std::string& what) { calls.push_back(std::to_string(frame) + ":" + what); }
    // Coordinates are cut to whole numbers, so a script that uses fractions would not show them in
    // the recorded text.
    void note(const std::string& what, float x, float y) {
        note(what + " " + std::to_string(static_cast<int>(x)) + " " +
             std::to_string(static_cast<int>(y)));
    }
};

// Runs `frames` frame boundaries, firing before each frame as the runner does.
std::vector<std::string> play(const char* text, int frames, RecordingSink& sink) {
    auto parsed = parseScript(text);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a vector.
    EXPECT_TRUE(parsed.ok) << parsed.error;
    ScriptPlayer player(parsed.commands, sink);
    // The sink's own counter drives the loop, so calls made inside fireDue are labelled with the
    // current frame. The end is inclusive: 40 frames means 41 calls, 0 to 40. Time is multiplied
    // out each round, so rounding errors do not add up.
    for (sink.frame = 0; sink.frame <= frames; ++sink.frame) player.fireDue(sink.frame * kStep);
    return sink.calls;
}

}  // namespace

TEST(ScriptPlayer, TapLiftsOneFrameAfterItGoesDown) {
    RecordingSink sink;
    auto calls = play("0.5 tap 10 20\n", 40, sink);
    EXPECT_EQ(calls, (std::vector<std::string>{"30:down 10 20", "31:up 10 20"}));
}

TEST(ScriptPlayer, CommandsFireWhenTheirTimeIsReachedInTimeThenFileOrder) {
    RecordingSink sink;
    auto calls = play(
        "1 back\n"
        "0 pause\n"
        "0.01 resume\n"           // between frames 0 and 1: fires at frame 1
        "0.1 surface 800 480\n"   // 6 × (1/60) is not exactly 0.1; still frame 6
        "1 dump a.json\n"
        "0.5 store int K 3\n",
        70, sink);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:pause", "1:resume", "6:surface 800 480",
                                               "30:store K=3", "60:back", "60:dump a.json"}));
}

TEST(ScriptPlayer, TwoTapsInOneFrameAreTwoWholePresses) {
    RecordingSink sink;
    // The second press forces the first one up within frame 0; with nothing after it, the second
    // lifts a frame later as usual.
    auto calls = play("0 tap 1 1\n0 tap 2 2\n", 2, sink);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:down 1 1", "0:up 1 1", "0:down 2 2",
                                               "1:up 2 2"}));
}

TEST(ScriptPlayer, CountsFailedProbesAndKeepsWhatIsLeft) {
    RecordingSink sink;
    sink.probesSucceed = false;
    auto parsed = parseScript("0 screenshot a.png\n0 dump b.json\n0 back\n5 back\n");
    ScriptPlayer player(parsed.commands, sink);
    // The result counts failed probes, here the screenshot and the dump; the back at time 0 fires
    // too but adds nothing.
    EXPECT_EQ(player.fireDue(0), 2);
    EXPECT_EQ(player.remaining(), 1u);
    ASSERT_NE(player.nextCommand(), nullptr);
    EXPECT_EQ(player.nextCommand()->line, 4);
    EXPECT_EQ(player.fireDue(1), 0);
}
