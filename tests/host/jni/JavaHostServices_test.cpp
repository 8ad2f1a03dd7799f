// The Java host's service set-up at the first surface report: what it installs,
// what it leaves alone, and the drawing surface that follows the reported size.
#include "host/jni/JavaHostServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/platform/AppHooks.h"
#include "engine/bindings/HostPaths.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/MemorySettings.h"
#include "engine/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;

// Exercises the set-up that gives the engine its services when the Java host reports a surface.
// The services, director, paths, trace and app hooks are process-wide, so the fixture hands each
// test a writable directory of its own, empties the services and captures the trace, in which log
// lines are then counted. Tests call the set-up directly, let the host write settings and name its
// paths first, or go through the wrapped launch hook. What they check is mostly pointer identity,
// to tell a kept object from a replaced one, and the store's file on disk.
class JavaHostServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver the environment already names; otherwise SDL gets
        // its dummy one, which needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Process id and test name together keep test processes running side by side from sharing
        // one store file.
        dir_ = fs::temp_directory_path() /
               ("pellowin-javahost-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        engine::Paths::instance().setWritableDir(dir_.string());
        // The set-up fills only what is missing, so a service left by an earlier test would be
        // kept and hide a fault.
        engine::Services::instance().reset();
        engine::Trace::instance().setCapture(true);
        // Lines captured by an earlier test would otherwise be added to the exact counts below.
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        // Without this, a surface made by one test would still be there when another expects no
        // renderer.
        engine::Director::instance().setRenderer(nullptr);
        // Goes before remove_all, so that the services let go of the store before its directory is
        // deleted.
        engine::Services::instance().reset();
        engine::Trace::instance().setCapture(false);
        // A test's hooks may capture its locals by reference, so they must not stay installed
        // after it ends.
        engine::setAppHooks({});
        fs::remove_all(dir_);
    }

    // Null both when no renderer is set and when it is of another type.
    static engine::SdlRenderer* drawing() {
        return dynamic_cast<engine::SdlRenderer*>(engine::Director::instance().renderer());
    }

    static int logLinesContaining(const std::string& part) {
        int n = 0;
        for (const auto& e : engine::Trace::instance().captured())
            if (e["ev"] == "log" && e["text"].get<std::string>().find(part) != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
};

TEST_F(JavaHostServicesTest, FillsEveryMissingServiceWithTheRealBackend) {
    pellowin::jni::prepareServicesForSurface(64, 32);
    engine::Services& services = engine::Services::instance();
    // The cast is null for an empty slot as well as for another kind of settings, so one check
    // covers both.
    auto* store = dynamic_cast<engine::SqliteSettings*>(services.settings.get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fs::path(store->path()).parent_path(), dir_);
    EXPECT_NE(services.audio, nullptr);
    EXPECT_NE(services.http, nullptr);
    EXPECT_NE(services.host, nullptr);
}

TEST_F(JavaHostServicesTest, KeepsServicesInstalledBefore) {
    auto own = std::make_unique<engine::MemorySettings>();
    // Taken before the move, which leaves own empty.
    engine::Settings* mine = own.get();
    engine::Services::instance().settings = std::move(own);
    pellowin::jni::prepareServicesForSurface(64, 32);
    // The second report checks that a repeat does not replace the service either.
    pellowin::jni::prepareServicesForSurface(64, 32);
    EXPECT_EQ(engine::Services::instance().settings.get(), mine);
    // The pointer alone would not show a store that was opened and then discarded; its file would.
    EXPECT_FALSE(fs::exists(dir_ / engine::SqliteSettings::kFileName));
}

// The host's order: EngineSettings writes and a flush, then nativeSetPaths, more
// writes, then the first surface. Nothing it wrote may be lost on the way.
TEST_F(JavaHostServicesTest, SettingsTheHostWritesBeforeItsFirstSurfaceAreKept) {
    // No store is open yet, so these two keys have to be held and carried over. They are the 2 in
    // the log line checked below; HostAfterPaths is written once the store is open and is not
    // counted.
    engine::settings().setString("HostBeforePaths", "early");
    engine::settings().setInt("SpineResetData", 1003);
    engine::settings().flush();
    EXPECT_EQ(engine::settings().getString("HostBeforePaths"), "early") << "readable at once";

    engine::jni::useHostPaths(dir_.string(), dir_.string());
    auto* store = dynamic_cast<engine::SqliteSettings*>(engine::Services::instance().settings.get());
    ASSERT_NE(store, nullptr) << "the store opens with the paths";
    engine::settings().setString("HostAfterPaths", "before the surface");
    engine::settings().flush();

    pellowin::jni::prepareServicesForSurface(64, 32);
    EXPECT_EQ(engine::Services::instance().settings.get(), store) << "the surface keeps that store";
    EXPECT_EQ(engine::settings().getString("HostBeforePaths"), "early");
    EXPECT_EQ(engine::settings().getInt("SpineResetData"), 1003);
    EXPECT_EQ(engine::settings().getString("HostAfterPaths"), "before the surface");
    EXPECT_EQ(logLinesContaining("keys written before the store opened, now in it: 2"), 1);

    // A second store opened on the same directory reads the file, so this shows that the values
    // reached the disk and not just the first store's memory.
    engine::SqliteSettings onDisk(dir_.string());
    EXPECT_EQ(onDisk.getString("HostBeforePaths"), "early");
    EXPECT_EQ(onDisk.getInt("SpineResetData"), 1003);
    EXPECT_EQ(onDisk.getString("HostAfterPaths"), "before the surface");
}

// The store stays where it opened: a second call naming another writable directory
// is refused with one line, and the writable directory (the screenshot's) stays too.
TEST_F(JavaHostServicesTest, ASecondCallWithAnotherWritableDirectoryIsRefused) {
    engine::jni::useHostPaths(dir_.string(), dir_.string());
    engine::settings().setString("Kept", "here");
    engine::settings().flush();
    const fs::path other = dir_ / "moved";
    // Made beforehand, so that a missing directory cannot be the reason no store file turns up
    // there.
    fs::create_directories(other);
    engine::jni::useHostPaths(other.string(), other.string());
    EXPECT_EQ(engine::Paths::instance().writableDir(), dir_.string());
    auto* store =
        dynamic_cast<engine::SqliteSettings*>(engine::Services::instance().settings.get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fs::path(store->path()).parent_path(), dir_);
    EXPECT_EQ(engine::settings().getString("Kept"), "here");
    EXPECT_FALSE(fs::exists(other / engine::SqliteSettings::kFileName));
    EXPECT_EQ(logLinesContaining("nativeSetPaths again with the writable directory " +
                                 other.string() + " refused"),
              1);
    // The same directory again (even spelt otherwise) is no change and no line.
    engine::jni::useHostPaths(dir_.string(), (dir_ / ".").string());
    // Still 1, from the refusal above; a line for this last call would make it 2.
    EXPECT_EQ(logLinesContaining("nativeSetPaths again"), 1);
}

TEST_F(JavaHostServicesTest, ANewStoreAfterAResetStartsWithoutTheOldEarlyWrites) {
    engine::settings().setString("OldRun", "x");
    // The early write is held with no store to go to; the reset has to drop it, or the store
    // opened next would take it in and the default would not come back.
    engine::Services::instance().reset();
    engine::jni::useHostPaths(dir_.string(), dir_.string());
    EXPECT_EQ(engine::settings().getString("OldRun", "absent"), "absent");
}

TEST_F(JavaHostServicesTest, DrawingSurfaceFollowsTheReportedSize) {
    struct Case { int width, height; };
    engine::SdlRenderer* first = nullptr;
    // The second size differs from the first and the third repeats the second, so both a change
    // and an unchanged report must keep the same renderer.
    for (Case c : {Case{1136, 640}, Case{800, 480}, Case{800, 480}}) {
        pellowin::jni::prepareServicesForSurface(c.width, c.height);
        engine::SdlRenderer* renderer = drawing();
        ASSERT_NE(renderer, nullptr) << c.width << " x " << c.height;
        if (!first) first = renderer;
        EXPECT_EQ(renderer, first) << "one drawing surface for the process";
        EXPECT_EQ(renderer->outputSize(),
                  engine::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
    }
}

TEST_F(JavaHostServicesTest, AnEmptySurfaceIsLoggedAndNotDrawnOn) {
    // One zero side is enough to make the surface empty, even with a height of 640.
    pellowin::jni::prepareServicesForSurface(0, 640);
    EXPECT_EQ(engine::Director::instance().renderer(), nullptr);
    EXPECT_EQ(logLinesContaining("surface 0 x 640 cannot be drawn on"), 1);
    EXPECT_NE(engine::Services::instance().settings, nullptr) << "the game still gets its store";
}

TEST_F(JavaHostServicesTest, TheWrappedHookLaunchesWithServicesInPlace) {
    bool servicesAtLaunch = false;
    int launches = 0;
    engine::AppHooks hooks;
    hooks.surfaceCreated = [&](int, int) {
        ++launches;
        // Read inside the hook, because checking after the call could not tell whether the
        // services came before the launch or after it.
        servicesAtLaunch = engine::Services::instance().settings && engine::Services::instance().host &&
                           engine::Director::instance().renderer();
    };
    // Does nothing; it is set only so that the last check can tell whether wrapping kept it.
    hooks.pause = [] {};
    engine::setAppHooks(hooks);
    // Has to follow setAppHooks, since it wraps the hook installed at that moment. The call below
    // then runs the set-up first and the test's own hook once.
    pellowin::jni::wrapSurfaceHookWithServices();
    engine::appHooks().surfaceCreated(320, 200);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(servicesAtLaunch);
    EXPECT_TRUE(static_cast<bool>(engine::appHooks().pause)) << "other hooks are kept";
}

}  // namespace
