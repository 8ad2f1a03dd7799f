// PlayScene.cpp — see PlayScene.h.
#include "PlayScene.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/common/Globals.h"

namespace pellowin::test {

// Shortcuts that put a launched game into a play scene and read back what it did. openPlay writes
// the globals before it builds the scene, then runs a frame and hands the lookup to runningPlay.
// The effect and log helpers filter what the harness has recorded, so a test that wants only
// recent entries clears the events first.
HarnessOptions playOptions(uint64_t seed) {
    HarnessOptions options;
    options.seed = seed;
    options.memorySettings = true;
    return options;
}

PlayArea* openPlay(Harness& h, int letter, int word, const std::vector<int>& manageEffect) {
    MainAlpbhabet = letter;
    SubAlphabet = word;
    // Copies at most five flags. A shorter list leaves the remaining entries of ManageEffect as
    // they were, and an empty one changes none.
    for (size_t g = 0; g < manageEffect.size() && g < 5; ++g) ManageEffect[g] = manageEffect[g];
    engine::Director::instance().replaceScene(PlayArea::scene());
    h.frames(1);
    return runningPlay(h);
}

PlayArea* runningPlay(Harness& h) {
    engine::Scene* scene = h.runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    // Only the first child is looked at; a layer of another type gives null through the cast.
    return dynamic_cast<PlayArea*>(scene->children().front().get());
}

engine::Vec2 referenceCentre(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const float x = box.origin.x + box.size.width * 0.5f;
    const float y = box.origin.y + box.size.height * 0.5f;
    // Layer space is 568 x 320 here, so a box centred on (284, 160) gives (512, 384).
    return {x * 1024.0f / 568.0f, y * 768.0f / 320.0f};
}

void tapNode(Harness& h, const engine::Node* node) {
    const engine::Vec2 at = referenceCentre(node);
    h.tapDesign(at.x, at.y);
}

std::vector<std::string> effectsPlayed(const Harness& h) {
    std::vector<std::string> files;
    for (const auto& e : h.events("audio"))
        if (e.value("op", "") == "effect") files.push_back(e.value("file", ""));
    return files;
}

int countOf(const std::vector<std::string>& list, const std::string& item) {
    int n = 0;
    for (const std::string& s : list) n += s == item ? 1 : 0;
    return n;
}

std::vector<std::string> logsStartingWith(const Harness& h, const std::string& prefix) {
    std::vector<std::string> lines;
    // rfind from position 0 can match only at the start of the line, so text further in does not
    // count.
    for (const std::string& line : h.logLines())
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace pellowin::test
