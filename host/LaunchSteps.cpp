#include "host/LaunchSteps.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/platform/Log.h"
#include "game/common/Globals.h"
#include "game/common/SettingsKeys.h"

namespace pellowin::launch {

engine::View* theView() {
    static engine::View view;
    return &view;
}

void fixDesignArea() {
    My_ScreenSize = {568, 320};
    theView()->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::ExactFit);
}

void resetSkeletonFlags() {
    engine::Settings& store = engine::settings();
    // Each flag is flushed as it is cleared; one transaction carries the whole walk,
    // so a host that left a hundred thousand entries costs one commit, not one each.
    engine::SettingsBatch batch(store);
    const int64_t lastEntry = int64_t{keys::kFirstLoadEntry} + keys::kMaxLoadEntries;
    // The bound is read again before every pass, and every index up to it is walked,
    // gaps included. The host can write any bound: past the last entry a run can
    // write the walk stops, with one line.
    for (int64_t i = keys::kFirstLoadEntry; i <= store.getInt(keys::kSpineResetData, 0); ++i) {
        if (i > lastEntry) {
            engine::log(
                "Skeleton load record: the bound %d lies past the last entry a run writes (%lld); "
                "the walk stops there",
                store.getInt(keys::kSpineResetData, 0), static_cast<long long>(lastEntry));
            break;
        }
        // The host can write anything under a key: a value no run could have written
        // is skipped unread, so a huge one costs no memory.
        const engine::BoundedText entry =
            store.getStringWithin(std::to_string(i), keys::kMaxLoadEntryBytes);
        if (entry.present && !entry.fits) {
            engine::log(
                "Skeleton load record: entry %lld holds %zu bytes, more than the %zu a run writes; "
                "skipped",
                static_cast<long long>(i), entry.size, keys::kMaxLoadEntryBytes);
            continue;
        }
        engine::log("%s", entry.text.c_str());
        store.setBool(keys::kSpineDataFlagPrefix + entry.text, false);
        store.flush();
    }
}

void writeLaunchSettings() {
    engine::Settings& store = engine::settings();
    store.setInt(keys::kSpineIndex, 1);
    store.flush();
    store.setBool(keys::kIsAppOpenFirstTime, false);
    store.flush();
    store.setInt(keys::kSpineResetData, keys::kFirstLoadEntry);
    store.flush();
    store.setFloat(keys::kAdScaleRatio, 1.0f);
    store.flush();
    store.setFloat(keys::kScaleRatio, 1.0f);
    store.flush();
    store.setBool(keys::kAdGravityBottom, true);
    store.flush();
}

namespace {

bool badSceneScaleLogged = false;

// "Scale_Ratio" as each new scene takes it. A value that is no finite positive number
// (the host stored an int, NaN or 0, or the absent key's 0.0) would flatten every
// later scene to nothing: those scenes take 1.0, and the first such value of a launch is logged.
float storedSceneScale() {
    const float stored = engine::settings().getFloat(keys::kScaleRatio, 0.0f);
    if (std::isfinite(stored) && stored > 0.0f) return stored;
    if (!badSceneScaleLogged) {
        badSceneScaleLogged = true;
        engine::log(
            "Scene scale: \"%s\" holds %g, not a finite positive scale; new scenes take 1.0",
            keys::kScaleRatio, static_cast<double>(stored));
    }
    return 1.0f;
}

}  // namespace

void installSceneReplacement() {
    badSceneScaleLogged = false;
    engine::Director::instance().setReplaceHook([](engine::Scene* incoming, engine::Scene* running) {
        if (running) {
            running->stopAllActions();
            running->setScaleY(1.0f);
        }
        if (!incoming) return;
        incoming->setScaleY(1.0f);
        incoming->setScaleY(storedSceneScale());
    });
}

}  // namespace pellowin::launch
