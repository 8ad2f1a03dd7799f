// RecordingHostBridge_test.cpp — every host call recorded and traced exactly.
#include "engine/platform/RecordingHostBridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

// Sends a table of host calls through the recording bridge and checks two records of them: the
// lists kept by the bridge and the events in the shared trace. A helper turns a table row into the
// matching bridge call, and another picks trace events by kind. The trace outlives a single test,
// so the fixture empties it before and after, while the bridge is new for each test.
enum class Kind { Void, VoidString, Object };

struct CallCase {
    Kind kind;
    HostCall call;
};

// Calls without an argument hold an empty optional, and one row passes an empty string. The two
// must stay distinct: the first is traced as null, the second as "". The last row has a quote and
// a non-ASCII letter to show that text arrives unchanged.
const std::vector<CallCase> kCalls = {
    {Kind::Object, {"com/lumora/pellowin/pellowin", "showMore", "()Lcom/lumora/pellowin/pellowin;", {}}},
    {Kind::VoidString, {"com/lumora/pellowin/pellowin", "call_multilang", "(Ljava/lang/String;)V", "13"}},
    {Kind::VoidString, {"com/lumora/pellowin/PellowinBridge", "SaveImageAndroidJNI",
                        "(Ljava/lang/String;)V", "Image_Save.png"}},
    {Kind::Void, {"com/lumora/engine/EngineActivity", "showInterstitialAd", "()V", {}}},
    {Kind::VoidString, {"a/B", "m", "(Ljava/lang/String;)V", ""}},
    {Kind::VoidString, {"a/B", "m", "(Ljava/lang/String;)V", "quote \" and \xc3\xbc"}},
};

// The argument is dereferenced only for the string kind, so a row of that kind must carry a value,
// even if it is "".
void make(HostBridge& bridge, const CallCase& c) {
    const HostCall& h = c.call;
    switch (c.kind) {
        case Kind::Void: bridge.callStaticVoid(h.classPath, h.method, h.signature); break;
        case Kind::VoidString:
            bridge.callStaticVoidString(h.classPath, h.method, h.signature, *h.arg);
            break;
        case Kind::Object: bridge.callStaticObject(h.classPath, h.method, h.signature); break;
    }
}

// Returns copies, so a test may edit the events it gets without changing the captured buffer.
std::vector<TraceFields> eventsOf(const char* ev) {
    std::vector<TraceFields> found;
    for (const auto& e : Trace::instance().captured())
        if (e.value("ev", "") == ev) found.push_back(e);
    return found;
}

class RecordingHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        Trace::instance().clearCaptured();
    }
    void TearDown() override { Trace::instance().clearCaptured(); }
    RecordingHostBridge bridge;
};

TEST_F(RecordingHostBridgeTest, EachCallIsOneHostEventWithExactFields) {
    for (const auto& c : kCalls) make(bridge, c);
    std::vector<TraceFields> events = eventsOf("host");
    // Must hold before the loop, which pairs event i with row i.
    ASSERT_EQ(events.size(), kCalls.size());
    for (size_t i = 0; i < kCalls.size(); ++i) {
        const HostCall& want = kCalls[i].call;
        std::vector<std::string> keys;
        for (const auto& item : events[i].items()) keys.push_back(item.key());
        // Comparing the keys as a vector checks their order too, and fails on a missing or extra
        // field.
        EXPECT_EQ(keys, (std::vector<std::string>{"t", "frame", "ev", "class", "method", "sig", "arg"}));
        EXPECT_EQ(events[i]["class"], want.classPath);
        EXPECT_EQ(events[i]["method"], want.method);
        EXPECT_EQ(events[i]["sig"], want.signature);
        if (want.arg)
            EXPECT_EQ(events[i]["arg"], *want.arg) << i;
        else
            EXPECT_TRUE(events[i]["arg"].is_null()) << i;
    }
}

TEST_F(RecordingHostBridgeTest, CallsAreKeptInOrder) {
    std::vector<HostCall> want;
    for (const auto& c : kCalls) {
        make(bridge, c);
        want.push_back(c.call);
    }
    EXPECT_EQ(bridge.calls(), want);
    EXPECT_EQ(bridge.delivered(), want);
    bridge.clear();
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_TRUE(bridge.delivered().empty());
}

TEST_F(RecordingHostBridgeTest, MissingMethodIsTracedLoggedOnceAndSkipped) {
    bridge.setMissing("com/lumora/pellowin/pellowin", "showMore");
    // A missing method is marked by class and name together. The first call is recorded but not
    // delivered, while the second, on the same class, goes through: two calls, one delivery, one
    // log line.
    make(bridge, kCalls[0]);  // showMore: missing
    make(bridge, kCalls[1]);  // call_multilang on the same class: present
    ASSERT_EQ(eventsOf("host").size(), 2u);
    EXPECT_EQ(bridge.calls().size(), 2u);
    ASSERT_EQ(bridge.delivered().size(), 1u);
    EXPECT_EQ(bridge.delivered()[0].method, "call_multilang");
    std::vector<TraceFields> logs = eventsOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("showMore"), std::string::npos);
}

TEST_F(RecordingHostBridgeTest, SharedTraceWriterMatchesTheBackend) {
    HostCall call{"x/Y", "z", "()V", std::nullopt};
    traceHostCall(call);
    bridge.callStaticVoid("x/Y", "z", "()V");
    std::vector<TraceFields> events = eventsOf("host");
    ASSERT_EQ(events.size(), 2u);
    // The time and frame stamps belong to the moment of writing. With them removed, the comparison
    // covers the kind of event and the fields of the call itself.
    events[0].erase("t");
    events[1].erase("t");
    events[0].erase("frame");
    events[1].erase("frame");
    EXPECT_EQ(events[0], events[1]);
}

}  // namespace
}  // namespace engine
