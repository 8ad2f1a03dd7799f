// PlayScene.h — a launched game with a play scene opened directly for one pair.
//
// The play scene normally comes from the letter map; the tests open it the way the
// arrows do (globals first, then a plain replacement) and run the frame that makes
// it the running scene. Times below are seconds from that replacement.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/PlayArea.h"
#include "support/Harness.h"

namespace engine {
class Node;
}

namespace pellowin::test {

HarnessOptions playOptions(uint64_t seed = 1);

// Sets letter and word (and, when given, the strip flags), replaces the running scene
// with a new play scene and runs one frame. Returns the new layer.
PlayArea* openPlay(Harness& h, int letter, int word, const std::vector<int>& manageEffect = {});
// The running scene's play layer, or null.
PlayArea* runningPlay(Harness& h);

// A finger on the centre of the node's box (layer space = design points).
void tapNode(Harness& h, const engine::Node* node);
// The node's box centre in the 1024 x 768 reference.
engine::Vec2 referenceCentre(const engine::Node* node);

// Files of the `effect` audio events since the last clearEvents, in order.
std::vector<std::string> effectsPlayed(const Harness& h);
int countOf(const std::vector<std::string>& list, const std::string& item);
// Log lines that begin with `prefix`.
std::vector<std::string> logsStartingWith(const Harness& h, const std::string& prefix);

}  // namespace pellowin::test
