// One Measurement Protocol hit per screen build, against a loopback server only.
#include <gtest/gtest.h>

#include <algorithm>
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

struct UrlCase {
    const char* screen;
    const char* encoded;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.screen; }

class HitUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HitUrl, IsBuiltByteForByte) {
    Harness h;
    const std::string expected =
        std::string("http://127.0.0.1:9/collect?v=1&ul=en-us&t=appview&sr=568x320&an=Pellowin"
                    "&a=448166238&tid=UA-1234-5&aid=com.lumora.pellowin&cid=PellowinUA-1234-5"
                    "&_u=.sB&av=1.0.0&_v=ma1b3&cd=") +
        GetParam().encoded + "&qt=2500&z=185";
    EXPECT_EQ(GoogleAnalytics::hitUrl("http://127.0.0.1:9/collect", "UA-1234-5", GetParam().screen),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, HitUrl,
                         ::testing::Values(UrlCase{"Pellowin_Main Screen", "Pellowin_Main%20Screen"},
                                           UrlCase{"Pellowin_Level Screen", "Pellowin_Level%20Screen"},
                                           UrlCase{"Pellowin_Play Area", "Pellowin_Play%20Area"},
                                           UrlCase{"a&b=c/d", "a%26b%3Dc%2Fd"}));

// Runs frames until `done` or a bound; the HTTP worker answers on its own thread.
template <class Pred>
bool runUntil(Harness& h, Pred done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.frames(1);
    return done();
}

bool hasLog(const Harness& h, const std::string& line) {
    const auto logs = h.logLines();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

void sendHit(const char* screen) {
    engine::Ref<GoogleAnalytics> ga = GoogleAnalytics::create();
    engine::Director::instance().runningScene()->addChild(ga);
    ga->call_google_analytics(screen);
}

TEST(Analytics, ALoopbackServerReceivesTheGetAndTheAnswerIsLogged) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    HarnessOptions options;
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
    for (const std::string& l : h.logLines())
        if (l.rfind("error buffer: ", 0) == 0 && l.size() > 14) errorLine = true;
    EXPECT_TRUE(errorLine);
    EXPECT_FALSE(hasLog(h, "Success. Thank You"));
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
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0]["url"], sent[1]["url"]);
    EXPECT_EQ(sent[0]["tag"], "POST test1");
}

}  // namespace
