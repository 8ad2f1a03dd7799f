// One Measurement Protocol hit per screen build, against a loopback server only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/GoogleAnalytics.h"
#include "support/Harness.h"
#include "support/LoopbackHttpServer.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

// encoded is what screen must look like as the value of the cd parameter.
struct UrlCase {
    const char* screen;
    const char* encoded;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.screen; }

class HitUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HitUrl, IsBuiltByteForByte) {
    Harness h;
    // Only the cd value changes between cases. Parameter order counts, since the whole URL is
    // compared as one string. Nothing is sent to this endpoint by the test; it is just text to
    // build on.
    const std::string expected =
        std::string("http://127.0.0.1:9/collect?v=1&ul=en-us&t=appview&sr=568x320&an=Pellowin"
                    "&a=448166238&tid=UA-1234-5&aid=com.lumora.pellowin&cid=PellowinUA-1234-5"
                    "&_u=.sB&av=1.0.0&_v=ma1b3&cd=") +
        GetParam().encoded + "&qt=2500&z=185";
    EXPECT_EQ(GoogleAnalytics::hitUrl("http://127.0.0.1:9/collect", "UA-1234-5", GetParam().screen),
              expected);
}

// The screen names show that a space becomes %20 and not "+". The last case holds characters with
// a meaning in a URL: a bare "&" would end cd early and start another parameter, so "a&b=c/d" must
// become "a%26b%3Dc%2Fd".
INSTANTIATE_TEST_SUITE_P(Screens, HitUrl,
                         ::testing::Values(UrlCase{"Pellowin_Main Screen", "Pellowin_Main%20Screen"},
                                           UrlCase{"Pellowin_Level Screen", "Pellowin_Level%20Screen"},
                                           UrlCase{"Pellowin_Play Area", "Pellowin_Play%20Area"},
                                           UrlCase{"a&b=c/d", "a%26b%3Dc%2Fd"}));

// Runs a frame each time the HTTP worker posts an answer, until `done`. The guard is
// wall-clock and generous: it fails only when an answer is really stuck, never
// because the loopback answered late on a busy machine.
template <class Pred>
bool runUntil(Harness& h, Pred done, long stuckMs = 60'000) {
    // The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stuckMs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as none. done() is
        // asked once more on the way out, so a condition met at the last moment still passes.
        if (left.count() <= 0 || !engine::Director::instance().waitForMainThreadTask(left.count()))
            return done();
        h.frames(1);
    }
    return true;
}

// Compares whole lines. "response code: 200" is therefore not satisfied by the longer line that
// also starts with "response code: ".
bool hasLog(const Harness& h, const std::string& line) {
    const auto logs = h.logLines();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

// Adds the sender to the running scene, so a Harness has to exist before this is called.
void sendHit(const char* screen) {
    engine::Ref<GoogleAnalytics> ga = GoogleAnalytics::create();
    engine::Director::instance().runningScene()->addChild(ga);
    ga->call_google_analytics(screen);
}

TEST(Analytics, ALoopbackServerReceivesTheGetAndTheAnswerIsLogged) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    HarnessOptions options;
    // The endpoint belongs to the options, so it must be set before the Harness is built from
    // them.
    options.analyticsEndpoint = server.url("/collect");
    Harness h(options);
    sendHit("Pellowin_Play Area");
    ASSERT_TRUE(runUntil(h, [&] { return hasLog(h, "Success. Thank You"); }));
    EXPECT_TRUE(hasLog(h, "POST test1 completed"));
    EXPECT_TRUE(hasLog(h, "response code: 200"));
    EXPECT_TRUE(hasLog(h, "response code: HTTP Status Code: 200, tag = POST test1"));
    // Frames run faster than the loopback answers, so the screens' own hits may be in too.
    int playHits = 0;
    for (const std::string& line : server.requestLines()) {
        // The space at the end of the pattern is the one that follows the URL in an HTTP request
        // line, so nothing may come after z=185. Hits from other screens are skipped.
        if (line.find("&cd=Pellowin_Play%20Area&qt=2500&z=185 ") == std::string::npos) continue;
        ++playHits;
        EXPECT_EQ(line.rfind("GET /collect?v=1&ul=en-us&t=appview&sr=568x320&an=Pellowin", 0), 0u);
    }
    EXPECT_EQ(playHits, 1);
}

