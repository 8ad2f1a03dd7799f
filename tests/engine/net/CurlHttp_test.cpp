// CurlHttp_test.cpp — the HTTP client against a loopback server: answers, failures,
// large bodies, schemes and proxies, the bound on transfers at once, and shutting
// down with requests in flight. Completions are awaited on the director's queue (a
// frame runs once a completion is posted), so no test depends on the machine's
// speed; a wall-clock guard fails a test only when something is really stuck.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LoopbackHttpServer.h"
#include "engine/core/Director.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace {

using engine::CurlHttp;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Ref;

// Sends requests from the HTTP client to a loopback server and checks the outcome from three
// sides: the completion callback, the trace and the request lines the server saw. A test sets the
// server's reply, sends, then runs director frames until the expected number of completions has
// arrived. The callback appends to a list in the fixture, which the checks read afterwards. It
// holds a pointer to the fixture, so clients are locals of the test and go first. This constant is
// the time step of one frame.
constexpr double kStep = 1.0 / 60.0;
// Only a transfer that is really stuck comes near this.
constexpr long kStuckMs = 60'000;

// A copy of what one completion saw, readable after the response is gone. The status starts at -1
// because 0 is a real result here, meaning that no HTTP answer came.
struct Delivery {
    std::string tag;
    bool succeeded = false;
    long status = -1;
    std::string error;
    std::string body;
    size_t bodyBytes = 0;
    bool onMainThread = false;
};

// Reports its own destruction through a flag, which shows when the client lets go of a request's
// target. The flag must outlive the object.
class Target : public engine::RefCounted {
public:
    explicit Target(bool* destroyed) : destroyed_(destroyed) {}
    ~Target() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class CurlHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        engine::Trace::instance().setCapture(false);
        engine::Director::instance().reset();
        engine::setLogToStderr(true);
    }

    // Sends a GET whose completion is recorded in `deliveries`.
    void send(CurlHttp& http, const std::string& url, const std::string& tag, Ref<engine::RefCounted> target = {}) {
        Ref<HttpRequest> request = engine::makeRef<HttpRequest>();
        request->url = url;
        request->tag = tag;
        request->target = std::move(target);
        // Taken when sending, on the test's own thread, which also runs the frames. The callback
        // compares its thread with this one.
        auto mainThread = std::this_thread::get_id();
        request->onComplete = [this, mainThread](HttpRequest* req, HttpResponse* res) {
            // The body is copied into a string, while bodyBytes is stored separately because it
            // can be larger than the part kept.
            deliveries.push_back({req->tag, res->succeeded, res->status, res->error,
                                  std::string(res->body.begin(), res->body.end()), res->bodyBytes,
                                  std::this_thread::get_id() == mainThread});
        };
        http.send(request);
    }

    // Runs a frame each time completions are posted, until `count` have arrived;
    // false when the guard is hit.
    bool runFramesUntil(size_t count) {
        // One deadline covers the whole wait. The time left is worked out again on each pass, so a
        // slow trickle of completions can't extend it.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckMs);
        while (deliveries.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 ||
                !engine::Director::instance().waitForMainThreadTask(left.count()))
                return false;
            // Waiting only tells that a task was posted; the frame is what runs it. One frame may
            // deliver several completions, so the loop checks the count and not the number of
            // frames.
            engine::Director::instance().mainLoop(kStep);
        }
        return true;
    }

    std::vector<engine::TraceFields> events(const std::string& kind) const {
        std::vector<engine::TraceFields> out;
        for (const auto& e : engine::Trace::instance().captured()) {
            if (e.value("ev", "") == kind) out.push_back(e);
        }
        return out;
    }

    LoopbackHttpServer server;
    std::vector<Delivery> deliveries;
};

