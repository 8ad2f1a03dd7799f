// JniHostBridge_test.cpp — the JNI backend with no VM in the process.
#include "engine/platform/JniHostBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

// Calls the host bridge in a process with no VM and checks the events it leaves in the shared
// trace. The fixture turns capture on and empties the buffer before each test, so counts and
// positions start from zero. A test makes its calls first and reads the buffer afterwards.
size_t countEvents(const char* ev) {
    size_t n = 0;
    for (const auto& e : Trace::instance().captured()) n += e.value("ev", "") == ev;
    return n;
}

class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        Trace::instance().clearCaptured();
    }
};

TEST_F(JniHostBridgeTest, WithoutAVmTheRecordingBackendIsChosen) {
    auto bridge = createHostBridge();
    EXPECT_NE(dynamic_cast<RecordingHostBridge*>(bridge.get()), nullptr);
}

TEST_F(JniHostBridgeTest, WithoutAVmEveryCallIsTracedAndSkippedWithOneLine) {
    JniHostBridge bridge;
    bridge.callStaticVoid("com/lumora/engine/EngineActivity", "showInterstitialAd", "()V");
    bridge.callStaticVoidString("com/lumora/pellowin/pellowin", "call_multilang",
                                "(Ljava/lang/String;)V", "13");
    bridge.callStaticObject("com/lumora/pellowin/pellowin", "hideMore",
                            "()Lcom/lumora/pellowin/pellowin;");
    // Three calls, one of each shape, leave three host events and three log events, so a skipped
    // call logs exactly once.
    EXPECT_EQ(countEvents("host"), 3u);
    EXPECT_EQ(countEvents("log"), 3u);
    const auto& events = Trace::instance().captured();
    // Stops the test here if the buffer is too short, because the next lines index the first two
    // events.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["ev"], "host");  // traced before the attempt
    EXPECT_EQ(events[1]["ev"], "log");
}

}  // namespace
}  // namespace engine