TEST(Analytics, WithTheServerDownTheFailureIsLoggedAndTheGameGoesOn) {
    HarnessOptions options;
    options.analyticsEndpoint =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/collect";
    Harness h(options);
    sendHit("Pellowin_Main Screen");
    ASSERT_TRUE(runUntil(h, [&] { return hasLog(h, "response failed"); }));
    bool errorLine = false;
    // The prefix "error buffer: " is 14 characters long, so a size above 14 means that some error
    // text follows it.
    for (const std::string& l : h.logLines())
        if (l.rfind("error buffer: ", 0) == 0 && l.size() > 14) errorLine = true;
    EXPECT_TRUE(errorLine);
    EXPECT_FALSE(hasLog(h, "Success. Thank You"));
    // Runs on after the failure to show that the game still reaches its main screen.
    h.advance(2.5);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
}

TEST(Analytics, TwoBuildsSendTwoIdenticalHits) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    HarnessOptions options;
    options.analyticsEndpoint = server.url("/collect");
    Harness h(options);
    sendHit("Pellowin_Level Screen");
    sendHit("Pellowin_Level Screen");
    // Asks the server again on each call, so the same lambda serves for polling and for the checks
    // afterwards.
    auto levelHits = [&] {
        std::vector<std::string> hits;
        for (const std::string& line : server.requestLines())
            if (line.find("cd=Pellowin_Level%20Screen") != std::string::npos) hits.push_back(line);
        return hits;
    };
    ASSERT_TRUE(runUntil(h, [&] { return levelHits().size() >= 2; }));
    EXPECT_EQ(levelHits().size(), 2u);
    EXPECT_EQ(levelHits()[0], levelHits()[1]);
    const auto sent = h.events("http");
    // Frames run while waiting may add the screens' own hits, so more than two events are accepted
    // and the first two are compared.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0]["url"], sent[1]["url"]);
    EXPECT_EQ(sent[0]["tag"], "POST test1");
}

// The dump shows the answer's start as text: what is not printable is escaped, and a
// shortened answer says so.
struct DumpCase {
    // body may be just the start of an answer, while wholeLength is the size of all of it. The two
    // differ only in the "shortened" case, which expects the note at the end.
    const char* name;
    std::string body;
    size_t wholeLength;
    std::string printed;
};
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class AnswerDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(AnswerDump, PrintsOnlyText) {
    const DumpCase& c = GetParam();
    const std::vector<char> body(c.body.begin(), c.body.end());
    EXPECT_EQ(GoogleAnalytics::printableDump(body, c.wholeLength), c.printed);
}

// Tab is kept, but a newline becomes \x0A so that the dump stays on one line. A backslash becomes
// \x5C, so text that merely looks like an escape cannot be mistaken for one. The control-byte
// string is given its length of 9 because the zero byte inside would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerDump,
    ::testing::Values(DumpCase{"empty", "", 0, ""}, DumpCase{"text", "ok\tfine", 7, "ok\tfine"},
                      DumpCase{"controlBytes", std::string("a\x1b[2J\nb\0c", 9), 9,
                               "a\\x1B[2J\\x0Ab\\x00c"},
                      DumpCase{"highBytes", "\xff\x80", 2, "\\xFF\\x80"},
                      DumpCase{"aBackslash", "a\\b", 3, "a\\x5Cb"},
                      DumpCase{"shortened", "abc", 60000000,
                               "abc ... (shortened: the first 3 of 60000000 bytes)"}),
    [](const auto& row) { return std::string(row.param.name); });

// A large binary answer: the game logs its status and dumps one short line of text.
TEST(Analytics, ALargeBinaryAnswerDumpsAShortTextLine) {
    std::string big(8u << 20, '\0');
    // 7 is odd, so any 256 bytes in a row hold each byte value once, including zero, newline and
    // everything above 0x7f.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 256);
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    server.setReply({200, big, 0, false});
    HarnessOptions options;
    options.analyticsEndpoint = server.url("/collect");
    Harness h(options);
    testing::internal::CaptureStdout();
    sendHit("Pellowin_Play Area");
    const bool answered = runUntil(h, [&] { return hasLog(h, "Success. Thank You"); });
    // Capture ends before the first assertion, so a failure here does not leave standard output
    // redirected.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(answered);
    const size_t start = out.find("Http Test, dump data: ");
    ASSERT_NE(start, std::string::npos);
    // If no newline follows, the count becomes huge and substr stops at the end of the text.
    const std::string line = out.substr(start, out.find('\n', start) - start);
    // An escaped byte takes four characters, so 4096 bytes give at most 16384, which leaves room
    // for the prefix and the note.
    EXPECT_LT(line.size(), 20000u);
    EXPECT_NE(line.find("(shortened: the first 4096 of 8388608 bytes)"), std::string::npos);
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above the
    // limit. The code is printed as a number because the character itself may not be visible.
    for (char c : line) EXPECT_TRUE(c == '\t' || (c >= 0x20 && c < 0x7f)) << int(c);
}

}  // namespace
