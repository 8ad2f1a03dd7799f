// SoakSession.cpp — see SoakSession.h.
#include "SoakSession.h"

#include <set>
#include <utility>

#include "PicturesOfScene.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/common/Globals.h"
#include "game/common/SettingsKeys.h"
#include "support/Harness.h"

namespace pellowin::soak {
namespace {

// Reference points (1024 x 768) of what the round taps.
constexpr float kPlayButton[] = {511, 50};
constexpr float kLetterA[] = {391, 206};
constexpr float kNextWord[] = {991, 173};
constexpr float kPreviousWord[] = {31, 173};
constexpr float kHome[] = {60, 703};

// A play scene takes touches 2.0 s after it starts; a word change replaces the scene
// 0.5 s after the tap. The margins are a few frames, not a guess at slowness.
constexpr double kPlaySceneSettles = 2.05;
constexpr double kWordChangeLimit = 1.0;
// The main screen's intro and the map's (iris, pan, letters) before they take touches.
constexpr double kMainScreenSettles = 6.0;
constexpr double kMapSettles = 11.0;
constexpr double kMapOpensLimit = 3.0;

constexpr const char* kLoadMark = " Created From File ";

}  // namespace

SoakSession::SoakSession(test::Harness& harness, std::string assetDir)
    : h_(harness), assetDir_(std::move(assetDir)) {}

bool SoakSession::openMap() {
    h_.advance(kMainScreenSettles);
    engine::Scene* mainScreen = h_.runningScene();
    h_.tapDesign(kPlayButton[0], kPlayButton[1]);
    if (!awaitScene(mainScreen, "LevelScreen", kMapOpensLimit)) return false;
    h_.advance(kMapSettles);
    drainTrace();
    return true;
}

RoundReport SoakSession::playRound() {
    RoundReport round;
    if (!tapAndAwaitPlayScene(kLetterA[0], kLetterA[1], round)) return round;
    while (SubAlphabet > 1)
        if (!tapAndAwaitPlayScene(kPreviousWord[0], kPreviousWord[1], round)) return round;
    while (MainAlpbhabet < 26 || SubAlphabet < 4)
        if (!tapAndAwaitPlayScene(kNextWord[0], kNextWord[1], round)) return round;

    engine::Scene* playScene = h_.runningScene();
    h_.tapDesign(kHome[0], kHome[1]);
    round.endedOnMap = awaitScene(playScene, "LevelScreen", kMapOpensLimit);
    if (!round.endedOnMap) round.failure = "home did not lead to the map";
    h_.advance(kMapSettles);
    drainTrace();

    std::set<std::pair<int, int>> pairs;
    for (const BuildSnapshot& b : round.builds) pairs.emplace(b.letter, b.word);
    round.wordsVisited = static_cast<int>(pairs.size());
    return round;
}

bool SoakSession::tapAndAwaitPlayScene(float x, float y, RoundReport& round) {
    engine::Scene* before = h_.runningScene();
    const bool fromMap = h_.runningLayerClass() == "LevelScreen";
    const int letter = MainAlpbhabet;
    const int word = SubAlphabet;
    h_.tapDesign(x, y);
    // The map opens the play area through a transition: allow for its length too.
    if (!awaitScene(before, "PlayArea", kWordChangeLimit + kMapOpensLimit)) {
        round.failure = "no new play scene after a tap on (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") at letter " + std::to_string(letter) + " word " + std::to_string(word);
        return false;
    }
    snapshotBuild(round, fromMap);
    drainTrace();
    h_.advance(kPlaySceneSettles);
    return true;
}

// Runs frames until a scene other than `previous` runs with `layerClass` as its
// layer, at most `seconds` of engine time.
bool SoakSession::awaitScene(engine::Scene* previous, const char* layerClass, double seconds) {
    const int limit = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < limit; ++i) {
        h_.frames(1);
        if (h_.runningScene() != previous && h_.runningLayerClass() == layerClass) return true;
    }
    return false;
}

// What the scene's build and its arrival loaded: the pictures its nodes draw from,
// plus two that no node shows any more by the time it runs — the pair's decoration
// picture, which the build gives all ten decorations before some recipes swap in
// pictures of their own, and the iris mask, when the iris brought the scene in (it
// starts after the build and removes its mask node when it ends).
std::set<std::string> SoakSession::picturesLoadedFor(bool arrivedThroughIris) const {
    std::set<std::string> pictures = picturesOfScene(h_.nodeTree(), assetDir_);
    pictures.insert("anim_" + std::to_string(MainAlpbhabet) + "_" + std::to_string(SubAlphabet) + ".png");
    if (arrivedThroughIris) pictures.insert(assets::kIrisMask);
    return pictures;
}

void SoakSession::snapshotBuild(RoundReport& round, bool arrivedThroughIris) {
    const engine::TextureCache& cache = engine::TextureCache::instance();
    const std::set<std::string> pictures = picturesLoadedFor(arrivedThroughIris);
    BuildSnapshot snap;
    snap.letter = MainAlpbhabet;
    snap.word = SubAlphabet;
    snap.arrivedThroughIris = arrivedThroughIris;
    snap.cached = cache.count();
    snap.scenePictures = static_cast<int>(pictures.size());
    for (const std::string& name : pictures)
        if (cache.contains(name)) ++snap.cachedOfScene;
    for (const auto& child : h_.runningScene()->children())
        for (const auto& node : child->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node.get()))
                if (!sprite->shownFile().empty() && !cache.contains(sprite->shownFile()))
                    snap.spritesNotCached.push_back(sprite->shownFile());
    round.builds.push_back(std::move(snap));
}

void SoakSession::drainTrace() {
    for (const std::string& line : h_.logLines()) {
        const size_t mark = line.find(kLoadMark);
        if (mark == std::string::npos) continue;
        ++skeletonLoads_;
        if (keepAtlases_) atlases_.push_back(line.substr(0, mark));
    }
    h_.clearEvents();
}

}  // namespace pellowin::soak
