#include "host/LaunchSteps.h"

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
    // The bound is read again before every pass. A shared store may hold any bound
    // (the host can write it): the walk ends after the first entry that no run wrote,
    // since runs write their entries contiguously from 1000, and it never overflows.
    // An entry longer than any atlas name is not one (the host can write anything
    // there): it is skipped unread, so a huge value costs no memory.
    for (int64_t i = keys::kFirstLoadEntry; i <= store.getInt(keys::kSpineResetData, 0); ++i) {
        const engine::BoundedText entry = store.getStringWithin(std::to_string(i), keys::kMaxAtlasNameBytes);
        if (entry.present && !entry.fits) {
            engine::log("Skeleton load record: entry %lld holds %zu bytes, longer than any atlas name; skipped",
                        static_cast<long long>(i), entry.size);
            continue;
        }
        engine::log("%s", entry.text.c_str());
        store.setBool(keys::kSpineDataFlagPrefix + entry.text, false);
        store.flush();
        if (!entry.present) break;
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

void installSceneReplacement() {
    engine::Director::instance().setReplaceHook([](engine::Scene* incoming, engine::Scene* running) {
        if (running) {
            running->stopAllActions();
            running->setScaleY(1.0f);
        }
        if (!incoming) return;
        incoming->setScaleY(1.0f);
        incoming->setScaleY(engine::settings().getFloat(keys::kScaleRatio, 0.0f));
    });
}

}  // namespace pellowin::launch