TEST_F(CurlHttpTest, A200AnswerArrivesInAFrameWithItsBody) {
    server.setReply({200, "GIF89a-pixel", 0, false});
    CurlHttp http;
    send(http, server.url("/collect?v=1&cd=Pellowin_Play%20Area"), "POST test1");
    // Nothing may be delivered before a frame runs, even if the answer has already arrived.
    EXPECT_TRUE(deliveries.empty()) << "delivered outside a frame";
    ASSERT_TRUE(runFramesUntil(1));

    const Delivery& d = deliveries[0];
    EXPECT_EQ(d.tag, "POST test1");
    EXPECT_TRUE(d.succeeded);
    EXPECT_EQ(d.status, 200);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.body, "GIF89a-pixel");
    EXPECT_TRUE(d.onMainThread);
    // The request line carries the query exactly as given: %20 is neither decoded nor escaped a
    // second time.
    EXPECT_EQ(server.requestLines(),
              (std::vector<std::string>{"GET /collect?v=1&cd=Pellowin_Play%20Area HTTP/1.1"}));
    EXPECT_EQ(http.inFlight(), 0u);

    auto sent = events("http");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["url"], server.url("/collect?v=1&cd=Pellowin_Play%20Area"));
    EXPECT_EQ(sent[0]["tag"], "POST test1");
    auto done = events("http-done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]["tag"], "POST test1");
    EXPECT_EQ(done[0]["status"], 200);
    EXPECT_EQ(done[0]["ok"], true);
    EXPECT_EQ(done[0]["error"], "");
}

