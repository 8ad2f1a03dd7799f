// MainScreenProbe.h — small helpers for the main screen's suites: reach the running
// layer, tap a node where a finger would, and read what the trace recorded.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Geometry.h"
#include "support/Harness.h"

class MainScreen;
namespace engine { class Node; }

namespace pellowin::test {

// Seconds from launch at which the splash hands over to the main screen.
inline constexpr double kMainScreenAt = 2.0;

// The running scene's MainScreen layer, or null.
MainScreen* runningMainScreen(const Harness& h);

// Boots and runs until the main screen has been built (the frame of its scene event).
void advanceToMainScreen(Harness& h);

// The 1024 x 768 reference point over the centre of `node`'s box, through every
// transform above it (scene view scale included).
engine::Vec2 referencePointOver(const engine::Node& node);
void tapNode(Harness& h, const engine::Node& node);

// Events of `kind` whose `field` equals `value`.
std::vector<nlohmann::ordered_json> eventsWhere(const Harness& h, const std::string& kind,
                                                const std::string& field, const std::string& value);
// Effects started while the effects volume was above 0 (what a listener hears),
// counting only audio events after the `from`-th one.
int audibleEffects(const Harness& h, const std::string& file, size_t from = 0);

}  // namespace pellowin::test
