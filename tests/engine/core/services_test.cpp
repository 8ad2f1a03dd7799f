// Services without backends, notifications and the application object.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Notifications.h"
#include "engine/services/Services.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Exercises the service accessors with nothing installed, the posting of notifications and the
// launch of an application. Services and Notifications are shared instances, so SetUp clears both
// after the base fixture's own setup; observers left by one test would otherwise hear the posts of
// the next. Trace and log events captured by the fixture complete what the observers report.
class ServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Services::instance().reset();
        Notifications::instance().clear();
    }
};

TEST_F(ServicesTest, UnsetServicesAnswerSilentlyWithSafeDefaults) {
    audio().playEffect("missing.mp3");
    audio().setEffectsVolume(0.25f);
    // Even without a backend the volume that was set can be read back.
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.25f);
    // An unset key gives back the caller's own default.
    EXPECT_EQ(settings().getInt("Scale_Ratio", 7), 7);
    EXPECT_EQ(settings().getString("k", "def"), "def");
    settings().setBool("k", true);
    settings().flush();
    http().send(makeRef<HttpRequest>());
    host().callStaticVoid("org/example/Host", "method", "()V");
    Services::instance().reset();  // nothing installed: still fine
}

TEST_F(ServicesTest, NotificationsReachObserversOfTheNameOnly) {
    std::vector<std::string> heard;
    int id = Notifications::instance().addObserver("ping", [&](void* o) {
        heard.push_back(o ? static_cast<const char*>(o) : "null");
    });
    Notifications::instance().addObserver("other", [&](void*) { heard.push_back("other"); });
    // post passes the pointer through as void*, and the observer must cast it back to the type
    // that was posted.
    char payload[] = "payload";
    Notifications::instance().post("ping", payload);
    Notifications::instance().removeObserver(id);
    // Nobody observes the name any more, so heard stays at one entry, but this post is still
    // traced: hence two events.
    Notifications::instance().post("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"payload"}));
    // Traced, not logged: the host's log carries only the game's own lines.
    ASSERT_EQ(events("notification").size(), 2u);
    EXPECT_EQ(events("notification").at(0)["name"], "ping");
    for (const auto& line : events("log"))
        EXPECT_EQ(line["text"].get<std::string>().find("ping"), std::string::npos) << line.dump();
}

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { ++launched; return ok; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launched = 0;
    bool ok = true;
};

// Constructing an application registers it as the instance and destroying it clears that. The
// inner block ends the first one before the null check and before the second is created.
TEST_F(ServicesTest, ApplicationRunLaunchesOnceAndReportsFailure) {
    {
        CountingApp app;
        EXPECT_EQ(Application::instance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launched, 1);
    }
    EXPECT_EQ(Application::instance(), nullptr);
    CountingApp failing;
    failing.ok = false;
    EXPECT_NE(failing.run(), 0);
}

}  // namespace