// One way for a request to fail. With refusedPort set, the URL points at a closed port and the
// reply is not used.
struct FailureCase {
    const char* name;
    LoopbackHttpServer::Reply reply;
    bool refusedPort;
    long status;
    const char* errorContains;
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Status 0 goes with the rows where no HTTP answer arrives. The expected texts "onnect" and "imed
// out" leave off the first letter, so its case doesn't matter.
const FailureCase kFailures[] = {
    {"server_error", {500, "broken", 0, false}, false, 500, "HTTP status 500"},
    {"not_found", {404, "", 0, false}, false, 404, "HTTP status 404"},
    {"refused", {}, true, 0, "onnect"},
    {"never_answers", {200, "", 0, true}, false, 0, "imed out"},
};

class HttpFailure : public CurlHttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailure, IsDeliveredAsAFailedResponse) {
    const FailureCase& c = GetParam();
    server.setReply(c.reply);
    CurlHttp::Options quick;
    quick.connectTimeoutMs = 1000;
    // The silent server would otherwise hold the request for the client's default time; 400 ms
    // ends that case quickly.
    quick.totalTimeoutMs = 400;
    CurlHttp http(quick);
    std::string url = c.refusedPort ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/collect"
                                    : server.url("/collect");
    send(http, url, c.name);
    ASSERT_TRUE(runFramesUntil(1));
    const Delivery& d = deliveries[0];
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(d.status, c.status);
    EXPECT_NE(d.error.find(c.errorContains), std::string::npos) << d.error;
    // An HTTP error status still brings its body along, even though the response counts as failed.
    if (c.status == 500) {
        EXPECT_EQ(d.body, "broken");
    }
    auto done = events("http-done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]["ok"], false);
    EXPECT_EQ(done[0]["status"], c.status);
    EXPECT_EQ(done[0]["error"], d.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

// The game needs the status; of the body only its start is kept, the whole length told.
TEST_F(CurlHttpTest, ATenMegabyteAnswerSucceedsKeepingItsFirstFourKiB) {
    // 10 << 20 is 10,485,760 bytes. The repeating alphabet makes a shifted or reordered piece
    // visible: the last kept byte, at index 4095, must be 'n', since 4095 % 26 is 13.
    std::string big(10u << 20, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    server.setReply({200, big, 0, false});
    CurlHttp http;
    send(http, server.url("/big"), "big");
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_TRUE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].body, big.substr(0, 4096));
    EXPECT_EQ(deliveries[0].bodyBytes, big.size());
}

TEST_F(CurlHttpTest, AShortAnswerIsKeptWhole) {
    // Exactly 4096 bytes, the edge of what is kept: nothing may be cut, and both lengths agree.
    server.setReply({200, std::string(4096, 'k'), 0, false});
    CurlHttp http;
    send(http, server.url("/"), "short");
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_EQ(deliveries[0].body, std::string(4096, 'k'));
    EXPECT_EQ(deliveries[0].bodyBytes, 4096u);
}

TEST_F(CurlHttpTest, ABodyOverTheCapFails) {
    server.setReply({200, std::string(5000, 'x'), 0, false});
    CurlHttp::Options capped;
    capped.totalTimeoutMs = 5000;
    // This cap is a limit on the whole answer and differs from the 4096 bytes kept of a long body.
    // Here 5000 bytes exceed it, so the request fails instead of being shortened.
    capped.maxBodyBytes = 4096;
    CurlHttp http(capped);
    send(http, server.url("/big"), "capped");
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_NE(deliveries[0].error.find("larger than 4096"), std::string::npos) << deliveries[0].error;
}

TEST_F(CurlHttpTest, ConcurrentRequestsAreAllDelivered) {
    server.setReply({200, "ok", 0, false});
    CurlHttp http;
    for (int i = 0; i < 5; ++i) send(http, server.url("/n" + std::to_string(i)), "r" + std::to_string(i));
    ASSERT_TRUE(runFramesUntil(5));
    std::vector<std::string> tags;
    for (const auto& d : deliveries) tags.push_back(d.tag);
    // Parallel transfers may finish in any order, so the tags are sorted before they are compared.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
    EXPECT_EQ(server.requestLines().size(), 5u);
}

TEST_F(CurlHttpTest, TheTargetLivesUntilItsCompletionIsDelivered) {
    server.setReply({200, "ok", 0, false});
    bool destroyed = false;
    CurlHttp http;
    // The test keeps no reference of its own: the temporary is moved into the request. While the
    // flag stays false, the client's side is what keeps the target alive.
    send(http, server.url("/"), "kept", Ref<engine::RefCounted>(new Target(&destroyed)));
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_TRUE(destroyed);
}

TEST_F(CurlHttpTest, ShutdownWithARequestInFlightJoinsAndCallsNothing) {
    server.setReply({200, "", 0, true});
    bool destroyed = false;
    auto http = std::make_unique<CurlHttp>();
    send(*http, server.url("/silent"), "in flight", Ref<engine::RefCounted>(new Target(&destroyed)));
    // Let the worker connect and the server record the request.
    ASSERT_TRUE(server.waitForRequests(1, kStuckMs));
    ASSERT_EQ(server.requestLines().size(), 1u);
    http->shutdown();
    // The target must be released by the time shutdown() returns, with no frame needed.
    EXPECT_TRUE(destroyed);
    // A send after shutdown is dropped silently: no completion, no trace of one, and no second
    // request line at the server.
    send(*http, server.url("/late"), "after shutdown");
    http.reset();
    // Frames are run so that a completion wrongly left on the director's queue would be delivered
    // and noticed.
    for (int frame = 0; frame < 10; ++frame) engine::Director::instance().mainLoop(kStep);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(events("http-done").empty());
    EXPECT_EQ(server.requestLines().size(), 1u);
}

TEST_F(CurlHttpTest, DestroyingTheClientWithRequestsInFlightIsClean) {
    server.setReply({200, "", 0, true});
    {
        // The inner scope ends with three requests unanswered, so the destructor alone has to end
        // them, with no explicit shutdown() before it.
        CurlHttp http;
        for (int i = 0; i < 3; ++i) send(http, server.url("/silent"), "gone");
    }
    for (int frame = 0; frame < 10; ++frame) engine::Director::instance().mainLoop(kStep);
    EXPECT_TRUE(deliveries.empty());
}

// Only http and https leave the client: any other scheme fails before a byte moves.
class OtherScheme : public CurlHttpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherScheme, FailsWithoutReachingAnything) {
    const std::string port = std::to_string(server.port());
    std::string url = GetParam();
    // The placeholder gives way to the port of the live server, so a client that did connect could
    // be noticed there. The file URLs have no placeholder and stay as they are.
    const size_t at = url.find("PORT");
    if (at != std::string::npos) url.replace(at, 4, port);
    CurlHttp http;
    send(http, url, "scheme");
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].status, 0);
    EXPECT_TRUE(deliveries[0].body.empty());
    // The first letter is left out of the expected text, so either case of it matches.
    EXPECT_NE(deliveries[0].error.find("rotocol"), std::string::npos) << deliveries[0].error;
    EXPECT_TRUE(server.requestLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Urls, OtherScheme,
                         ::testing::Values("file:///etc/passwd", "ftp://127.0.0.1:PORT/x",
                                           "gopher://127.0.0.1:PORT/x", "dict://127.0.0.1:PORT/x",
                                           "telnet://127.0.0.1:PORT", "FILE:///etc/hostname"),
                         [](const auto& row) {
                             const std::string url = row.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // scheme is used and not the URL. The index keeps names apart: the
                             // first is "file0", the last "FILE5".
                             return url.substr(0, url.find(':')) + std::to_string(row.index);
                         });

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An unset variable leaves the optional empty, which the destructor needs to tell it from
        // one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A proxy takes requests for other hosts: its request line names the whole URL.
