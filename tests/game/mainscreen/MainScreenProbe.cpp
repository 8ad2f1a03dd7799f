/*
 * Turns scene nodes and trace records into the facts the main screen suites assert on. A test
 * steps the harness until the layer appears among the running scene's children, then taps nodes at
 * their centres, converted from world space to reference coordinates. What happened is read back
 * from the recorded events, either filtered by a string field or replayed in order to track the
 * effects volume.
 */
#include "MainScreenProbe.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/MainScreen.h"

namespace pellowin::test {

MainScreen* runningMainScreen(const Harness& h) {
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<MainScreen*>(child.get())) return layer;
    return nullptr;
}

// Gives up one second after kMainScreenAt, so a launch that never arrives leaves runningMainScreen
// null instead of looping forever.
void advanceToMainScreen(Harness& h) {
    while (!runningMainScreen(h) && h.time() < kMainScreenAt + 1.0) h.frames(1);
}

engine::Vec2 referencePointOver(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    engine::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    if (node.parent()) centre = node.parent()->convertToWorldSpace(centre);
    const engine::Size design = engine::Director::instance().winSize();
    return {centre.x * 1024.0f / design.width, centre.y * 768.0f / design.height};
}

void tapNode(Harness& h, const engine::Node& node) {
    const engine::Vec2 p = referencePointOver(node);
    h.tapDesign(p.x, p.y);
}

std::vector<nlohmann::ordered_json> eventsWhere(const Harness& h, const std::string& kind,
                                                const std::string& field, const std::string& value) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : h.events(kind))
        if (e.contains(field) && e[field].is_string() && e[field] == value) out.push_back(e);
    return out;
}

int audibleEffects(const Harness& h, const std::string& file, size_t from) {
    const auto audio = h.events("audio");
    // Volume is followed from the very first event, even those before from, so an earlier mute
    // still silences later effects.
    float volume = 1.0f;
    int heard = 0;
    for (size_t i = 0; i < audio.size(); ++i) {
        const auto& e = audio[i];
        if (e["op"] == "effects-volume") volume = e["volume"].get<float>();
        if (i >= from && e["op"] == "effect" && e["file"] == file && volume > 0) ++heard;
    }
    return heard;
}

}  // namespace pellowin::test
