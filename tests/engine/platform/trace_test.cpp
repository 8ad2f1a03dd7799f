// The trace file format: one JSON object per line, t with three decimals, then
// frame, then ev, then the event's own fields in their order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

using namespace engine;

namespace {

// Writes trace events to a temporary file under a clock the tests set by hand, then compares the
// text line by line. A test opens the trace, assigns now and frame, emits or logs, and calls
// lines() to get the file back. Trace is shared by the whole process, so TearDown closes it, stops
// the capture and removes the clock.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        path = (std::filesystem::temp_directory_path() /
                ("trace_test_" + std::to_string(::getpid()) + ".jsonl")).string();
        // The callbacks read now and frame through this at the time they are called, so assigning
        // those fields is enough to move the clock.
        Trace::instance().setClock([this] { return now; }, [this] { return frame; });
    }
    void TearDown() override {
        Trace::instance().close();
        Trace::instance().setCapture(false);
        // Trace outlives the fixture, so callbacks holding its this pointer must be gone before it
        // is destroyed.
        Trace::instance().setClock({}, {});
        std::filesystem::remove(path);
    }
    std::vector<std::string> lines() {
        // Closing first gets buffered lines into the file, so a test emits everything before it
        // calls this.
        Trace::instance().close();
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string path;
    double now = 0;
    uint64_t frame = 0;
};

TEST_F(TraceTest, LinesKeepTheirKeyOrderAndThreeDecimals) {
    ASSERT_TRUE(Trace::instance().open(path));
    struct Case { double t; uint64_t frame; const char* expectedHead; };
    // 1/60 is 0.01666... and must round to 0.017, as 12.3456 must to 12.346; cutting off the
    // digits would give 0.016 and 12.345.
    const Case cases[] = {{0.0, 0, "{\"t\":0.000,\"frame\":0,"},
                          {1.0 / 60.0, 1, "{\"t\":0.017,\"frame\":1,"},
                          {2.0, 120, "{\"t\":2.000,\"frame\":120,"},
                          {12.3456, 741, "{\"t\":12.346,\"frame\":741,"}};
    for (const Case& c : cases) {
        now = c.t;
        frame = c.frame;
        TraceFields f = TraceFields::object();
        // zeta goes in before alpha, so an object that sorts its keys would fail here.
        f["zeta"] = 1;
        f["alpha"] = "two";
        Trace::instance().emit("audio", f);
    }
    auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    for (size_t i = 0; i < written.size(); ++i) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(written[i].rfind(cases[i].expectedHead, 0), 0u) << written[i];
        EXPECT_NE(written[i].find("\"ev\":\"audio\",\"zeta\":1,\"alpha\":\"two\"}"), std::string::npos)
            << written[i];
        // ordered_json keeps the keys as they stand in the line; plain json would sort them and
        // hide a wrong order.
        auto parsed = nlohmann::ordered_json::parse(written[i]);
        std::vector<std::string> keys;
        for (auto& item : parsed.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"t", "frame", "ev", "zeta", "alpha"}));
    }
}

TEST_F(TraceTest, LogLinesAreTracedAndCaptured) {
    ASSERT_TRUE(Trace::instance().open(path));
    Trace::instance().setCapture(true);
    // Drops whatever the shared Trace captured earlier, so that the count of two below is exact.
    Trace::instance().clearCaptured();
    now = 0.5;
    frame = 30;
    log("Idle Animation %d", 3);
    reportFailedCheck("bad thing");
    auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], "{\"t\":0.500,\"frame\":30,\"ev\":\"log\",\"text\":\"Idle Animation 3\"}");
    EXPECT_EQ(written[1], "{\"t\":0.500,\"frame\":30,\"ev\":\"log\",\"text\":\"Assert failed: bad thing\"}");
    const auto& captured = Trace::instance().captured();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0]["text"], "Idle Animation 3");
    // The captured event holds t as a number, not as the file's text 0.500.
    EXPECT_EQ(captured[0]["t"], 0.5);
}

TEST_F(TraceTest, UnwritablePathFailsCleanly) {
    EXPECT_FALSE(Trace::instance().open("/nonexistent-dir/x/trace.jsonl"));
    Trace::instance().emit("log");  // nowhere to go: no crash
}

TEST_F(TraceTest, InvalidUtf8IsReplacedNotThrown) {
    ASSERT_TRUE(Trace::instance().open(path));
    TraceFields f = TraceFields::object();
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump() throws on it by default;
    // the event must still come out as one line that parses.
    f["text"] = std::string("bad \xff byte");
    Trace::instance().emit("log", f);
    auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    nlohmann::json parsed;
    EXPECT_NO_THROW(parsed = nlohmann::json::parse(written[0]));
    EXPECT_EQ(parsed["ev"], "log");
}

}  // namespace