// 127.0.0.2 is loopback too, and nothing listens there, so a request that goes
// straight is refused and a proxied one reaches the proxy.
std::string otherHostUrl() {
    return "http://127.0.0.2:" + std::to_string(LoopbackHttpServer::closedPort()) + "/collect";
}

TEST_F(CurlHttpTest, TheEnvironmentsProxyIsNotUsed) {
    LoopbackHttpServer proxy;
    ASSERT_TRUE(proxy.start());
    // Both variables are set before the client is made, so a client that read them at construction
    // or at sending would be caught. They are restored after the client is destroyed, as locals go
    // in reverse order.
    ScopedEnv http("http_proxy", proxy.url("/"));
    ScopedEnv all("ALL_PROXY", proxy.url("/"));
    CurlHttp client;
    send(client, otherHostUrl(), "straight");
    ASSERT_TRUE(runFramesUntil(1));
    // The failure shows that the request went straight to the closed port; the empty list shows
    // that the proxy wasn't asked first.
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_TRUE(proxy.requestLines().empty());
}

TEST_F(CurlHttpTest, AProxyNamedInTheOptionsIsUsed) {
    LoopbackHttpServer proxy;
    ASSERT_TRUE(proxy.start());
    CurlHttp::Options options;
    options.proxy = proxy.url("");
    CurlHttp client(options);
    const std::string url = otherHostUrl();
    send(client, url, "proxied");
    ASSERT_TRUE(runFramesUntil(1));
    // Nothing listens at the target itself, so success can only come from the proxy's answer.
    EXPECT_TRUE(deliveries[0].succeeded);
    ASSERT_EQ(proxy.requestLines().size(), 1u);
    EXPECT_EQ(proxy.requestLines()[0], "GET " + url + " HTTP/1.1");
}

// Against a server that never answers, only a few transfers run at once; the next
// ones wait their turn and go when one ends (here by its timeout), and a request
// beyond the waiting bound is answered at once as dropped, with a log line.
TEST_F(CurlHttpTest, AFewTransfersRunAtOnceTheNextWaitAndTheRestAreDropped) {
    server.setReply({200, "", 0, true});
    CurlHttp::Options options;
    options.totalTimeoutMs = 300;
    // Ten requests are sent in a row. Four run and three wait, which leaves 10 - 4 - 3 = 3 to be
    // dropped. The waiting three start as the first four time out, so the test lasts about two
    // timeouts of 300 ms.
    options.maxInFlight = 4;
    options.maxWaiting = 3;
    CurlHttp http(options);
    for (int i = 0; i < 10; ++i)
        send(http, server.url("/n" + std::to_string(i)), "r" + std::to_string(i));
    ASSERT_TRUE(runFramesUntil(10));
    int dropped = 0, timedOut = 0;
    for (const Delivery& d : deliveries) {
        EXPECT_FALSE(d.succeeded);
        // A true comparison adds 1. The two texts don't overlap, so a delivery is counted at most
        // once.
        dropped += d.error == "dropped: 3 requests were waiting";
        timedOut += d.error.find("imed out") != std::string::npos;
    }
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(timedOut, 7);
    // The four first transfers and the three that waited reach the server; a dropped request never
    // does.
    EXPECT_EQ(server.requestLines().size(), 7u);
    // The peak proves that the waiting requests did not start early: the limit of four was reached
    // but not passed.
    EXPECT_EQ(http.peakTransfers(), 4u);
    int lines = 0;
    for (const auto& e : events("log"))
        lines += e.value("text", "").find("requests wait for a connection already; request") !=
                 std::string::npos;
    EXPECT_EQ(lines, 3);
}

}  // namespace
