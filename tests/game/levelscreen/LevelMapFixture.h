// LevelMapFixture.h — one launch with the letter map brought in, and a clock that
// counts from the moment the map starts running (as the map's own timers do).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "game/IrisTransition.h"
#include "game/LevelScreen.h"
#include "game/common/DesignScale.h"
#include "support/Harness.h"

namespace pellowin::test {

class LevelMapTest : public testing::Test {
protected:
    static HarnessOptions quickOptions() {
        HarnessOptions options;
        options.memorySettings = true;
        return options;
    }

    // Replaces the running scene with a new map, directly or through an iris of
    // `irisSeconds` as the main screen does; the clock starts when it runs.
    // The trace keeps what the build did.
    void openMap(double irisSeconds = 0) {
        h.clearEvents();
        scene_ = LevelScreen::scene();
        map = dynamic_cast<LevelScreen*>(scene_->children().front().get());
        ASSERT_NE(map, nullptr);
        engine::Director& director = engine::Director::instance();
        if (irisSeconds > 0) director.replaceScene(IrisTransition::create(irisSeconds, scene_));
        else director.replaceScene(scene_);
        h.frames(1);
        start = h.time();
    }

    double since() const { return h.time() - start; }
    // Runs whole frames until `seconds` have passed since the map started running.
    void advanceTo(double seconds) {
        const long count = std::lround((seconds - since()) * 60.0);
        if (count > 0) h.frames(static_cast<int>(count));
    }

    // A point of the screen layer (design points) as a reference point for the finger.
    static engine::Vec2 reference(engine::Vec2 screenPoint) {
        return {screenPoint.x / DesignScaleX(1), screenPoint.y / DesignScaleY(1)};
    }
    engine::Vec2 viewOf(engine::Vec2 screenPoint) const {
        const engine::Vec2 r = reference(screenPoint);
        return h.designToView(r.x, r.y);
    }
    void tapScreenPoint(engine::Vec2 p) {
        const engine::Vec2 r = reference(p);
        h.tapDesign(r.x, r.y);
    }
    // Where letter n shows on the screen with the map where it is now.
    engine::Vec2 letterOnScreen(int n) const { return map->letterPoints[n] + map->mapLayer->position(); }
    // Scrolls so that letter n stands at the middle height of the screen.
    void bringLetterIntoView(int n) {
        const float wanted = DesignScaleY(384) - map->letterPoints[n].y;
        map->mapLayer->setPositionY(std::fmax(DesignScaleY(-2300), std::fmin(0.0f, wanted)));
    }

    // Events of one kind with a field equal to a value.
    std::vector<nlohmann::ordered_json> eventsWhere(const std::string& kind, const std::string& field,
                                                    const std::string& value) const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : h.events(kind)) {
            if (e.contains(field) && e[field].is_string() && e[field] == value) out.push_back(e);
        }
        return out;
    }
    double sinceOf(const nlohmann::ordered_json& event) const { return event["t"].get<double>() - start; }

    Harness h{quickOptions()};
    engine::Ref<engine::Scene> scene_;
    LevelScreen* map = nullptr;
    double start = 0;
};

// Event times are written with 3 decimals.
inline constexpr double kTraceTime = 2e-3;

}  // namespace pellowin::test
